// The desktop keyboard's stand-ins for the handheld's buttons. The SDL backend binds keys by
// these names, and --help and the manual page list them from here, so the three always agree.
#pragma once
#include <cstdint>

#include "platform/gapi.h"

struct KeyboardKey {
  const char* label;    // as the help names it
  const char* sdlName;  // SDL's name of the key
  int16_t code;         // the device key it stands for
};

// With the default settings the game's Button A is the device's B key and its Button B the A
// key: Space and X are Button A, Z is Button B. Escape is the quit key, Enter the device's Start.
constexpr KeyboardKey KEYBOARD_KEYS[] = {
    {"Up", "Up", KEYCODE_UP},          {"Down", "Down", KEYCODE_DOWN},
    {"Left", "Left", KEYCODE_LEFT},    {"Right", "Right", KEYCODE_RIGHT},
    {"Space", "Space", KEYCODE_B},     {"X", "X", KEYCODE_B},
    {"Z", "Z", KEYCODE_A},             {"Escape", "Escape", KEYCODE_C},
    {"Enter", "Return", KEYCODE_START}, {"keypad Enter", "Keypad Enter", KEYCODE_START},
};

// What each device key does with the default settings, in the order the help lists them.
struct DeviceKeyRole {
  int16_t code;
  const char* role;
};
constexpr DeviceKeyRole DEVICE_KEY_ROLES[] = {
    {KEYCODE_B, "Button A"},    {KEYCODE_A, "Button B"},        {KEYCODE_UP, "up"},
    {KEYCODE_DOWN, "down"},     {KEYCODE_LEFT, "left"},         {KEYCODE_RIGHT, "right"},
    {KEYCODE_C, "quit"},        {KEYCODE_START, "Start (unused)"},
};
