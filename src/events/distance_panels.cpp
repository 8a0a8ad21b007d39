/*
 * Draws distances held as whole centimetres by splitting them into decimal places, each at a fixed
 * offset. Both panels send the tens of metres through a helper that swaps in a single glyph for
 * 10, so 10050 reads 100 and 50.
 */
#include "events/distance_panels.h"

#include "events/event_hud.h"
#include "events/event_state.h"
#include "store/records.h"
#include "store/settings.h"

namespace {

// 100 m needs a tens digit of 10, which the digit rows lack: the atlas has a "10" of its own.
constexpr int32_t SMALL_TEN_X = 200, SMALL_TEN_Y = 31;
constexpr int32_t BIG_TEN_X = 252, BIG_TEN_Y = 117;

void DrawBigTens(int32_t tens, int32_t x, int32_t y) {
  if (tens == 10) {
    DrawFromSheet(TextAtlas(), BIG_TEN_X, BIG_TEN_Y, 11, 17, x, y);
  } else {
    DrawBigDigit(tens, x, y);
  }
}

void DrawSmallTens(int32_t tens, int32_t x, int32_t y) {
  if (tens == 10) {
    DrawFromSheet(TextAtlas(), SMALL_TEN_X, SMALL_TEN_Y, 9, 9, x, y);
  } else {
    DrawSmallDigit(tens, x, y, GLYPH_LIGHT_BLUE);
  }
}

}  // namespace

void DrawDistanceRecordPanel(int32_t eventNumber) {
  // The panel's art comes first, so a rank or event out of range leaves it empty instead of
  // indexing outside the record table.
  DrawFromSheet(TextAtlas(), 0, 102, 130, 41, 55, 220);
  const int32_t rank = g_newRecordRank;
  if (rank < 1 || rank > TOP_THREE_PLACES || eventNumber < 1 || eventNumber > EVENT_COUNT) return;
  DrawFromSheet(TextAtlas(), 254, 13 * (rank - 1), 26, 13, 152, 223);
  for (int32_t i = 0; i < 3; ++i) DrawLargeChar(g_playerName[i], 66 + 9 * i, 242);
  const int32_t v = g_topThree[eventNumber - 1].value[rank - 1];
  // The tens are drawn even when zero: 895 shows as 08.95.
  DrawBigTens(v / 1000, 111, 240);
  DrawBigDigit((v % 1000) / 100, 122, 240);
  DrawFromSheet(TextAtlas(), 228, 90, 13, 13, 133, 244);
  DrawBigDigit((v % 100) / 10, 146, 240);
  DrawBigDigit(v % 10, 157, 240);
}

void DrawDistanceBubble(int32_t x, int32_t y, int32_t distance) {
  DrawFromSheet(TextAtlas(), 199, 12, 55, 19, x, y);
  DrawSmallTens(distance / 1000, x + 3, y + 2);
  // The metres end and the centimetres begin 22 pixels apart, with no point drawn between them
  // here.
  DrawSmallDigit((distance % 1000) / 100, x + 12, y + 2, GLYPH_LIGHT_BLUE);
  DrawSmallDigit((distance % 100) / 10, x + 34, y + 2, GLYPH_LIGHT_BLUE);
  DrawSmallDigit(distance % 10, x + 43, y + 2, GLYPH_LIGHT_BLUE);
}
