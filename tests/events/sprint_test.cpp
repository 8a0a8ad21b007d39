// The 100m Sprint with the race machinery, driven through its input and frame routines.
#include <algorithm>

#include "event_test_support.h"
#include "events/event_state.h"
#include "events/power_meter.h"
#include "events/race.h"
#include "events/sprint.h"
#include "sound/sound.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"

namespace {

// Plays the sprint tick by tick through simulated input and checks the phases, clocks, runner
// positions and results left in the game's global state. A test sets the mode and level first,
// calls EnterSprint, and then waits on conditions, so the expected tick numbers count the whole
// visit to the screen. Most tests run the real start sequence. SprintResultTest instead writes a
// finished race straight into the globals, so that chosen times can be judged without running for
// them.
class SprintTest : public EventTest {
 protected:
  void EnterSprint() {
    Enter(SCREEN_SPRINT);
    ASSERT_EQ(g_screenReady, 1);
    ASSERT_EQ(g_frameActive, 1);
  }
  // Returns the running tick count, not the ticks spent waiting, so callers can compare it with a
  // point on the timeline. A timeout is recorded with EXPECT because a function that returns a
  // value cannot use ASSERT, and the test goes on after it.
  int64_t TickUntilPhase(int32_t phase, int32_t limit = 2000) {
    EXPECT_TRUE(TickUntil([&] { return g_eventPhase == phase; }, limit)) << "phase " << phase;
    return ticks_;
  }
  // The crouch has no phase of its own: it falls inside PHASE_SET and shows only in the sprite
  // row. In a clean start it comes at tick 160, 40 ticks after the phase begins.
  void TickUntilCrouched() {
    ASSERT_TRUE(TickUntil([] { return g_athlete.srcY == 138; }, 400));
  }
  // A press at the top of the meter, every time, until the player crosses the line.
  void RunAtTheTop() {
    // The first press has to wait for this flag, since an earlier one from the crouch counts as a
    // false start.
    ASSERT_TRUE(TickUntil([] { return g_race.started != 0; }, 400));
    PressA();
    ASSERT_EQ(g_eventPhase, PHASE_BURST);
    while (g_eventPhase == PHASE_BURST || g_eventPhase == PHASE_RUN) {
      Tick();
      if (g_eventPhase == PHASE_RUN && g_powerMeter == POWER_METER_FULL) PressA();
      // Stops a runner who never finishes from looping forever. ASSERT leaves only this helper, so
      // the caller checks the phase again.
      ASSERT_LT(ticks_, 2000);
    }
  }
  bool Exited() const { return g_screen != SCREEN_SPRINT; }
  // Event numbers start at 1 and the result slots at 0.
  int32_t SprintResult() const { return g_gameResults[EVENT_SPRINT - 1]; }
};

TEST_F(SprintTest, CleanStartFollowsItsTimeline) {
  EnterSprint();
  EXPECT_EQ(g_eventPhase, PHASE_WALK_IN);
  EXPECT_EQ(CountEffect(10), 1) << "the stadium sound starts at set-up";
  EXPECT_EQ(TickUntilPhase(PHASE_SET), 120);
  EXPECT_EQ(g_race.cpuPhase, PHASE_SET);
  EXPECT_EQ(g_athlete.x, 67);
  TickUntilCrouched();
  EXPECT_EQ(ticks_, 160);
  EXPECT_TRUE(TickUntil([] { return g_race.playerClockOn != 0; }, 100));
  EXPECT_EQ(ticks_, 200);
  EXPECT_TRUE(TickUntil([] { return g_race.started != 0; }, 100));
  EXPECT_EQ(ticks_, 270);
  EXPECT_EQ(g_race.cpuPhase, PHASE_BURST);
  // Gives the tick of the first request for an effect, or -1 if it was never requested, so a
  // missing sound fails the comparison.
  auto at = [](int32_t n) {
    for (const EffectCall& e : RequestedEffects()) {
      if (e.n == n) return e.tick;
    }
    return int64_t{-1};
  };
  EXPECT_EQ(at(0), 6) << "the computer runner starts walking";
  EXPECT_EQ(at(1), 190) << "set call";
  // The shot comes 5 ticks before the race counts as started at tick 270. The false start test
  // presses inside that gap.
  EXPECT_EQ(at(2), 265) << "the shot";
}

TEST_F(SprintTest, PressesBeforeTheCrouchAreIgnored) {
  EnterSprint();
  Ticks(50);
  PressA();  // walking in
  EXPECT_EQ(g_eventPhase, PHASE_WALK_IN);
  TickUntilPhase(PHASE_SET);
  // Ten ticks into PHASE_SET is about tick 130, well before the crouch at 160, so neither button A
  // nor another key may count.
  Ticks(10);
  PressA();  // standing at the blocks
  Send(WM_KEYDOWN, static_cast<WPARAM>(TEST_KEY_OTHER));
  EXPECT_EQ(g_eventPhase, PHASE_SET);
  EXPECT_EQ(CountEffect(3), 0);
  EXPECT_EQ(g_race.falseStarts, 0);
}

TEST_F(SprintTest, FalseStartsAddUpAndTheThirdEndsTheRace) {
  g_gameMode = MODE_TOURNAMENT;
  g_score = 1234;
  EnterSprint();
  // The first two rounds press one tick after the crouch and must lead back to the walk-in with
  // the count kept. The third waits for the gap after the shot and must lead to PHASE_OUT, which
  // is checked after the loop.
  for (int32_t n = 1; n <= 3; ++n) {
    if (n == 3) {
      // In the ticks between the shot and GO a press is still a false start.
      ASSERT_TRUE(TickUntil([] { return g_race.starterTicks == 66; }, 400));
    } else {
      TickUntilCrouched();
      Tick();
    }
    PressA();
    ASSERT_EQ(g_eventPhase, PHASE_FALSE_START) << "false start " << n;
    EXPECT_EQ(g_race.playerClockOn, 0);
    EXPECT_EQ(CountEffect(3), n);
    EXPECT_EQ(CountEffect(9), n);
    if (n < 3) {
      TickUntilPhase(PHASE_WALK_IN, 400);
      EXPECT_EQ(g_race.falseStarts, n) << "kept across the restart";
      EXPECT_EQ(g_athlete.x, 1);
      EXPECT_EQ(g_race.cpuPhase, PHASE_WALK_IN);
    }
  }
  TickUntilPhase(PHASE_OUT, 400);
  EXPECT_EQ(g_race.falseStarts, 3);
  EXPECT_TRUE(TickUntil([&] { return Exited(); }, 101));
  EXPECT_EQ(g_screen, SCREEN_RESULTS);
  EXPECT_EQ(g_screenReady, 0);
  EXPECT_EQ(g_effects, nullptr);
  EXPECT_EQ(SprintResult(), RESULT_NOT_PLAYED) << "no time is submitted";
  EXPECT_EQ(g_gameResults[GAME_RESULT_TOTAL], 1234) << "the tournament total is entered";
}

TEST_F(SprintTest, ClockPastFortySecondsEndsTheRace) {
  EnterSprint();
  ASSERT_TRUE(TickUntil([] { return g_race.started != 0; }, 400));
  PressA();
  const int64_t go = ticks_;
  TickUntilPhase(PHASE_OUT, 2000);
  EXPECT_EQ(g_race.seconds, 41);
  // The race clock gains one second every 30 ticks, so it first reads 41 after 1230 ticks.
  EXPECT_EQ(ticks_ - go, 41 * 30);
  EXPECT_LT(g_athlete.x + g_scrollX, FINISH_X) << "without presses the runner crawls";
  EXPECT_TRUE(TickUntil([&] { return Exited(); }, 101));
  EXPECT_EQ(g_screen, SCREEN_SELECT_EVENT);
  EXPECT_EQ(g_selectedEvent, 1);
  EXPECT_EQ(SprintResult(), RESULT_NOT_PLAYED);
}

TEST_F(SprintTest, TheFastPlayerWaitsForTheComputerRunner) {
  g_gameMode = MODE_TOURNAMENT;
  g_level = LEVEL_HARD;
  EnterSprint();
  RunAtTheTop();
  ASSERT_EQ(g_eventPhase, PHASE_FINISHED);
  EXPECT_NE(g_race.cpuPhase, PHASE_FINISHED) << "the computer is still running";
  // Proves that the loop really saw the player standing at 180 with the computer runner still
  // short of it. Without this flag the check inside could pass by never running.
  bool waited = false;
  while (g_eventPhase == PHASE_FINISHED) {
    if (g_athlete.x == 180 && g_cpu.x < 180) {
      waited = true;
      EXPECT_EQ(SprintResult(), RESULT_NOT_PLAYED);
    }
    Tick();
    ASSERT_LT(ticks_, 3000);
  }
  EXPECT_TRUE(waited);
  EXPECT_EQ(g_cpu.x, 180);
  // Joins the clock digits into hundredths of a second: 9, 7 and 8 give 978.
  const int32_t t = 100 * g_race.seconds + 10 * g_race.tenths + g_race.hundredths;
  EXPECT_EQ(SprintResult(), t);
  EXPECT_LE(t, 980) << "pressing at the top beats the Hard mark";
  RecordProperty("raceTime", t);
  // Faster than every stored time: a new world record, and a pass.
  EXPECT_EQ(g_eventPhase, PHASE_NEW_RECORD);
  EXPECT_EQ(g_newRecordRank, 1);
  EXPECT_TRUE(TickUntil([&] { return Exited(); }, 121));
  EXPECT_EQ(g_screen, SCREEN_SELECT_EVENT);
  EXPECT_EQ(g_selectedEvent, 2);
  EXPECT_GE(g_score, 2000 + 5000);
}

// The result, taken with both runners standing after the line.
class SprintResultTest : public SprintTest {
 protected:
  // Splits a time in hundredths into clock digits, so 1151 becomes 11, 5 and 1. The player is put
  // at 179, one short of the standing place at 180, and two ticks are enough to reach the result
  // display.
  void FinishWithTime(int32_t t) {
    EnterSprint();
    g_race.started = 1;
    g_race.playerClockOn = 0;
    g_race.seconds = t / 100;
    g_race.tenths = (t / 10) % 10;
    g_race.hundredths = t % 10;
    g_athlete = {0, 0, 179, 215, 561, 137, 50, 68};
    g_eventPhase = PHASE_FINISHED;
    g_cpu = {0, 0, 180, 134, 357, 69, 50, 68};
    g_race.cpuPhase = PHASE_FINISHED;
    Ticks(2);
  }
};

TEST_F(SprintResultTest, ExitsByResultAndGameMode) {
  struct Case {
    int32_t mode, level, time;
    int32_t phase, passed;
    int32_t screen, selected;
  };
  const Case cases[] = {
      // A time equal to the mark passes.
      {MODE_TOURNAMENT, LEVEL_NORMAL, 1150, PHASE_PASS, 1, SCREEN_SELECT_EVENT, 2},
      {MODE_SINGLE, LEVEL_NORMAL, 1150, PHASE_PASS, 1, SCREEN_SELECT_EVENT, 1},
      {MODE_TOURNAMENT, LEVEL_NORMAL, 1151, PHASE_OUT, 0, SCREEN_RESULTS, 1},
      {MODE_SINGLE, LEVEL_NORMAL, 1151, PHASE_OUT, 0, SCREEN_SELECT_EVENT, 1},
      // A new world record that misses the mark is celebrated, then fails.
      {MODE_TOURNAMENT, LEVEL_HARD, 1000, PHASE_NEW_RECORD, 0, SCREEN_RESULTS, 1},
      {MODE_SINGLE, LEVEL_HARD, 1000, PHASE_NEW_RECORD, 0, SCREEN_SELECT_EVENT, 1},
      {MODE_TOURNAMENT, LEVEL_NORMAL, 1000, PHASE_NEW_RECORD, 1, SCREEN_SELECT_EVENT, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " level " << c.level << " time " << c.time);
    // GoogleTest prepares the fixture once per test, so each row resets it by hand. The mode,
    // level and score are written after SetUp so that it cannot undo them.
    TearDown();
    SetUp();
    g_gameMode = c.mode;
    g_level = c.level;
    g_score = 100;
    FinishWithTime(c.time);
    EXPECT_EQ(g_eventPhase, c.phase);
    EXPECT_EQ(SprintResult(), c.time);
    // The new record phase is the same for a pass and a miss, so only here must the pass flag be
    // read separately.
    if (c.phase == PHASE_NEW_RECORD) {
      EXPECT_EQ(g_attemptPassed[0], c.passed);
    }
    const int32_t length = c.phase == PHASE_NEW_RECORD ? 120 : c.phase == PHASE_PASS ? 80 : 100;
    // Stopping one tick short and then adding one pins the exact length of the display.
    Ticks(length - 1);
    EXPECT_FALSE(Exited()) << "the display lasts " << length << " ticks";
    Tick();
    EXPECT_EQ(g_screen, c.screen);
    EXPECT_EQ(g_selectedEvent, c.selected);
    EXPECT_EQ(g_effects, nullptr);
    if (c.screen == SCREEN_RESULTS) {
      EXPECT_EQ(g_gameResults[GAME_RESULT_TOTAL], g_score);
    }
  }
}

TEST_F(SprintResultTest, MissedMarkShowsTheDisappointedAthlete) {
  FinishWithTime(1300);
  EXPECT_EQ(g_athlete.srcX, 462);
  EXPECT_EQ(g_athlete.srcY, 483);
  std::vector<int32_t> steps;
  // Entry i holds the pose after i + 1 ticks, so steps[4] is the fifth tick and steps[9] the
  // tenth.
  for (int32_t i = 0; i < 20; ++i) {
    Tick();
    steps.push_back(g_athlete.step);
  }
  EXPECT_EQ(steps[3], 0);
  EXPECT_EQ(steps[4], 1) << "the pose toggles every 5th tick";
  EXPECT_EQ(steps[9], 0);
}

TEST_F(SprintTest, InstructionsHoldTheRaceUntilATapOrButtonA) {
  g_instructionMode = INSTRUCTIONS_SHOW;
  for (bool byButton : {false, true}) {
    SCOPED_TRACE(byButton ? "button" : "tap");
    TearDown();
    SetUp();
    g_instructionMode = INSTRUCTIONS_SHOW;
    EnterSprint();
    EXPECT_EQ(g_eventPhase, PHASE_INSTRUCTIONS);
    Ticks(5);
    // The same tap is refused after 5 ticks and accepted after 25, so a tap left over from the
    // previous screen cannot skip the page.
    Tap(120, 160);  // too early
    Ticks(20);
    EXPECT_EQ(g_eventPhase, PHASE_INSTRUCTIONS);
    EXPECT_EQ(g_athlete.x, 1);
    EXPECT_EQ(g_cpu.x, 1);
    if (byButton) {
      PressA();
    } else {
      Tap(120, 160);
    }
    EXPECT_EQ(g_eventPhase, PHASE_WALK_IN);
  }
}

TEST_F(SprintTest, SpectatorsStandStillUntilTheComputerRuns) {
  EnterSprint();
  ASSERT_TRUE(TickUntil([] { return g_race.cpuPhase == PHASE_RUN; }, 400));
  EXPECT_EQ(g_race.crowdOffset, 0);
  // The offset is still zero on the tick the computer runner enters PHASE_RUN, so the movement
  // needs some ticks to show.
  Ticks(16);
  EXPECT_GT(g_race.crowdOffset, 0);
}

}  // namespace
