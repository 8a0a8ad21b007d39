/*
 * Gives the player settings their start values, which ResetSharedState has to match.
 */
#include "state/settings_values.h"

int32_t g_soundMode = SOUND_ON;
int32_t g_gameMode = MODE_SINGLE;
int32_t g_instructionMode = INSTRUCTIONS_SHOW;
int32_t g_level = LEVEL_NORMAL;
int32_t g_buttonA = BUTTON_INDEX_KEY_B;
int32_t g_buttonB = BUTTON_INDEX_KEY_A;
int32_t g_nameLength = NAME_LETTERS;
uint8_t g_playerName[PLAYER_NAME_BYTES] = {'A', 'A', 'A', 0, 0};
