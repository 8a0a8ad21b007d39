// The shared event framework: tap rule, power meter, run speed, speed display, HUD and start sequence.
#include <algorithm>
#include <set>

#include "event_test_support.h"
#include "events/event_hud.h"
#include "events/event_state.h"
#include "events/power_meter.h"
#include "events/race.h"
#include "events/start_sequence.h"
#include "gfx/surfaces.h"
#include "platform/system.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"

namespace {

// Marker colours only have to differ from each other and from the background's 0; a pixel then
// tells which sheet region it came from.
constexpr uint16_t CAPTURED = 0x0101;
constexpr uint16_t BAR = 0x0202;
constexpr uint16_t SPEED_BAR = 0x0303;

class MeterTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    g_screen = SCREEN_SPRINT;
    g_eventPhase = PHASE_RUN;
    std::fill(std::begin(g_tapSpeeds), std::end(g_tapSpeeds), 0);
    std::fill(std::begin(g_gaugeSheet), std::end(g_gaugeSheet), KEY_COLOR);
    // The rising bar is taken from row 42 of the gauge sheet and the captured bar from row 54, so
    // each gets its own marker.
    MarkRegion(g_gaugeSheet, GAUGE_SHEET_WIDTH, 0, 42, 110, 12, BAR);
    MarkRegion(g_gaugeSheet, GAUGE_SHEET_WIDTH, 0, 54, 110, 12, CAPTURED);
    MarkRegion(g_eventSheet, EVENT_SHEET_MAX_WIDTH, 366, 225, 68, 4, SPEED_BAR);
    ResetPowerMeter();
    g_athlete = {};
    std::fill(std::begin(g_background), std::end(g_background), 0);
  }
  // One meter tick on a clean picture. Without the background copy, a bar left from the tick
  // before would still be counted by RunLength.
  void Meter() {
    CopyBackgroundToBackBuffer();
    UpdatePowerMeter();
  }
  // Samples not listed become 0, so nothing is left over from an earlier case.
  void SetSamples(std::initializer_list<int32_t> samples) {
    std::fill(std::begin(g_tapSpeeds), std::end(g_tapSpeeds), 0);
    std::copy(samples.begin(), samples.end(), g_tapSpeeds);
  }
};

TEST_F(MeterTest, PressAtTheTopGivesExactlyOneHundred) {
  // 108 has to count as full because the Hurdles meter stands at 108 on its last tick before
  // overflowing, while the Sprint's gets to 110. The twenty seeds show that no random part enters
  // here.
  for (int32_t p : {108, 110}) {
    for (uint64_t seed = 0; seed < 20; ++seed) {
      SeedPlatformRandom(seed);
      g_score = 0;
      g_powerMeter = p;
      ApplyTapRule();
      EXPECT_EQ(g_tapSpeed, 100) << "meter " << p;
      EXPECT_EQ(g_meterFill, 110) << "a press at 108 counts as a full meter";
      EXPECT_EQ(g_powerMeter, 0);
      EXPECT_EQ(g_score, 1000);
    }
  }
}

// The share is meter * 100 / 110, rounded down, give or take 3 and not below 0: 55 gives 50, so 47
// to 53; 104 gives 94, so 91 to 97. 109 is not treated as full and can come out at 102.
TEST_F(MeterTest, PressesBelowTheTopGiveTheirShareWithinThree) {
  struct Case {
    int32_t meter, low, high;
  };
  for (const Case& c : {Case{0, 0, 3}, Case{55, 47, 53}, Case{109, 96, 102}, Case{104, 91, 97}}) {
    std::set<int32_t> seen;
    for (uint64_t seed = 0; seed < 200; ++seed) {
      SeedPlatformRandom(seed);
      g_powerMeter = c.meter;
      ApplyTapRule();
      seen.insert(g_tapSpeed);
    }
    // Both ends must really turn up among the 200 seeds, so a spread that is too narrow fails as
    // well as one that is too wide.
    EXPECT_EQ(*seen.begin(), c.low) << "meter " << c.meter;
    EXPECT_EQ(*seen.rbegin(), c.high) << "meter " << c.meter;
  }
}

TEST_F(MeterTest, SamplesShiftTowardTheFrontByTheEventsCount) {
  SetSamples({1, 2, 3, 4, 5});
  g_powerMeter = 110;
  ApplyTapRule();
  // The Sprint uses three samples: the oldest drops out, 100 enters third, and the 4 and 5 behind
  // them stay untouched. The Long Jump below shifts all five.
  EXPECT_EQ(std::vector<int32_t>(g_tapSpeeds, g_tapSpeeds + 5), (std::vector<int32_t>{2, 3, 100, 4, 5}));
  g_screen = SCREEN_LONG_JUMP;
  SetSamples({1, 2, 3, 4, 5});
  g_powerMeter = 110;
  ApplyTapRule();
  EXPECT_EQ(std::vector<int32_t>(g_tapSpeeds, g_tapSpeeds + 5), (std::vector<int32_t>{2, 3, 4, 5, 100}));
}

TEST_F(MeterTest, OverflowPushesFiveAndLeavesAOnePixelCapturedBar) {
  struct Case {
    int32_t screen, fullTick, overflowTick;
  };
  for (const Case& c : {Case{SCREEN_SPRINT, 24, 25}, Case{SCREEN_HURDLES, 27, 28}}) {
    g_screen = c.screen;
    ResetPowerMeter();
    SetSamples({60, 70, 80});
    g_score = 0;
    // Stops one tick short of the overflow, after 24 ticks in the Sprint and 27 in the Hurdles, to
    // see the meter at its highest.
    for (int32_t t = 1; t < c.overflowTick; ++t) Meter();
    EXPECT_EQ(g_powerMeter, c.screen == SCREEN_SPRINT ? 110 : 108) << "tick " << c.fullTick;
    Meter();
    EXPECT_EQ(g_powerMeter, 0);
    EXPECT_EQ(g_tapSpeed, 5);
    EXPECT_EQ(std::vector<int32_t>(g_tapSpeeds, g_tapSpeeds + 3), (std::vector<int32_t>{70, 80, 5}));
    EXPECT_EQ(g_score, 0) << "an overflow earns nothing";
    EXPECT_EQ(g_meterFill, 1);
    // While running the rising bar covers it; with the meter standing it shows one pixel wide.
    g_eventPhase = PHASE_FINISHED;
    Meter();
    g_eventPhase = PHASE_RUN;
    EXPECT_EQ(BackBufferAt(103, 301), CAPTURED);
    // The bar starts at x 103, so a captured pixel there and none at 104 means a width of exactly
    // one.
    EXPECT_NE(BackBufferAt(104, 301), CAPTURED);
  }
}

TEST_F(MeterTest, MeterStandsStillOutsideTheRun) {
  g_eventPhase = PHASE_JUMP;
  g_powerMeter = 20;
  Meter();
  EXPECT_EQ(g_powerMeter, 20);
  g_eventPhase = PHASE_RUN;
  Meter();
  EXPECT_EQ(g_powerMeter, 24);
  // The bar is as many pixels long as the meter's value.
  EXPECT_EQ(RunLength(103, 301, BAR), 24);
}

TEST_F(MeterTest, GaitAndMaxFollowTheAverageOfThreeSamples) {
  struct Case {
    int32_t a, b, c;
    int32_t gait;
    bool max;
  };
  // The cases sit on both sides of each step: an average of 70, 80 or 90 still has the lower gait,
  // and 71, 81 or 91 the next. 94, 94, 96 adds up to 284, and 284 / 3 rounds down to 94, so MAX,
  // which starts at 95, stays off.
  const Case cases[] = {
      {70, 70, 70, 1, false}, {71, 71, 71, 2, false}, {80, 80, 80, 2, false}, {81, 81, 81, 3, false},
      {90, 90, 90, 3, false}, {91, 91, 91, 4, false}, {94, 94, 96, 4, false}, {95, 95, 95, 4, true},
      {100, 100, 100, 4, true},
  };
  for (const Case& c : cases) {
    SetSamples({c.a, c.b, c.c});
    UpdateRunSpeed();
    EXPECT_EQ(g_athlete.step, c.gait) << c.a << "," << c.b << "," << c.c;
    EXPECT_EQ(g_maxStrip != 0, c.max) << c.a;
    EXPECT_EQ(g_meterFrameRow, c.max ? 21 : 0) << c.a;
    EXPECT_EQ(g_meterBarRow, c.max ? 66 : 42) << c.a;
  }
}

TEST_F(MeterTest, MaxFlickersBetweenItsColouringsAndGoesBelowTheThreshold) {
  SetSamples({100, 100, 100});
  UpdateRunSpeed();
  std::vector<int32_t> states;
  for (int32_t i = 0; i < 5; ++i) {
    UpdatePowerMeter();
    states.push_back(g_maxStrip);
  }
  // After 4 the colouring goes back to 2, so the cycle is three ticks long.
  EXPECT_EQ(states, (std::vector<int32_t>{2, 3, 4, 2, 3}));
  // 284 / 3 rounds down to 94, just one below the MAX threshold.
  SetSamples({100, 100, 84});
  UpdateRunSpeed();
  EXPECT_EQ(g_maxStrip, 0);
  EXPECT_EQ(g_stripOffset, 0);
}

TEST_F(MeterTest, FiveSampleEventsCountOnlyTheThreeOldest) {
  g_screen = SCREEN_LONG_JUMP;
  // New samples enter at the far end, so the two latest presses of a five-sample event do not
  // affect the speed until later presses push them forward.
  SetSamples({0, 0, 0, 100, 100});
  UpdateRunSpeed();
  EXPECT_EQ(g_runSpeed, 0);
  EXPECT_EQ(g_athlete.step, 1);
  SetSamples({100, 100, 100, 0, 0});
  UpdateRunSpeed();
  // An average of 100 gives a speed somewhere from 10900 to 10999, so the test checks the range
  // and not one number.
  EXPECT_GE(g_runSpeed, 10900);
  EXPECT_LE(g_runSpeed, 10999);
  EXPECT_EQ(g_athlete.step, 4);
}

TEST_F(MeterTest, SpeedZeroDrawsAOnePixelBarThatTremblesWhileRunning) {
  g_eventPhase = PHASE_SET;
  g_runSpeed = 0;
  CopyBackgroundToBackBuffer();
  UpdateRunSpeed();
  EXPECT_EQ(RunLength(10, 301, SPEED_BAR), 1);
  g_eventPhase = PHASE_RUN;
  std::set<int32_t> widths;
  for (uint64_t seed = 0; seed < 60; ++seed) {
    SeedPlatformRandom(seed);
    // A fresh background for each seed is essential: a two-pixel bar left standing would hide the
    // narrower ones, and width 0 could not be seen.
    CopyBackgroundToBackBuffer();
    UpdateRunSpeed();
    EXPECT_EQ(g_runSpeed, 0);
    widths.insert(RunLength(10, 301, SPEED_BAR));
  }
  // While running, the one-pixel bar varies by one either way, so it may vanish for a tick.
  EXPECT_EQ(widths, (std::set<int32_t>{0, 1, 2}));
}

TEST_F(MeterTest, FullSpeedBarStandsStill) {
  g_runSpeed = 10999;
  for (uint64_t seed = 0; seed < 10; ++seed) {
    SeedPlatformRandom(seed);
    CopyBackgroundToBackBuffer();
    // Called directly because UpdateRunSpeed would work the speed out again from the samples,
    // which are all 0 here. The marked strip is 68 pixels wide, so a run of 67 is the bar's own
    // end and not the strip's.
    DrawSpeedDisplay();
    EXPECT_EQ(RunLength(10, 301, SPEED_BAR), 67);
  }
}

// --- HUD ---

constexpr uint16_t PASS = 0x0011;
constexpr uint16_t FAIL = 0x0012;
constexpr uint16_t FOUL = 0x0013;
constexpr uint16_t WHITE_ZERO = 0x0014;

class HudTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    MarkRegion(g_textAtlas, TEXT_ATLAS_WIDTH, 151, 63, 25, 11, PASS);
    MarkRegion(g_textAtlas, TEXT_ATLAS_WIDTH, 176, 63, 25, 11, FAIL);
    MarkRegion(g_textAtlas, TEXT_ATLAS_WIDTH, 201, 63, 25, 11, FOUL);
    MarkRegion(g_textAtlas, TEXT_ATLAS_WIDTH, 80, 0, 8, 12, WHITE_ZERO);
    std::fill(std::begin(g_background), std::end(g_background), 0);
  }
  // Attempts count from 1 and their rows are 16 pixels apart, so attempt 1 is probed at y 28. The
  // result is the label's marker, or the background's 0 when none was drawn.
  uint16_t LabelOf(int32_t attempt) { return BackBufferAt(60, 16 * attempt + 12); }
  void Draw() {
    CopyBackgroundToBackBuffer();
    DrawEventHud();
  }
};

TEST_F(HudTest, DistanceLabelsAreFoulFailAndPassWithTheMarkPassing) {
  g_screen = SCREEN_LONG_JUMP;  // mark 730 at level 2
  g_attemptResult[0] = 0;
  g_attemptResult[1] = 729;
  g_attemptResult[2] = 730;
  // Attempt 4 means that all three attempts are over, so the third has its label too.
  g_attempt = 4;
  Draw();
  EXPECT_EQ(LabelOf(1), FOUL);
  EXPECT_EQ(LabelOf(2), FAIL);
  EXPECT_EQ(LabelOf(3), PASS);
}

TEST_F(HudTest, PointsLabelsHaveNoFoul) {
  g_screen = SCREEN_ARCHERY;  // mark 3000
  // In a points event 0 is an ordinary failed result, while in the Long Jump above the same 0
  // reads as a foul.
  g_attemptResult[0] = 0;
  g_attemptResult[1] = 3000;
  g_attemptResult[2] = 0;
  g_attempt = 3;
  Draw();
  EXPECT_EQ(LabelOf(1), FAIL);
  EXPECT_EQ(LabelOf(2), PASS);
  EXPECT_EQ(LabelOf(3), 0) << "the attempt in progress has no label";
}

TEST_F(HudTest, SingleEventScoreIsHeldAtZero) {
  g_screen = SCREEN_SPRINT;
  g_score = 4321;
  g_gameMode = MODE_SINGLE;
  Draw();
  // Drawing the HUD is itself what clears the score in a single-event game, which is why the score
  // is set again before the tournament draw.
  EXPECT_EQ(g_score, 0);
  for (int32_t p = 0; p < 6; ++p) EXPECT_EQ(BackBufferAt(80 + 8 * p, 4), WHITE_ZERO) << "place " << p;
  g_gameMode = MODE_TOURNAMENT;
  g_score = 4321;
  Draw();
  EXPECT_EQ(g_score, 4321);
  EXPECT_EQ(BackBufferAt(80, 4), WHITE_ZERO);
  EXPECT_NE(BackBufferAt(104, 4), WHITE_ZERO) << "the thousands digit is a 4";
}

TEST_F(HudTest, DamagedRecordValuesDrawOnlyRealDigits) {
  g_screen = SCREEN_HURDLES;
  // A negative value, the largest int, a name byte of 0xFF and an unknown level each could lead to
  // a wrong atlas position or table index if used unchecked.
  g_topThree[EVENT_HURDLES - 1].value[0] = -123456;
  g_topThree[EVENT_HURDLES - 1].value[1] = 2147483647;
  g_topThree[EVENT_HURDLES - 1].name[0][0] = 0xFF;
  g_score = -5;
  g_gameMode = MODE_TOURNAMENT;
  g_level = 99;
  Draw();  // must not read outside the atlas (checked by the sanitizer build)
  EXPECT_EQ(CurrentQualifyMark(), 1500) << "an unknown level reads as Normal";
}

// --- start sequence ---

TEST_F(EventTest, StartSequencePlaysItsSignalOnceOnThe109thTick) {
  g_screen = SCREEN_LONG_JUMP;
  g_attempt = 2;
  g_startStep = g_startTicks = 0;
  int32_t ticks = 0;
  // The limit of 1000 ends the loop even if the sequence never reaches its last step.
  while (g_startStep < START_SEQUENCE_END_STEP && ticks < 1000) {
    ++ticks;
    // The sequence is called directly and not through Tick, so the tick stamped on the logged
    // effect has to be set here.
    CurrentTestTick() = ticks;
    RunStartSequence();
  }
  EXPECT_EQ(ticks, 133);
  ASSERT_EQ(RequestedEffects().size(), 1u);
  EXPECT_EQ(RequestedEffects()[0].n, 3);
  EXPECT_EQ(RequestedEffects()[0].loop, 0);
  // The caption's six blinks of 18 ticks take 108 ticks, and the signal follows on the very next
  // one.
  EXPECT_EQ(RequestedEffects()[0].tick, 109);
}

TEST_F(EventTest, StartSequenceBlinksTheCaption) {
  constexpr uint16_t CAPTION = 0x0021;
  // The caption is chosen by g_attempt, so this region has to match the attempt number set below.
  MarkRegion(g_textAtlas, TEXT_ATLAS_WIDTH, 87, 168, 86, 16, CAPTION);  // 2nd Round
  g_attempt = 2;
  g_startStep = g_startTicks = 0;
  std::vector<int32_t> shown;
  for (int32_t t = 1; t <= 108; ++t) {
    // Wiped on every tick, or a caption drawn earlier would still be there in the dark spells.
    std::fill(std::begin(g_backBuffer), std::end(g_backBuffer), 0);
    RunStartSequence();
    // Looks at the first tick of each 18-tick spell: 1, 19, 37, 55, 73 and 91. The caption shows
    // at 1, 37 and 73.
    if (t % 18 == 1) shown.push_back(BackBufferAt(100, 175) == CAPTION ? 1 : 0);
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{1, 0, 1, 0, 1, 0}));
}

}  // namespace
