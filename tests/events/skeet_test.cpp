// Skeet Shooting driven through its input and frame routines.
#include <algorithm>
#include <array>
#include <vector>

#include "event_test_support.h"
#include "events/clay_paths.h"
#include "events/event_state.h"
#include "events/skeet.h"
#include "events/skeet_round.h"
#include "gfx/surfaces.h"
#include "sound/sound.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"

namespace {

// Plays skeet through key messages and ticks, with most tests planting clays, streaks and counters
// in the global round state to reach a situation at once. A test enters the screen, waits out the
// start sequence, changes the state and then presses a button or ticks. Button A fires through the
// right sight at clays flying left, button B through the left sight at clays flying right. A
// launch timer sends the clays up and also applies pace changes and bonus clays, so tests either
// force it to expire or hold it far below zero.
class SkeetTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    g_skeet.useTable2 = 0;
  }
  // The skeet sheet is narrower than the athletics sheet the other event tests read.
  void TearDown() override {
    g_eventSheetWidth = EVENT_SHEET_MAX_WIDTH;
    g_eventSheetHeight = EVENT_SHEET_MAX_HEIGHT;
    EventTest::TearDown();
  }
  // Kept apart from SetUp because several tests must choose the instruction mode, the level or the
  // game mode before the screen is entered.
  void EnterSkeet() {
    Enter(SCREEN_SKEET);
    ASSERT_EQ(g_screenReady, 1);
    ASSERT_EQ(g_frameActive, 1);
  }
  void StartShooting() {
    EnterSkeet();
    ASSERT_TRUE(TickUntil([] { return g_eventPhase == PHASE_SHOOTING; }, 200));
  }
  void PressB() {
    Send(WM_KEYDOWN, static_cast<WPARAM>(TEST_KEY_OTHER));
    Send(WM_KEYUP, static_cast<WPARAM>(TEST_KEY_OTHER));
  }
  // Clay i alone in the air at (x, y), about to be tested by the sight of its direction.
  static void PlaceClay(int32_t i, int32_t direction, int32_t x, int32_t y) {
    // With the rest waiting, no other clay can be hit or pull a sight. The launch timer can still
    // send them up, so tests that tick for long also hold it back.
    for (ClayRecord& c : g_clays) c.state = CLAY_WAITING;
    ClayRecord& c = g_clays[i];
    c.state = CLAY_FLYING;
    c.direction = direction;
    c.ticks = 0;
    // The two directions keep their current point differently: right-to-left clays use the last
    // one, pointCount - 1, and the others use forwardIndex. Here both come to index 0, the only
    // point that is written.
    if (direction == CLAY_RIGHT_TO_LEFT) {
      c.pointCount = 1;
      c.x[0] = x;
      c.y[0] = y;
    } else {
      c.forwardIndex = 0;
      c.pointCount = 26;
      c.x[0] = x;
      c.y[0] = y;
    }
  }
  // Runs the launch step once with its timer expiring on this tick.
  void LaunchNow() {
    // The timer counts up to the interval, so one below it expires on the next tick. Reading the
    // interval from the state keeps this right after the pace has changed.
    g_skeet.launchTimer = g_skeet.launchInterval - 1;
    Tick();
  }
  // g_attempt counts from 1, the results from 0.
  int32_t RoundPoints() const { return g_attemptResult[g_attempt - 1]; }
};

TEST_F(SkeetTest, OnlyButtonALeavesTheInstructions) {
  g_instructionMode = INSTRUCTIONS_SHOW;
  EnterSkeet();
  EXPECT_EQ(g_eventPhase, PHASE_INSTRUCTIONS);
  EXPECT_EQ(CountEffect(10), 1) << "the stadium sound loops from the set-up";
  Ticks(20);
  Tap(120, 160);
  EXPECT_EQ(g_eventPhase, PHASE_INSTRUCTIONS) << "a tap after the tenth tick still stays";
  PressB();
  EXPECT_EQ(g_eventPhase, PHASE_INSTRUCTIONS) << "Button B does not leave";
  PressA();
  EXPECT_EQ(g_eventPhase, PHASE_START);
  // The same button fires during the shooting, so the press that closes the page must not also
  // cost a shell.
  EXPECT_EQ(g_skeet.ammo, SKEET_SHELLS) << "leaving the page fires nothing";
}

TEST_F(SkeetTest, StartSequenceThenAClayEveryTwentyTicks) {
  EnterSkeet();
  EXPECT_EQ(g_eventPhase, PHASE_START);
  ASSERT_TRUE(TickUntil([] { return g_eventPhase == PHASE_SHOOTING; }, 200));
  EXPECT_EQ(ticks_, 133) << "the start sequence";
  EXPECT_EQ(CountEffect(3), 1);
  // The tick that enters the shooting phase does not count for the timer: 19 more leave the clay
  // waiting and the 20th sends it up.
  Ticks(19);
  EXPECT_EQ(g_clays[0].state, CLAY_WAITING);
  Tick();
  EXPECT_EQ(g_clays[0].state, CLAY_FLYING) << "the 20th shooting tick launches the first clay";
  EXPECT_EQ(CountEffect(EFFECT_LAUNCH), 1);
  Ticks(20);
  EXPECT_EQ(g_clays[1].state, CLAY_FLYING);
  EXPECT_EQ(g_clays[2].state, CLAY_WAITING);
}

// No shot is fired, so no round is free of misses and the first path table stays in use for all
// three. The launches are found by comparing the clay states before and after each tick.
TEST_F(SkeetTest, ClayIFliesPathRowIInEveryRound) {
  StartShooting();
  std::vector<std::array<int32_t, 3>> firstRound;
  for (int32_t round = 1; round <= 3; ++round) {
    ASSERT_EQ(g_attempt, round);
    if (round > 1) {
      ASSERT_TRUE(TickUntil([] { return g_eventPhase == PHASE_SHOOTING; }, 400));
    }
    std::vector<int32_t> order;
    std::vector<std::array<int32_t, 3>> starts;
    std::array<int32_t, CLAY_COUNT> before{};
    // Taken anew each round, so that the states left from the round before are not read as
    // launches.
    for (int32_t i = 0; i < CLAY_COUNT; ++i) before[i] = g_clays[i].state;
    while (g_eventPhase == PHASE_SHOOTING) {
      Tick();
      for (int32_t i = 0; i < CLAY_COUNT; ++i) {
        if (before[i] == CLAY_WAITING && g_clays[i].state != CLAY_WAITING) {
          const ClayRecord& c = g_clays[i];
          order.push_back(i);
          // The point a clay stands on in the tick it is launched, which is the start of its path.
          const int32_t p = c.direction == CLAY_RIGHT_TO_LEFT ? c.pointCount - 1 : c.forwardIndex;
          starts.push_back({c.direction, c.x[p], c.y[p]});
        }
        before[i] = g_clays[i].state;
      }
      // Ends the test if the round never leaves the shooting phase, where the loop would otherwise
      // run forever.
      ASSERT_LT(ticks_, 4000);
    }
    ASSERT_EQ(order.size(), static_cast<size_t>(CLAY_COUNT)) << "round " << round;
    for (int32_t i = 0; i < CLAY_COUNT; ++i) {
      EXPECT_EQ(order[i], i) << "the " << i << "th launch of round " << round;
      EXPECT_EQ(starts[i][0], CLAY_PATH_TABLE_1[i].direction) << "clay " << i;
      // Left-to-right clays start at the left of the screen, the others at its right edge.
      if (starts[i][0] == CLAY_LEFT_TO_RIGHT) {
        EXPECT_LT(starts[i][1], 0) << "clay " << i;
      } else {
        EXPECT_GT(starts[i][1], 230) << "clay " << i;
      }
    }
    if (round == 1) {
      firstRound = starts;
    } else {
      EXPECT_EQ(starts, firstRound) << "round " << round << " flies the same paths";
    }
    ASSERT_TRUE(TickUntil([] { return g_eventPhase == PHASE_START || g_screen != SCREEN_SKEET; }, 400));
  }
}

TEST_F(SkeetTest, ClaysStepAlongTheirPointsAndAShorterPeriodNeverFreezesThem) {
  StartShooting();
  PlaceClay(0, CLAY_LEFT_TO_RIGHT, -11, 195);
  // The timer counts up by one a tick, so from here it needs more than a thousand ticks to expire.
  g_skeet.launchTimer = -1000;  // no launches in this test
  Ticks(3);
  EXPECT_EQ(g_clays[0].forwardIndex, 1) << "one point every 3 ticks at first";
  Ticks(2);
  ASSERT_EQ(g_clays[0].ticks, 2);
  // The next tick takes the counter from 2 to 3, past the new period of 2. A step taken only on an
  // exact match would never come again, so the counter has to be compared with "at least".
  g_skeet.clayStepTicks = 2;  // the streak quickens the pace while the counter stands at 2
  Tick();
  EXPECT_EQ(g_clays[0].forwardIndex, 2) << "a counter already at the new period still steps";
  EXPECT_EQ(g_clays[0].ticks, 0);
}

// Each threshold is tried with the streak just below it as well. The list stops at 29, because 30
// hits in a row bring the bird.
TEST_F(SkeetTest, PaceQuickensAfterThe9th13th19thAnd21stHitInARow) {
  struct Case {
    int32_t streak, stepTicks, interval;
  };
  constexpr Case CASES[] = {
      {8, 3, 20}, {9, 2, 20}, {12, 2, 20}, {13, 2, 12}, {18, 2, 12}, {19, 2, 10}, {20, 2, 10}, {21, 2, 8}, {29, 2, 8},
  };
  StartShooting();
  for (const Case& c : CASES) {
    ResetSkeetRound();
    g_eventPhase = PHASE_SHOOTING;
    g_skeet.hitStreak = c.streak;
    // A plain tick with the timer far from its end shows that the streak alone changes nothing.
    // The new pace is picked up at the launch that follows.
    Tick();
    EXPECT_EQ(g_skeet.clayStepTicks, 3) << "no change before the launch timer runs out, streak " << c.streak;
    LaunchNow();
    EXPECT_EQ(g_skeet.clayStepTicks, c.stepTicks) << "streak " << c.streak;
    EXPECT_EQ(g_skeet.launchInterval, c.interval) << "streak " << c.streak;
  }
  // Within the round the pace never slows down again, not after a miss, nor when the streak
  // builds up anew to a lower step.
  for (const int32_t streak : {0, 14, 19}) {
    // The last case above left the pace at 2 and 8. On their own, streaks of 14 and 19 would give
    // intervals of 12 and 10, so a pace worked out from the streak alone would show here.
    g_skeet.hitStreak = streak;
    LaunchNow();
    EXPECT_EQ(g_skeet.clayStepTicks, 2) << "streak " << streak;
    EXPECT_EQ(g_skeet.launchInterval, 8) << "streak " << streak;
  }
}

// The expected type is 5 for a 500 clay, 10 for a 1000 clay and 0 for a plain one. A 500 clay
// clears only its own counter, so five further hits bring the pair to 5 and 10, where the 1000
// clay wins and clears both.
TEST_F(SkeetTest, BonusClaysNeedTheirCounterExactlyAtTheMarkAtALaunch) {
  struct Case {
    int32_t for500, for1000;
    int32_t type, for500After, for1000After;
  };
  constexpr Case CASES[] = {
      {5, 5, 5, 0, 5},     // five in a row: the next clay is worth 500
      {6, 6, 0, 6, 6},     // a sixth hit before the launch: no 500 clay, the counter runs on
      {4, 4, 0, 4, 4},
      {0, 10, 10, 0, 0},   // ten in a row
      {5, 10, 10, 0, 0},   // both at once: worth 1000
      {6, 11, 0, 6, 11},
  };
  StartShooting();
  for (const Case& c : CASES) {
    ResetSkeetRound();
    g_eventPhase = PHASE_SHOOTING;
    g_skeet.streakFor500 = c.for500;
    g_skeet.streakFor1000 = c.for1000;
    LaunchNow();
    ASSERT_EQ(g_clays[0].state, CLAY_FLYING);
    EXPECT_EQ(g_clays[0].clayType, c.type) << c.for500 << "/" << c.for1000;
    EXPECT_EQ(g_skeet.streakFor500, c.for500After) << c.for500 << "/" << c.for1000;
    EXPECT_EQ(g_skeet.streakFor1000, c.for1000After) << c.for500 << "/" << c.for1000;
  }
  // A counter run past the mark waits for a miss to start again.
  ResetSkeetRound();
  g_eventPhase = PHASE_SHOOTING;
  g_skeet.streakFor500 = g_skeet.streakFor1000 = g_skeet.hitStreak = 6;
  // At x 300 the clay is far outside the right sight, so the shot is a sure miss.
  PlaceClay(5, CLAY_RIGHT_TO_LEFT, 300, 100);
  PressA();
  EXPECT_EQ(g_skeet.streakFor500, 0) << "a miss resets the counters";
  EXPECT_EQ(g_skeet.streakFor1000, 0);
  EXPECT_EQ(g_skeet.hitStreak, 0);
}

TEST_F(SkeetTest, AClayIsHitOnlyWhileItPassesThroughTheSight) {
  StartShooting();
  struct Side {
    int32_t direction;
    bool leftSight;
    int32_t first, last;
  };
  // Each sight catches a band 20 pixels wide, both ends included: 122 to 141 on the right and 67
  // to 86 on the left.
  constexpr Side SIDES[] = {{CLAY_RIGHT_TO_LEFT, false, 122, 141}, {CLAY_LEFT_TO_RIGHT, true, 67, 86}};
  for (const Side& s : SIDES) {
    // Starts and ends 12 pixels outside the band, so the edges are checked from both sides.
    for (int32_t x = s.first - 12; x <= s.last + 12; ++x) {
      ResetSkeetRound();
      g_eventPhase = PHASE_SHOOTING;
      // Cleared by hand so that every hit starts from zero points and the exact total can be
      // compared.
      g_attemptResult[0] = 0;
      // Starting from 2 tells the outcomes apart: a hit makes 3, a miss 0, and an untouched
      // counter would still read 2.
      g_skeet.hitStreak = g_skeet.streakFor500 = g_skeet.streakFor1000 = 2;
      PlaceClay(3, s.direction, x, 120);
      // The height at which the tracking holds the sight.
      (s.leftSight ? g_skeet.leftSight : g_skeet.rightSight).y = 128;
      if (s.leftSight) {
        PressB();
      } else {
        PressA();
      }
      const bool inside = x >= s.first && x <= s.last;
      EXPECT_EQ(g_clays[3].state, inside ? CLAY_BURSTING : CLAY_FLYING) << (s.leftSight ? "left" : "right") << " x " << x;
      EXPECT_EQ(g_skeet.roundHits, inside ? 1 : 0) << "x " << x;
      EXPECT_EQ(g_skeet.ammo, SKEET_SHELLS - 1) << "every shot uses a shell";
      EXPECT_EQ(g_skeet.hitStreak, inside ? 3 : 0) << "a hit adds to the streak, a miss ends it; x " << x;
      EXPECT_EQ(g_skeet.streakFor1000, inside ? 3 : 0) << "x " << x;
      if (inside) {
        EXPECT_EQ(g_clays[3].burstX, x);
        EXPECT_EQ(RoundPoints(), CLAY_POINTS);
        EXPECT_EQ(g_skeet.scorePopups[0].inUse, 1);
        EXPECT_EQ(g_skeet.scorePopups[0].y, 110) << "the popup rises above the burst";
      }
    }
  }
}

// A sight is held 8 pixels below its clay, so the near one at 140 gives 148. Following the far one
// at 90 would give 98.
TEST_F(SkeetTest, TheSightsFollowTheNearestApproachingClay) {
  StartShooting();
  g_skeet.launchTimer = -1000;
  for (ClayRecord& c : g_clays) c.state = CLAY_WAITING;
  // Two clays coming from the right: the one nearer the sight sets its height.
  ClayRecord& far = g_clays[0];
  far = {};
  far.state = CLAY_FLYING;
  far.direction = CLAY_RIGHT_TO_LEFT;
  far.pointCount = 1;
  far.x[0] = 210;
  far.y[0] = 90;
  ClayRecord& near = g_clays[1];
  // Both names are references, so this copies the whole record into g_clays[1]. The nearer clay
  // comes second in the array, so taking the first match would fail.
  near = far;
  near.x[0] = 150;
  near.y[0] = 140;
  Tick();
  EXPECT_EQ(g_skeet.rightSight.y, 148);
  EXPECT_EQ(g_skeet.leftSight.y, SIGHT_REST_Y) << "no clay for the left sight";
}

TEST_F(SkeetTest, WithoutShellsAShotOnlyClicks) {
  StartShooting();
  for (int32_t y = 0; y < SHOOTER_H; ++y) {
    // Marks one row of the right-shot pose at a time, in one colour above the cut and another from
    // the cut down, so a single pixel tells which part was drawn.
    MarkRegion(g_eventSheet, SKEET_SHEET_WIDTH, 68 * POSE_RIGHT_SHOT, y, SHOOTER_W, 1, y < SHOOTER_EMPTY_CUT ? 0x1234 : 0x4321);
  }
  g_skeet.ammo = 0;
  g_skeet.hitStreak = g_skeet.streakFor500 = 3;
  // Placed inside the right sight, so that a shot really fired would burst it.
  PlaceClay(2, CLAY_RIGHT_TO_LEFT, 130, 120);
  g_skeet.rightSight.y = 128;
  RequestedEffects().clear();
  PressA();
  EXPECT_EQ(CountEffect(EFFECT_EMPTY_CLICK), 1);
  EXPECT_EQ(CountEffect(EFFECT_SHOT), 0);
  EXPECT_EQ(g_clays[2].state, CLAY_FLYING) << "nothing is fired";
  EXPECT_EQ(g_skeet.ammo, 0);
  EXPECT_EQ(g_skeet.hitStreak, 3) << "a click is no miss";
  EXPECT_EQ(g_skeet.streakFor500, 3);
  EXPECT_EQ(g_athlete.step, POSE_RIGHT_SHOT);
  g_skeet.launchTimer = -1000;
  Tick();
  // Out of shells the shooter shows only his lower rows.
  EXPECT_EQ(BackBufferAt(SHOOTER_X + 30, SHOOTER_Y + SHOOTER_EMPTY_CUT), 0x4321);
  EXPECT_NE(BackBufferAt(SHOOTER_X + 30, SHOOTER_Y + SHOOTER_EMPTY_CUT - 1), 0x1234);
}

TEST_F(SkeetTest, ShellsShowAsBoxesOfTenAndTwoRowsOfSingles) {
  constexpr uint16_t BOX = 0x0861, SHELL = 0x10A2;
  StartShooting();
  MarkRegion(g_eventSheet, SKEET_SHEET_WIDTH, 509, 100, 30, 25, BOX);
  MarkRegion(g_eventSheet, SKEET_SHEET_WIDTH, 494, 115, 5, 11, SHELL);
  g_skeet.launchTimer = -1000;
  // With 23 shells there are two boxes, and the three singles start at 155 + 62 = 217. At zero no
  // box or single may remain.
  for (const int32_t ammo : {30, 29, 23, 10, 7, 1, 0}) {
    g_skeet.ammo = ammo;
    Tick();
    const int32_t boxes = ammo / 10;
    for (int32_t i = 0; i < 3; ++i) {
      // Comparing the two truth values checks both that the boxes due are drawn and that the
      // others are absent.
      EXPECT_EQ(BackBufferAt(155 + 28 * i + 10, 300) == BOX, i < boxes) << "ammo " << ammo << " box " << i;
    }
    for (int32_t k = 0; k < 10; ++k) {
      const int32_t x = 155 + 31 * boxes + 5 * (k % 5) + 2;
      const int32_t y = (k < 5 ? 298 : 309) + 5;
      const bool shown = k < ammo % 10;
      // With three boxes the singles would start at 155 + 93 = 248, beyond the right edge of the
      // screen, where there is no pixel to read.
      if (x < 240) {
        EXPECT_EQ(BackBufferAt(x, y) == SHELL, shown) << "ammo " << ammo << " shell " << k;
      }
    }
  }
}

TEST_F(SkeetTest, TheHitGaugeGrowsByTheHitsOfTheRound) {
  constexpr uint16_t FILL = 0x18E3;
  StartShooting();
  MarkRegion(g_eventSheet, SKEET_SHEET_WIDTH, 435, 133, 85, 5, FILL);
  g_skeet.launchTimer = -1000;
  // The full bar of 85 pixels stands for 30 hits and the length is cut to whole pixels: 1 hit
  // gives 2.8, shown as 2, and 29 give 82.
  constexpr int32_t CASES[][2] = {{0, 0}, {1, 2}, {3, 8}, {6, 17}, {29, 82}, {30, 85}};
  for (const auto& c : CASES) {
    g_skeet.roundHits = c[0];
    Tick();
    EXPECT_EQ(RunLength(27, 305, FILL), c[1]) << c[0] << " hits";
  }
}

TEST_F(SkeetTest, AShotPlaysItsFramesOnceAndHoldsTheAim) {
  StartShooting();
  g_skeet.launchTimer = -1000;
  PressB();
  EXPECT_EQ(g_athlete.step, POSE_LEFT_SHOT);
  std::vector<int32_t> poses;
  for (int32_t i = 0; i < 5; ++i) {
    Tick();
    poses.push_back(g_athlete.step);
  }
  // The last frame stays until another shot. The press of A that follows starts the right-hand
  // frames at once, from their beginning.
  EXPECT_EQ(poses, (std::vector<int32_t>{2, 3, 4, 4, 4}));
  PressA();
  poses.clear();
  for (int32_t i = 0; i < 5; ++i) {
    Tick();
    poses.push_back(g_athlete.step);
  }
  EXPECT_EQ(poses, (std::vector<int32_t>{6, 7, 8, 8, 8}));
}

// Points are given together with a popup. With none free the hit still counts for the round and
// the streaks, but neither the round's points nor the tournament score grows.
TEST_F(SkeetTest, AHitWithEveryPopupShowingCountsButScoresNothing) {
  g_gameMode = MODE_TOURNAMENT;
  g_score = 700;
  StartShooting();
  for (ScorePopup& p : g_skeet.scorePopups) p = {1, 50, 50, 3, 100};
  g_skeet.hitStreak = 4;
  PlaceClay(7, CLAY_RIGHT_TO_LEFT, 130, 120);
  g_skeet.rightSight.y = 128;
  PressA();
  EXPECT_EQ(g_clays[7].state, CLAY_BURSTING);
  EXPECT_EQ(g_skeet.roundHits, 1);
  EXPECT_EQ(g_skeet.claysDone, 1);
  EXPECT_EQ(g_skeet.hitStreak, 5);
  EXPECT_EQ(g_skeet.streakFor500, 1);
  EXPECT_EQ(RoundPoints(), 0);
  EXPECT_EQ(g_score, 700);
}

// The two run on separate clocks from the same shot: the popup ends on tick 10, the burst on tick
// 4 * 4 = 16.
TEST_F(SkeetTest, PopupsShowTenTicksAndTheBurstFourFramesOfFourTicks) {
  StartShooting();
  g_skeet.launchTimer = -1000;
  PlaceClay(4, CLAY_RIGHT_TO_LEFT, 130, 120);
  g_skeet.rightSight.y = 128;
  PressA();
  ASSERT_EQ(g_skeet.scorePopups[0].inUse, 1);
  Ticks(9);
  EXPECT_EQ(g_skeet.scorePopups[0].inUse, 1);
  EXPECT_EQ(g_clays[4].state, CLAY_BURSTING);
  Tick();
  EXPECT_EQ(g_skeet.scorePopups[0].inUse, 0);
  // Brings the count to 15 ticks since the shot, the last one on which the burst still shows.
  Ticks(5);
  EXPECT_EQ(g_clays[4].state, CLAY_BURSTING);
  Tick();
  EXPECT_EQ(g_clays[4].state, CLAY_FINISHED);
  EXPECT_EQ(g_skeet.claysDone, 1) << "counted once, at the hit";
}

// The two totals differ on purpose of the rule tested: each hit adds 1000 to g_score and 2000 to
// the round, and the popup shows the 1000.
TEST_F(SkeetTest, TheBirdGives1000OnTheScoreAnd2000OnTheRound) {
  g_gameMode = MODE_TOURNAMENT;
  g_score = 100;
  StartShooting();
  g_eventPhase = PHASE_BONUS_BIRD;
  g_skeet.bird = {130, 150, 0};
  g_skeet.rightSight.y = 147;
  RequestedEffects().clear();
  PressA();
  EXPECT_EQ(CountEffect(EFFECT_SHOT), 1);
  EXPECT_EQ(g_score, 1100);
  EXPECT_EQ(RoundPoints(), 2000);
  EXPECT_EQ(g_skeet.ammo, SKEET_SHELLS) << "the bird costs no shells";
  EXPECT_EQ(g_skeet.birdBurst.frame, 1);
  EXPECT_EQ(g_skeet.birdBurst.x, 105);
  EXPECT_EQ(g_skeet.scorePopups[0].value, 1000);
  EXPECT_EQ(g_skeet.scorePopups[0].age, BIRD_POPUP_AGE);
  PressA();
  EXPECT_EQ(RoundPoints(), 4000) << "the bird can be hit again";
  for (ScorePopup& p : g_skeet.scorePopups) p.inUse = 1;
  PressA();
  EXPECT_EQ(RoundPoints(), 4000) << "with no popup free nothing is scored";
  EXPECT_EQ(g_score, 2100);
  // Outside the right sight. The popups are freed as well, so only the position can keep this shot
  // from scoring.
  g_skeet.bird.x = 60;
  for (ScorePopup& p : g_skeet.scorePopups) p.inUse = 0;
  PressA();
  EXPECT_EQ(RoundPoints(), 4000) << "a miss of the bird";
  Tick();
  // One tick moves the bird 4 pixels left and 1 up, and both sights stay 3 pixels below it,
  // whichever of them could reach it.
  EXPECT_EQ(g_skeet.bird.x, 56);
  EXPECT_EQ(g_skeet.bird.y, 149);
  EXPECT_EQ(g_skeet.leftSight.y, 152);
  EXPECT_EQ(g_skeet.rightSight.y, 152);
}

TEST_F(SkeetTest, TheBirdsHitFrameShowsOnceThenItFliesOn) {
  StartShooting();
  g_eventPhase = PHASE_BONUS_BIRD;
  // Frame 4 lies outside the flying cycle of 0 to 3, so it must lead back to 0 and not come up
  // again.
  g_skeet.bird.frame = 4;  // just hit
  Tick();
  EXPECT_EQ(g_skeet.bird.frame, 0);
  std::vector<int32_t> frames;
  for (int32_t i = 0; i < 5; ++i) {
    Tick();
    frames.push_back(g_skeet.bird.frame);
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{1, 2, 3, 0, 1}));
}

TEST_F(SkeetTest, ARoundWithoutAMissBringsTheBirdAndTable2ForTheRestOfTheVisit) {
  g_level = LEVEL_EASY;
  StartShooting();
  // A streak as long as the number of clays ends the round as one without a miss, though no clay
  // has been fired at.
  g_skeet.hitStreak = CLAY_COUNT;
  g_attemptResult[0] = 3500;
  Tick();
  EXPECT_EQ(g_eventPhase, PHASE_BONUS_BIRD);
  EXPECT_EQ(g_skeet.useTable2, 1);
  const int64_t start = ticks_;
  ASSERT_TRUE(TickUntil([] { return g_eventPhase != PHASE_BONUS_BIRD; }, 100));
  EXPECT_EQ(ticks_ - start, 63) << "the bird crosses in 63 ticks";
  EXPECT_EQ(g_eventPhase, PHASE_ROUND_OVER);
  Tick();
  EXPECT_EQ(g_eventPhase, PHASE_PASS) << "the round is judged after the bird";
  for (int32_t round = 2; round <= 3; ++round) {
    ASSERT_TRUE(TickUntil([round] { return g_attempt == round; }, 200));
    for (int32_t i = 0; i < CLAY_COUNT; ++i) {
      EXPECT_EQ(g_clays[i].direction, CLAY_PATH_TABLE_2[i].direction) << "round " << round << " clay " << i;
    }
    ASSERT_TRUE(TickUntil([] { return g_eventPhase == PHASE_SHOOTING; }, 200));
    // Ends the round through the count of finished clays, and the streak of 0 below keeps the bird
    // away. Table 2 must still be in use in the next round.
    g_skeet.claysDone = CLAY_COUNT;  // a round with misses
    g_skeet.hitStreak = 0;
  }
  // A new visit starts on the first table again.
  Enter(SCREEN_SKEET);
  EXPECT_EQ(g_skeet.useTable2, 0);
  EXPECT_EQ(g_clays[0].direction, CLAY_PATH_TABLE_1[0].direction);
}

TEST_F(SkeetTest, ThePointsAreJudgedAgainstTheMarkOfTheLevel) {
  struct Case {
    int32_t level, points, phase, passed;
  };
  // Entering the top three and passing are judged apart: 5300 on the hard level ties the world
  // record but misses the mark, so the record is shown and the attempt still fails.
  constexpr Case CASES[] = {
      {LEVEL_EASY, 3300, PHASE_PASS, 1},
      {LEVEL_EASY, 3200, PHASE_FAIL, 0},
      {LEVEL_NORMAL, 4100, PHASE_FAIL, 0},
      {LEVEL_HARD, 5300, PHASE_NEW_RECORD, 0},  // equals the world record: enters the top three
      {LEVEL_HARD, 5500, PHASE_NEW_RECORD, 1},
  };
  for (const Case& c : CASES) {
    // Without this, a record set by one case would change the ranking of the next.
    ResetAllRecords();
    g_gameResults[EVENT_SKEET - 1] = RESULT_NOT_PLAYED;
    g_level = c.level;
    StartShooting();
    g_attemptResult[0] = c.points;
    g_skeet.claysDone = CLAY_COUNT;
    Tick();
    ASSERT_EQ(g_eventPhase, PHASE_ROUND_OVER);
    // The end of a round takes three ticks: the first closes it, this one picks the display, and
    // the third stores whether it passed and submits the points.
    Tick();
    EXPECT_EQ(g_eventPhase, c.phase) << c.level << " " << c.points;
    Tick();
    EXPECT_EQ(g_attemptPassed[0], c.passed) << c.level << " " << c.points;
    EXPECT_EQ(g_gameResults[EVENT_SKEET - 1], c.points) << "submitted";
  }
}

TEST_F(SkeetTest, TheNewRecordPanelShowsTheRankTheNameAndTheRecordOver10000) {
  constexpr uint16_t PANEL = 0x0841, RANK_1 = 0x1082;
  MarkRegion(g_textAtlas, TEXT_ATLAS_WIDTH, 0, 102, 130, 41, PANEL);
  MarkRegion(g_textAtlas, TEXT_ATLAS_WIDTH, 254, 0, 26, 13, RANK_1);
  // Each digit gets a colour of its own, so one pixel read from the screen names the digit drawn
  // there.
  for (int32_t d = 0; d < 10; ++d) MarkRegion(g_textAtlas, TEXT_ATLAS_WIDTH, 130 + 12 * d, 117, 11, 17, 0x2000 + d);
  for (int32_t c = 0; c < 3; ++c) MarkRegion(g_textAtlas, TEXT_ATLAS_WIDTH, 10 * c, 143, 9, 13, 0x3000 + c);
  StartShooting();
  g_attemptResult[0] = 12400;
  g_skeet.claysDone = CLAY_COUNT;
  Ticks(2);
  ASSERT_EQ(g_eventPhase, PHASE_NEW_RECORD);
  ASSERT_EQ(g_newRecordRank, 1);
  Tick();
  EXPECT_EQ(BackBufferAt(60, 152), PANEL);
  EXPECT_EQ(BackBufferAt(160, 158), RANK_1);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(BackBufferAt(70 + 9 * i, 178), 0x3000 + i) << "the name ABC, letter " << i;
  // 12400: a large 1 in front, then 2400.
  constexpr int32_t DIGITS[5][2] = {{110, 1}, {121, 2}, {132, 4}, {143, 0}, {154, 0}};
  for (const auto& d : DIGITS) EXPECT_EQ(BackBufferAt(d[0] + 5, 178), 0x2000 + d[1]) << "x " << d[0];
  ASSERT_TRUE(TickUntil([] { return g_eventPhase != PHASE_NEW_RECORD; }, 200));
  // Counted from entering the screen: 133 ticks of start sequence, 2 to close and judge the round,
  // then the display, which includes the single tick taken above.
  EXPECT_EQ(ticks_, 133 + 2 + NEW_RECORD_DISPLAY_TICKS) << "the display lasts 150 ticks";
  EXPECT_EQ(g_attempt, 2);
  EXPECT_EQ(g_eventPhase, PHASE_START);
}

// The last round always fails here, so only the first one decides. In a tournament a pass there
// leads to the next event and a failure ends the game, while a single game returns to skeet either
// way.
TEST_F(SkeetTest, TheEventEndsByModeAfterTheThirdRound) {
  struct Case {
    int32_t mode;
    int32_t passedFirst;
    int32_t screen, selected;
  };
  constexpr Case CASES[] = {
      {MODE_SINGLE, 1, SCREEN_SELECT_EVENT, EVENT_SKEET},
      {MODE_SINGLE, 0, SCREEN_SELECT_EVENT, EVENT_SKEET},
      {MODE_TOURNAMENT, 1, SCREEN_SELECT_EVENT, EVENT_JAVELIN},
      {MODE_TOURNAMENT, 0, SCREEN_RESULTS, 1},
  };
  for (const Case& c : CASES) {
    g_gameMode = c.mode;
    g_selectedEvent = 1;
    g_score = 2500;
    g_gameResults[GAME_RESULT_TOTAL] = 0;
    StartShooting();
    // Jumps straight to the last round. It must follow StartShooting, which enters the event
    // afresh, and the result goes to index 2 to match.
    g_attempt = 3;
    g_attemptPassed[0] = c.passedFirst;
    g_attemptResult[2] = 100;  // the last round fails
    g_skeet.claysDone = CLAY_COUNT;
    Tick();
    Tick();
    ASSERT_EQ(g_eventPhase, PHASE_FAIL);
    const int64_t start = ticks_;
    ASSERT_TRUE(TickUntil([] { return g_screen != SCREEN_SKEET; }, 150));
    EXPECT_EQ(ticks_ - start, RESULT_DISPLAY_TICKS);
    EXPECT_EQ(g_screen, c.screen) << c.mode << " " << c.passedFirst;
    EXPECT_EQ(g_selectedEvent, c.selected) << c.mode << " " << c.passedFirst;
    EXPECT_EQ(g_effects, nullptr);
    if (c.screen == SCREEN_RESULTS) {
      // The total is written only when the tournament ends. It was zeroed before each case, so an
      // early entry would show in the other branch.
      EXPECT_EQ(g_gameResults[GAME_RESULT_TOTAL], g_score) << "the tournament total is entered";
    } else {
      EXPECT_EQ(g_gameResults[GAME_RESULT_TOTAL], 0);
    }
  }
}

}  // namespace
