/*
 * Draws glyphs and pieces out of the shared atlas picture into the back buffer; the drawing
 * routines all end in DrawFromMenuAtlas. DrawEventValue builds on the digit and mark routines,
 * choosing a layout by event number and splitting the value into decimal places. The calling
 * screen must have decoded the picture into g_menuAtlas first.
 */
#include "screens/menu_atlas.h"

#include "gfx/blit.h"
#include "gfx/surfaces.h"
#include "store/records.h"

uint16_t g_menuAtlas[MENU_ATLAS_WIDTH * MENU_ATLAS_HEIGHT];

namespace {

constexpr int32_t GLYPH_WIDTH = 10;
constexpr int32_t GLYPH_HEIGHT = 17;
constexpr int32_t GLYPH_PITCH = 11;
constexpr int32_t PLACE_WIDTH = 10;

struct MarkGlyph {
  int32_t sx, width;
};
// Indexed by the YellowMark value, so the order must match that enum: apostrophe, double quote,
// metres, points.
constexpr MarkGlyph YELLOW_MARKS[] = {{377, 10}, {388, 10}, {399, 10}, {410, 21}};

// Digit of value at the given power of ten; the leading place keeps everything above it so that a
// value too large for its format shows no digit there rather than a wrong one.
int32_t DigitAt(int32_t value, int32_t power, bool leading) {
  // With 12345 at power 1000 the leading place yields 12, which DrawYellowDigit refuses to draw;
  // at power 100 a later place yields 123 % 10 = 3.
  const int32_t shifted = value / power;
  return leading ? shifted : shifted % 10;
}

}  // namespace

void DrawFromMenuAtlas(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy) {
  BlitKeyed(g_backBuffer, x, y, w, h, SCREEN_WIDTH, SCREEN_HEIGHT, g_menuAtlas, sx, sy, MENU_ATLAS_WIDTH);
}

void DrawWhiteChar(int32_t x, int32_t y, uint8_t c) {
  if (c >= 'A' && c <= 'Z') {
    DrawFromMenuAtlas(x, y, GLYPH_WIDTH, GLYPH_HEIGHT, GLYPH_PITCH * (c - 'A'), 141);
  } else if (c >= '0' && c <= '9') {
    DrawFromMenuAtlas(x, y, GLYPH_WIDTH, GLYPH_HEIGHT, GLYPH_PITCH * (c - '0'), 159);
  } else if (c == '.') {
    DrawFromMenuAtlas(x, y, GLYPH_WIDTH, GLYPH_HEIGHT, 110, 159);
  }
}

void DrawYellowDigit(int32_t x, int32_t y, int32_t digit) {
  if (digit < 0 || digit > 9) return;
  DrawFromMenuAtlas(x, y, GLYPH_WIDTH, GLYPH_HEIGHT, 256 + GLYPH_PITCH * digit, 159);
}

void DrawYellowMark(int32_t x, int32_t y, YellowMark mark) {
  const MarkGlyph& g = YELLOW_MARKS[static_cast<int>(mark)];
  DrawFromMenuAtlas(x, y, g.width, GLYPH_HEIGHT, g.sx, 159);
}

void DrawEventValue(int32_t x, int32_t y, int32_t eventNumber, int32_t value, bool fiveDigits) {
  const bool races = eventNumber == EVENT_SPRINT || eventNumber == EVENT_HURDLES;
  const bool distances = eventNumber == EVENT_LONG_JUMP || eventNumber == EVENT_JAVELIN || eventNumber == EVENT_HAMMER;
  if (races || distances) {
    // A race value of 987 leaves the first place empty and reads 9'87", while 1234 reads 12'34".
    const int32_t t = DigitAt(value, 1000, true);
    if (t != 0) DrawYellowDigit(x, y, t);
    DrawYellowDigit(x + PLACE_WIDTH, y, DigitAt(value, 100, false));
    DrawYellowMark(x + 2 * PLACE_WIDTH, y, races ? YellowMark::APOSTROPHE : YellowMark::METRES);
    DrawYellowDigit(x + 3 * PLACE_WIDTH, y, DigitAt(value, 10, false));
    DrawYellowDigit(x + 4 * PLACE_WIDTH, y, DigitAt(value, 1, false));
    if (races) DrawYellowMark(x + 5 * PLACE_WIDTH, y, YellowMark::DOUBLE_QUOTE);
    return;
  }
  const int32_t places = fiveDigits ? 5 : 4;
  int32_t power = fiveDigits ? 10000 : 1000;
  for (int32_t place = 0; place < places; ++place, power /= 10) {
    const int32_t digit = DigitAt(value, power, place == 0);
    // Only the first place is dropped when zero: 950 with five digits leaves one gap and then
    // shows 0950, with pts at x + 50.
    if (place == 0 && digit == 0) continue;
    DrawYellowDigit(x + place * PLACE_WIDTH, y, digit);
  }
  DrawYellowMark(x + places * PLACE_WIDTH, y, YellowMark::POINTS);
}
