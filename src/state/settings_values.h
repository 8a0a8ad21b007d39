// The eight player settings, read directly wherever they matter; the store loads and saves them.
#pragma once
#include <cstdint>

constexpr int32_t SOUND_ON = 1;
constexpr int32_t SOUND_OFF = 2;
constexpr int32_t MODE_TOURNAMENT = 1;
constexpr int32_t MODE_SINGLE = 2;
constexpr int32_t INSTRUCTIONS_SHOW = 1;
constexpr int32_t INSTRUCTIONS_SKIP = 2;
constexpr int32_t LEVEL_EASY = 1;
constexpr int32_t LEVEL_NORMAL = 2;
constexpr int32_t LEVEL_HARD = 3;
constexpr int32_t NAME_LETTERS = 3;
constexpr int32_t PLAYER_NAME_BYTES = 5;

// A hardware key as the game stores it: an entry of the key list g_keys.
enum ButtonIndex : int32_t {
  BUTTON_INDEX_NONE = 0,
  BUTTON_INDEX_UP = 1,
  BUTTON_INDEX_DOWN = 2,
  BUTTON_INDEX_LEFT = 3,
  BUTTON_INDEX_RIGHT = 4,
  BUTTON_INDEX_KEY_B = 5,
  BUTTON_INDEX_KEY_A = 6,
};

extern int32_t g_soundMode;
extern int32_t g_gameMode;
extern int32_t g_instructionMode;
extern int32_t g_level;
extern int32_t g_buttonA;
extern int32_t g_buttonB;
extern int32_t g_nameLength;
// Three characters ("A"-"Z", "0"-"9", "." or space), a zero byte and a spare byte.
extern uint8_t g_playerName[PLAYER_NAME_BYTES];
