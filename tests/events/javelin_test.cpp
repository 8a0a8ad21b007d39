// The Javelin Throw driven through its input and frame routines.
#include <algorithm>
#include <set>

#include "event_test_support.h"
#include "events/event_state.h"
#include "events/javelin_state.h"
#include "events/power_meter.h"
#include "events/race.h"
#include "gfx/surfaces.h"
#include "platform/system.h"
#include "sound/sound.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"

namespace {

// Painted over the FOUL lettering in the text atlas, so that finding this colour in the back
// buffer proves the lettering was drawn.
constexpr uint16_t FOUL_MARK = 0x07E0;
constexpr uint64_t FLIGHT_SEED = 11;

// The flight length the throw formula gives for base B when the next random number is drawn
// after seeding with FLIGHT_SEED.
int32_t ExpectedFlight(int32_t base) {
  SeedPlatformRandom(FLIGHT_SEED);
  const int32_t r = static_cast<int32_t>(PlatformRandom() % 20);
  SeedPlatformRandom(FLIGHT_SEED);
  return (r + static_cast<int32_t>(0.9081818181818182 * base) - 10) * 30 / 100;
}

// The helpers reach the run through real key messages and ticks, then set speed and position
// directly, so a test can stand on an exact boundary without playing a run-up.
class JavelinTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    // The scroll is a global and would otherwise carry over from the test before.
    g_scrollX = 0;
  }
  void EnterJavelin() {
    Enter(SCREEN_JAVELIN);
    ASSERT_EQ(g_screenReady, 1);
    ASSERT_EQ(g_eventPhase, PHASE_START);
  }
  void ToReady() {
    ASSERT_TRUE(TickUntil([] { return g_eventPhase == PHASE_READY; }, 200));
  }
  void ToRun() {
    ToReady();
    PressA();
    ASSERT_EQ(g_eventPhase, PHASE_RUN);
  }
  // Pressing and releasing are separate because both matter: the press starts the wind-up or a
  // flat throw, and the release lets go of a javelin that is being aimed.
  void PressB() { Send(WM_KEYDOWN, static_cast<WPARAM>(TEST_KEY_OTHER)); }
  void ReleaseB() { Send(WM_KEYUP, static_cast<WPARAM>(TEST_KEY_OTHER)); }
  // Running, the athlete standing at world x (the scroll past 500), at the given speed.
  void StandAt(int32_t world, int32_t speed) {
    ToRun();
    g_scrollX = 800;
    // World position is scroll plus screen x, so world 700 puts the athlete at -100, off the
    // screen, and 864 at 64.
    g_athlete.x = world - g_scrollX;
    g_runSpeed = speed;
    for (int32_t& s : g_tapSpeeds) s = 100;
  }
  // Ticks of the wind-up until the angle has reached a value and the throw is still in the hand.
  void HoldUntilAngle(int32_t angle) {
    ASSERT_TRUE(TickUntil([&] { return g_throwAngle == angle; }, 40));
    // The angle keeps its value after the throw, so the phase is what tells that the javelin
    // hasn't left the hand yet.
    ASSERT_TRUE(g_eventPhase == PHASE_WINDUP || g_eventPhase == PHASE_AIM);
  }
  // Events are numbered from 1, the results array from 0.
  int32_t JavelinResult() const { return g_gameResults[EVENT_JAVELIN - 1]; }
};

TEST_F(JavelinTest, ExactlyTheControlledSpeedWindsUpAndOneLessThrowsFlatAtOnce) {
  EnterJavelin();
  StandAt(700, CONTROLLED_THROW_SPEED);
  PressB();
  EXPECT_EQ(g_eventPhase, PHASE_WINDUP) << "7.000 m/s is enough for the wind-up";
  EXPECT_EQ(g_angleRising, 1);
  EXPECT_EQ(g_throwAngle, START_ANGLE);
  EXPECT_EQ(CountEffect(0), 1);
  EXPECT_EQ(CountEffect(8), 1);

  EnterJavelin();
  StandAt(700, CONTROLLED_THROW_SPEED - 1);
  // Computed before the key press, because a throw below the controlled speed draws its random
  // number during the press itself.
  const int32_t expected = ExpectedFlight(874 + 1140);
  PressB();
  EXPECT_EQ(g_eventPhase, PHASE_FLIGHT) << "too slow: thrown at once";
  EXPECT_EQ(g_angleRising, 0);
  EXPECT_EQ(g_throwAngle, FLAT_THROW_ANGLE);
  EXPECT_EQ(g_athlete.srcX, 409) << "the follow-through pose";
  EXPECT_EQ(g_javelinThrow.flightLength, expected);
  // The landing is measured from the foul line: the flight, plus where the athlete stands relative
  // to the line, plus 37 px.
  EXPECT_EQ(g_javelinThrow.landingOffset, expected + 700 - FOUL_LINE_X + 37);
  // 30 px make a metre and the distance is in centimetres, so 300 px would read 1000.
  EXPECT_EQ(g_javelinThrow.throwDistance, g_javelinThrow.landingOffset * 100 / 30);
}

TEST_F(JavelinTest, TheWindUpEndsAtFortyFiveAndHoldingOnThrowsAtSeventyOne) {
  EnterJavelin();
  StandAt(700, 10500);
  PressB();
  Ticks(11);
  EXPECT_EQ(g_eventPhase, PHASE_WINDUP);
  Tick();
  EXPECT_EQ(g_eventPhase, PHASE_AIM) << "the wind-up lasts 12 ticks";
  EXPECT_EQ(g_throwAngle, BEST_ANGLE);
  HoldUntilAngle(MAX_ANGLE);
  EXPECT_EQ(g_eventPhase, PHASE_AIM);
  // Being thrown automatically at 71 costs 2860, less than the 5200 of a release at the same
  // angle. Base 7640 flies 2078 to 2084 px, where 5300 would give 1440 to 1446.
  const int32_t expected = ExpectedFlight(10500 - 2860);
  Tick();
  EXPECT_EQ(g_eventPhase, PHASE_FLIGHT) << "thrown by itself on the tick after reaching 71";
  EXPECT_EQ(g_throwAngle, MAX_ANGLE);
  EXPECT_EQ(g_angleRising, 0);
  EXPECT_EQ(g_javelinThrow.flightLength, expected);
}

TEST_F(JavelinTest, ReleasingCostsTwoHundredPerDegreeAwayFromFortyFive) {
  struct Case {
    int32_t angle;
    int32_t cost;
  };
  // One case at the best angle and one on either side: 12 degrees below costs 12 * 200 = 2400, 26
  // above costs 5200. 33 is let go during the wind-up, 71 just before the throw would happen by
  // itself.
  for (const Case& c : {Case{BEST_ANGLE, 0}, Case{33, 2400}, Case{MAX_ANGLE, 5200}}) {
    SCOPED_TRACE(c.angle);
    EnterJavelin();
    StandAt(700, 10500);
    PressB();
    HoldUntilAngle(c.angle);
    const int32_t expected = ExpectedFlight(10500 - c.cost);
    ReleaseB();
    EXPECT_EQ(g_eventPhase, PHASE_FLIGHT);
    EXPECT_EQ(g_athlete.srcX, 409);
    EXPECT_EQ(g_javelinThrow.flightLength, expected);
  }
}

TEST_F(JavelinTest, TheMeterSampleIsExactAtTheTopAndWithinThreeBelowIt) {
  EnterJavelin();
  ToRun();
  g_powerMeter = POWER_METER_FULL;
  PressA();
  EXPECT_EQ(g_tapSpeed, 100);
  EXPECT_EQ(g_tapSpeeds[MAX_TAP_SAMPLES - 1], 100) << "the newest of five samples";
  std::set<int32_t> seen;
  for (int32_t i = 0; i < 60; ++i) {
    // Set again before each press so that all 60 samples start from the same meter value. They can
    // then spread over the seven results from 92 to 98.
    g_powerMeter = 105;
    PressA();
    EXPECT_GE(g_tapSpeed, 92);
    EXPECT_LE(g_tapSpeed, 98);
    seen.insert(g_tapSpeed);
  }
  EXPECT_GT(seen.size(), 3u) << "105 gives 95 changed by -3..+3";
}

TEST_F(JavelinTest, TheCrowdBandMovesWhileRunningButNotInTheWindUpOrTheJudging) {
  EnterJavelin();
  ToRun();
  std::fill(std::begin(g_tapSpeeds), std::end(g_tapSpeeds), 0);
  int32_t before = g_javelinThrow.crowdOffset;
  Tick();
  EXPECT_EQ(g_javelinThrow.crowdOffset, before + 1) << "at least 1 px a tick in the run-up";
  // With the five samples at 0 the band made its smallest step; with all of them at 90 it makes 6
  // px.
  std::fill(std::begin(g_tapSpeeds), std::end(g_tapSpeeds), 90);
  before = g_javelinThrow.crowdOffset;
  Tick();
  EXPECT_EQ(g_javelinThrow.crowdOffset, before + 6);

  g_scrollX = 700;
  g_athlete.x = 20;
  g_runSpeed = 9000;
  PressB();
  ASSERT_EQ(g_eventPhase, PHASE_WINDUP);
  before = g_javelinThrow.crowdOffset;
  Ticks(5);
  EXPECT_EQ(g_javelinThrow.crowdOffset, before) << "still in the wind-up";

  // A foul throw is judged for 50 ticks; samples or not, the stands hold still.
  g_javelinThrow.throwFoul = 1;
  ReleaseB();
  ASSERT_TRUE(TickUntil([] { return g_eventPhase == PHASE_LANDED; }, 2000));
  // Filled with running speeds again, so that a still band is due to the phase and not to empty
  // samples.
  std::fill(std::begin(g_tapSpeeds), std::end(g_tapSpeeds), 90);
  before = g_javelinThrow.crowdOffset;
  Ticks(10);
  EXPECT_EQ(g_eventPhase, PHASE_LANDED);
  EXPECT_EQ(g_javelinThrow.crowdOffset, before);
}

TEST_F(JavelinTest, TheFoulLineLetsAThrowFromEightSixtyFourButNotEightSixtyFive) {
  struct Case {
    int32_t world;
    int32_t foul;
  };
  for (const Case& c : {Case{864, 0}, Case{865, 1}}) {
    SCOPED_TRACE(c.world);
    EnterJavelin();
    StandAt(c.world, 10500);
    // Drops the sounds requested so far, so that the count of effect 9 belongs to this press
    // alone.
    RequestedEffects().clear();
    PressB();
    EXPECT_EQ(g_javelinThrow.throwFoul, c.foul);
    EXPECT_EQ(CountEffect(9), c.foul);
  }
}

TEST_F(JavelinTest, AFoulThrowFliesAndLandsUnderFoulAndIsNotRecorded) {
  EnterJavelin();
  MarkRegion(g_textAtlas, TEXT_ATLAS_WIDTH, 230, 65, 50, 25, FOUL_MARK);
  StandAt(880, 10500);
  PressB();
  ASSERT_EQ(g_javelinThrow.throwFoul, 1);
  HoldUntilAngle(BEST_ANGLE);
  ReleaseB();
  int32_t flightTicks = 0;
  int32_t foulShown = 0;
  // Scroll and screen x are added because the view moves along with the javelin; its screen
  // position alone would not give the distance flown.
  const int32_t startX = g_scrollX + g_javelinThrow.javelin.x;
  // The limit ends the loop if the javelin fails to land; the assertion after it then reports the
  // phase.
  while (g_eventPhase == PHASE_FLIGHT && flightTicks < 2000) {
    Tick();
    ++flightTicks;
    foulShown += BackBufferAt(100, 240) == FOUL_MARK;
  }
  ASSERT_EQ(g_eventPhase, PHASE_LANDED);
  EXPECT_EQ(foulShown, flightTicks) << "FOUL over the whole flight";
  EXPECT_GT(g_scrollX + g_javelinThrow.javelin.x - startX, g_javelinThrow.flightLength - 60) << "the javelin travels its full flight";
  EXPECT_EQ(CountEffect(1), 1) << "the landing sound";
  // 49 ticks must still show FOUL, and the single tick after the loop is the fiftieth, which
  // starts the next attempt.
  for (int32_t i = 0; i < 49; ++i) {
    Tick();
    ASSERT_EQ(g_eventPhase, PHASE_LANDED) << "tick " << i;
    EXPECT_EQ(BackBufferAt(100, 240), FOUL_MARK);
  }
  Tick();
  EXPECT_EQ(g_attempt, 2) << "the attempt ends after 50 ticks of FOUL";
  EXPECT_EQ(g_eventPhase, PHASE_START);
  EXPECT_EQ(g_attemptResult[0], 0);
  EXPECT_EQ(g_attemptPassed[0], 0);
  EXPECT_EQ(JavelinResult(), RESULT_NOT_PLAYED) << "nothing is submitted";
}

TEST_F(JavelinTest, ButtonBIsIgnoredUntilTheScrollHasPassedFiveHundred) {
  EnterJavelin();
  PressB();
  EXPECT_EQ(g_eventPhase, PHASE_START);
  ToRun();
  g_runSpeed = 9000;
  // The comparison is strict: a scroll of exactly the minimum still ignores the button, one pixel
  // more accepts it.
  g_scrollX = THROW_MIN_SCROLL;
  PressB();
  EXPECT_EQ(g_eventPhase, PHASE_RUN);
  EXPECT_EQ(CountEffect(0), 0);
  g_scrollX = THROW_MIN_SCROLL + 1;
  PressB();
  EXPECT_EQ(g_eventPhase, PHASE_WINDUP);
}

TEST_F(JavelinTest, RunningToTheLineIsAFoulShownForEightyTicks) {
  EnterJavelin();
  ToRun();
  // World position 948, just short of the line at 950, so the step of a single tick carries the
  // athlete over it.
  g_scrollX = 900;
  g_athlete.x = 48;
  Tick();
  ASSERT_EQ(g_eventPhase, PHASE_OVERRUN) << "world position 950 reached";
  EXPECT_EQ(CountEffect(9), 1);
  EXPECT_TRUE(std::all_of(std::begin(g_tapSpeeds), std::end(g_tapSpeeds), [](int32_t s) { return s == 0; }));
  PressB();
  EXPECT_EQ(g_eventPhase, PHASE_OVERRUN) << "no throw after the overrun";
  Ticks(79);
  EXPECT_EQ(g_attempt, 1);
  Tick();
  EXPECT_EQ(g_attempt, 2);
  EXPECT_EQ(g_attemptResult[0], 0);
}

TEST_F(JavelinTest, AGoodThrowIsMeasuredSubmittedAndScored) {
  g_gameMode = MODE_TOURNAMENT;
  g_score = 0;
  EnterJavelin();
  // Four pixels before the last valid position, 864, so that the throw counts.
  StandAt(860, 10900);
  PressB();
  HoldUntilAngle(BEST_ANGLE);
  ReleaseB();
  ASSERT_TRUE(TickUntil([] { return g_eventPhase != PHASE_FLIGHT; }, 2000));
  ASSERT_EQ(g_eventPhase, PHASE_LANDED);
  // The work is split over two ticks: the attempt's result is there on landing, while the
  // submission, the record and the score follow on the next tick.
  const int32_t d = g_javelinThrow.throwDistance;
  EXPECT_EQ(g_attemptResult[0], d);
  EXPECT_GT(d, 9300);
  const int32_t scoreBefore = g_score;
  Tick();
  EXPECT_EQ(g_eventPhase, PHASE_NEW_RECORD) << "beyond the default world record";
  EXPECT_EQ(JavelinResult(), d);
  EXPECT_EQ(g_topThree[EVENT_JAVELIN - 1].value[0], d);
  // A throw of 9900, for instance, would add 14900 points.
  EXPECT_EQ(g_score, scoreBefore + 5000 + d) << "the first-place bonus and the distance";
  Ticks(120);
  EXPECT_EQ(g_attempt, 2);
  EXPECT_EQ(g_attemptPassed[0], 1);
}

TEST_F(JavelinTest, TheEventExitsByModeAndByWhetherAnyAttemptPassed) {
  struct Case {
    int32_t mode;
    int32_t passed;
    int32_t screen;
    int32_t selected;
  };
  // A single event goes back to the selection with event 5 still chosen, passed or not. In a
  // tournament one passed attempt is enough to move on to event 6, and none leads to the results.
  const Case cases[] = {{MODE_SINGLE, 1, SCREEN_SELECT_EVENT, 5},
                        {MODE_SINGLE, 0, SCREEN_SELECT_EVENT, 5},
                        {MODE_TOURNAMENT, 1, SCREEN_SELECT_EVENT, 6},
                        {MODE_TOURNAMENT, 0, SCREEN_RESULTS, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " passed " << c.passed);
    g_gameMode = c.mode;
    g_selectedEvent = 1;
    // Cleared for each case, so that the 777 checked at the end must come from this exit.
    g_gameResults[GAME_RESULT_TOTAL] = 0;
    EnterJavelin();
    g_score = 777;
    ToRun();
    // The last attempt, so the overrun ends the event instead of starting another round. The pass
    // set for the first attempt is then what decides the exit.
    g_attempt = 3;
    g_attemptPassed[0] = c.passed;
    // World position 960 is already past 950, so the next tick calls the overrun.
    g_scrollX = 940;
    g_athlete.x = 20;
    Tick();
    ASSERT_EQ(g_eventPhase, PHASE_OVERRUN);
    Ticks(79);
    ASSERT_EQ(g_screen, SCREEN_JAVELIN);
    Tick();
    EXPECT_EQ(g_screen, c.screen);
    EXPECT_EQ(g_selectedEvent, c.selected);
    EXPECT_EQ(g_effects, nullptr) << "the event's sounds are released";
    if (c.screen == SCREEN_RESULTS) {
      EXPECT_EQ(g_gameResults[GAME_RESULT_TOTAL], 777) << "the tournament total is entered";
    }
  }
}

TEST_F(JavelinTest, AThrowLandingShortOfTheLineMeasuresNothing) {
  EnterJavelin();
  StandAt(520, 0);
  // Same world position 520, but with the scroll just over the minimum of 500 and the athlete on
  // the screen. At speed 0 the press throws at once, too weakly to reach the line, and the
  // negative offset becomes a distance of 0.
  g_scrollX = 515;
  g_athlete.x = 5;
  PressB();
  ASSERT_EQ(g_eventPhase, PHASE_FLIGHT);
  EXPECT_LT(g_javelinThrow.landingOffset, 0);
  EXPECT_EQ(g_javelinThrow.throwDistance, 0);
}

}  // namespace

namespace {

// The digit rows stop at 9: 100.00 m shows "10" from its own glyph, then the 0 of the metres.
TEST_F(JavelinTest, AHundredMetresShowsItsTensAsOneGlyphEverywhere) {
  // A rectangle in the text atlas and the colour to paint it with.
  struct Mark {
    int32_t srcX, srcY, w, h;
    uint16_t colour;
  };
  // Four different colours, so that a pixel tells which of the "10" glyphs was drawn and not just
  // that one was.
  const Mark smallTen{200, 31, 9, 9, 0x001F}, bigTen{252, 117, 11, 17, 0x07E0}, hudTen{240, 0, 8, 12, 0xFFE0},
      recordTen{209, 31, 9, 9, 0x7BEF};
  EnterJavelin();
  for (const Mark& m : {smallTen, bigTen, hudTen, recordTen})
    MarkRegion(g_textAtlas, TEXT_ATLAS_WIDTH, m.srcX, m.srcY, m.w, m.h, m.colour);
  ToReady();
  // 10000 cm has 10 as its tens of metres, one more than a row of digits 0 to 9 can show.
  g_attemptResult[0] = 10000;
  g_topThree[EVENT_JAVELIN - 1].value[0] = 10000;
  g_javelinThrow.throwDistance = 10000;
  g_distanceMarker.x = 100;
  g_distanceMarker.y = 240;
  // The phase is set by hand, so no throw of exactly 100 m is needed to get the drawing.
  g_eventPhase = PHASE_PASS;
  Tick();
  // The first number of each sum is the glyph's corner on the screen, the second a step inside it,
  // which keeps the sample away from the edges.
  EXPECT_EQ(BackBufferAt(103 + 4, 242 + 4), smallTen.colour) << "the distance bubble";
  EXPECT_EQ(BackBufferAt(82 + 3, 24 + 5), hudTen.colour) << "the row of the first try";
  EXPECT_EQ(BackBufferAt(189 + 4, 19 + 4), recordTen.colour) << "the first world record";
  // The record panel belongs to another phase, so it needs a tick of its own.
  g_eventPhase = PHASE_NEW_RECORD;
  g_newRecordRank = 1;
  Tick();
  EXPECT_EQ(BackBufferAt(111 + 5, 240 + 8), bigTen.colour) << "the record panel";
}

}  // namespace
