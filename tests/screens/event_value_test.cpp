// The formats of marks and records on the menu screens.
#include <gtest/gtest.h>

#include <string>

#include "gfx/surfaces.h"
#include "screens/menu_atlas.h"
#include "store/records.h"

namespace {

// Every yellow glyph cell of the atlas gets a colour that names it.
void PaintYellowGlyphs() {
  for (auto& p : g_menuAtlas) p = KEY_COLOR;
  auto paint = [](int sx, int w, uint16_t colour) {
    for (int y = 159; y < 159 + 17; ++y)
      for (int x = sx; x < sx + w; ++x) g_menuAtlas[y * MENU_ATLAS_WIDTH + x] = colour;
  };
  for (int d = 0; d < 10; ++d) paint(256 + 11 * d, 10, static_cast<uint16_t>('0' + d));
  paint(377, 10, '\'');
  paint(388, 10, '"');
  paint(399, 10, 'm');
  paint(410, 21, 'p');
}

// Reads the drawn places back, 10 pixels apart, as text; an empty place reads as '_'.
std::string Drawn(int x, int y, int places) {
  std::string s;
  for (int i = 0; i < places; ++i) {
    const uint16_t p = g_backBuffer[(y + 8) * SCREEN_WIDTH + x + 10 * i + 4];
    s += p == 0 ? '_' : static_cast<char>(p);
  }
  return s;
}

struct FormatCase {
  int32_t event, value;
  bool fiveDigits;
  const char* shown;
};

TEST(EventValue, EachEventInItsFormatWithTheLeadingZeroLeftOut) {
  const FormatCase cases[] = {
      {EVENT_SPRINT, 979, false, "_9'79\"_"},
      {EVENT_HURDLES, 1350, false, "13'50\"_"},
      {EVENT_JAVELIN, 9344, false, "93m44_"},
      {EVENT_LONG_JUMP, 785, false, "_7m85_"},
      {EVENT_HAMMER, 8005, false, "80m05_"},
      {EVENT_ARCHERY, 250, false, "_250pp"},
      {EVENT_ARCHERY, 1000, false, "1000pp"},
      {EVENT_SKEET, 10500, true, "10500pp"},
      {EVENT_SKEET, 9500, true, "_9500pp"},
      {EVENT_SKEET, 4200, false, "4200pp"},
      {EVENT_SPRINT, 12345, false, "_3'45\"_"},  // too large: no wrong leading digit
      {EVENT_ARCHERY, -5, false, "_00_pp"},  // garbage reads nothing outside the glyphs
  };
  PaintYellowGlyphs();
  for (const FormatCase& c : cases) {
    for (auto& p : g_backBuffer) p = 0;
    DrawEventValue(20, 40, c.event, c.value, c.fiveDigits);
    EXPECT_EQ(Drawn(20, 40, static_cast<int>(std::string(c.shown).size())), c.shown) << c.event << " " << c.value;
  }
}

}  // namespace
