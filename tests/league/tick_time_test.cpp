// Input in tick time: where the window's recording puts an event, where a replay delivers it and
// where watching delivers it must agree, or a session would not play its run again.
#include <gtest/gtest.h>

#include "../shell/loop_harness.h"
#include "platform/input_recorder.h"
#include "platform/watch.h"

namespace {

// The ticks that had run when a replay delivered a key press scripted at ms.
int64_t TicksBeforeDelivery(uint32_t ms) {
  HeadlessConfig config;
  config.tickLimit = 8;
  config.script = Script(std::to_string(ms) + " down a\n");
  LoopHarness h(config);
  h.AddLoggingScreen(SCREEN_SPLASH);
  h.Run();
  for (const LoopLogEntry& e : h.entries) {
    if (!e.isTick && e.message == WM_KEYDOWN) return e.tick;
  }
  return -1;
}

TEST(TickTime, ARecordedEventReplaysAfterTheTickItFollowed) {
  struct Case {
    int64_t ticks;       // ticks run when the event arrived
    uint32_t sinceTick;  // ms since the last tick (or the start) began
  };
  // Arriving in the very millisecond a tick began is common: input is read right after a tick.
  const Case cases[] = {{0, 0}, {0, 39}, {3, 0}, {3, 1}, {3, 17}, {3, 40}, {3, 41}, {5, 2000}};
  for (const Case& c : cases) {
    const uint32_t ms = InputRecorder::VirtualTime(c.ticks, c.sinceTick);
    EXPECT_EQ(TicksBeforeDelivery(ms), c.ticks) << "arrived " << c.sinceTick << " ms after tick " << c.ticks
                                                << ", recorded at " << ms;
  }
}

TEST(TickTime, WatchingDeliversEveryEventInTheGapAReplayDoes) {
  for (uint32_t ms = 0; ms <= 130; ++ms) {
    EXPECT_EQ(WatchFeeder::GapOf(ms), TicksBeforeDelivery(ms)) << "event at " << ms << " ms";
    EXPECT_LE(WatchFeeder::OffsetInGap(ms), 40u);
  }
}

TEST(WatchFeeder, HandsOutEventsByGapAndHoldsTheTickUntilTheyAreIn) {
  WatchFeeder feeder(Script("0 tap 1 1\n10 down a\n82 up a\n83 down b\n500 close\n"));
  std::vector<ScriptEvent> due;
  EXPECT_TRUE(feeder.HoldsNextTick(0));
  feeder.TakeDue(0, 5, &due);
  ASSERT_EQ(due.size(), 1u) << "only the tap is due 5 ms in";
  feeder.TakeDue(0, 10, &due);
  ASSERT_EQ(due.size(), 2u);
  EXPECT_FALSE(feeder.HoldsNextTick(0)) << "gap 0 is done: tick 1 may start";
  EXPECT_TRUE(feeder.HoldsNextTick(1)) << "82 ms is at the very end of gap 1 (before tick 2)";
  EXPECT_EQ(feeder.HeldClock(1000, 1, 900), 940u) << "the clock stops at the end of the gap still awaited";
  EXPECT_EQ(feeder.HeldClock(930, 1, 900), 930u) << "and runs freely up to there";
  EXPECT_EQ(feeder.HeldClock(1000, 0, 900), 1000u) << "a finished gap holds nothing";
  feeder.TakeDue(1, 39, &due);
  EXPECT_EQ(due.size(), 2u) << "82 ms lies 41 ms into gap 1: at its last moment, 40 ms";
  feeder.TakeDue(1, 40, &due);
  EXPECT_EQ(due.size(), 3u);
  feeder.TakeDue(3, 0, &due);
  EXPECT_EQ(due.size(), 4u) << "a late look hands over what is overdue";
  EXPECT_FALSE(feeder.HoldsNextTick(3));
  EXPECT_FALSE(feeder.Finished());
  feeder.TakeDue(12, 8, &due);
  EXPECT_EQ(due.size(), 5u);
  EXPECT_TRUE(feeder.Finished());
}

}  // namespace
