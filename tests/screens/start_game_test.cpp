/*
 * Drives the start screen, where a name of three characters is entered from a grid and the game
 * mode and instructions are chosen. DEL opens a warning until YES has been given once, and while
 * it is open only YES and NO react. YES clears the name and resets the best-5 records. BACK and
 * NEXT both save the settings, and NEXT also clears the results for a new game.
 */
#include "screens/start_game.h"

#include <cstring>

#include "events/event_state.h"
#include "screen_test_support.h"
#include "sound/sound.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"

namespace {

// Centres of grid cells and buttons.
constexpr int CellX(int column) { return 31 + 18 * column + 9; }
// Cells are 18 by 24 pixels, so row 3 has its centre at 75 + 72 + 12 = 159. The grid is read in
// rows of ten: A to Z, the dot, the digits, the space, then DEL on the last two cells. T is number
// 19 from 0, hence column 9 of row 1.
constexpr int CellY(int row) { return 75 + 24 * row + 12; }
constexpr int DEL_X = CellX(8), DEL_Y = CellY(3);
constexpr int YES_X = 97, YES_Y = 146;
constexpr int NO_X = 149, NO_Y = 146;

// Takes exactly three bytes, so padding spaces stay visible in the comparisons.
std::string Name() { return std::string(reinterpret_cast<const char*>(g_playerName), 3); }

class StartGame : public ScreenTest {};

TEST_F(StartGame, FirstDelWarnsNoClosesAndWarnsAgainYesClearsTheName) {
  Enter(SCREEN_START);
  // The cursor counts from 1 and stays on the last place when the name is full; an empty name has
  // it at 1.
  EXPECT_EQ(g_nameCursor, 3);
  Tap(DEL_X, DEL_Y);
  EXPECT_EQ(g_confirmOpen, 1);
  EXPECT_EQ(Name(), "AAA") << "the warning deletes nothing yet";
  Tap(NO_X, NO_Y);
  EXPECT_EQ(g_confirmOpen, 0);
  Tap(CellX(9), DEL_Y);  // column 9 is DEL too
  EXPECT_EQ(g_confirmOpen, 1);
  Tap(YES_X, YES_Y);
  EXPECT_EQ(g_confirmOpen, 0);
  EXPECT_EQ(Name(), "   ");
  EXPECT_EQ(g_nameLength, 0);
  EXPECT_EQ(g_nameCursor, 1);
  // Warned once this visit: letters now go in and DEL deletes at once.
  Tap(CellX(1), CellY(0));  // B
  Tap(CellX(4), CellY(1));  // O
  EXPECT_EQ(g_nameLength, 2);
  // Only the last letter goes, and its place turns back into a space.
  Tap(DEL_X, DEL_Y);
  EXPECT_EQ(g_confirmOpen, 0);
  EXPECT_EQ(g_nameLength, 1);
  EXPECT_EQ(Name(), "B  ");
}

TEST_F(StartGame, YesResetsTheBest5ButNotTheTopThree) {
  Enter(SCREEN_START);
  // Planted values make the reset visible: the first must be gone afterwards, the second must
  // survive.
  g_best5[1].value[0] = 12345;
  g_topThree[0].value[0] = 777;
  Best5Category defaults[BEST5_CATEGORY_COUNT];
  std::memcpy(defaults, g_best5, sizeof(defaults));
  Tap(DEL_X, DEL_Y);
  Tap(YES_X, YES_Y);
  EXPECT_NE(g_best5[1].value[0], 12345);
  EXPECT_EQ(g_topThree[0].value[0], 777);
}

TEST_F(StartGame, TwoLettersThenNextStoreTheNamePaddedWithASpace) {
  Enter(SCREEN_START);
  Tap(DEL_X, DEL_Y);
  Tap(YES_X, YES_Y);
  Tap(CellX(9), CellY(1));  // T
  Tap(CellX(7), CellY(2));  // 0
  // Leftovers of an earlier game, which NEXT has to clear.
  g_gameResults[3] = 555;
  g_score = 99;
  Press(190, 300);  // NEXT
  EXPECT_EQ(g_screen, SCREEN_SELECT_EVENT);
  EXPECT_EQ(g_screenReady, 0);
  EXPECT_EQ(g_frameActive, 0);
  EXPECT_EQ(g_selectedEvent, 1);
  EXPECT_EQ(g_score, 0);
  for (int e = 0; e < EVENT_COUNT; ++e) EXPECT_EQ(g_gameResults[e], RESULT_NOT_PLAYED);
  EXPECT_EQ(Name(), "T0 ");
  // The padding space counts as part of the name, so two letters end up with length 3.
  EXPECT_EQ(g_nameLength, 3);
  // What was saved is what the next start reads.
  std::memset(g_playerName, 0, sizeof(g_playerName));
  g_nameLength = 0;
  LoadSettings();
  EXPECT_EQ(Name(), "T0 ");
  EXPECT_EQ(g_nameLength, 3);
}

TEST_F(StartGame, TheSpaceCellEntersASpaceAndAFullNameIgnoresLetters) {
  Enter(SCREEN_START);
  Tap(DEL_X, DEL_Y);
  Tap(YES_X, YES_Y);
  Tap(CellX(7), CellY(3));  // space
  Tap(CellX(6), CellY(2));  // .
  Tap(CellX(0), CellY(3));  // 3
  Tap(CellX(0), CellY(0));  // ignored: the name is full
  EXPECT_EQ(Name(), " .3");
  EXPECT_EQ(g_nameCursor, 3);
}

TEST_F(StartGame, WhileTheWarningIsOpenOtherTapsChangeNothing) {
  Enter(SCREEN_START);
  const int32_t mode = g_gameMode;
  Tap(DEL_X, DEL_Y);
  // A letter cell, the mode toggle, NEXT and BACK come first. The other six points lie just off
  // the boxes: 76 and 117 on either side of YES, 123 and 169 of NO, then above and below YES.
  for (auto [x, y] : {std::pair{CellX(0), CellY(0)}, {100, 230}, {190, 300}, {50, 300}, {76, 146}, {117, 146},
                      {123, 146}, {169, 146}, {97, 133}, {97, 159}}) {
    Tap(x, y);
    EXPECT_EQ(g_confirmOpen, 1) << x << "," << y;
  }
  EXPECT_EQ(g_screen, SCREEN_START);
  EXPECT_EQ(g_gameMode, mode);
  EXPECT_EQ(Name(), "AAA");
}

TEST_F(StartGame, TogglesAndBack) {
  Enter(SCREEN_START);
  g_gameMode = MODE_SINGLE;
  g_instructionMode = 1;
  Tap(100, 230);
  EXPECT_EQ(g_gameMode, MODE_TOURNAMENT);
  Tap(100, 230);
  EXPECT_EQ(g_gameMode, MODE_SINGLE);
  Tap(60, 260);
  EXPECT_EQ(g_instructionMode, 2);
  Tap(153, 260);  // right edge of the instructions area: outside
  EXPECT_EQ(g_instructionMode, 2);
  Press(50, 300);  // BACK
  EXPECT_EQ(g_screen, SCREEN_TITLE);
  EXPECT_EQ(g_music, nullptr) << "leaving stops the music";
  // Moved away from the saved value, so that only the load can bring 2 back.
  g_instructionMode = 1;
  LoadSettings();
  EXPECT_EQ(g_instructionMode, 2) << "BACK saves the settings";
}

TEST_F(StartGame, ClicksOnlyWithSoundOn) {
  for (int id : {168, 184, 185, 186}) AddWave(id);
  for (int32_t mode : {SOUND_ON, SOUND_OFF}) {
    g_soundMode = mode;
    Enter(SCREEN_START);
    ASSERT_NE(g_music, nullptr);
    // The name is already full, so no letter goes in, yet the click is still heard.
    Tap(CellX(0), CellY(0));
    Tap(100, 230);
    Tap(DEL_X, DEL_Y);
    const bool on = mode == SOUND_ON;
    // Letters, DEL and the toggles each have a channel of their own, so one click does not hide
    // another. Channel 0 stays idle throughout this sequence.
    EXPECT_EQ(g_music->effects[1].active.load() != 0, on) << "letter click, sound mode " << mode;
    EXPECT_EQ(g_music->effects[2].active.load() != 0, on) << "DEL click";
    EXPECT_EQ(g_music->effects[3].active.load() != 0, on) << "toggle click";
    EXPECT_EQ(g_music->effects[0].active.load(), 0);
    // NO closes the warning and keeps the name full for the next round.
    Tap(NO_X, NO_Y);
  }
}

}  // namespace
