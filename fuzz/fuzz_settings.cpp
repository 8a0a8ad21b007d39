// The settings file: the input as settings.reg (an empty input is a missing file), LoadSettings
// and SaveSettings, and a second load of what was saved.
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_support.h"
#include "platform/data_files.h"
#include "platform/data_folder.h"
#include "platform/registry.h"
#include "store/settings.h"

namespace {

bool IsNameCharacter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == ' '; }

void CheckSettingsInRange() {
  Require(g_soundMode == SOUND_ON || g_soundMode == SOUND_OFF, "sound mode in range");
  Require(g_gameMode == MODE_TOURNAMENT || g_gameMode == MODE_SINGLE, "game mode in range");
  Require(g_instructionMode == INSTRUCTIONS_SHOW || g_instructionMode == INSTRUCTIONS_SKIP, "instructions in range");
  Require(g_level >= LEVEL_EASY && g_level <= LEVEL_HARD, "level in range");
  Require(g_buttonA >= BUTTON_INDEX_UP && g_buttonA <= BUTTON_INDEX_KEY_A, "button A in range");
  Require(g_buttonB >= BUTTON_INDEX_UP && g_buttonB <= BUTTON_INDEX_KEY_A, "button B in range");
  Require(g_nameLength >= 0 && g_nameLength <= NAME_LETTERS, "name length in range");
  for (int32_t i = 0; i < NAME_LETTERS; ++i) Require(IsNameCharacter(g_playerName[i]), "name letters drawable");
  Require(g_playerName[NAME_LETTERS] == 0, "name terminated");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetDataFolderForTests(ScratchFolder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Each input is a run of its own: nothing the data files knew of the last one carries over.
  ForgetDataFiles();
  static const std::string backup = ScratchFolder() + REGISTRY_BACKUP_NAME;
  std::remove(backup.c_str());
  PutScratchFile(REGISTRY_FILE_NAME, data, size);
  // Values the file does not set must not come from the previous input.
  g_soundMode = g_gameMode = g_instructionMode = g_level = g_buttonA = g_buttonB = g_nameLength = -7;
  LoadSettings();
  CheckSettingsInRange();
  const int32_t loaded[] = {g_soundMode, g_gameMode, g_instructionMode, g_level, g_buttonA, g_buttonB, g_nameLength};
  uint8_t name[PLAYER_NAME_BYTES];
  for (int32_t i = 0; i < PLAYER_NAME_BYTES; ++i) name[i] = g_playerName[i];
  SaveSettings();

  // The saved file gives back the same settings.
  g_soundMode = g_gameMode = g_instructionMode = g_level = g_buttonA = g_buttonB = g_nameLength = -7;
  LoadSettings();
  const int32_t reloaded[] = {g_soundMode, g_gameMode, g_instructionMode, g_level, g_buttonA, g_buttonB, g_nameLength};
  for (int32_t i = 0; i < 7; ++i) Require(loaded[i] == reloaded[i], "settings read back as saved");
  for (int32_t i = 0; i < NAME_LETTERS + 1; ++i) Require(name[i] == g_playerName[i], "name read back as saved");
  return 0;
}
