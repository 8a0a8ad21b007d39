#include "shell/screen_table.h"

#include "events/archery.h"
#include "events/hurdles.h"
#include "events/long_jump.h"
#include "events/javelin.h"
#include "events/skeet.h"
#include "events/hammer.h"
#include "events/sprint.h"
#include "screens/about.h"
#include "screens/best5.h"
#include "screens/congrats.h"
#include "screens/options.h"
#include "screens/results.h"
#include "screens/select_event.h"
#include "screens/splash.h"
#include "screens/start_game.h"
#include "screens/title.h"

namespace {

struct ScreenRoutines {
  int32_t screen;
  FrameRoutine frame;
  InputRoutine input;
};

// The screens that exist; each screen's file pair provides its two routines.
constexpr ScreenRoutines SCREENS[] = {
    {SCREEN_SPLASH, SplashFrame, SplashInput},
    {SCREEN_TITLE, TitleFrame, TitleInput},
    {SCREEN_START, StartGameFrame, StartGameInput},
    {SCREEN_SELECT_EVENT, SelectEventFrame, SelectEventInput},
    {SCREEN_SPRINT, SprintFrame, SprintInput},
    {SCREEN_ARCHERY, ArcheryFrame, ArcheryInput},
    {SCREEN_HURDLES, HurdlesFrame, HurdlesInput},
    {SCREEN_LONG_JUMP, LongJumpFrame, LongJumpInput},
    {SCREEN_JAVELIN, JavelinFrame, JavelinInput},
    {SCREEN_SKEET, SkeetFrame, SkeetInput},
    {SCREEN_HAMMER, HammerFrame, HammerInput},
    {SCREEN_OPTIONS, OptionsFrame, OptionsInput},
    {SCREEN_BEST5, Best5Frame, Best5Input},
    {SCREEN_ABOUT, AboutFrame, AboutInput},
    {SCREEN_CONGRATS, CongratsFrame, CongratsInput},
    {SCREEN_RESULTS, ResultsFrame, ResultsInput},
};

struct RoutineTables {
  FrameRoutine frames[SCREEN_ID_COUNT] = {};
  InputRoutine inputs[SCREEN_ID_COUNT] = {};
};

constexpr RoutineTables BuildTables() {
  RoutineTables t;
  for (const ScreenRoutines& s : SCREENS) {
    t.frames[s.screen] = s.frame;
    t.inputs[s.screen] = s.input;
  }
  return t;
}

constexpr RoutineTables INITIAL_TABLES = BuildTables();

}  // namespace

FrameRoutine g_frameRoutines[SCREEN_ID_COUNT];
InputRoutine g_inputRoutines[SCREEN_ID_COUNT];

void RestoreScreenRoutines() {
  for (int i = 0; i < SCREEN_ID_COUNT; ++i) {
    g_frameRoutines[i] = INITIAL_TABLES.frames[i];
    g_inputRoutines[i] = INITIAL_TABLES.inputs[i];
  }
}

namespace {
// Filled before main from the constant table.
const bool g_tablesFilled = [] {
  RestoreScreenRoutines();
  return true;
}();
}  // namespace

void RunScreenFrame(int32_t screen) {
  if (screen < 0 || screen >= SCREEN_ID_COUNT || g_frameRoutines[screen] == nullptr) return;
  g_frameRoutines[screen]();
}

void RunScreenInput(int32_t screen, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (screen < 0 || screen >= SCREEN_ID_COUNT || g_inputRoutines[screen] == nullptr) return;
  g_inputRoutines[screen](hwnd, message, wParam, lParam);
}
