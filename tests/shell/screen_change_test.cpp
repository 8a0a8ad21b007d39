/*
 * Checks the two ways to hand over to another screen while the loop runs: HandOverNow from a frame
 * routine and HandOverOnTap from a pen-down. In both cases the next screen sets itself up on a
 * WM_LBUTTONUP, which comes within the same tick for the first and with the real release for the
 * second.
 */
#include "shell/screen_change.h"

#include <gtest/gtest.h>

#include "loop_harness.h"

namespace {

HeadlessConfig Config(int64_t ticks, const std::string& script = "") {
  HeadlessConfig c;
  c.tickLimit = ticks;
  c.script = Script(script);
  return c;
}

TEST(ScreenChange, HandOverNowSetsTheNextScreenUpBeforeTheTickIsPresented) {
  LoopHarness h(Config(6));
  h.AddLoggingScreen(SCREEN_SPLASH);
  h.AddLoggingScreen(SCREEN_TITLE);
  int64_t framesAtSetUp = -1;
  h.onFrame = [&] {
    if (g_screen == SCREEN_SPLASH && h.Backend().TicksRun() == 3) HandOverNow(SCREEN_TITLE);
  };
  h.onInput = [&](UINT) {
    if (g_screen == SCREEN_TITLE && framesAtSetUp < 0) framesAtSetUp = h.Backend().FramesDrawn();
  };
  h.Run();
  ASSERT_NE(h.FirstSetUpOf(SCREEN_TITLE), nullptr);
  EXPECT_EQ(h.FirstSetUpOf(SCREEN_TITLE)->message, WM_LBUTTONUP);
  EXPECT_EQ(h.FirstSetUpOf(SCREEN_TITLE)->tick, 3);
  // Only ticks 1 and 2 had been presented when the title set itself up.
  EXPECT_EQ(framesAtSetUp, 2);
  // The splash draws ticks 1 to 3, the title every tick after.
  const auto ticks = h.Ticks();
  ASSERT_EQ(ticks.size(), 6u);
  // Tick 3 counts for the splash because its entry is logged before the hook hands over.
  for (size_t i = 0; i < ticks.size(); ++i) EXPECT_EQ(ticks[i].screen, i < 3 ? SCREEN_SPLASH : SCREEN_TITLE) << i;
}

TEST(ScreenChange, HandOverOnTapRunsNoTickUntilThePenUpSetsTheNextScreenUp) {
  // Pen down at 60 ms, up at 300 ms: five ticks would fall between them.
  LoopHarness h(Config(8, "60 press 10 10\n300 release 10 10\n"));
  h.AddLoggingScreen(SCREEN_SPLASH);
  h.AddLoggingScreen(SCREEN_TITLE);
  h.onInput = [&](UINT message) {
    if (g_screen == SCREEN_SPLASH && message == WM_LBUTTONDOWN) {
      // All three globals have changed by the time the call returns; only the set-up is left for
      // the release.
      HandOverOnTap(SCREEN_TITLE);
      EXPECT_EQ(g_screen, SCREEN_TITLE);
      EXPECT_EQ(g_screenReady, 0);
      EXPECT_EQ(g_frameActive, 0);
    }
  };
  h.Run();
  ASSERT_NE(h.FirstSetUpOf(SCREEN_TITLE), nullptr);
  EXPECT_EQ(h.FirstSetUpOf(SCREEN_TITLE)->message, WM_LBUTTONUP);
  EXPECT_EQ(h.FirstSetUpOf(SCREEN_TITLE)->time, 300u);
  for (const LoopLogEntry& t : h.Ticks()) {
    EXPECT_FALSE(t.time > 60 && t.time < 300) << "a tick at " << t.time << " ms, between pen-down and pen-up";
    // From the release on, a tick of the splash would mean that the old screen was still being
    // drawn.
    if (t.time >= 300) {
      EXPECT_EQ(t.screen, SCREEN_TITLE);
    }
  }
}

}  // namespace
