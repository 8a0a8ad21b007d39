// Archery driven through its input and frame routines: the shot's flight and score, the passes,
// the tries and the exits.
#include <cmath>

#include "event_test_support.h"
#include "events/archery.h"
#include "events/archery_shot.h"
#include "events/event_state.h"
#include "gfx/surfaces.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"

namespace {

// Painted into a region of the sheet, it shows up in the back buffer wherever that region is
// drawn, so a test can tell what was drawn without the real artwork.
constexpr uint16_t MARK_COLOUR = 0x1234;

// Plays the event through key messages and ticks, and reads the outcome from g_archery and the
// shared event state. A test calls EnterReady first, then shoots and finishes passes. The ASSERTs
// in these helpers end only the helper, so the test itself runs on after a failure.
class ArcheryTest : public EventTest {
 protected:
  // Archery's sheet is smaller than the others; the tests after these expect the full size.
  void TearDown() override {
    g_eventSheetWidth = EVENT_SHEET_MAX_WIDTH;
    g_eventSheetHeight = EVENT_SHEET_MAX_HEIGHT;
    EventTest::TearDown();
  }
  // Entering again restarts the event, which is how the tests loop over cases. The calm is set
  // last because a try draws its own wind when it is set up; a later try in the same test has a
  // drawn wind again.
  void EnterReady() {
    Enter(SCREEN_ARCHERY);
    ASSERT_EQ(g_screenReady, 1);
    ASSERT_EQ(g_eventPhase, PHASE_START);
    ASSERT_TRUE(TickUntil([] { return g_eventPhase == PHASE_READY; }, 400));
    Calm();
  }
  static void Calm() {
    g_archery.windDirection = WIND_CALM;
    g_archery.windSpeed = 0;
  }
  void Down() { Send(WM_KEYDOWN, static_cast<WPARAM>(TEST_KEY_A)); }
  void Up() { Send(WM_KEYUP, static_cast<WPARAM>(TEST_KEY_A)); }
  // Puts the target at row targetY, shoots, holds Button A for hold ticks and waits until the
  // arrow sticks or flies off the edge.
  void Shoot(int32_t targetY, int32_t hold) {
    g_archery.target.y = targetY;
    Down();
    // With hold 0 the release arrives before any tick, so the aim stays at its first 30 degrees.
    // Each held tick adds 2: a hold of 10 gives 50. One tick must still run, or the flight would
    // not begin.
    if (hold == 0) Up();
    Ticks(std::max(hold, 1));
    if (hold > 0) Up();
    ASSERT_TRUE(TickUntil([] { return g_archery.arrowStuck != 0 || g_archery.arrowX == 0.0; }, 40));
  }
  // Ticks until the pass ends (the target starts again from the top, or the try is over).
  void FinishPass() {
    // The last pass parks the target instead of restarting it, so only the change of phase ends
    // the wait there.
    ASSERT_TRUE(TickUntil([] { return g_archery.target.y == TARGET_RESTART_Y || g_eventPhase != PHASE_READY; }, 100));
  }
  // Ten perfect shots in calm air: the target at row 167 when the press comes, the aim at 50.
  void ShootPerfectTry() {
    for (int32_t pass = 0; pass < ARROWS_PER_TRY; ++pass) {
      // The target moves 2 rows a tick, so waiting for an exact row works only for rows on its
      // path. A press at 167 meets the arrow at offset 225 - 6 - 167 - 34 = 18, one row from the
      // 19 of a centred hit, and still scores 600.
      ASSERT_TRUE(TickUntil([] { return g_eventPhase == PHASE_READY && g_archery.target.y == 167; }, 400)) << pass;
      Down();
      Ticks(10);
      Up();
      FinishPass();
    }
  }
  int32_t EffectsAfter(int32_t n, int64_t tick) {
    int32_t count = 0;
    for (const EffectCall& e : RequestedEffects()) count += e.n == n && e.tick >= tick ? 1 : 0;
    return count;
  }
};

TEST_F(ArcheryTest, FiftyDegreesMeetingTheTarget25RowsDownIsTheBullseye) {
  EnterReady();
  MarkRegion(g_eventSheet, ARCHERY_SHEET_WIDTH, 24, 35, 74, 15, MARK_COLOUR);
  const int64_t start = ticks_;
  // In 17 ticks the target sinks 34 rows, from 166 to 200, while the arrow stays on row 225: 25
  // rows below the target's top, less 6, is the offset 19. The aim of 50 gives the face row 53 -
  // (int)((25 - 14) * 2.45) = 27.
  Shoot(166, 10);
  ASSERT_EQ(g_archery.arrowStuck, 1);
  EXPECT_EQ(ticks_ - start, 17) << "the arrow flies 17 ticks to the face";
  EXPECT_EQ(g_throwAngle, 50);
  EXPECT_EQ(g_archery.arrowOffset, 19) << "25 rows below the target's top";
  ASSERT_EQ(g_archery.hitCount, 1);
  EXPECT_EQ(g_archery.hits[0].x, 23);
  EXPECT_EQ(g_archery.hits[0].y, 27);
  EXPECT_EQ(g_archery.arrowPoints, 600);
  EXPECT_EQ(g_archery.trySum, 600);
  EXPECT_EQ(g_attemptResult[0], 600);
  EXPECT_EQ(CountEffect(EFFECT_BOW), 1);
  EXPECT_EQ(CountEffect(EFFECT_HIT), 1);
  EXPECT_EQ(CountEffect(EFFECT_CHEER), 1);
  EXPECT_EQ(CountEffect(EFFECT_BULLSEYE), 1);
  EXPECT_EQ(g_archery.excellentShown, 1);
  Tick();
  EXPECT_EQ(BackBufferAt(146, 167), MARK_COLOUR) << "EXCELLENT! is shown";
  Ticks(25);
  EXPECT_EQ(g_archery.excellentShown, 0) << "the caption shows for 21 ticks";
  EXPECT_NE(BackBufferAt(146, 167), MARK_COLOUR);
}

TEST_F(ArcheryTest, AnArrowLoosedAtOnceLandsOnRow51WhereOnlyAFewColumnsReachTheLastRing) {
  struct Case {
    int32_t offset;  // row of the arrow on the target's side, minus 6
    int32_t faceX;
    int32_t points;
  };
  // The distance to the centre (23, 27) is compared squared. Column 20 gives 9 + 576 = 585 and
  // column 27 gives 16 + 576 = 592, both inside the last ring; columns 18 and 28 give 25 + 576 =
  // 601 and miss it.
  const Case cases[] = {{15, 18, 0}, {16, 20, 35}, {19, 23, 35}, {22, 27, 35}, {23, 28, 0}};
  for (const Case& c : cases) {
    EnterReady();
    RequestedEffects().clear();
    // Works back from the wanted offset to the starting row, the 34 being the target's travel
    // during the flight. Offset 19 gives 225 - 6 - 19 - 34 = 166, the row of the bullseye test.
    Shoot(ARROW_START_Y - 6 - c.offset - 34, 0);
    ASSERT_EQ(g_archery.arrowStuck, 1) << c.offset;
    EXPECT_EQ(g_throwAngle, 30);
    EXPECT_EQ(g_archery.hits[0].x, c.faceX) << c.offset;
    EXPECT_EQ(g_archery.hits[0].y, 51) << "angle 30 strikes the lowest row";
    EXPECT_EQ(g_archery.arrowPoints, c.points) << "dx " << c.faceX - 23 << ", dy 24";
    EXPECT_EQ(CountEffect(EFFECT_POOR), 1) << "a weak ring or none sounds poor";
  }
}

TEST_F(ArcheryTest, ThePointsOfEveryRingAndTheSoundEachGives) {
  struct Case {
    int32_t dx, dy, points, effect;
  };
  const Case cases[] = {
      {1, 1, 600, EFFECT_BULLSEYE}, {2, 2, 420, EFFECT_FINE}, {5, 0, 355, EFFECT_FINE}, {0, -6, 320, EFFECT_GOOD},
      {7, 7, 275, EFFECT_GOOD},     {10, 5, 240, EFFECT_GOOD}, {14, 0, 195, EFFECT_POOR}, {20, 17, 0, EFFECT_POOR}, {0, 24, 35, EFFECT_POOR},
  };
  EnterReady();
  int32_t sum = 0;
  for (const Case& c : cases) {
    RequestedEffects().clear();
    EXPECT_EQ(ScoreHit(23 + c.dx, 27 + c.dy), c.points) << c.dx << "," << c.dy;
    // A bullseye asks for two sounds and its own must be the last, since back() is what the next
    // check reads. The sound of the arrow striking belongs to the flight, not to ScoreHit.
    ASSERT_EQ(RequestedEffects().size(), c.points == 600 ? 2u : 1u);
    EXPECT_EQ(RequestedEffects().back().n, c.effect) << c.dx << "," << c.dy;
    sum += c.points;
  }
  // ScoreHit adds to the running sum and copies it to the try's result at once, without waiting
  // for the try to end.
  EXPECT_EQ(g_archery.trySum, sum);
  EXPECT_EQ(g_attemptResult[0], sum);
}

TEST_F(ArcheryTest, TheRingLimitsAreTheSquaredHalfDiameters) {
  for (int32_t i = 0; i < RING_COUNT; ++i) {
    const double half = TARGET_RINGS[i].diameter / 2.0;
    // The fraction is cut off: a diameter of 5 would give 2.5 * 2.5 = 6.25, so a limit of 6. The
    // limit itself still belongs to the ring, and one more falls to the next; past the last ring
    // RingOf returns RING_COUNT, a miss.
    EXPECT_EQ(TARGET_RINGS[i].limit, static_cast<int32_t>(half * half)) << "ring " << i;
    EXPECT_EQ(RingOf(TARGET_RINGS[i].limit), i);
    EXPECT_EQ(RingOf(TARGET_RINGS[i].limit + 1), i + 1);
    if (i > 0) {
      EXPECT_LT(TARGET_RINGS[i].points, TARGET_RINGS[i - 1].points);
    }
  }
}

TEST_F(ArcheryTest, APassWithoutAShotUsesUpAnArrowAndShowsNothingScored) {
  EnterReady();
  MarkRegion(g_eventSheet, ARCHERY_SHEET_WIDTH, 86, 5, 54, 13, MARK_COLOUR);
  // The digit 0 gets a colour of its own, so that it cannot be mistaken for the arrow strip.
  MarkRegion(g_eventSheet, ARCHERY_SHEET_WIDTH, 0, 51, 7, 7, MARK_COLOUR + 1);
  Tick();
  EXPECT_EQ(RunLength(45, 304, MARK_COLOUR), 54) << "nine arrows wait beside the one on the bow";
  FinishPass();
  EXPECT_EQ(g_archery.arrowsLeft, 9);
  EXPECT_EQ(g_archery.scorePending, 1);
  EXPECT_EQ(g_archery.arrowPoints, 0);
  EXPECT_EQ(g_archery.hitCount, 0);
  Ticks(7);
  // An arrow takes 6 columns: nine fill 54, eight fill 48.
  EXPECT_EQ(RunLength(45, 304, MARK_COLOUR), 48) << "the strip has slid one arrow along";
  ASSERT_TRUE(TickUntil([] { return g_archery.scoreSlideX == 187; }, 60));
  Tick();
  EXPECT_EQ(BackBufferAt(201, 157), MARK_COLOUR + 1) << "a 0 in the points display";
  // Column 194 is one digit width of 7 to the left of the 0.
  EXPECT_NE(BackBufferAt(194, 157), MARK_COLOUR + 1) << "no leading zeros";
  EXPECT_EQ(CountEffect(EFFECT_BOW), 0);
}

TEST_F(ArcheryTest, APassLastsItsTicksAndATryHasTenWhetherOrNotThePlayerShoots) {
  EnterReady();
  const int64_t start = ticks_;
  FinishPass();
  EXPECT_EQ(ticks_ - start, 82) << "the first pass starts at the top of the lane";
  ASSERT_TRUE(TickUntil([] { return g_archery.target.y == 101; }, 40));
  Down();
  Ticks(3);
  Up();
  FinishPass();
  EXPECT_EQ(ticks_ - start, 82 + 92) << "a shot does not change the pass";
  ASSERT_TRUE(TickUntil([] { return g_eventPhase == PHASE_TRY_OVER; }, 1000));
  // 82 + 9 * 92 = 910 ticks, the length of a try's passes in the replayed events too.
  EXPECT_EQ(ticks_ - start, 82 + 9 * 92);
  EXPECT_EQ(g_archery.arrowsLeft, 0);
  EXPECT_EQ(g_archery.target.y, TARGET_PARKED_Y);
}

TEST_F(ArcheryTest, ATryWithoutAHitFailsOnEveryLevel) {
  for (int32_t level : {LEVEL_EASY, LEVEL_NORMAL, LEVEL_HARD}) {
    g_level = level;
    EnterReady();
    ASSERT_TRUE(TickUntil([] { return g_eventPhase == PHASE_TRY_OVER; }, 1000));
    // The phase changes one tick before the try is judged, so the results are read only after
    // another tick, which counts as the first of the 100.
    const int64_t over = ticks_;
    Tick();
    EXPECT_EQ(g_attemptResult[0], 0);
    EXPECT_EQ(g_attemptPassed[0], 0) << "level " << level;
    EXPECT_EQ(g_gameResults[EVENT_ARCHERY - 1], 0);
    ASSERT_TRUE(TickUntil([] { return g_attempt == 2; }, 200));
    EXPECT_EQ(ticks_ - over, 100) << "the judgement shows for 100 ticks";
    EXPECT_EQ(g_eventPhase, PHASE_START);
  }
}

TEST_F(ArcheryTest, TheWindPushesTheArrowByAFifthOfItsSpeedEachTickAndCalmFliesStraight) {
  // Directions run clockwise from 1, straight up, with negative rows pointing up; the last is
  // calm. Speed 5 makes the push exactly one pixel a tick, so after 8 ticks direction 3 is at
  // (119, 225) and calm at (111, 225).
  const int32_t DX[9] = {0, 1, 1, 1, 0, -1, -1, -1, 0};
  const int32_t DY[9] = {-1, -1, 0, 1, 1, 1, 0, -1, 0};
  for (int32_t d = 1; d <= WIND_CALM; ++d) {
    EnterReady();
    g_archery.windDirection = d;
    g_archery.windSpeed = d == WIND_CALM ? 0 : 5;
    g_archery.target.y = TARGET_RESTART_Y;  // far above the arrow's line
    Down();
    Up();
    Ticks(8);
    EXPECT_NEAR(g_archery.arrowX, 31 + 8 * 10 + 8 * DX[d - 1], 1e-9) << "direction " << d;
    EXPECT_NEAR(g_archery.arrowY, 225 + 8 * DY[d - 1], 1e-9) << "direction " << d;
  }
}

TEST_F(ArcheryTest, EveryTryDrawsAWindAndOnlyCalmHasNoSpeed) {
  int32_t seen[WIND_CALM + 1] = {};
  // Sets up the try directly, without playing it, so that many winds can be drawn. The count must
  // stay high enough for each direction to turn up.
  for (int32_t i = 0; i < 400; ++i) {
    InitArcheryTry();
    ASSERT_GE(g_archery.windDirection, 1);
    ASSERT_LE(g_archery.windDirection, WIND_CALM);
    seen[g_archery.windDirection] += 1;
    if (g_archery.windDirection == WIND_CALM) {
      EXPECT_EQ(g_archery.windSpeed, 0);
    } else {
      EXPECT_GE(g_archery.windSpeed, 1);
      EXPECT_LE(g_archery.windSpeed, 5);
    }
  }
  for (int32_t d = 1; d <= WIND_CALM; ++d) EXPECT_GT(seen[d], 0) << "direction " << d;
}

TEST_F(ArcheryTest, HoldingPastTheArrivalStopsAt70AndASecondPressShootsNothing) {
  EnterReady();
  g_archery.target.y = 167;
  Down();
  int32_t highest = 0;
  // The hold outlasts both the 17 ticks of flight and the 20 ticks the aim needs from 30 to 70, so
  // arrival and upper stop are both passed.
  for (int32_t i = 0; i < 30; ++i) {
    Tick();
    highest = std::max(highest, g_throwAngle);
  }
  EXPECT_EQ(g_archery.arrowStuck, 1);
  // At the arrival the aim is 30 + 2 * 17 = 64, which gives row 53 - 44 = 9. The aim goes on to 70
  // afterwards, so a row taken from the final angle would differ.
  EXPECT_EQ(g_archery.hits[0].y, 53 - static_cast<int32_t>((64 / 2 - 14) * 2.45)) << "the aim at the arrival decides";
  EXPECT_EQ(highest, 70);
  EXPECT_EQ(g_throwAngle, 70);
  Up();
  Down();
  Up();
  Ticks(3);
  EXPECT_EQ(CountEffect(EFFECT_BOW), 1) << "one arrow a pass";
  EXPECT_EQ(g_archery.hitCount, 1);
  FinishPass();
  Tick();
  Down();
  Up();
  EXPECT_EQ(CountEffect(EFFECT_BOW), 2) << "the next pass has its arrow";
}

TEST_F(ArcheryTest, TheHitMarkSitsWhereTheArrowStruckAndTheNewestFlashesUntilThePassEnds) {
  EnterReady();
  MarkRegion(g_eventSheet, ARCHERY_SHEET_WIDTH, 86, 0, 5, 5, MARK_COLOUR);
  Shoot(166, 10);
  Ticks(2);
  // The mark is 5 by 5 pixels, so (182, 122) is its middle, and (180, 120) and (184, 124) below
  // are opposite corners.
  const uint16_t flashing = BackBufferAt(182, 122);
  EXPECT_TRUE(std::find(std::begin(FLASH_COLOURS), std::end(FLASH_COLOURS), flashing) != std::end(FLASH_COLOURS))
      << "the newest mark flashes at the face's centre";
  Tick();
  EXPECT_NE(BackBufferAt(182, 122), flashing) << "through the colours, one a tick";
  EXPECT_EQ(g_archery.arrow.x, 50 / 2 + 214 - 30) << "the stuck arrow rides with the target";
  EXPECT_EQ(g_archery.arrow.y, g_archery.target.y + 19 + 7);
  FinishPass();
  Tick();
  EXPECT_EQ(BackBufferAt(182, 122), 0) << "black once the pass is over";
  EXPECT_EQ(BackBufferAt(180, 120), 0);
  EXPECT_EQ(BackBufferAt(184, 124), 0);
}

TEST_F(ArcheryTest, ANewRecordShowsItsPanelOnceAndTheTryIsJudgedOnce) {
  EnterReady();
  ShootPerfectTry();
  EXPECT_EQ(g_archery.trySum, 6000);
  ASSERT_EQ(g_eventPhase, PHASE_TRY_OVER);
  const int64_t over = ticks_;
  Tick();
  EXPECT_EQ(g_attemptPassed[0], 1);
  EXPECT_EQ(g_eventPhase, PHASE_NEW_RECORD);
  EXPECT_EQ(g_newRecordRank, 1);
  // The top three are indexed by the event number less one, the best-5 lists by the number itself.
  EXPECT_EQ(g_topThree[EVENT_ARCHERY - 1].value[0], 6000);
  ASSERT_TRUE(TickUntil([] { return g_attempt == 2; }, 400));
  EXPECT_EQ(ticks_ - over, 1 + 150) << "the panel shows for 150 ticks";
  EXPECT_EQ(g_best5[EVENT_ARCHERY].value[0], 6000);
  // A second submission of the same try would put 6000 in second place as well.
  EXPECT_NE(g_best5[EVENT_ARCHERY].value[1], 6000) << "the try was submitted once";
  EXPECT_EQ(g_eventPhase, PHASE_START);
  EXPECT_EQ(g_archery.arrowsLeft, ARROWS_PER_TRY);
  EXPECT_EQ(g_archery.hitCount, 0);
}

TEST_F(ArcheryTest, TheExitsFollowTheGameModeAndTheTries) {
  struct Case {
    int32_t mode;
    bool passing;  // every try reaches the mark
    int32_t screen;
    int32_t selected;
  };
  const Case cases[] = {
      {MODE_SINGLE, false, SCREEN_SELECT_EVENT, EVENT_ARCHERY},
      {MODE_TOURNAMENT, true, SCREEN_SELECT_EVENT, EVENT_LONG_JUMP},
      {MODE_TOURNAMENT, false, SCREEN_RESULTS, -1},
  };
  for (const Case& c : cases) {
    // Must come before the mark is lowered below. The third case fails its tries only if the mark
    // is above 0 again after the second.
    LoadRecords();
    g_gameMode = c.mode;
    g_selectedEvent = EVENT_ARCHERY;
    // Tries without a hit can total 0, so -1 is what tells a total not yet worked out from a real
    // one.
    g_gameResults[GAME_RESULT_TOTAL] = -1;
    // A mark of 0 is reached by a try without a hit.
    if (c.passing) g_qualifyMark[g_level - 1][EVENT_ARCHERY - 1] = 0;
    Enter(SCREEN_ARCHERY);
    // No key is pressed: three tries of 133 + 910 + 100 ticks make 3429, within the limit.
    ASSERT_TRUE(TickUntil([] { return g_screen != SCREEN_ARCHERY; }, 4000));
    EXPECT_EQ(g_screen, c.screen) << c.mode;
    // The counter runs one past the last try before the event is left.
    EXPECT_EQ(g_attempt, ATTEMPT_COUNT + 1);
    if (c.selected > 0) {
      EXPECT_EQ(g_selectedEvent, c.selected);
    }
    EXPECT_EQ(g_gameResults[GAME_RESULT_TOTAL] >= 0, c.screen == SCREEN_RESULTS) << "the total only when it ends";
  }
}

}  // namespace
