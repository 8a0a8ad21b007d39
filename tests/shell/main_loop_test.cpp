/*
 * Runs the main loop on the headless backend's virtual clock and checks when ticks, messages,
 * drawing and screen set-ups happen. A typical test builds a config with a tick limit and perhaps
 * a script, adds logging screens, lets a hook act at a chosen tick or message, and reads the log
 * and the backend's counters once the run has ended. Without slow frames or pauses, tick n falls
 * at n x 41 ms, so the expected times can be worked out by hand.
 */
#include "shell/main_loop.h"

#include <gtest/gtest.h>

#include "loop_harness.h"

namespace {

// The tick limit ends a run whose screen would otherwise tick on for good. Script times are
// milliseconds after the start of the clock.
HeadlessConfig Config(int64_t ticks, const std::string& script = "") {
  HeadlessConfig c;
  c.tickLimit = ticks;
  c.script = Script(script);
  return c;
}

TEST(MainLoop, HandlesEveryWaitingMessageBeforeTheNextTick) {
  LoopHarness h(Config(6, "100 tap 1 1\n100 tap 2 2\n100 down a\n100 up a\n"));
  h.AddLoggingScreen(SCREEN_SPLASH);
  EXPECT_EQ(h.Run(), 0);
  // The six messages queued at 100 ms all arrive between tick 2 (82 ms) and tick 3 (123 ms).
  std::vector<UINT> between;
  for (const auto& e : h.entries) {
    if (!e.isTick && e.time == 100) {
      EXPECT_EQ(e.tick, 2);
      between.push_back(e.message);
    }
  }
  EXPECT_EQ(between, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN,
                                         WM_KEYUP}));
}

TEST(MainLoop, TicksAreAtLeast41MsApartAndASlowFrameIsNotCaughtUp) {
  LoopHarness h(Config(8));
  h.AddLoggingScreen(SCREEN_SPLASH);
  h.onFrame = [&] {
    // TicksRun already counts the running tick, so this is tick 3 at 123 ms, and the clock moves
    // to 423 inside it. Tick 4 is overdue and runs at 423, tick 5 at 464; making up the missed
    // ticks would have put tick 5 at 423 too.
    if (h.Backend().TicksRun() == 3) h.Backend().AdvanceClock(300);  // a frame that takes 300 ms
  };
  h.Run();
  const std::vector<uint32_t> times = h.Backend().TickTimes();
  ASSERT_EQ(times.size(), 8u);
  EXPECT_EQ(times[0], 41u);
  for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 41u) << "tick " << i + 1;
  // After the slow frame one tick runs at once, then the spacing is back to 41 ms.
  EXPECT_EQ(times[3], times[2] + 300);
  EXPECT_EQ(times[4], times[3] + 41);
}

// About 49.7 days after the clock started, its 32-bit millisecond count wraps to 0.
TEST(MainLoop, TicksAndInputGoOnAcrossTheClockWrap) {
  HeadlessConfig c = Config(20, "500 tap 3 3\n");
  // Tick 5 lands on 0xFFFFFFFF, the last value before the wrap, and tick 6 reads 40.
  c.clockStart = 0xFFFFFFFFu - 5 * 41;
  LoopHarness h(std::move(c));
  h.AddLoggingScreen(SCREEN_SPLASH);
  EXPECT_EQ(h.Run(), 0);
  EXPECT_EQ(h.Backend().TicksRun(), 20);
  const std::vector<uint32_t> times = h.Backend().TickTimes();
  ASSERT_EQ(times.size(), 20u);
  EXPECT_LT(times.back(), times.front()) << "the run crossed the wrap";
  // Unsigned subtraction keeps the gap right across the wrap: 40 - 0xFFFFFFFF is 41 modulo 2^32.
  for (size_t i = 1; i < times.size(); ++i) EXPECT_EQ(static_cast<uint32_t>(times[i] - times[i - 1]), 41u) << i;
  int32_t taps = 0;
  for (const auto& e : h.entries) taps += !e.isTick && e.message == WM_LBUTTONUP ? 1 : 0;
  EXPECT_EQ(taps, 1) << "the scripted tap still arrives, 500 ms after the start";
}

TEST(MainLoop, ALongRunKeepsABoundedRecordOfTickTimes) {
  // 500 ticks past the cap, so the tick count must go on after the record has stopped growing.
  LoopHarness h(Config(HeadlessBackend::MAX_KEPT_TICK_TIMES + 500));
  h.AddLoggingScreen(SCREEN_SPLASH);
  h.Run();
  EXPECT_EQ(h.Backend().TicksRun(), static_cast<int64_t>(HeadlessBackend::MAX_KEPT_TICK_TIMES + 500));
  EXPECT_EQ(h.Backend().TickTimes().size(), HeadlessBackend::MAX_KEPT_TICK_TIMES);
}

TEST(MainLoop, NoTicksOrPresentationWhileFrameActiveIsZero) {
  LoopHarness h(Config(100, "1000 tap 5 5\n"));
  h.AddLoggingScreen(SCREEN_SPLASH);
  int64_t framesAtStop = -1;
  h.onFrame = [&] {
    if (h.Backend().TicksRun() == 5) g_frameActive = 0;
  };
  h.onInput = [&](UINT message) {
    // Messages still arrive while the ticks are stopped, and this one is what starts them again.
    if (message == WM_LBUTTONDOWN) {
      framesAtStop = h.Backend().FramesDrawn();
      g_frameActive = 1;
    }
  };
  h.Run();
  const auto ticks = h.Ticks();
  ASSERT_GT(ticks.size(), 6u);
  EXPECT_EQ(ticks[4].time, 205u);
  EXPECT_GE(ticks[5].time, 1000u) << "no tick may run between the stop and the tap";
  // Tick 5 is still presented although its own routine cleared the flag; nothing is drawn from
  // then until the tap.
  EXPECT_EQ(framesAtStop, 5);
}

TEST(MainLoop, ScreenTicksStopAt101) {
  LoopHarness h(Config(150));
  h.AddLoggingScreen(SCREEN_SPLASH);
  h.Run();
  const auto ticks = h.Ticks();
  ASSERT_EQ(ticks.size(), 150u);
  EXPECT_EQ(ticks[0].screenTicks, 1);
  // Index 100 is the 101st tick, the last that raises the counter; from there it holds its value.
  EXPECT_EQ(ticks[100].screenTicks, 101);
  EXPECT_EQ(ticks[149].screenTicks, 101);
}

TEST(MainLoop, ChangeFromAFrameRoutineSetsUpTheNextScreenWithinTheSameTick) {
  LoopHarness h(Config(6));
  h.AddLoggingScreen(SCREEN_SPLASH);
  h.AddLoggingScreen(SCREEN_TITLE);
  int64_t framesAtSetUp = -1;
  h.onFrame = [&] {
    if (g_screen == SCREEN_SPLASH && h.Backend().TicksRun() == 3) {
      // Both globals must change before the message is sent: it goes to the routine of the current
      // screen, which sets itself up only when it finds g_screenReady at 0.
      g_screenReady = 0;
      g_screen = SCREEN_TITLE;
      SendScreenChangeMessage();
    }
  };
  h.onInput = [&](UINT) {
    // The test for a negative value keeps the count of the first title message and ignores the
    // later ones.
    if (g_screen == SCREEN_TITLE && framesAtSetUp < 0) framesAtSetUp = h.Backend().FramesDrawn();
  };
  h.Run();
  ASSERT_NE(h.FirstSetUpOf(SCREEN_TITLE), nullptr);
  const LoopLogEntry& first = *h.FirstSetUpOf(SCREEN_TITLE);
  EXPECT_EQ(first.message, WM_LBUTTONUP);
  EXPECT_EQ(first.tick, 3);
  EXPECT_EQ(framesAtSetUp, 2) << "set-up runs before the loop presents tick 3";
}

TEST(MainLoop, ChangeOnATapSetsUpTheNextScreenOnTheRelease) {
  LoopHarness h(Config(6, "60 tap 10 10\n"));
  h.AddLoggingScreen(SCREEN_SPLASH);
  h.AddLoggingScreen(SCREEN_TITLE);
  h.onInput = [&](UINT message) {
    if (g_screen == SCREEN_SPLASH && message == WM_LBUTTONDOWN) {
      // Stops the ticks, so the title cannot be drawn before it is set up. The splash has used the
      // press, and the release of the same tap is the first message the title sees.
      g_frameActive = 0;
      g_screenReady = 0;
      g_screen = SCREEN_TITLE;
    }
  };
  h.Run();
  ASSERT_NE(h.FirstSetUpOf(SCREEN_TITLE), nullptr);
  const LoopLogEntry& first = *h.FirstSetUpOf(SCREEN_TITLE);
  EXPECT_EQ(first.message, WM_LBUTTONUP);
  EXPECT_EQ(first.time, 60u);
  EXPECT_EQ(first.tick, 1);
}

TEST(MainLoop, CloseEndsTheLoopBeforeAnotherTick) {
  LoopHarness h(Config(100, "90 close\n"));
  h.AddLoggingScreen(SCREEN_SPLASH);
  EXPECT_EQ(h.Run(), 0);
  // Ticks run at 41 and 82 ms; the close at 90 comes before the one due at 123.
  EXPECT_EQ(h.Backend().TicksRun(), 2);
  EXPECT_EQ(g_running, 0);
  EXPECT_EQ(CurrentWindow(), nullptr);
}

TEST(MainLoop, RunEndsWhenNothingCanHappenAnyMore) {
  LoopHarness h(Config(100, "30 down a\n"));
  // A screen without routines never starts the ticks.
  EXPECT_EQ(h.Run(), 0);
  EXPECT_EQ(h.Backend().TicksRun(), 0);
  // With g_frameActive at 0 and the only scripted key used up at 30 ms, the run ends there instead
  // of waiting for 100 ticks that cannot come.
  EXPECT_EQ(h.Backend().VirtualTime(), 30u);
}

}  // namespace

namespace {

TEST(MainLoop, TicksGoOnAfterTheLastScriptedMessage) {
  // Two of the scripts end with the pen or a key still held. The message at 100 ms follows tick 2,
  // so eight more ticks have to run without input.
  for (const char* script : {"100 press 1 1\n", "100 down a\n", "100 tap 1 1\n"}) {
    LoopHarness h(Config(10, script));
    h.AddLoggingScreen(SCREEN_SPLASH);
    h.Run();
    EXPECT_EQ(h.Backend().TicksRun(), 10) << script;
  }
}

}  // namespace
