// The sprint inside the real main loop on the headless backend: its hand-over from a frame routine.
#include "event_test_support.h"
#include "events/race.h"
#include "events/sprint.h"
#include "platform/window.h"
#include "shell/loop_harness.h"
#include "shell/main_loop.h"
#include "sound/sound.h"
#include "store/records.h"
#include "store/settings.h"

namespace {

TEST_F(EventTest, TheRaceHandsOverToTheEventSelectionWithinTheSameTick) {
  HeadlessConfig config;
  config.tickLimit = 1700;
  LoopHarness h(config);
  h.AddLoggingScreen(SCREEN_SPLASH);
  h.AddLoggingScreen(SCREEN_SELECT_EVENT);
  g_frameRoutines[SCREEN_SPRINT] = SprintFrame;
  g_inputRoutines[SCREEN_SPRINT] = SprintInput;
  int64_t exitTick = -1;
  int32_t sprintSetUps = 0;
  h.onFrame = [&] {
    if (g_screen == SCREEN_SPLASH && g_screenReady == 1) {
      // The window's set-up has loaded the stored settings; the race starts at once.
      g_instructionMode = INSTRUCTIONS_SKIP;
      g_gameMode = MODE_SINGLE;
      g_screenReady = 0;
      g_screen = SCREEN_SPRINT;
      SendScreenChangeMessage();
      sprintSetUps += g_screenReady;
    }
  };
  h.onInput = [&](UINT) {
    if (g_screen == SCREEN_SELECT_EVENT && exitTick < 0) {
      exitTick = h.Backend().TicksRun();
      g_running = 0;
    }
  };
  h.Run();
  // The loop was stopped from inside, not by closing: the window is still open for the next run.
  DestroyPlatformWindow(CurrentWindow());
  EXPECT_EQ(sprintSetUps, 1) << "the sprint set itself up inside the splash's tick";
  ASSERT_GT(exitTick, 0) << "no player presses: the clock limit ends the race";
  ASSERT_NE(h.FirstSetUpOf(SCREEN_SELECT_EVENT), nullptr);
  const LoopLogEntry& setUp = *h.FirstSetUpOf(SCREEN_SELECT_EVENT);
  EXPECT_EQ(setUp.message, static_cast<UINT>(WM_LBUTTONUP));
  EXPECT_EQ(setUp.tick, exitTick) << "set up within the tick that ended the race, before it was presented";
  // The splash's tick, walk-in and start (270 ticks), 41 clock seconds of 30 ticks, then the out
  // display, whose first tick is the one that crossed the limit.
  EXPECT_EQ(exitTick, 1 + 270 + 41 * 30 + 99);
  EXPECT_EQ(g_selectedEvent, 1);
  EXPECT_EQ(g_effects, nullptr);
  EXPECT_EQ(g_gameResults[EVENT_SPRINT - 1], RESULT_NOT_PLAYED);
}

}  // namespace
