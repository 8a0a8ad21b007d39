/*
 * Splits a value into decimal digits and copies each from the text atlas, with the ones in the
 * field's last place.
 */
#include "gfx/draw_number.h"

#include "gfx/blit.h"
#include "gfx/surfaces.h"

namespace {

constexpr int32_t DIGIT_WIDTH = 8;
constexpr int32_t DIGIT_HEIGHT = 12;
constexpr int32_t DIGIT_SPACING = 9;

void DrawDigit(int32_t x, int32_t y, int32_t digit) {
  // A stored value outside 0..9999 must not read outside the atlas's digit row.
  if (digit < 0 || digit > 9) return;
  // The digits lie side by side from the atlas's left edge: 7 starts at source x 56.
  BlitKeyed(g_backBuffer, x, y, DIGIT_WIDTH, DIGIT_HEIGHT, SCREEN_WIDTH, SCREEN_HEIGHT, g_textAtlas,
            DIGIT_WIDTH * digit, 0, TEXT_ATLAS_WIDTH);
}

}  // namespace

void DrawNumber(int32_t x, int32_t y, int32_t value, int32_t digits) {
  // Not reduced modulo 10: 12000 gives 12 here, which DrawDigit leaves out.
  const int32_t thousands = value / 1000;
  const int32_t hundreds = value % 1000 / 100;
  const int32_t tens = value % 100 / 10;
  const int32_t ones = value % 10;
  switch (digits) {
    case 1:
      DrawDigit(x, y, ones);
      break;
    case 2:
      // Higher digits are ignored, so 105 in two places shows only the 5.
      if (tens != 0) DrawDigit(x, y, tens);
      DrawDigit(x + DIGIT_SPACING, y, ones);
      break;
    case 3:
      if (hundreds != 0) DrawDigit(x, y, hundreds);
      // A zero after a drawn hundreds digit must appear: 105 keeps its middle 0.
      if (hundreds != 0 || tens != 0) DrawDigit(x + DIGIT_SPACING, y, tens);
      DrawDigit(x + 2 * DIGIT_SPACING, y, ones);
      break;
    case 4:
      if (thousands != 0) DrawDigit(x, y, thousands);
      if (thousands != 0 || hundreds != 0) DrawDigit(x + DIGIT_SPACING, y, hundreds);
      // Drawn even when zero, so 7 shows as 07 in four places.
      DrawDigit(x + 2 * DIGIT_SPACING, y, tens);
      DrawDigit(x + 3 * DIGIT_SPACING, y, ones);
      break;
    default:
      break;
  }
}
