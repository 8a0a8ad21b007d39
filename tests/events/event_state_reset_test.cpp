// The events' own state: an attempt's reset starts everything afresh but what runs on from one
// attempt to the next, and the game's reset forgets that too.
#include "event_test_support.h"
#include "events/archery.h"
#include "events/event_state.h"
#include "events/hammer.h"
#include "events/race.h"
#include "events/skeet.h"
#include "events/skeet_round.h"
#include "events/sprint.h"

namespace {

// The values are chosen to tell a kept field from a restored one: spinDelay gets 2 where a fresh
// one is 5, hammer.x gets 99 where a fresh one is 13, and the counters get numbers other than 0.
void DirtyEveryEvent() {
  g_hammerThrow.spinDelay = 2;
  g_hammerThrow.spinTicks = 1;
  g_hammerThrow.netShape = 3;
  g_hammerThrow.resultTicks = 50;
  g_hammerThrow.hammer.x = 99;
  g_archery.pointsColourStep = 4;
  g_archery.hitCount = 7;
  g_archery.target.y = 200;
  g_skeet.useTable2 = 1;
  g_skeet.ammo = 3;
  g_skeet.displayTicks = 40;
  g_race.falseStarts = 2;
  g_race.restart = InitSprintRace;
  g_race.seconds = 12;
  g_race.cpuScrollX = 500;
}

// One dirtying serves all four resets, because each reset is followed by checks on its own event's
// struct alone.
TEST_F(EventTest, AnAttemptResetKeepsOnlyWhatRunsOnToTheNextAttempt) {
  DirtyEveryEvent();
  ResetHammerAttempt();
  EXPECT_EQ(g_hammerThrow.spinDelay, 2) << "the spin's pace runs on";
  EXPECT_EQ(g_hammerThrow.spinTicks, 1);
  EXPECT_EQ(g_hammerThrow.netShape, 0);
  EXPECT_EQ(g_hammerThrow.resultTicks, 0);
  EXPECT_EQ(g_hammerThrow.hammer.x, 13) << "the hammer back at the circle";

  InitArcheryTry();
  EXPECT_EQ(g_archery.pointsColourStep, 4) << "the flashing colour runs on";
  EXPECT_EQ(g_archery.hitCount, 0);
  EXPECT_EQ(g_archery.target.y, TARGET_TOP);
  EXPECT_EQ(g_archery.arrowsLeft, ARROWS_PER_TRY);

  ResetSkeetRound();
  EXPECT_EQ(g_skeet.useTable2, 1) << "the harder paths stay for the visit";
  EXPECT_EQ(g_skeet.ammo, SKEET_SHELLS);
  EXPECT_EQ(g_skeet.displayTicks, 0);

  ResetRaceState();
  EXPECT_EQ(g_race.falseStarts, 2) << "false starts count over the restarts of one race";
  // restart points at the race's set-up routine, so it has to come through this reset unchanged
  // together with the false-start count.
  EXPECT_EQ(g_race.restart, InitSprintRace);
  EXPECT_EQ(g_race.seconds, 0);
  EXPECT_EQ(g_race.cpuScrollX, 0);
  EXPECT_EQ(g_race.cpuPhase, PHASE_WALK_IN);
}

// Same dirty values as above, but a single call now has to restore all four structs, including the
// fields that the attempt resets leave alone.
TEST_F(EventTest, TheEventResetForgetsWhatRunsOnAsWell) {
  DirtyEveryEvent();
  ResetEventStates();
  // Fresh does not mean zero everywhere: spinDelay goes back to 5, hammer.x to 13 and ammo to a
  // full load, so zero-filling the structs would not be enough.
  EXPECT_EQ(g_hammerThrow.spinDelay, 5);
  EXPECT_EQ(g_hammerThrow.spinTicks, 0);
  EXPECT_EQ(g_hammerThrow.hammer.x, 13);
  EXPECT_EQ(g_archery.pointsColourStep, 0);
  EXPECT_EQ(g_archery.hitCount, 0);
  EXPECT_EQ(g_skeet.useTable2, 0);
  EXPECT_EQ(g_skeet.ammo, SKEET_SHELLS);
  EXPECT_EQ(g_race.falseStarts, 0);
  EXPECT_EQ(g_race.restart, nullptr);
  EXPECT_EQ(g_race.seconds, 0);
}

}  // namespace
