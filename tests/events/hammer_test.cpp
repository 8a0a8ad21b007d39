// The Hammer Throw driven through its input and frame routines: the spin, the release, the
// flight, the fouls and the exits.
#include <cmath>

#include "event_test_support.h"
#include "events/event_state.h"
#include "events/hammer.h"
#include "events/start_sequence.h"
#include "platform/system.h"
#include "sound/sound.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"

namespace {

// Sound numbers as CountEffect takes them. A release by hand plays 11, the automatic one at 71
// degrees plays nothing, and a wrong release plays 9 with the net's 6 following on the next tick.
constexpr int32_t EFFECT_WHOOSH = 0;
constexpr int32_t EFFECT_LANDING = 1;
constexpr int32_t EFFECT_SECTOR_FOUL = 5;
constexpr int32_t EFFECT_NET = 6;
constexpr int32_t EFFECT_WRONG_RELEASE = 9;
constexpr int32_t EFFECT_RELEASE = 11;

// Drives the event through window messages and single ticks, then reads the global state it leaves
// behind. Tests that loop over cases call TearDown and SetUp themselves before each case; the
// framework's own SetUp and TearDown stand at both ends, so the calls stay paired.
class HammerTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    // The spin's delay and counter live for the whole program; each test starts as a fresh one.
    g_hammerThrow.spinDelay = 5;
    g_hammerThrow.spinTicks = 0;
  }
  void TearDown() override {
    // The other events' tests read their sheets at the largest sheet's row length.
    g_eventSheetWidth = EVENT_SHEET_MAX_WIDTH;
    g_eventSheetHeight = EVENT_SHEET_MAX_HEIGHT;
    EventTest::TearDown();
  }
  // A failed ASSERT in a helper leaves only the helper, not the test that called it.
  void EnterHammer() {
    Enter(SCREEN_HAMMER);
    ASSERT_EQ(g_screenReady, 1);
    ASSERT_EQ(g_eventPhase, PHASE_START);
  }
  // The start sequence takes 133 ticks in the replay traces, so 200 leaves room.
  void TickUntilSpin() { ASSERT_TRUE(TickUntil([] { return g_eventPhase == PHASE_SPIN; }, 200)); }
  // Ticks until the thrower's stored frame is n (the frame a press would freeze).
  void TickUntilFrame(int32_t n) { ASSERT_TRUE(TickUntil([n] { return g_athlete.step == n; }, 800)) << "frame " << n; }
  // Press and release are separate messages, so that ticks can pass between them while the angle
  // rises.
  void Down() { Send(WM_KEYDOWN, static_cast<WPARAM>(TEST_KEY_A)); }
  void Up() { Send(WM_KEYUP, static_cast<WPARAM>(TEST_KEY_A)); }
  // The default limit covers a flight or a foul display; a full spin up to the over-spin takes 650
  // ticks and needs a larger one.
  void TickUntilPhase(int32_t phase, int32_t limit = 400) {
    ASSERT_TRUE(TickUntil([phase] { return g_eventPhase == phase; }, limit)) << "phase " << phase;
  }
  // Presses in frame n of the first turn and lets go once the angle has risen for `held` ticks.
  void ThrowFromFrame(int32_t n, int32_t held) {
    TickUntilSpin();
    TickUntilFrame(n);
    Down();
    // The angle starts at 21 and gains 2 a tick, so 12 ticks release at 45 degrees. From 25 ticks
    // on the hammer would go by itself at 71.
    Ticks(held);
    Up();
  }
  bool Exited() const { return g_screen != SCREEN_HAMMER; }
};

TEST_F(HammerTest, HoldingTheButtonReleasesByItselfAt71) {
  EnterHammer();
  TickUntilSpin();
  TickUntilFrame(3);
  Down();
  ASSERT_EQ(g_throwAngle, 21);
  int32_t ticks = 0;
  // The cap ends the loop should the automatic release never come.
  while (g_hammerThrow.thrown == 0 && ticks < 100) {
    Tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 25) << "from 21 to 71 degrees at 2 a tick";
  EXPECT_EQ(g_throwAngle, 71);
  EXPECT_EQ(g_angleRising, 0);
  EXPECT_EQ(CountEffect(EFFECT_RELEASE), 0) << "the automatic release is silent";
  // The speed cancels out of vy / vx, which leaves the tangent of the angle. The factor is 3.14159
  // / 180; with more digits of pi the slope would differ by about 1e-5, far more than the
  // tolerance allows.
  EXPECT_NEAR(g_hammerThrow.vy / g_hammerThrow.vx, std::tan(71 * 0.01745327777777778), 1e-9);
  // Letting go afterwards, and pressing again in the flight, change nothing.
  const int32_t speed = g_hammerThrow.releaseSpeed;
  const double vx = g_hammerThrow.vx;
  // The tournament keeps the score, so a press that wrongly counted as an aim would show up as
  // 1000 points.
  g_gameMode = MODE_TOURNAMENT;
  g_score = 0;
  Up();
  Tick();
  Down();
  Tick();
  Up();
  EXPECT_EQ(CountEffect(EFFECT_RELEASE), 0);
  EXPECT_EQ(CountEffect(EFFECT_WRONG_RELEASE), 0);
  EXPECT_EQ(g_hammerThrow.releaseSpeed, speed);
  EXPECT_EQ(g_hammerThrow.vx, vx);
  EXPECT_EQ(g_angleRising, 0) << "a press in the flight does not start another aim";
  EXPECT_EQ(g_score, 0) << "nor does it score";
  // The flight has no phase of its own: it runs inside PHASE_SPIN with thrown set, until the
  // landing.
  EXPECT_EQ(g_eventPhase, PHASE_SPIN);
}

TEST_F(HammerTest, LettingGoWithoutAnAimDoesNothing) {
  EnterHammer();
  Up();
  TickUntilSpin();
  TickUntilFrame(4);
  Up();
  EXPECT_EQ(g_eventPhase, PHASE_SPIN);
  EXPECT_EQ(g_hammerThrow.thrown, 0);
  // Too fast: the spin ends in a foul; the button no longer does anything.
  TickUntilPhase(PHASE_OVERSPIN, 1000);
  // A whole press and release, so neither the start of an aim nor its end may act in this phase.
  Down();
  Up();
  EXPECT_EQ(g_eventPhase, PHASE_OVERSPIN);
  EXPECT_EQ(CountEffect(EFFECT_WRONG_RELEASE), 0);
  EXPECT_EQ(CountEffect(EFFECT_RELEASE), 0);
}

TEST_F(HammerTest, TheFirstPassThroughTheThrowingPositionGivesTheWeakestThrows) {
  struct Case {
    int32_t frame;
    // Frames 3 and 4 draw the direction at random from ten values, so 0 stands for that range;
    // frame 5 has the fixed foul direction.
    int32_t direction;  // 0: 354 to 363
  };
  const Case cases[] = {{3, 0}, {4, 0}, {5, 340}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "frame " << c.frame);
    // Speed and direction vary with the random numbers, so several seeds are tried against the
    // same bounds.
    for (uint64_t seed = 1; seed <= 6; ++seed) {
      TearDown();
      SetUp();
      // Seeded before the screen is entered, so that draws made from there on follow from this
      // seed.
      SeedPlatformRandom(seed);
      EnterHammer();
      ThrowFromFrame(c.frame, 12);
      ASSERT_EQ(g_hammerThrow.thrown, 1);
      EXPECT_EQ(CountEffect(EFFECT_RELEASE), 1);
      EXPECT_GE(g_hammerThrow.releaseSpeed, 70);
      EXPECT_LE(g_hammerThrow.releaseSpeed, 74);
      EXPECT_EQ(g_throwAngle, 45);
      if (c.direction == 0) {
        EXPECT_GE(g_hammerThrow.direction, 354);
        EXPECT_LE(g_hammerThrow.direction, 363);
      } else {
        EXPECT_EQ(g_hammerThrow.direction, c.direction);
      }
    }
  }
}

TEST_F(HammerTest, APressBeforeTheFirstSpinStepIsAWrongRelease) {
  EnterHammer();
  TickUntilSpin();
  // The spin begins in frame 1, which is outside the throwing frames 3 to 5, so a release here
  // goes into the net.
  ASSERT_EQ(g_athlete.step, 1);
  Down();
  Up();
  EXPECT_EQ(g_eventPhase, PHASE_WRONG_RELEASE);
  EXPECT_EQ(g_hammerThrow.thrown, 0);
  EXPECT_EQ(CountEffect(EFFECT_WRONG_RELEASE), 1);
  EXPECT_EQ(CountEffect(EFFECT_RELEASE), 0);
  // The release only changes the phase and plays its sound; the net's sound and position come with
  // the next tick.
  Tick();
  EXPECT_EQ(CountEffect(EFFECT_NET), 1);
  EXPECT_EQ(g_hammerThrow.netPosition, 0) << "frame 1 hits the net at its first place";
  EXPECT_EQ(g_attemptPassed[0], 0);
}

// In the net phase a press and release no longer changes the round, but its sound is played again.
// The test counts the sounds and checks that the display's clock runs on undisturbed.
TEST_F(HammerTest, EveryFurtherReleaseDuringTheNetDisplayIsHeardAgain) {
  struct Case {
    bool automatic;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.automatic ? "held to 71" : "let go by hand");
    TearDown();
    SetUp();
    EnterHammer();
    TickUntilSpin();
    TickUntilFrame(7);
    Down();
    if (c.automatic) {
      // 25 ticks take the angle from 21 to 71, where the wrong release happens without the button
      // being let go.
      Ticks(25);
      EXPECT_EQ(g_eventPhase, PHASE_WRONG_RELEASE) << "at 71 the hammer goes into the net by itself";
      EXPECT_EQ(CountEffect(EFFECT_WRONG_RELEASE), 1);
      Up();
    } else {
      Up();
      Tick();
    }
    // Held to 71, the hammer has sounded once by itself and once more when the button came up; let
    // go by hand, only once.
    const int32_t heard = c.automatic ? 2 : 1;
    EXPECT_EQ(CountEffect(EFFECT_WRONG_RELEASE), heard);
    const int32_t shown = g_hammerThrow.resultTicks;
    for (int32_t k = 1; k <= 2; ++k) {
      Tick();
      Down();
      Up();
      EXPECT_EQ(CountEffect(EFFECT_WRONG_RELEASE), heard + k);
      EXPECT_EQ(g_eventPhase, PHASE_WRONG_RELEASE);
    }
    // One for each tick of the loop; a restarted display would have fallen back.
    EXPECT_EQ(g_hammerThrow.resultTicks, shown + 2) << "the display goes on unchanged";
    EXPECT_EQ(CountEffect(EFFECT_NET), 1);
    EXPECT_EQ(g_hammerThrow.netPosition, 3) << "frame 7";
    // 81 ticks from its first, then the next round.
    Ticks(81 - g_hammerThrow.resultTicks - 1);
    // 80 ticks have been shown and the round still stands. The 81st ends it.
    EXPECT_EQ(g_attempt, 1);
    Tick();
    EXPECT_EQ(g_attempt, 2);
    EXPECT_EQ(g_eventPhase, PHASE_START);
    EXPECT_EQ(g_attemptResult[0], 0);
  }
}

TEST_F(HammerTest, AThrowFromFrame5FliesInFullAndIsThenAFoul) {
  EnterHammer();
  ThrowFromFrame(5, 12);
  ASSERT_EQ(g_hammerThrow.direction, SECTOR_FOUL_DIRECTION);
  int32_t flight = 0;
  // PHASE_SPIN also covers the flight, so this loop counts the ticks until the landing.
  while (g_eventPhase == PHASE_SPIN && flight < 400) {
    Tick();
    ++flight;
  }
  EXPECT_GT(flight, 20) << "the hammer flies before it is judged";
  EXPECT_EQ(CountEffect(EFFECT_LANDING), 1);
  ASSERT_EQ(g_eventPhase, PHASE_LANDED);
  // The landing stores the distance first; the foul is judged one tick later and sets it back to
  // 0. Between the two ticks the result looks like that of a valid throw.
  EXPECT_GT(g_attemptResult[0], 2000) << "the distance is measured, as for any throw";
  Tick();
  EXPECT_EQ(g_eventPhase, PHASE_SECTOR_FOUL);
  EXPECT_EQ(CountEffect(EFFECT_SECTOR_FOUL), 1);
  EXPECT_EQ(g_attemptResult[0], 0);
  EXPECT_EQ(g_gameResults[EVENT_HAMMER - 1], RESULT_NOT_PLAYED) << "a foul is not submitted";
  // The fifth place still holds its default, the lowest value of the list and the first one a
  // recorded throw would push out.
  EXPECT_EQ(g_best5[EVENT_HAMMER].value[4], 5500);
  // The foul display lasts 100 ticks, so after 99 the round must not have changed.
  Ticks(99);
  EXPECT_EQ(g_attempt, 1);
  Tick();
  EXPECT_EQ(g_attempt, 2);
}

TEST_F(HammerTest, EveryAimScoresAThousandWhetherTheThrowIsValidOrNot) {
  // Frame 3 gives a valid throw, frames 1 and 7 end in the net.
  for (int32_t frame : {1, 3, 7}) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    TearDown();
    SetUp();
    g_gameMode = MODE_TOURNAMENT;
    EnterHammer();
    TickUntilSpin();
    TickUntilFrame(frame);
    // A score other than 0 shows that the 1000 is added to it and does not replace it.
    g_score = 250;
    Down();
    EXPECT_EQ(g_score, 1250);
    Up();
    Down();
    EXPECT_EQ(g_score, 1250) << "a second press in the same round starts no aim";
  }
}

TEST_F(HammerTest, TheSpinSpeedsUpToTheOverspinAndItsDelayCarriesIntoTheNextRound) {
  EnterHammer();
  TickUntilSpin();
  int32_t first = 0;
  while (g_athlete.step == 1 && first < 20) {
    Tick();
    ++first;
  }
  EXPECT_EQ(first, 5) << "the program's first spin waits 5 ticks";
  int32_t ticks = first;
  // The phase ends by itself, as nothing is pressed; the cap only guards against a spin that never
  // gets too fast.
  while (g_eventPhase == PHASE_SPIN && ticks < 2000) {
    Tick();
    ++ticks;
  }
  ASSERT_EQ(g_eventPhase, PHASE_OVERSPIN);
  EXPECT_EQ(ticks, 650);
  // The speed starts at 20 and 384 * 0.125 adds 48. Steps of 0.125 are exact in binary, so the sum
  // can be compared without a tolerance.
  EXPECT_EQ(g_hammerThrow.spinSpeed, 68.0) << "384 steps of 0.125";
  EXPECT_EQ(g_athlete.x, 68);
  EXPECT_EQ(CountEffect(EFFECT_WHOOSH), 35) << "one whoosh per turn, ten frames a turn at the top speeds";
  // The delay shrinks as the speed grows and is not reset at the end of the round, which the
  // checks after the next start rely on.
  EXPECT_EQ(g_hammerThrow.spinDelay, -1);
  TickUntilPhase(PHASE_START, 100);
  EXPECT_EQ(g_attempt, 2);
  EXPECT_EQ(g_attemptResult[0], 0);
  TickUntilSpin();
  Tick();
  EXPECT_EQ(g_athlete.step, 2) << "the fast delay of the last round lets the first step come at once";
  EXPECT_EQ(g_hammerThrow.spinDelay, 4) << "and is worked out anew from the slow speed";
}

// Where a throw comes down: the distance in the Part's range for its release speed, the hammer
// drawn where the prediction put it, and the point as far out as the distance says.
TEST_F(HammerTest, TheHammerComesDownWhereItsDistanceSays) {
  struct Case {
    int32_t speed, angle, direction;
    // Bounds in hundredths of a metre, the unit of the stored results.
    int32_t minCm, maxCm;
  };
  const Case cases[] = {
      {122, 45, 358, 9327, 9426},
      {70, 45, 354, 2972, 3071},
      {70, 45, 363, 2972, 3071},
      {100, 30, 360, 5000, 8000},
      {100, 71, 340, 3000, 6000},
  };
  constexpr double RAD = 0.01745327777777778;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "v " << c.speed << " at " << c.angle << " toward " << c.direction);
    TearDown();
    SetUp();
    EnterHammer();
    TickUntilSpin();
    Down();  // frame 1: the spin freezes; the throw below is set up by hand
    // The press started an aim. Without clearing it the angle would go on rising and release the
    // hammer over the values set here.
    g_angleRising = 0;
    g_hammerThrow.thrown = 1;
    g_hammerThrow.armed = 0;
    // The frame that goes with the direction: 5 leads to the sector foul, 3 to a throw inside the
    // sector.
    g_athlete.step = c.direction == SECTOR_FOUL_DIRECTION ? 5 : 3;
    g_throwAngle = c.angle;
    g_hammerThrow.direction = c.direction;
    g_hammerThrow.vx = c.speed * std::cos(c.angle * RAD);
    g_hammerThrow.vy = c.speed * std::sin(c.angle * RAD);
    TickUntilPhase(PHASE_LANDED);
    const int32_t cm = g_hammerThrow.predictedDistance;
    EXPECT_GE(cm, c.minCm);
    EXPECT_LE(cm, c.maxCm);
    EXPECT_EQ(g_attemptResult[0], cm);
    // The ball's centre against the landing point, and the point's reach against the distance.
    EXPECT_NEAR(g_hammerThrow.hammer.x + 2, g_hammerThrow.landingPoint.x, 2);
    EXPECT_NEAR(g_hammerThrow.hammer.y + 2, g_hammerThrow.landingPoint.y, 3);
    // The field is drawn at 2.25 pixels a metre, with 3 pixels taken off the reach first. A reach
    // of 213 gives 210 * 100 / 2.25 = 9333 cm. The tolerance of 150 cm is a little over 3 pixels,
    // for the rounding to whole pixels.
    const double reach = std::hypot(g_hammerThrow.landingPoint.x - FIELD_ORIGIN_X, g_hammerThrow.landingPoint.y - FIELD_ORIGIN_Y);
    EXPECT_NEAR((reach - 3) * 100 / 2.25, cm, 150);
    // The bubble stands over where the hammer was the tick before it came down.
    EXPECT_NEAR(g_distanceMarker.x, g_hammerThrow.hammer.x - 2, 8);
    EXPECT_LT(g_distanceMarker.y, g_hammerThrow.hammer.y - 15);
  }
}

// What the screen shows, read back through sprites painted in one colour each.
TEST_F(HammerTest, TheGaugesFollowTheSpinAndTheNetViewBuildsUp) {
  constexpr uint16_t FILL = 0x0101, LABEL = 0x0202, TINT = 0x0303, SIGN = 0x0404;
  EnterHammer();
  // The fill is 96 wide, just what the top speed needs: (68 - 20) * 2.
  MarkRegion(g_eventSheet, HAMMER_SHEET_WIDTH, 342, 386, 96, 13, FILL);
  MarkRegion(g_eventSheet, HAMMER_SHEET_WIDTH, 342, 399, 30, 10, LABEL);
  MarkRegion(g_eventSheet, HAMMER_SHEET_WIDTH, 168, 387, 155, 161, TINT);
  MarkRegion(g_eventSheet, HAMMER_SHEET_WIDTH, 323, 476, 77, 77, SIGN);
  TickUntilSpin();
  for (int32_t i = 0; i < 120; ++i) {
    // The bar is drawn before the tick's spin step, the aim box after it.
    const int32_t bar = static_cast<int32_t>((g_hammerThrow.spinSpeed - 20.0) * 2.0);
    Tick();
    const int32_t frame = g_athlete.step;
    const bool lit = BackBufferAt(192, 248) == LABEL;
    EXPECT_EQ(lit, frame == 3 || frame == 4) << "THROW shows in frames 3 and 4 only, frame " << frame;
    // Two pixels for each unit of speed above 20: a speed of 26.5 gives a bar of 13.
    EXPECT_EQ(RunLength(55, 304, FILL), bar) << "the POWER bar";
  }
  TickUntilFrame(8);
  Down();
  Up();
  ASSERT_EQ(g_eventPhase, PHASE_WRONG_RELEASE);
  for (int32_t t = 1; t <= 45; ++t) {
    Tick();
    // This point lies above the sign, so the tint can still be read there once the sign is up.
    EXPECT_EQ(BackBufferAt(28 + 80, 96 + 1) == TINT, t >= 21) << "the red tint from the 21st tick, tick " << t;
    EXPECT_EQ(BackBufferAt(67 + 38, 140 + 38) == SIGN, t >= 41) << "the FOUL sign from the 41st tick, tick " << t;
  }
}

TEST_F(HammerTest, TheLastRoundLeadsOnByGameMode) {
  struct Case {
    int32_t mode;
    int32_t passedEarlier;
    int32_t screen;
    int32_t selected;
  };
  const Case cases[] = {
      {MODE_SINGLE, 1, SCREEN_SELECT_EVENT, 7},
      {MODE_SINGLE, 0, SCREEN_SELECT_EVENT, 7},
      {MODE_TOURNAMENT, 1, SCREEN_RESULTS, 8},  // the tournament is complete
      {MODE_TOURNAMENT, 0, SCREEN_RESULTS, 7},  // it ends here, with the hammer failed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " passed " << c.passedEarlier);
    TearDown();
    SetUp();
    g_gameMode = c.mode;
    g_selectedEvent = 7;
    EnterHammer();
    // The last round, so that its end leaves the event.
    g_attempt = 3;
    g_attemptPassed[0] = c.passedEarlier;
    g_attemptResult[0] = c.passedEarlier != 0 ? 8000 : 7000;
    TickUntilSpin();
    Down();
    Up();
    ASSERT_EQ(g_eventPhase, PHASE_WRONG_RELEASE);
    // Set after the press, whose aim has just added 1000, so that the total is exactly this
    // number.
    g_score = 4321;
    // The net display again lasts 81 ticks, and the screen changes on the last of them.
    Ticks(80);
    EXPECT_FALSE(Exited());
    Tick();
    EXPECT_EQ(g_screen, c.screen);
    EXPECT_EQ(g_selectedEvent, c.selected);
    EXPECT_EQ(g_effects, nullptr);
    if (c.screen == SCREEN_RESULTS) {
      EXPECT_EQ(g_gameResults[GAME_RESULT_TOTAL], 4321) << "the total is entered";
      // Second place of the totals: the default leader is higher than 4321.
      EXPECT_EQ(g_best5[BEST5_TOTAL].value[1], 4321);
    }
  }
}

}  // namespace
