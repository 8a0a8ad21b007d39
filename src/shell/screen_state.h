// The screen state machine's ids and globals.
#pragma once
#include <cstdint>

constexpr int32_t SCREEN_SPLASH = 0;
constexpr int32_t SCREEN_TITLE = 1;
constexpr int32_t SCREEN_START = 2;
constexpr int32_t SCREEN_SELECT_EVENT = 3;
constexpr int32_t SCREEN_OPTIONS = 4;
constexpr int32_t SCREEN_BEST5 = 5;
constexpr int32_t SCREEN_ABOUT = 6;
constexpr int32_t SCREEN_CONGRATS = 7;
constexpr int32_t SCREEN_SPRINT = 11;
constexpr int32_t SCREEN_ARCHERY = 12;
constexpr int32_t SCREEN_LONG_JUMP = 13;
constexpr int32_t SCREEN_SKEET = 14;
constexpr int32_t SCREEN_JAVELIN = 15;
constexpr int32_t SCREEN_HURDLES = 16;
constexpr int32_t SCREEN_HAMMER = 17;
constexpr int32_t SCREEN_RESULTS = 69;
// One more than the highest id, since ids index the routine tables directly; unused ids in between
// stay empty.
constexpr int32_t SCREEN_ID_COUNT = 70;

extern int32_t g_screen;
// 0 makes the screen's input routine run its set-up on the next message.
extern int32_t g_screenReady;
// While 0, the main loop runs no ticks.
extern int32_t g_frameActive;
extern int32_t g_running;
extern int32_t g_quitPrompt;
// The main loop stops counting at 101.
extern int32_t g_screenTicks;
extern uint32_t g_lastTickTime;
