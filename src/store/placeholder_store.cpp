#include "store/records.h"
#include "store/settings.h"

// Placeholder until the settings and records land: defaults in memory, nothing on disk.
int32_t g_soundMode = SOUND_ON;
int32_t g_gameMode = MODE_SINGLE;
int32_t g_instructionMode = 1;
int32_t g_level = 2;
int32_t g_buttonA = 5;
int32_t g_buttonB = 6;
int32_t g_nameLength = 3;
uint8_t g_playerName[5] = {'A', 'A', 'A', 0, 0};
int32_t g_newRecord = 0;

void LoadSettings() {}
void SaveSettings() {}
int32_t MapKeyToButtonIndex(int32_t) { return 0; }
void LoadRecords() {}
