/*
 * Moves the player's settings between global variables and the registry values under SETTINGS_KEY.
 * One table gives each integer setting its value name, variable, accepted range and fallback, so
 * defaulting, loading and saving walk the same rows, while the player name is text and goes its
 * own way. LoadSettings queries one value to tell a first start, when it sets the defaults and
 * writes them, from a later one, when it checks each value and writes nothing back.
 * MapKeyToButtonIndex compares a key code with g_keys as it stands at the call.
 */
#include "store/settings.h"

#include "platform/registry.h"
#include "state/handles.h"

namespace {

struct DwordSetting {
  const char* name;
  int32_t* setting;
  int32_t lowest;
  int32_t highest;
  // Taken when the query fails or the value lies outside lowest..highest, both ends included.
  int32_t fallback;
};

// In the order they are written.
constexpr DwordSetting DWORD_SETTINGS[] = {
    {"Sound", &g_soundMode, SOUND_ON, SOUND_OFF, SOUND_ON},
    {"GameMode", &g_gameMode, MODE_TOURNAMENT, MODE_SINGLE, MODE_SINGLE},
    {"Instruction", &g_instructionMode, INSTRUCTIONS_SHOW, INSTRUCTIONS_SKIP, INSTRUCTIONS_SHOW},
    {"Level", &g_level, LEVEL_EASY, LEVEL_HARD, LEVEL_NORMAL},
    {"Button A", &g_buttonA, BUTTON_INDEX_UP, BUTTON_INDEX_KEY_A, BUTTON_INDEX_KEY_B},
    {"Button B", &g_buttonB, BUTTON_INDEX_UP, BUTTON_INDEX_KEY_A, BUTTON_INDEX_KEY_A},
    {"NIndex", &g_nameLength, 0, NAME_LETTERS, NAME_LETTERS},
};
// Must name a value that WriteAllValues writes, or each start would count as the first and
// overwrite the settings.
constexpr const char* PROBE_VALUE = "Sound";
constexpr const char* NAME_VALUE = "PName";
constexpr uint8_t DEFAULT_NAME[PLAYER_NAME_BYTES] = {'A', 'A', 'A', 0, 0};

bool IsNameCharacter(uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == ' ';
}

void SetDefaultName() {
  for (int32_t i = 0; i < PLAYER_NAME_BYTES; ++i) g_playerName[i] = DEFAULT_NAME[i];
}

void SetDefaults() {
  for (const DwordSetting& s : DWORD_SETTINGS) *s.setting = s.fallback;
  SetDefaultName();
}

void WriteAllValues(HKEY key) {
  for (const DwordSetting& s : DWORD_SETTINGS) RegistrySetDword(key, s.name, *s.setting);
  RegistrySetString(key, NAME_VALUE, g_playerName, PLAYER_NAME_BYTES);
}

// Everything that draws the name relies on three glyph characters and the terminator.
void ReadName(HKEY key) {
  uint8_t stored[PLAYER_NAME_BYTES] = {};
  int32_t size = PLAYER_NAME_BYTES;
  // The buffer starts zeroed, so a short name such as "AB" leaves a 0 in the third place, fails
  // IsNameCharacter and gives the default.
  bool valid = RegistryQueryString(key, NAME_VALUE, stored, &size) && stored[NAME_LETTERS] == 0;
  for (int32_t i = 0; i < NAME_LETTERS; ++i) valid = valid && IsNameCharacter(stored[i]);
  if (!valid) {
    SetDefaultName();
    return;
  }
  for (int32_t i = 0; i < PLAYER_NAME_BYTES; ++i) g_playerName[i] = stored[i];
}

}  // namespace

void LoadSettings() {
  HKEY key = RegistryCreateKey(SETTINGS_KEY);
  int32_t probe = 0;
  if (!RegistryQueryDword(key, PROBE_VALUE, &probe)) {
    SetDefaults();
    WriteAllValues(key);
  } else {
    for (const DwordSetting& s : DWORD_SETTINGS) {
      int32_t value = 0;
      bool valid = RegistryQueryDword(key, s.name, &value) && value >= s.lowest && value <= s.highest;
      *s.setting = valid ? value : s.fallback;
    }
    ReadName(key);
  }
  RegistryCloseKey(key);
}

void SaveSettings() {
  HKEY key = RegistryCreateKey(SETTINGS_KEY);
  WriteAllValues(key);
  RegistryCloseKey(key);
}

int32_t MapKeyToButtonIndex(int32_t keyCode) {
  const int16_t code = static_cast<int16_t>(keyCode & 0xFFFF);
  // The order fixes the result: up gives 1, A gives 6. If two keys share a code, the earlier one
  // wins.
  const int16_t inOrder[] = {g_keys.vkUp, g_keys.vkDown, g_keys.vkLeft, g_keys.vkRight, g_keys.vkB, g_keys.vkA};
  for (int32_t i = 0; i < 6; ++i) {
    if (code == inOrder[i]) return i + 1;
  }
  return BUTTON_INDEX_NONE;
}
