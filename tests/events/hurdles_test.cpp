// The 110m Hurdles driven through its input and frame routines: jumps, falls, knock-downs and the
// computer's hurdling on the race machinery it shares with the sprint.
#include <algorithm>

#include "event_test_support.h"
#include "events/event_state.h"
#include "events/hurdles.h"
#include "events/power_meter.h"
#include "events/race.h"
#include "sound/sound.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"

namespace {

// Runs the hurdles through key messages and single ticks and reads the results from the globals
// the race works on. EnterHurdles and StartRunning bring the runner from the walk-in to the run;
// PlaceRunnerAtTopSpeed then puts him at a chosen distance from a hurdle, so that the outcome
// follows from pixel arithmetic. A world position is the athlete's screen x plus the camera's
// scroll, and the player and the computer each have a camera and a set of hurdles of their own.
// Cases in a loop are separated by TearDown and SetUp.
class HurdlesTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    g_gameMode = MODE_TOURNAMENT;  // keeps the score, so that points can be counted
  }
  void EnterHurdles() {
    Enter(SCREEN_HURDLES);
    ASSERT_EQ(g_screenReady, 1);
    ASSERT_EQ(g_eventPhase, PHASE_WALK_IN);
  }
  // Button B is the driver's other key.
  void PressB() {
    Send(WM_KEYDOWN, static_cast<WPARAM>(TEST_KEY_OTHER));
    Send(WM_KEYUP, static_cast<WPARAM>(TEST_KEY_OTHER));
  }
  void StartRunning() {
    ASSERT_TRUE(TickUntil([] { return g_race.started != 0; }, 400));
    // The race has started but the runner stays put until Button A is pressed.
    PressA();
    ASSERT_TRUE(TickUntil([] { return g_eventPhase == PHASE_RUN; }, 10));
  }
  // Puts the runner at world position p after a running tick, at the best pace (13 pixels a tick).
  void PlaceRunnerAtTopSpeed(int32_t p) {
    g_athlete.x = HURDLES_SETTLE_X;
    // Screen x stays at the settled place and the camera takes up the rest, so x plus scroll gives
    // p and no sideways drift disturbs the pace.
    g_scrollX = p - HURDLES_SETTLE_X;
    // The pace comes from the average of the three samples: 100 / 8 = 12, and one more for a
    // newest sample of 100 makes 13.
    g_tapSpeeds[0] = g_tapSpeeds[1] = g_tapSpeeds[2] = 100;
    g_tapSpeed = 100;
    // An empty meter leaves 27 ticks before an overflow would push in a slow sample.
    g_powerMeter = 0;
  }
  int32_t Position() const { return g_athlete.x + g_scrollX; }
  // Runs on the ground into hurdle k and stops at the tick of the fall.
  void FallAt(int32_t k) {
    // From 60 before the hurdle the runner is 47 before it after one tick and 34 after two. His
    // body reaches 37 ahead of his position, so he hits it on the second tick.
    PlaceRunnerAtTopSpeed(g_hurdlesRace.hurdles[k].worldX - 60);
    ASSERT_TRUE(TickUntil([] { return g_eventPhase == PHASE_FALLEN; }, 5));
    ASSERT_EQ(g_hurdlesRace.fallenHurdle, k);
  }
  bool Exited() const { return g_screen != SCREEN_HURDLES; }
};

TEST_F(HurdlesTest, ButtonBJumpsOnlyFromTheRun) {
  EnterHurdles();
  // What a jump would change: the phase, the points, the number of jump sounds and the athlete's
  // picture.
  struct Snapshot {
    int32_t phase, score, jumps;
    AthleteSprite a;
  };
  auto take = [] { return Snapshot{g_eventPhase, g_score, CountEffect(5), g_athlete}; };
  auto expectNothing = [&](const char* when) {
    const Snapshot before = take();
    PressB();
    const Snapshot after = take();
    EXPECT_EQ(after.phase, before.phase) << when;
    EXPECT_EQ(after.score, before.score) << when << ": no points";
    EXPECT_EQ(after.jumps, before.jumps) << when << ": no jump sound";
    EXPECT_EQ(after.a.srcX, before.a.srcX) << when;
    EXPECT_EQ(after.a.step, before.a.step) << when;
  };
  Ticks(30);
  expectNothing("walking in");
  // Source row 138 of the sheet is the crouch.
  ASSERT_TRUE(TickUntil([] { return g_athlete.srcY == 138; }, 400));
  Tick();
  expectNothing("crouched before the start");
  StartRunning();
  // The first hurdle stands at 500 and a jump covers 12 * 13 = 156 pixels, so the runner comes
  // down at 356 with nothing in his way.
  PlaceRunnerAtTopSpeed(200);
  const int32_t score = g_score;
  PressB();
  EXPECT_EQ(g_eventPhase, PHASE_JUMP);
  EXPECT_EQ(g_score, score + 300) << "a jump is worth 300";
  EXPECT_EQ(CountEffect(5), 1);
  Tick();
  expectNothing("in the air");
  ASSERT_TRUE(TickUntil([] { return g_eventPhase == PHASE_RUN; }, 12));
  FallAt(1);
  expectNothing("fallen");
  // Step 3 is where Button A starts to work; Button B must still do nothing.
  Ticks(9);
  ASSERT_EQ(g_athlete.step, 3);
  expectNothing("lying on the track");
}

TEST_F(HurdlesTest, AJumpLastsTwelveTicksAndLandsInRunningFrameFour) {
  EnterHurdles();
  StartRunning();
  PlaceRunnerAtTopSpeed(200);
  // One tick on the ground lets the gait follow the new samples before the jump saves it.
  Tick();
  const int32_t gait = g_athlete.step;
  ASSERT_EQ(gait, 4) << "samples of 100 run in the fastest gait";
  PressB();
  EXPECT_EQ(g_athlete.srcX, 0);
  EXPECT_EQ(g_athlete.srcY, 284);
  const int32_t meter = g_powerMeter;
  const int32_t start = Position();
  // Three ticks in the first jump picture, four in each of the next two, and on the twelfth
  // already 204 = 4 * 51, the running frame he lands in.
  const int32_t expectedSrcX[12] = {0, 0, 0, 51, 51, 51, 51, 102, 102, 102, 102, 204};
  for (int32_t t = 1; t <= 12; ++t) {
    EXPECT_EQ(g_eventPhase, PHASE_JUMP) << "tick " << t;
    Tick();
    EXPECT_EQ(g_athlete.srcX, expectedSrcX[t - 1]) << "tick " << t;
    EXPECT_EQ(Position(), start + 13 * t) << "the camera keeps its pace in the air";
    // He is drawn two pixels higher in ticks 4 to 7 and is down again from tick 8, the tick at
    // which a knock-down is decided.
    EXPECT_EQ(g_athlete.y, t >= 4 && t < 8 ? 213 : 215) << "tick " << t;
  }
  EXPECT_EQ(g_eventPhase, PHASE_RUN);
  EXPECT_EQ(g_athlete.srcY, 0);
  EXPECT_EQ(g_athlete.step, gait) << "the gait saved at the take-off";
  EXPECT_EQ(g_powerMeter, meter) << "the meter does not fill in the air";
  Tick();
  EXPECT_EQ(g_athlete.srcX, 51 * 6) << "the stride goes on from frame 4";
}

TEST_F(HurdlesTest, TakeOffDistanceDecidesBetweenClearingKnockingDownAndFalling) {
  enum Outcome { CLEAR, KNOCK_DOWN, FALL };
  struct Case {
    int32_t before;  // take-off distance before the hurdle, at 13 pixels a tick
    Outcome outcome;
  };
  // Eight ticks cover 104 pixels. Take-offs from 114 to 106 are then 10 to 2 before the hurdle and
  // knock it down, while 115 and 105 leave 11 and 1 and clear it. A fall is judged on the ground,
  // on tick 13 after 169 pixels: from 167 he is 2 past the hurdle and still touches it, from 166
  // he is 3 past and free.
  const Case cases[] = {
      {205, FALL},        {167, FALL},  // lands short and runs into it
      {166, CLEAR},       {115, CLEAR}, {114, KNOCK_DOWN}, {110, KNOCK_DOWN},
      {106, KNOCK_DOWN},  {105, CLEAR}, {37, CLEAR},
  };
  constexpr int32_t K = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "take-off " << c.before << " before the hurdle");
    TearDown();
    SetUp();
    EnterHurdles();
    StartRunning();
    const int32_t u = g_hurdlesRace.hurdles[K].worldX;
    PlaceRunnerAtTopSpeed(u - c.before);
    PressB();
    ASSERT_EQ(g_eventPhase, PHASE_JUMP);
    // Twelve ticks of the jump and one on the ground, since a short landing only becomes a fall
    // there.
    Ticks(13);
    switch (c.outcome) {
      case CLEAR:
        EXPECT_EQ(g_eventPhase, PHASE_RUN);
        EXPECT_EQ(g_hurdlesRace.hurdles[K].state, HURDLE_STANDING);
        // Clearing a hurdle costs no speed.
        EXPECT_EQ(g_tapSpeeds[2], 100);
        break;
      case KNOCK_DOWN:
        EXPECT_EQ(g_eventPhase, PHASE_RUN);
        EXPECT_EQ(g_hurdlesRace.hurdles[K].state, HURDLE_DOWN);
        // The pictures are 41 columns apart: 453 + 2 * 41 = 535.
        EXPECT_EQ(g_hurdlesRace.hurdles[K].srcX, 535) << "the knocked-down picture";
        EXPECT_EQ(g_tapSpeeds[0], 80) << "each sample loses 20";
        EXPECT_EQ(g_tapSpeeds[2], 80);
        break;
      case FALL:
        EXPECT_EQ(g_eventPhase, PHASE_FALLEN);
        EXPECT_EQ(g_hurdlesRace.fallenHurdle, K);
        EXPECT_EQ(g_hurdlesRace.hurdles[K].state, HURDLE_HIT);
        break;
    }
  }
}

TEST_F(HurdlesTest, AfterAKnockDownTheRunnerDoesNotFallAtThatHurdle) {
  constexpr int32_t K = 4;
  // At the best pace, and at the slowest that still leaves samples after the cost of 20.
  for (const int32_t pace : {100, 24}) {
    SCOPED_TRACE(testing::Message() << "samples of " << pace);
    TearDown();
    SetUp();
    EnterHurdles();
    StartRunning();
    const int32_t u = g_hurdlesRace.hurdles[K].worldX;
    // Pixels a tick: 100 / 8 = 12 plus one for a newest sample of 100, or 24 / 8 = 3. The take-off
    // is then 110 or 30 before the hurdle.
    const int32_t s = pace / 8 + (pace == 100 ? 1 : 0);
    PlaceRunnerAtTopSpeed(u - 6 - 8 * s);  // lands 6 before the hurdle
    // Replaces the samples of 100 that the placing has just set.
    g_tapSpeeds[0] = g_tapSpeeds[1] = g_tapSpeeds[2] = pace;
    g_tapSpeed = pace;
    PressB();
    Ticks(8);
    ASSERT_EQ(g_hurdlesRace.hurdles[K].state, HURDLE_DOWN);
    // Past 17, the hurdle's width, he has gone by it. The limit is wide because the slow runner
    // needs many more ticks.
    ASSERT_TRUE(TickUntil([&] { return Position() > u + 17 || g_eventPhase == PHASE_FALLEN; }, 200));
    EXPECT_NE(g_eventPhase, PHASE_FALLEN);
    EXPECT_EQ(CountEffect(12), 0) << "no fall sound";
  }
}

TEST_F(HurdlesTest, AFallWaitsForStepThreeBeforeButtonAGetsTheRunnerUp) {
  EnterHurdles();
  StartRunning();
  constexpr int32_t K = 1;
  FallAt(K);
  EXPECT_EQ(CountEffect(12), 1) << "the fall sound";
  EXPECT_EQ(g_hurdlesRace.hurdles[K].state, HURDLE_HIT);
  EXPECT_EQ(g_athlete.srcX, 153);
  EXPECT_EQ(g_athlete.width, 61);
  const int32_t fallenX = g_athlete.x;
  // Button A is pressed before every tick, so each step of the fall proves that it ignores the
  // button.
  for (int32_t t = 1; t <= 9; ++t) {
    PressA();
    EXPECT_EQ(g_eventPhase, PHASE_FALLEN) << "Button A before step 3, tick " << t;
    Tick();
    if (t == 3) {
      EXPECT_EQ(g_athlete.srcX, 215) << "the second falling frame";
      EXPECT_EQ(g_athlete.x, fallenX + 4);
      // The hurdle is only being hit at first and lies down with the second falling frame.
      EXPECT_EQ(g_hurdlesRace.hurdles[K].state, HURDLE_DOWN);
    }
  }
  EXPECT_EQ(g_athlete.step, 3);
  const int32_t score = g_score;
  PressA();
  EXPECT_EQ(g_eventPhase, PHASE_RUN);
  // The fall moved him 4 pixels and getting up moves him 25 more, which also carries him over the
  // hurdle that lies there.
  EXPECT_EQ(g_athlete.x, fallenX + 4 + 25);
  EXPECT_EQ(g_athlete.srcX, 0);
  EXPECT_EQ(g_athlete.width, 50);
  EXPECT_EQ(g_score, score) << "getting up earns nothing";
}

TEST_F(HurdlesTest, AFallResetsTheSamplesSoTheRunnerRestartsSlowly) {
  EnterHurdles();
  StartRunning();
  FallAt(0);
  EXPECT_EQ(g_tapSpeeds[0], 0);
  EXPECT_EQ(g_tapSpeeds[1], 0);
  EXPECT_EQ(g_tapSpeeds[2], 0);
  EXPECT_EQ(g_tapSpeed, 0);
  Ticks(9);
  PressA();
  ASSERT_EQ(g_eventPhase, PHASE_RUN);
  EXPECT_EQ(g_tapSpeeds[0], 0);
  EXPECT_EQ(g_tapSpeeds[1], 0);
  // Getting up puts in a single sample of 100. The average is 33, so he starts well below the 13
  // pixels a tick of a full set.
  EXPECT_EQ(g_tapSpeeds[2], 100);
  const int32_t scroll = g_scrollX;
  const int32_t x = g_athlete.x;
  Tick();
  EXPECT_EQ(g_scrollX - scroll, 5) << "33 / 8 = 4 pixels, one more for a newest 100";
  EXPECT_EQ(g_athlete.x, x - 1) << "drifting back toward x 50 a pixel a tick";
  EXPECT_EQ(g_athlete.step, 1) << "the slowest gait";
}

TEST_F(HurdlesTest, TheMeterClimbsByFourAndOverflowsOnThe28thTick) {
  EnterHurdles();
  StartRunning();
  // This also empties the meter, so the count below starts from 0.
  PressA();  // a press with the meter low slows the runner, far from the first hurdle
  ASSERT_EQ(g_powerMeter, 0);
  for (int32_t t = 1; t <= 27; ++t) {
    Tick();
    ASSERT_EQ(g_eventPhase, PHASE_RUN);
    // 27 ticks give 108. The next 4 would make 112, past the full meter of 110.
    ASSERT_EQ(g_powerMeter, 4 * t) << "tick " << t;
  }
  // The 108 reached on the 27th tick counts as a full meter.
  PressA();
  EXPECT_EQ(g_tapSpeed, 100);
  EXPECT_EQ(g_meterFill, 110);
  const int32_t newest = g_tapSpeeds[2];
  EXPECT_EQ(newest, 100);
  Ticks(27);
  ASSERT_EQ(g_powerMeter, 108);
  Tick();
  EXPECT_EQ(g_powerMeter, 0) << "the 28th tick overflows";
  EXPECT_EQ(g_meterFill, 1);
  // An overflow counts like a very weak press: a sample of 5 goes in as the newest and the 100
  // before it moves down one place.
  EXPECT_EQ(g_tapSpeed, 5);
  EXPECT_EQ(g_tapSpeeds[1], 100);
  EXPECT_EQ(g_tapSpeeds[2], 5);
}

TEST_F(HurdlesTest, TheComputerClearsEveryHurdleAndNeverFalls) {
  for (const bool playerPresses : {false, true}) {
    SCOPED_TRACE(playerPresses ? "computer at 70..89" : "computer at 40");
    TearDown();
    SetUp();
    // Replaces the tournament mode that SetUp chose.
    g_gameMode = MODE_SINGLE;
    EnterHurdles();
    ASSERT_TRUE(TickUntil([] { return g_race.started != 0; }, 400));
    PressA();
    int32_t jumps = 0;
    int32_t phase = g_race.cpuPhase;
    while (g_race.cpuPhase != PHASE_FINISHED) {
      // 108 is the last value before the overflow, so the player keeps pressing with a full meter
      // and the computer runs at its faster pace.
      if (playerPresses && g_eventPhase == PHASE_RUN && g_powerMeter == 108) PressA();
      // Without this a fallen player would stay down for the rest of the race.
      if (g_eventPhase == PHASE_FALLEN && g_athlete.step == 3) PressA();
      Tick();
      // Counted at the change from running to jumping, so a jump of several ticks counts once.
      if (phase == PHASE_RUN && g_race.cpuPhase == PHASE_JUMP) ++jumps;
      phase = g_race.cpuPhase;
      if (g_race.cpuPhase == PHASE_RUN) {
        // On the ground the computer's body never reaches a hurdle.
        const int32_t q = g_cpu.x + g_race.cpuScrollX;
        for (const Hurdle& h : g_hurdlesRace.cpuHurdles) {
          // The body spans 14 to 37 from the runner's position and the hurdle 17 from its own;
          // they touch when both comparisons hold.
          ASSERT_FALSE(q + 37 > h.worldX && q + 14 < h.worldX + 17) << "on the ground at hurdle " << h.worldX;
        }
      }
      // Ends the test should the computer never reach the line.
      ASSERT_LT(ticks_, 3000);
    }
    EXPECT_EQ(jumps, 10);
    for (const Hurdle& h : g_hurdlesRace.cpuHurdles) EXPECT_EQ(h.state, HURDLE_STANDING);
  }
}

TEST_F(HurdlesTest, EachLaneDrawsItsHurdlesByTheirState) {
  EnterHurdles();
  StartRunning();
  const uint16_t colours[3] = {0x001F, 0x07E0, 0xFFE0};  // standing, being hit, knocked down
  // Each picture is 40 wide at a spacing of 41, so the painted regions do not run into each other.
  for (int32_t state = 0; state < 3; ++state) MarkRegion(g_eventSheet, 616, 453 + 41 * state, 215, 40, 42, colours[state]);
  // Keep the runners behind the first hurdles, so that neither meets one.
  auto drawWithCameras = [&](int32_t scroll, int32_t cpuScroll) {
    // The cameras are set before each drawing tick, as the running moves them on. A hurdle appears
    // at its world x minus the camera of its lane: 500 - 400 = 100 for the player, 500 - 350 = 150
    // for the computer.
    g_scrollX = scroll;
    g_race.cpuScrollX = cpuScroll;
    g_athlete.x = g_cpu.x = 0;
    Tick();
  };
  drawWithCameras(400, 350);
  EXPECT_EQ(BackBufferAt(100 + 30, 246 + 5), colours[0]) << "the player's first hurdle at world x 500";
  EXPECT_EQ(BackBufferAt(150 + 30, 165 + 5), colours[0]) << "the computer's, drawn in the upper view";
  g_hurdlesRace.hurdles[0].state = HURDLE_DOWN;
  // The picture column is set along with the state, as a knock-down leaves them.
  g_hurdlesRace.hurdles[0].srcX = 453 + 41 * HURDLE_DOWN;
  drawWithCameras(400, 350);
  EXPECT_EQ(BackBufferAt(100 + 30, 246 + 5), colours[2]);
  EXPECT_EQ(BackBufferAt(150 + 30, 165 + 5), colours[0]) << "the computer's lane keeps its own hurdles";
  // The hurdle now starts at x -39, so just the last of its 40 columns falls on x 0.
  drawWithCameras(500 + 39, 350);
  EXPECT_EQ(BackBufferAt(0, 246 + 5), colours[2]) << "drawn while its last column shows";
}

// The result, taken with both runners standing after the line.
TEST_F(HurdlesTest, ExitsByResultAndGameMode) {
  struct Case {
    int32_t mode, time;
    int32_t phase;
    int32_t screen, selected;
  };
  const Case cases[] = {
      {MODE_TOURNAMENT, 1500, PHASE_PASS, SCREEN_SELECT_EVENT, 7},  // the mark itself passes: on to the hammer
      {MODE_SINGLE, 1500, PHASE_PASS, SCREEN_SELECT_EVENT, 6},
      {MODE_TOURNAMENT, 1501, PHASE_OUT, SCREEN_RESULTS, 6},  // the tournament ends; the table marks the hurdles
      {MODE_SINGLE, 1501, PHASE_OUT, SCREEN_SELECT_EVENT, 6},
      {MODE_TOURNAMENT, 1200, PHASE_NEW_RECORD, SCREEN_SELECT_EVENT, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " time " << c.time);
    TearDown();
    SetUp();
    g_gameMode = c.mode;
    g_level = LEVEL_NORMAL;
    g_selectedEvent = EVENT_HURDLES;
    EnterHurdles();
    g_race.started = 1;
    // The time is split into the digits of the race clock: 1501 becomes 15 seconds, 0 tenths and 1
    // hundredth.
    g_race.seconds = c.time / 100;
    g_race.tenths = (c.time / 10) % 10;
    g_race.hundredths = c.time % 10;
    // Both runners are put straight into their standing pose after the line, so the result is
    // taken without a race being run.
    g_athlete = {0, 0, 179, 215, 561, 137, 50, 68};
    g_eventPhase = PHASE_FINISHED;
    g_cpu = {0, 0, 180, 134, 357, 69, 50, 68};
    g_race.cpuPhase = PHASE_FINISHED;
    Ticks(2);
    EXPECT_EQ(g_eventPhase, c.phase);
    EXPECT_EQ(g_gameResults[EVENT_HURDLES - 1], c.time);
    // The result shows for 120 ticks, as the replay traces have it from phase 68 to the screen
    // change.
    ASSERT_TRUE(TickUntil([&] { return Exited(); }, 121));
    EXPECT_EQ(g_screen, c.screen);
    // Only a passed event in the tournament moves the selection on to the next one.
    EXPECT_EQ(g_selectedEvent, c.selected);
    EXPECT_EQ(g_effects, nullptr);
  }
}

}  // namespace
