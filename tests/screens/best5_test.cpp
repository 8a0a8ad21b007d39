/*
 * Tests the record screen: paging through its categories, drawing values and dates, clearing the
 * records and clicking. To read drawn text back, the tests replace the menu atlas with plain
 * colours, one per glyph, let the screen draw a frame and translate the back buffer's pixels into
 * characters. Input tests instead tap fixed points and compare the global category, panel and
 * record state.
 */
#include "screens/best5.h"

#include <cstring>
#include <string>

#include "atlas_probe.h"
#include "gfx/surfaces.h"
#include "platform/system.h"
#include "screen_test_support.h"
#include "screens/menu_atlas.h"
#include "shell/window_setup.h"
#include "sound/sound.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"

namespace {

constexpr int LEFT_X = 25, ARROW_Y = 64;
constexpr int RIGHT_X = 215;
constexpr int CLEAR_X = 170, CLEAR_Y = 292;
constexpr int YES_X = 100, NO_X = 135, PANEL_Y = 249;
constexpr int MAIN_X = 40, MAIN_Y = 295;

// Digits take 0x0100 to 0x0109 and the marks start at 0x0200, so RowText can tell digits by a
// range check without catching a mark.
constexpr uint16_t DigitColour(int d) { return static_cast<uint16_t>(0x0100 + d); }
constexpr uint16_t APOSTROPHE = 0x0200, DOUBLE_QUOTE = 0x0201, METRES = 0x0202, DOT = 0x0203;

class Best5 : public ScreenTest {
 protected:
  // Each large digit and mark of the atlas gets its own colour; the rest of the atlas is see-through.
  void ProbeAtlas() {
    std::fill(std::begin(g_menuAtlas), std::end(g_menuAtlas), KEY_COLOR);
    // The rectangles are the glyphs' cells in the atlas: digits lie 12 apart and are 11 wide, so
    // digit 9 fills columns 366 to 376 and the dot begins at 378.
    for (int d = 0; d < 10; ++d) PaintProbe(g_menuAtlas, MENU_ATLAS_WIDTH, 258 + 12 * d, 225, 11, 21, DigitColour(d));
    PaintProbe(g_menuAtlas, MENU_ATLAS_WIDTH, 378, 225, 7, 21, DOT);
    PaintProbe(g_menuAtlas, MENU_ATLAS_WIDTH, 386, 225, 7, 21, APOSTROPHE);
    PaintProbe(g_menuAtlas, MENU_ATLAS_WIDTH, 394, 225, 11, 21, DOUBLE_QUOTE);
    PaintProbe(g_menuAtlas, MENU_ATLAS_WIDTH, 370, 247, 15, 21, METRES);
    std::fill(std::begin(g_background), std::end(g_background), PROBE_BACKGROUND);
  }
  // What row k shows at these x positions: a digit, a mark, or ' ' for nothing.
  std::string RowText(int k, std::initializer_list<int> xs) {
    std::string text;
    for (int x : xs) {
      const uint16_t p = ProbeAt(x, 119 + 30 * k);
      if (p >= DigitColour(0) && p <= DigitColour(9)) {
        text += static_cast<char>('0' + (p - DigitColour(0)));
      } else if (p == APOSTROPHE) {
        text += '\'';
      } else if (p == DOUBLE_QUOTE) {
        text += '"';
      } else if (p == METRES) {
        text += 'm';
      } else if (p == DOT) {
        text += '.';
      } else {
        text += ' ';
      }
    }
    return text;
  }
};

// Left edges of the glyphs in one row. In a time the third and sixth places are the marks, in a
// distance the third is the metre sign.
constexpr std::initializer_list<int> TIME_XS = {66, 78, 90, 98, 110, 122};
constexpr std::initializer_list<int> DISTANCE_XS = {70, 82, 94, 110, 122};
constexpr std::initializer_list<int> POINTS_XS = {65, 77, 89, 101, 113, 125};
// The dots are read right of the digit before each, which overlaps them.
constexpr std::initializer_list<int> DATE_XS = {147, 159, 170, 173, 184, 196, 199, 210};

TEST_F(Best5, ArrowsAndDirectionKeysPageThroughTheEightCategoriesWithWrapAround) {
  // A leftover category, to show that entering the screen goes back to the first.
  g_best5Category = 4;
  Enter(SCREEN_BEST5);
  EXPECT_EQ(g_best5Category, 0);
  Tap(LEFT_X, ARROW_Y);
  EXPECT_EQ(g_best5Category, 7) << "Total Score back to Hammer Throw";
  Tap(RIGHT_X, ARROW_Y);
  EXPECT_EQ(g_best5Category, 0) << "Hammer Throw on to Total Score";
  // Each pair is a key and the category expected after it, starting from 0. The second Up wraps
  // from 0 to 7, and the last two keys must leave it there.
  const std::pair<int16_t, int32_t> keys[] = {
      {g_keys.vkRight, 1}, {g_keys.vkDown, 2}, {g_keys.vkLeft, 1}, {g_keys.vkUp, 0}, {g_keys.vkUp, 7},
      {g_keys.vkA, 7},     {g_keys.vkC, 7}};
  for (auto [key, category] : keys) {
    Key(key);
    EXPECT_EQ(g_best5Category, category) << "key " << key;
  }
  Tap(40, 64);  // right edge of the left arrow: outside
  Tap(200, 64);
  EXPECT_EQ(g_best5Category, 7);
}

TEST_F(Best5, ValuesAndDatesInEachCategorysLayout) {
  Enter(SCREEN_BEST5);
  ProbeAtlas();
  // Times are kept in hundredths: 979 is drawn as 09'79".
  g_best5[1].value[1] = 979;
  std::memcpy(g_best5[1].date[0].digits, "071526", 6);
  Ticks(1);
  EXPECT_EQ(RowText(0, POINTS_XS), "005000") << "total score, leading zeros drawn";
  for (int k = 0; k < 5; ++k) EXPECT_EQ(ProbeAt(33, 119 + 30 * k), DigitColour(k + 1)) << "rank " << k + 1;

  Key(g_keys.vkRight);
  Ticks(1);
  EXPECT_EQ(RowText(0, TIME_XS), "10'00\"");
  EXPECT_EQ(RowText(1, TIME_XS), "09'79\"");
  EXPECT_EQ(RowText(0, DATE_XS), "07.15.26");

  // Two more steps, from category 1 to 3.
  Key(g_keys.vkRight);
  Key(g_keys.vkRight);
  Ticks(1);
  EXPECT_EQ(RowText(4, DISTANCE_XS), "05m50") << "long jump";
}

TEST_F(Best5, HostileStoredValuesAndDatesDrawOnlyRealDigits) {
  Enter(SCREEN_BEST5);
  ProbeAtlas();
  // Each value breaks one decimal place. The last five digits of 2147483647 are 83647, but the top
  // place would need 21474, which is no digit, so it stays blank. With -5 only the last place is
  // wrong. As a time, 123456 would need 123 in the first place and keeps 4'56".
  g_best5[0].value[0] = 2147483647;
  g_best5[0].value[1] = -5;
  g_best5[1].value[0] = 123456;
  // The bytes '/' and ':' are the direct neighbours of '0' and '9', so they test both ends of the
  // digit check. Only the '9' may appear; the dots are drawn regardless.
  const uint8_t hostileDate[6] = {0xFF, '/', ':', 0, '9', 200};
  std::memcpy(g_best5[0].date[0].digits, hostileDate, 6);
  Ticks(1);
  EXPECT_EQ(RowText(0, POINTS_XS), " 83647");
  EXPECT_EQ(RowText(1, POINTS_XS), "00000 ");
  EXPECT_EQ(RowText(0, DATE_XS), "  .  .9 ");
  Key(g_keys.vkRight);
  Ticks(1);
  EXPECT_EQ(RowText(0, TIME_XS), " 4'56\"");
}

TEST_F(Best5, ClearRecordsAsksFirstThenYesRestoresBothTablesDatedToday) {
  OverrideLocalDate(CalendarDate{2026, 12, 18});
  Enter(SCREEN_BEST5);
  g_best5[1].value[0] = 777;
  g_topThree[0].value[0] = 666;
  Tap(CLEAR_X, CLEAR_Y);
  ASSERT_EQ(g_confirmOpen, 1);
  // With the panel open the buttons behind it must not react. The other points lie just beside,
  // above and below Yes and No, to pin down their edges.
  for (auto [x, y] : {std::pair{CLEAR_X, CLEAR_Y}, {LEFT_X, ARROW_Y}, {MAIN_X, MAIN_Y}, {115, PANEL_Y}, {126, PANEL_Y},
                      {146, PANEL_Y}, {YES_X, 240}, {YES_X, 257}}) {
    Tap(x, y);
    EXPECT_EQ(g_confirmOpen, 1) << x << "," << y;
  }
  EXPECT_EQ(g_screen, SCREEN_BEST5);
  EXPECT_EQ(g_best5Category, 0);
  Key(g_keys.vkRight);
  EXPECT_EQ(g_best5Category, 1) << "keys still page while the panel is open";

  Tap(NO_X, PANEL_Y);
  EXPECT_EQ(g_confirmOpen, 0);
  EXPECT_EQ(g_best5[1].value[0], 777) << "No keeps the records";
  EXPECT_EQ(g_topThree[0].value[0], 666);

  // A date unlike today's, so the check below shows that Yes renews the dates and not only the
  // values.
  std::memcpy(g_best5[1].date[3].digits, "010199", 6);
  Tap(CLEAR_X, CLEAR_Y);
  Tap(YES_X, PANEL_Y);
  EXPECT_EQ(g_confirmOpen, 0);
  EXPECT_EQ(g_best5[1].value[0], 1000);
  EXPECT_EQ(g_topThree[0].value[0], 979);
  EXPECT_EQ(std::memcmp(g_best5[1].date[3].digits, "121826", 6), 0);
  // Written: what the next load reads is the defaults.
  g_best5[1].value[0] = 1;
  LoadRecords();
  EXPECT_EQ(g_best5[1].value[0], 1000);
}

TEST_F(Best5, ClicksOnlyWithSoundOnAndMainLeavesWithoutOne) {
  AddWave(184);
  // With sound on, Main must still be silent while the arrow clicks; with sound off neither may
  // start an effect. The screen is entered again before the arrow because Main has left it.
  for (int32_t mode : {SOUND_ON, SOUND_OFF}) {
    g_soundMode = mode;
    Enter(SCREEN_BEST5);
    ASSERT_NE(g_music, nullptr);
    Press(MAIN_X, MAIN_Y);
    EXPECT_EQ(g_music->effects[0].active.load(), 0) << "Main makes no click";
    EXPECT_EQ(g_screen, SCREEN_TITLE);
    EXPECT_EQ(g_screenReady, 0);
    EXPECT_EQ(g_frameActive, 0);
    EXPECT_NE(g_music, nullptr) << "the title's set-up replaces the music";
    Enter(SCREEN_BEST5);
    Tap(RIGHT_X, ARROW_Y);
    EXPECT_EQ(g_music->effects[0].active.load() != 0, mode == SOUND_ON) << "sound mode " << mode;
  }
}

}  // namespace
