// The eight player settings and the button mapping.
#pragma once
#include <cstdint>

constexpr int32_t SOUND_ON = 1;
constexpr int32_t SOUND_OFF = 2;
constexpr int32_t MODE_TOURNAMENT = 1;
constexpr int32_t MODE_SINGLE = 2;

extern int32_t g_soundMode;
extern int32_t g_gameMode;
extern int32_t g_instructionMode;
extern int32_t g_level;
extern int32_t g_buttonA;
extern int32_t g_buttonB;
extern int32_t g_nameLength;
extern uint8_t g_playerName[5];

void LoadSettings();
void SaveSettings();
// 1..6 for the six usable buttons of the key list, 0 for any other key.
int32_t MapKeyToButtonIndex(int32_t keyCode);
