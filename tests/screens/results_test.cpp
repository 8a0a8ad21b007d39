/*
 * Sets the globals that an event leaves behind, opens the results table and reads back which glyph
 * stands at which pixel. g_selectedEvent decides how the rows look: results up to the failed
 * event, a failed mark, then empty rows, or a full table after a completed tournament. It also
 * decides where Main leads. Probe colours must go in after the screen is entered and before the
 * tick that draws it.
 */
#include "screens/results.h"

#include <cstring>
#include <string>

#include "atlas_probe.h"
#include "events/event_state.h"
#include "gfx/surfaces.h"
#include "platform/system.h"
#include "screen_test_support.h"
#include "screens/logo_tiles.h"
#include "shell/window_setup.h"
#include "sound/sound.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"

namespace {

// The ranges do not overlap, so a colour alone tells a digit, a letter and a rank apart. Z is
// 0x0219, which leaves 0x0220 free for the dot.
constexpr uint16_t DigitColour(int d) { return static_cast<uint16_t>(0x0100 + d); }
constexpr uint16_t LetterColour(char c) { return static_cast<uint16_t>(0x0200 + (c - 'A')); }
constexpr uint16_t RankColour(int place) { return static_cast<uint16_t>(0x0300 + place); }
constexpr uint16_t DOT = 0x0220, FAILED = 0x0401, EMPTY = 0x0402, SHADED = 0x0403, GAME_OVER = 0x0404;

// The rows are 20 to 23 pixels apart, so digits and ranks need this table; the value and name
// marks are probed at even steps of 22.
constexpr int ROW_Y[8] = {102, 125, 147, 169, 192, 212, 235, 256};
constexpr int MAIN_X = 40, MAIN_Y = 300;

class Results : public ScreenTest {
 protected:
  // The date is fixed because the table prints it, as 03 07 26. The name takes in a letter, the
  // dot and a digit, so one header covers all three kinds of glyph.
  void SetUp() override {
    ScreenTest::SetUp();
    OverrideLocalDate(CalendarDate{2026, 3, 7});
    std::memcpy(g_playerName, "B.7", 3);
    for (int32_t& v : g_gameResults) v = RESULT_NOT_PLAYED;
  }

  // Enters the table as an event does at the end of a tournament, then replaces its pictures by
  // one colour per glyph so that the test can read back what was drawn where.
  void EnterAndProbe() {
    Enter(SCREEN_RESULTS);
    std::fill(std::begin(g_textAtlas), std::end(g_textAtlas), KEY_COLOR);
    for (int d = 0; d < 10; ++d) PaintProbe(g_textAtlas, TEXT_ATLAS_WIDTH, 130 + 10 * d, 103, 9, 13, DigitColour(d));
    for (char c = 'A'; c <= 'Z'; ++c) PaintProbe(g_textAtlas, TEXT_ATLAS_WIDTH, 10 * (c - 'A'), 143, 9, 13, LetterColour(c));
    PaintProbe(g_textAtlas, TEXT_ATLAS_WIDTH, 260, 143, 9, 13, DOT);
    // Place 1 is painted at y 0 and place 5 at y 52.
    for (int p = 1; p <= 5; ++p) PaintProbe(g_textAtlas, TEXT_ATLAS_WIDTH, 254, 13 * p - 13, 26, 13, RankColour(p));
    std::fill(std::begin(g_resultsSheet), std::end(g_resultsSheet), KEY_COLOR);
    PaintProbe(g_resultsSheet, RESULTS_SHEET_WIDTH, 0, 243, 175, 23, GAME_OVER);
    PaintProbe(g_resultsSheet, RESULTS_SHEET_WIDTH, 175, 242, 53, 17, FAILED);
    PaintProbe(g_resultsSheet, RESULTS_SHEET_WIDTH, 0, 267, 125, 13, SHADED);
    PaintProbe(g_resultsSheet, RESULTS_SHEET_WIDTH, 159, 211, 53, 17, EMPTY);
    std::fill(std::begin(g_tilePicture), std::end(g_tilePicture), PROBE_BACKGROUND);
    // Entering leaves the old picture up; the table appears only with a tick.
    Ticks(1);
  }

  // Digits at these x positions of row r, '-' where none is drawn.
  static std::string DigitsAt(int y, std::initializer_list<int> xs) {
    std::string text;
    for (int x : xs) {
      const uint16_t p = ProbeAt(x, y);
      text += (p >= DigitColour(0) && p <= DigitColour(9)) ? static_cast<char>('0' + p - DigitColour(0)) : '-';
    }
    return text;
  }
  // The place is the distance from 0x0300, so 0x0302 gives 2. No place 0 is painted, which leaves
  // 0 free to mean that no rank is drawn.
  static int RankAt(int r) {
    const uint16_t p = ProbeAt(133, ROW_Y[r]);
    return (p >= RankColour(1) && p <= RankColour(5)) ? p - RankColour(0) : 0;
  }
  static uint16_t ValueArea(int r) { return ProbeAt(176, 101 + 22 * r); }
  static uint16_t NameArea(int r) { return ProbeAt(16, 104 + 22 * r); }
};

// Digits are 9 pixels apart. The wider step in the middle, 21 for races and 16 for distances,
// separates whole units from hundredths. Skeet has one more place on the left.
constexpr std::initializer_list<int> RACE_XS = {164, 173, 194, 203};
constexpr std::initializer_list<int> POINTS_XS = {164, 173, 182, 191};
constexpr std::initializer_list<int> SKEET_XS = {155, 164, 173, 182, 191};
constexpr std::initializer_list<int> DISTANCE_XS = {164, 173, 189, 198};
constexpr std::initializer_list<int> TOTAL_XS = {164, 173, 182, 191, 200, 209};

TEST_F(Results, ATournamentEndedByFailingTheArcheryLeadsToTheTitle) {
  g_gameResults[0] = 1050;
  g_gameResults[1] = 1200;
  g_score = 3500;
  g_gameResults[7] = 3500;
  g_selectedEvent = 2;
  g_background[0] = 0x1357;
  // A plain entry without a tick comes first, to look at the hand-over; EnterAndProbe then enters
  // again and draws.
  Enter(SCREEN_RESULTS);
  EXPECT_EQ(g_backBuffer[0], 0x1357) << "the ended event stays up until the first tick";
  EXPECT_EQ(g_screenTicks, 0);
  EXPECT_NE(g_music, nullptr);
  EnterAndProbe();

  EXPECT_EQ(ProbeAt(32, 13), GAME_OVER);
  EXPECT_EQ(ProbeAt(72, 60), LetterColour('B'));
  EXPECT_EQ(ProbeAt(81, 60), DOT);
  EXPECT_EQ(ProbeAt(90, 60), DigitColour(7));
  EXPECT_EQ(DigitsAt(59, {164, 173, 185, 194, 206, 215}), "030726");

  EXPECT_EQ(DigitsAt(ROW_Y[0], RACE_XS), "1050");
  EXPECT_EQ(RankAt(0), 2) << "1050 beats the stored 1100";
  // Events count from 1 and rows from 0, so failing event 2 marks row 1. Its 1200 is still in
  // g_gameResults but is not shown.
  EXPECT_EQ(ValueArea(1), FAILED);
  EXPECT_EQ(DigitsAt(ROW_Y[1], POINTS_XS), "----");
  EXPECT_EQ(RankAt(1), 0);
  EXPECT_NE(NameArea(1), SHADED);
  for (int r = 2; r < 7; ++r) {
    EXPECT_EQ(ValueArea(r), EMPTY) << "row " << r;
    EXPECT_EQ(NameArea(r), SHADED) << "row " << r;
    EXPECT_EQ(RankAt(r), 0);
  }
  EXPECT_EQ(DigitsAt(ROW_Y[7], TOTAL_XS), "003500");
  EXPECT_EQ(RankAt(7), 3);
  EXPECT_NE(NameArea(7), SHADED);

  Ticks(10);
  Press(MAIN_X, MAIN_Y);
  EXPECT_EQ(g_screen, SCREEN_TITLE);
  EXPECT_EQ(g_screenReady, 0);
  EXPECT_EQ(g_frameActive, 0);
  EXPECT_EQ(g_music, nullptr);
  // A failed tournament leaves the selected event alone, whereas a completed one sets it back to
  // 1.
  EXPECT_EQ(g_selectedEvent, 2);
}

TEST_F(Results, ACompletedTournamentShowsEveryResultAndLeadsToTheCongratulations) {
  const int32_t results[8] = {979, 4250, 846, 12345, 9344, 1291, 8674, 41000};
  std::memcpy(g_gameResults, results, sizeof(results));
  g_score = 41000;
  g_selectedEvent = TOURNAMENT_COMPLETED;
  EnterAndProbe();
  // Races and distances keep their leading zero in this table, though the menu formats leave that
  // place empty. Only the first skeet place goes blank.
  EXPECT_EQ(DigitsAt(ROW_Y[0], RACE_XS), "0979");
  EXPECT_EQ(DigitsAt(ROW_Y[1], POINTS_XS), "4250");
  EXPECT_EQ(DigitsAt(ROW_Y[2], DISTANCE_XS), "0846");
  EXPECT_EQ(DigitsAt(ROW_Y[3], SKEET_XS), "12345");
  EXPECT_EQ(DigitsAt(ROW_Y[4], DISTANCE_XS), "9344");
  EXPECT_EQ(DigitsAt(ROW_Y[5], RACE_XS), "1291");
  EXPECT_EQ(DigitsAt(ROW_Y[6], DISTANCE_XS), "8674");
  EXPECT_EQ(DigitsAt(ROW_Y[7], TOTAL_XS), "041000");
  // The values were picked to come first in their lists, so each row must show rank 1.
  for (int r = 0; r < 8; ++r) {
    EXPECT_EQ(RankAt(r), 1) << "row " << r;
    EXPECT_NE(ValueArea(r), FAILED);
    EXPECT_NE(ValueArea(r), EMPTY);
    EXPECT_NE(NameArea(r), SHADED);
  }
  Ticks(10);
  Press(MAIN_X, MAIN_Y);
  EXPECT_EQ(g_screen, SCREEN_CONGRATS);
  EXPECT_EQ(g_selectedEvent, 1) << "the next tournament starts with the sprint";
}

TEST_F(Results, SkeetBelowTenThousandLeavesItsFirstPlaceEmpty) {
  g_gameResults[3] = 4200;
  g_selectedEvent = 5;
  EnterAndProbe();
  EXPECT_EQ(DigitsAt(ROW_Y[3], SKEET_XS), "-4200");
}

TEST_F(Results, PlacesAgainstTheBest5) {
  struct Case {
    int32_t row, value, place;
  };
  // Place 0 means outside the five. Races rank low values first: 1400 is fifth in the sprint and
  // 1500 gets nothing. Points rank high values first: 400 is fifth and 399 misses. Rows -1 and 8
  // lie outside the table and give 0.
  const Case cases[] = {
      {0, 1500, 0}, {0, 1400, 5}, {0, 999, 1},  {0, 1000, 1}, {5, 1300, 1}, {5, 1701, 0},
      {1, 399, 0},  {1, 400, 5},  {1, 2000, 1}, {2, 700, 2},  {7, 5000, 1}, {7, 999, 0},
      {-1, 0, 0},   {8, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ResultPlace(c.row, c.value), c.place) << c.row << ": " << c.value;

  // A result outside the best five still shows its digits and lacks only the rank.
  g_gameResults[0] = 1500;
  g_selectedEvent = 2;
  EnterAndProbe();
  EXPECT_EQ(DigitsAt(ROW_Y[0], RACE_XS), "1500");
  EXPECT_EQ(RankAt(0), 0);
}

TEST_F(Results, OnlyMainAfterTenTicksLeaves) {
  g_selectedEvent = 1;
  g_gameResults[0] = 1600;
  Enter(SCREEN_RESULTS);
  for (int tick = 0; tick < 9; ++tick) {
    Ticks(1);
    Tap(MAIN_X, MAIN_Y);
    ASSERT_EQ(g_screen, SCREEN_RESULTS) << "after " << tick + 1 << " ticks";
  }
  Ticks(1);
  for (auto [x, y] : {std::pair{70, 300}, {40, 290}, {120, 160}, {200, 300}}) {
    Tap(x, y);
    EXPECT_EQ(g_screen, SCREEN_RESULTS) << x << "," << y;
  }
  Key(g_keys.vkA);
  EXPECT_EQ(g_screen, SCREEN_RESULTS);
  // This point is just inside Main: x 70 and y 290 both missed above.
  Press(69, 291);
  EXPECT_EQ(g_screen, SCREEN_TITLE);
}

TEST_F(Results, HostileValuesDrawOnlyRealGlyphs) {
  const uint8_t name[3] = {'a', 0xFF, ' '};
  std::memcpy(g_playerName, name, 3);
  g_gameResults[0] = 123456;  // too many digits for a race time
  g_gameResults[7] = 5;
  g_score = -12;
  g_selectedEvent = 99;
  EnterAndProbe();
  // A small letter, a byte beyond ASCII and a space have no glyph here, so the background shows
  // through.
  for (int x : {72, 81, 90}) EXPECT_EQ(ProbeAt(x, 60), PROBE_BACKGROUND) << x;
  // The thousands come to 123, which is no digit, so that place stays empty and 456 fills the
  // rest.
  EXPECT_EQ(DigitsAt(ROW_Y[0], RACE_XS), "-456");
  // The total comes from g_score, since the 5 in g_gameResults would end in a digit. For -12 the
  // high places are 0, while the last two, -1 and -2, are no digits and are not drawn.
  EXPECT_EQ(DigitsAt(ROW_Y[7], TOTAL_XS), "0000--");
}

}  // namespace
