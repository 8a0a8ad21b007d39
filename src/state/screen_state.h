// The screen state machine's ids and globals.
#pragma once
#include <cstdint>

#include "state/event_number.h"

// An event's screen id: 10 + its event number.
constexpr int32_t EventScreen(int32_t eventNumber) { return 10 + eventNumber; }
// The event number of an event screen, 1..EVENT_COUNT, or 0 for any other screen.
constexpr int32_t EventOfScreen(int32_t screen) {
  const int32_t e = screen - EventScreen(0);
  return (e >= 1 && e <= EVENT_COUNT) ? e : 0;
}

enum ScreenId : int32_t {
  SCREEN_SPLASH = 0,
  SCREEN_TITLE = 1,
  SCREEN_START = 2,
  SCREEN_SELECT_EVENT = 3,
  SCREEN_OPTIONS = 4,
  SCREEN_BEST5 = 5,
  SCREEN_ABOUT = 6,
  SCREEN_CONGRATS = 7,
  SCREEN_SPRINT = EventScreen(EVENT_SPRINT),
  SCREEN_ARCHERY = EventScreen(EVENT_ARCHERY),
  SCREEN_LONG_JUMP = EventScreen(EVENT_LONG_JUMP),
  SCREEN_SKEET = EventScreen(EVENT_SKEET),
  SCREEN_JAVELIN = EventScreen(EVENT_JAVELIN),
  SCREEN_HURDLES = EventScreen(EVENT_HURDLES),
  SCREEN_HAMMER = EventScreen(EVENT_HAMMER),
  SCREEN_RESULTS = 69,
};
// One more than the largest id: the length of the tables indexed by screen.
constexpr int32_t SCREEN_ID_COUNT = 70;

extern int32_t g_screen;
extern int32_t g_screenReady;
extern int32_t g_frameActive;
extern int32_t g_running;
extern int32_t g_quitPrompt;
extern int32_t g_screenTicks;
extern uint32_t g_lastTickTime;
