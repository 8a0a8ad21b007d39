// The Long Jump driven through its input and frame routines.
#include <algorithm>
#include <set>

#include "event_test_support.h"
#include "events/event_state.h"
#include "events/long_jump_state.h"
#include "events/world_view.h"
#include "events/power_meter.h"
#include "gfx/surfaces.h"
#include "sound/sound.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"

namespace {

// Sends key messages and frame ticks to the long jump, then reads the global event state, the back
// buffer and the list of requested sounds. The fixture enters the screen in its start phase, and
// most tests then write phase, position and speed straight into the globals to begin in mid-run. A
// good jump goes from the glide through the take-off, where holding button B raises the angle, to
// the flight and the judging. Table-driven tests call TearDown and SetUp before each case and
// plant their values only afterwards, because the state is shared.
constexpr int32_t FULL_SPEED = 10950;

class LongJumpTest : public EventTest {
 protected:
  // When gtest itself calls this, a failed ASSERT here skips the test body, so a test can count on
  // a ready screen in the start phase.
  void SetUp() override {
    EventTest::SetUp();
    Enter(SCREEN_LONG_JUMP);
    ASSERT_EQ(g_screenReady, 1);
    ASSERT_EQ(g_eventPhase, PHASE_START);
  }
  // The athlete in the last strides with x + g_scrollX at worldX, after a run at this speed.
  void GlideAt(int32_t worldX, int32_t runSpeed = FULL_SPEED) {
    g_eventPhase = PHASE_GLIDE;
    g_athlete = {3, 0, 5, 200, 408, 0, 50, 68};
    g_scrollX = worldX - g_athlete.x;
    g_runSpeed = runSpeed;
    // The samples double as markers: the glide must leave them at 100 and the take-off clears them
    // to 0, which the button A test checks.
    std::fill(g_tapSpeeds, g_tapSpeeds + 5, 100);
  }
  // Sends the key-down alone, so B stays held until ReleaseB. The ticks between the two decide the
  // angle.
  void PressB() { Send(WM_KEYDOWN, static_cast<WPARAM>(TEST_KEY_OTHER)); }
  void ReleaseB() { Send(WM_KEYUP, static_cast<WPARAM>(TEST_KEY_OTHER)); }
  // Ticks through the flight to the first phase after it.
  int32_t LandAndJudge() {
    // EXPECT, since gtest's ASSERT macros return without a value and do not compile in a function
    // that returns one. On a timeout the phase reached so far is still returned.
    EXPECT_TRUE(TickUntil([] { return g_eventPhase != PHASE_JUMP && g_eventPhase != PHASE_TAKEOFF; }, 400));
    return g_eventPhase;
  }
  // Jump length limits of base b: the random part is 0..19.
  static int32_t ShortestJump(int32_t b) { return (static_cast<int32_t>(b * 23.0 / 275.0) - 10) * 30 / 100; }
  // At full speed 10950 * 23 / 275 is cut to 915. The shortest jump is then 905 * 30 / 100 = 271
  // pixels and the longest 924 * 30 / 100 = 277. Both cuts are part of the expected result.
  static int32_t LongestJump(int32_t b) { return (static_cast<int32_t>(b * 23.0 / 275.0) + 9) * 30 / 100; }
};

// The angle rises by 2 a tick: 12 ticks reach 45 here and 25 ticks reach 71 in the next test, so
// both start from 21.
TEST_F(LongJumpTest, HoldingButtonBTwelveTicksReleasesAtFortyFive) {
  GlideAt(960);
  PressB();
  ASSERT_EQ(g_eventPhase, PHASE_TAKEOFF);
  EXPECT_EQ(g_throwAngle, MIN_ANGLE);
  EXPECT_EQ(CountEffect(1), 1) << "take-off sound";
  EXPECT_EQ(g_longJump.footprint.x, 985) << "footprint at the athlete's front foot";
  // The starting angle is in the set, so 13 entries after 12 ticks mean that the angle changed on
  // every tick and never repeated.
  std::set<int32_t> angles = {g_throwAngle};
  for (int32_t i = 0; i < 12; ++i) {
    Tick();
    angles.insert(g_throwAngle);
  }
  for (int32_t a : angles) EXPECT_EQ(a % 2, 1) << "angle " << a;
  EXPECT_EQ(angles.size(), 13u);
  ReleaseB();
  EXPECT_EQ(g_eventPhase, PHASE_JUMP);
  EXPECT_EQ(g_throwAngle, 45);
  EXPECT_EQ(g_angleRising, 0);
  EXPECT_GE(g_longJump.jumpLength, ShortestJump(FULL_SPEED));
  EXPECT_LE(g_longJump.jumpLength, LongestJump(FULL_SPEED));
  // The front foot is 25 pixels ahead of the position, 960 + 25 = 985. The jump starts there but
  // is measured from MEASURE_X, and 30 pixels count as 100 units of distance.
  EXPECT_EQ(g_longJump.jumpPixels, 985 + g_longJump.jumpLength - MEASURE_X);
  EXPECT_EQ(g_longJump.jumpDistance, g_longJump.jumpPixels * 100 / 30);
}

TEST_F(LongJumpTest, NotReleasingJumpsOneTickAfterSeventyOneFromTheLaterLine) {
  GlideAt(980);
  PressB();
  Ticks(25);
  EXPECT_EQ(g_throwAngle, MAX_ANGLE);
  EXPECT_EQ(g_eventPhase, PHASE_TAKEOFF) << "still held at 71";
  Tick();
  EXPECT_EQ(g_eventPhase, PHASE_JUMP);
  EXPECT_EQ(g_throwAngle, MAX_ANGLE);
  // Holding on too long costs 2860 of speed. The base of 8090 gives 676 before the random part, so
  // the jump is 199 to 205 pixels instead of 271 to 277.
  const int32_t base = FULL_SPEED - 2860;
  EXPECT_GE(g_longJump.jumpLength, ShortestJump(base));
  EXPECT_LE(g_longJump.jumpLength, LongestJump(base));
  EXPECT_EQ(g_longJump.jumpPixels, std::max(0, 1005 + g_longJump.jumpLength - LATE_MEASURE_X));
  ReleaseB();
  EXPECT_EQ(g_throwAngle, MAX_ANGLE) << "a late release changes nothing";
}

TEST_F(LongJumpTest, TheBoardFoulWindowEndsWhereTheOverstepBegins) {
  struct Case {
    int32_t before;  // x + g_scrollX one glide tick (6 pixels at full speed) before the press
    int32_t phase;
    int32_t effect;
  };
  const Case cases[] = {
      {981, PHASE_FINISHED, -1},          // take-off at 987: footprint on the board's edge
      {982, PHASE_BOARD_FOUL, 5},         // at 988
      {1013, PHASE_BOARD_FOUL, 5},        // at 1019
      {1014, PHASE_OVERRUN, 9},           // reaches 1020: over the board, no take-off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.before);
    TearDown();
    SetUp();
    GlideAt(c.before);
    Tick();
    // In the last case the tick before has already ended the run, so this press must start no
    // take-off and play no take-off sound.
    PressB();
    if (g_eventPhase == PHASE_TAKEOFF) {
      Ticks(12);
      ReleaseB();
    }
    EXPECT_EQ(CountEffect(1), c.phase == PHASE_OVERRUN ? 0 : 1) << "take-offs";
    EXPECT_EQ(LandAndJudge(), c.phase);
    if (c.effect >= 0) {
      EXPECT_EQ(CountEffect(c.effect), 1);
    }
  }
}

TEST_F(LongJumpTest, ButtonAOutsideTheRunDoesNothingAndTheMeterStaysPut) {
  Ticks(10);
  EXPECT_EQ(g_powerMeter, 0) << "the meter waits for the run";
  GlideAt(930);
  // An arbitrary value away from zero, so that both a rise and a fall of the meter would show.
  g_powerMeter = 37;
  const int32_t score = g_score;
  const auto pressAndCheck = [&](const char* where) {
    SCOPED_TRACE(where);
    PressA();
    EXPECT_EQ(g_powerMeter, 37);
    EXPECT_EQ(g_score, score);
    // The press of B between the first two checks empties the samples, so from the take-off on a
    // tap of A must leave them at 0.
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(g_tapSpeeds[i], g_eventPhase == PHASE_GLIDE ? 100 : 0);
    Tick();
    EXPECT_EQ(g_powerMeter, 37);
  };
  pressAndCheck("glide");
  PressB();
  pressAndCheck("take-off");
  ReleaseB();
  pressAndCheck("flight");
  EXPECT_EQ(g_eventPhase, PHASE_JUMP);
}

TEST_F(LongJumpTest, TheJumpSpeedCountsTheThreeOldestOfFiveSamples) {
  g_eventPhase = PHASE_READY;
  PressA();
  ASSERT_EQ(g_eventPhase, PHASE_RUN);
  const int32_t newestOnly[5] = {0, 0, 0, 100, 100};
  // All five samples are overwritten, which removes whatever the press of A left. Indexes 3 and 4
  // are the newest.
  std::copy(newestOnly, newestOnly + 5, g_tapSpeeds);
  Tick();
  EXPECT_EQ(g_runSpeed, 0) << "the two newest do not count yet";
  const int32_t oldestOnly[5] = {100, 100, 100, 0, 0};
  std::copy(oldestOnly, oldestOnly + 5, g_tapSpeeds);
  Tick();
  EXPECT_GE(g_runSpeed, 10900);
  EXPECT_LT(g_runSpeed, 11000);
}

TEST_F(LongJumpTest, ASlowRunTakesTheFlatJumpAtOnce) {
  struct Case {
    int32_t speed;
    int32_t phase;
  };
  // The two cases sit on either side of the limit: CONTROL_SPEED itself still gets a take-off with
  // a rising angle.
  for (const Case& c : {Case{6999, PHASE_JUMP}, Case{CONTROL_SPEED, PHASE_TAKEOFF}}) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed);
    TearDown();
    SetUp();
    GlideAt(960, c.speed);
    PressB();
    EXPECT_EQ(g_eventPhase, c.phase);
    if (c.phase == PHASE_JUMP) {
      EXPECT_EQ(g_throwAngle, SLOW_ANGLE);
      EXPECT_EQ(g_angleRising, 0);
      // For 6999 the base is 874 + 1140 = 2014, which gives 168 before the random part and a jump
      // of 47 to 53 pixels.
      const int32_t base = c.speed / 8 + 1140;
      EXPECT_GE(g_longJump.jumpLength, ShortestJump(base));
      EXPECT_LE(g_longJump.jumpLength, LongestJump(base));
      EXPECT_LE(g_longJump.jumpLength, 53);
    } else {
      EXPECT_EQ(g_angleRising, 1);
    }
  }
}

TEST_F(LongJumpTest, AJumpWithNoDistanceIsAFoul) {
  // At this speed the base is 625 + 1140 = 1765, so the jump is 41 to 46 pixels. From the front
  // foot at 950 he lands at 996 at best, whatever the random part.
  GlideAt(925, 5000);
  PressB();
  ASSERT_EQ(g_eventPhase, PHASE_JUMP);
  EXPECT_EQ(g_longJump.jumpDistance, 0) << "landing short of the measuring line";
  EXPECT_EQ(LandAndJudge(), PHASE_OVERRUN);
  EXPECT_EQ(CountEffect(9), 1);
  EXPECT_EQ(g_longJump.splash.visible, 0) << "no sand where he landed";
  ASSERT_TRUE(TickUntil([] { return g_attempt == 2; }, 400));
  EXPECT_EQ(g_attemptResult[0], 0);
  EXPECT_EQ(g_attemptPassed[0], 0);
  EXPECT_EQ(g_best5[EVENT_LONG_JUMP].value[0], 750) << "a foul is not entered";
  EXPECT_EQ(g_eventPhase, PHASE_START);
}

TEST_F(LongJumpTest, TheCrowdBandWrapsAlsoWhileTheCameraPansBack) {
  // Every column of the band in its own colour, so the drawn offset can be read back.
  for (int32_t y = 0; y < SCREEN_HEIGHT; ++y)
    for (int32_t x = 0; x < SCREEN_WIDTH; ++x) g_background[y * SCREEN_WIDTH + x] = static_cast<uint16_t>(x + 1);
  g_eventPhase = PHASE_BOARD_FOUL;
  g_athlete = {0, 0, 80, 200, 255, 69, 50, 68};
  g_scrollX = PAN_BACK_X + 12;
  // The offset moves after the drawing, so the first tick still shows 1. After the third tick it
  // stands at 235, which the last check reads.
  g_longJump.crowdOffset = 1;
  // Drawn at 1, then 1 - 2 = -1 wraps to 239, then 237.
  const int32_t drawn[3] = {1, 239, 237};
  for (int32_t k = 0; k < 3; ++k) {
    Tick();
    for (int32_t row : {LONG_JUMP_CROWD_TOP, LONG_JUMP_CROWD_TOP + CROWD_ROWS - 1}) {
      EXPECT_EQ(BackBufferAt(0, row), drawn[k] + 1) << "row " << row << " tick " << k;
      // The right edge must continue the same wrapped band: at offset 1 the last column shows
      // source column 0, at 239 it shows 238.
      EXPECT_EQ(BackBufferAt(SCREEN_WIDTH - 1, row), (drawn[k] + SCREEN_WIDTH - 1) % SCREEN_WIDTH + 1);
    }
    EXPECT_EQ(BackBufferAt(0, LONG_JUMP_CROWD_TOP - 1), 1) << "the rows above the band stay";
  }
  EXPECT_EQ(g_scrollX, PAN_BACK_X);
  Ticks(2);
  EXPECT_EQ(BackBufferAt(0, LONG_JUMP_CROWD_TOP), 236) << "the pan is over: the band stays at 235";
}

class LongJumpExitTest : public LongJumpTest {
 protected:
  // Ends the current attempt from its result display with this distance.
  void ShowResult(int32_t phase, int32_t distance) {
    g_longJump.jumpDistance = distance;
    g_eventPhase = phase;
    g_athlete.step = 0;
    g_longJump.phaseTicks = 0;
    // The third attempt may leave the screen without raising g_attempt, so the wait below accepts
    // either change.
    const int32_t attempt = g_attempt;
    ASSERT_TRUE(TickUntil([&] { return g_attempt != attempt || g_screen != SCREEN_LONG_JUMP; }, 200));
  }
};

// One pass in any attempt is enough to go on in a tournament, so the cases put it last and first.
// A single game returns to the long jump itself, passed or not.
TEST_F(LongJumpExitTest, ThreeAttemptsAlsoAfterAPassThenTheExitByMode) {
  struct Case {
    int32_t mode;
    int32_t phases[3];
    int32_t screen, selected;
  };
  const Case cases[] = {
      {MODE_SINGLE, {PHASE_PASS, PHASE_PASS, PHASE_PASS}, SCREEN_SELECT_EVENT, 3},
      {MODE_SINGLE, {PHASE_FAIL, PHASE_FAIL, PHASE_FAIL}, SCREEN_SELECT_EVENT, 3},
      {MODE_TOURNAMENT, {PHASE_FAIL, PHASE_FAIL, PHASE_PASS}, SCREEN_SELECT_EVENT, 4},
      {MODE_TOURNAMENT, {PHASE_PASS, PHASE_FAIL, PHASE_FAIL}, SCREEN_SELECT_EVENT, 4},
      {MODE_TOURNAMENT, {PHASE_FAIL, PHASE_FAIL, PHASE_FAIL}, SCREEN_RESULTS, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " last " << c.phases[2]);
    TearDown();
    SetUp();
    g_gameMode = c.mode;
    for (int32_t i = 0; i < 3; ++i) {
      ASSERT_EQ(g_attempt, i + 1);
      ShowResult(c.phases[i], c.phases[i] == PHASE_PASS ? 800 : 700);
      EXPECT_EQ(g_attemptPassed[i], c.phases[i] == PHASE_PASS ? 1 : 0);
      if (i < 2) {
        EXPECT_EQ(g_screen, SCREEN_LONG_JUMP) << "always three attempts";
        EXPECT_EQ(g_eventPhase, PHASE_START);
      }
    }
    EXPECT_EQ(g_screen, c.screen);
    EXPECT_EQ(g_selectedEvent, c.selected);
    EXPECT_EQ(g_effects, nullptr);
  }
}

}  // namespace
