/*
 * Draws numbers from a glyph sheet whose colours name the digits, then samples the back buffer to
 * learn which digit each place shows. Both surfaces are global. Each test fills the sheet once and
 * clears the back buffer before each value, or old digits would be read again.
 */
#include "gfx/draw_number.h"

#include <gtest/gtest.h>

#include <string>

#include "gfx/surfaces.h"

namespace {

constexpr int X = 50, Y = 60;

// Each digit's 8x12 glyph is filled with its own colour, so a place tells which digit it shows.
void FillDigitGlyphs() {
  for (int y = 0; y < TEXT_ATLAS_HEIGHT; ++y) {
    for (int x = 0; x < TEXT_ATLAS_WIDTH; ++x) {
      g_textAtlas[y * TEXT_ATLAS_WIDTH + x] = (y < 12 && x < 80) ? static_cast<uint16_t>(1000 + x / 8) : 0x7777;
    }
  }
}

// The four places as characters: the digit shown, or '.' for an empty place.
std::string Places() {
  std::string s;
  for (int place = 0; place < 4; ++place) {
    // Places are 9 pixels apart and glyphs 8 wide, so column 4 of row 6 falls inside the glyph.
    const uint16_t p = g_backBuffer[(Y + 6) * SCREEN_WIDTH + X + place * 9 + 4];
    s += (p >= 1000 && p <= 1009) ? static_cast<char>('0' + p - 1000) : '.';
  }
  return s;
}

struct NumberCase {
  int32_t value, digits;
  const char* places;
};

TEST(DrawNumber, FieldWidthsSuppressLeadingZerosTheirOwnWay) {
  // The four-place field keeps two digits, so 7 gives "..07", while three places give "..7.".
  const NumberCase cases[] = {
      {7, 1, "7..."},    {47, 1, "7..."},   {0, 2, ".0.."},   {7, 2, ".7.."},   {47, 2, "47.."},
      {7, 3, "..7."},    {0, 3, "..0."},    {47, 3, ".47."},  {407, 3, "407."}, {7, 4, "..07"},
      {0, 4, "..00"},    {47, 4, "..47"},   {407, 4, ".407"}, {1234, 4, "1234"}, {1007, 4, "1007"},
      {9999, 4, "9999"}, {1234, 5, "...."}, {1234, 0, "...."},
  };
  FillDigitGlyphs();
  for (const NumberCase& c : cases) {
    for (auto& p : g_backBuffer) p = 0;
    DrawNumber(X, Y, c.value, c.digits);
    EXPECT_EQ(Places(), c.places) << c.value << " in " << c.digits << " places";
  }
}

TEST(DrawNumber, ValuesOutsideTheRangeNeverReadPastTheDigits) {
  FillDigitGlyphs();
  // A digit index of 10, as 10000 / 1000 would give, starts at atlas column 80, where the 0x7777
  // marker begins.
  for (int32_t value : {-5, -1234, 10000, 123456, INT32_MAX, INT32_MIN}) {
    for (auto& p : g_backBuffer) p = 0;
    DrawNumber(X, Y, value, 4);
    for (int i = 0; i < SCREEN_PIXELS; ++i) ASSERT_NE(g_backBuffer[i], 0x7777) << value;
  }
}

}  // namespace
