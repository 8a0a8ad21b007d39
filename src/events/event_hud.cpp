/*
 * Draws the figures at the top of an event by cutting glyphs out of the text atlas. DrawEventHud
 * draws the score, looks up the qualifying mark and hands it to one of three layouts chosen by
 * g_screen: races, points or distances. The layouts split whole numbers into places by division
 * and remainder and put each place at a fixed x, so no text is ever formatted. World records come
 * last in each layout, because they are left out when no event is current.
 */
#include "events/event_hud.h"

#include "gfx/surfaces.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"

namespace {

struct GlyphRect {
  int32_t x, y, w, h;
};

constexpr GlyphRect PASS_LABEL = {151, 63, 25, 11};
constexpr GlyphRect FAIL_LABEL = {176, 63, 25, 11};
constexpr GlyphRect FOUL_LABEL = {201, 63, 25, 11};
constexpr GlyphRect ROW_ARROW = {180, 30, 8, 7};
// The digit rows stop at 9: a distance of 100 m shows its first two figures as one "10" glyph.
constexpr GlyphRect WHITE_TEN = {240, 0, 8, 12};
constexpr GlyphRect SMALL_WHITE_TEN = {209, 31, 9, 9};

void DrawGlyph(const GlyphRect& g, int32_t x, int32_t y) { DrawFromSheet(TextAtlas(), g.x, g.y, g.w, g.h, x, y); }

void DrawDigitFrom(int32_t d, int32_t baseX, int32_t baseY, int32_t x, int32_t y) {
  // The yellow, white and light blue sets stand side by side, 80 pixels apart, so a value of 10
  // would otherwise draw the next set's 0.
  if (d < 0 || d > 9) return;
  DrawFromSheet(TextAtlas(), baseX + 8 * d, baseY, 8, 12, x, y);
}

void DrawSmallChar(uint8_t c, int32_t x, int32_t y, GlyphColour colour) {
  const int32_t letterRow = colour == GLYPH_WHITE ? 43 : 53;
  const int32_t digitRow = colour == GLYPH_WHITE ? 12 : 21;
  if (c >= 'A' && c <= 'Z') {
    DrawFromSheet(TextAtlas(), 9 * (c - 'A'), letterRow, 9, 9, x, y);
  } else if (c >= '0' && c <= '9') {
    DrawSmallDigit(c - '0', x, y, colour);
  } else if (c == '.') {
    DrawFromSheet(TextAtlas(), 190, digitRow, 9, 9, x, y);
  }
}

// Five places; the leading places only once the value reaches them, the last `always` always.
void DrawFivePlaces(int32_t v, const int32_t* xs, int32_t y, int32_t always, void (*digit)(int32_t, int32_t, int32_t)) {
  constexpr int32_t THRESHOLD[5] = {9999, 999, 99, 9, 0};
  constexpr int32_t DIVISOR[5] = {10000, 1000, 100, 10, 1};
  for (int32_t p = 0; p < 5; ++p) {
    // For 355 with always at 1, the first two places are skipped and 3, 5, 5 are drawn. With
    // always at 2, a value of 0 shows as 00.
    if (p < 5 - always && v <= THRESHOLD[p]) continue;
    digit((v / DIVISOR[p]) % 10, xs[p], y);
  }
}

void DrawSmallWhiteDigit(int32_t d, int32_t x, int32_t y) { DrawSmallDigit(d, x, y, GLYPH_WHITE); }

// The tens of metres of a distance, which reach 10 at 100 m.
void DrawWhiteMetreTens(int32_t t, int32_t x, int32_t y) {
  if (t == 10) {
    DrawGlyph(WHITE_TEN, x, y);
  } else {
    DrawHudWhiteDigit(t, x, y);
  }
}
void DrawSmallWhiteMetreTens(int32_t t, int32_t x, int32_t y) {
  if (t == 10) {
    DrawGlyph(SMALL_WHITE_TEN, x, y);
  } else {
    DrawSmallWhiteDigit(t, x, y);
  }
}

void DrawScore() {
  // Six places with leading zeros; a score above 999999 shows only its last six figures.
  int32_t divisor = 100000;
  for (int32_t p = 0; p < 6; ++p) {
    DrawHudWhiteDigit((g_score / divisor) % 10, 80 + 8 * p, 4);
    divisor /= 10;
  }
}

const TopThreeRow* CurrentRecords() {
  const int32_t e = CurrentEventNumber();
  // Event numbers count from 1 and 0 means no event, which would index before the table.
  return e == 0 ? nullptr : &g_topThree[e - 1];
}

void DrawRaceLayout(int32_t m) {
  DrawSmallName(g_playerName, 38, 43, GLYPH_LIGHT_BLUE);
  // The value is shown as two pairs of figures: 1325 gives 13 and 25. Below 1000 the first figure
  // is left out, so 985 gives 9 and 85.
  if (m / 1000 != 0) DrawHudYellowDigit(m / 1000, 90, 20);
  DrawHudYellowDigit((m % 1000) / 100, 98, 20);
  DrawHudYellowDigit((m % 100) / 10, 112, 20);
  DrawHudYellowDigit(m % 10, 120, 20);
  const TopThreeRow* records = CurrentRecords();
  if (records == nullptr) return;
  for (int32_t k = 0; k < TOP_THREE_PLACES; ++k) {
    const int32_t y = 26 + 12 * k;
    const int32_t v = records->value[k];
    DrawSmallName(records->name[k], 161, y, GLYPH_WHITE);
    if (v / 1000 != 0) DrawSmallWhiteDigit(v / 1000, 191, y);
    DrawSmallWhiteDigit((v % 1000) / 100, 200, y);
    DrawSmallWhiteDigit((v % 100) / 10, 214, y);
    DrawSmallWhiteDigit(v % 10, 223, y);
  }
}

// Attempts count from 1 in rows 16 pixels apart: for attempt 2 the arrow is at y 43, beside the
// result at y 40.
void DrawAttemptArrow() { DrawRowArrow(0, 16 * g_attempt + 11); }

void DrawPointsLayout(int32_t m) {
  constexpr int32_t RESULT_X[5] = {87, 96, 105, 114, 123};
  constexpr int32_t MARK_X[5] = {192, 201, 210, 219, 228};
  constexpr int32_t RECORD_X[5] = {190, 199, 208, 217, 226};
  DrawAttemptArrow();
  for (int32_t i = 1; i <= ATTEMPT_COUNT; ++i) {
    const int32_t r = g_attemptResult[i - 1];
    // Only attempts before the current one get a verdict; the current and later rows show their
    // result alone. A result equal to the mark passes.
    if (i < g_attempt) {
      if (r < m) {
        DrawFailLabel(56, 16 * i + 9);
      } else {
        DrawPassLabel(56, 16 * i + 9);
      }
    }
    DrawFivePlaces(r, RESULT_X, 16 * i + 8, 1, DrawHudWhiteDigit);
  }
  DrawFivePlaces(m, MARK_X, 56, 1, DrawHudYellowDigit);
  const TopThreeRow* records = CurrentRecords();
  if (records == nullptr) return;
  for (int32_t k = 0; k < TOP_THREE_PLACES; ++k) {
    const int32_t y = 19 + 12 * k;
    DrawSmallName(records->name[k], 162, y, GLYPH_WHITE);
    // Records keep at least two places, while results and the mark may shrink to one.
    DrawFivePlaces(records->value[k], RECORD_X, y, 2, DrawSmallWhiteDigit);
  }
}

void DrawDistanceLayout(int32_t m) {
  DrawAttemptArrow();
  for (int32_t i = 1; i <= ATTEMPT_COUNT; ++i) {
    const int32_t r = g_attemptResult[i - 1];
    const int32_t y = 16 * i + 8;
    if (i < g_attempt) {
      // The order matters: the mark is tested first, so 0 counts as a foul only when the mark is
      // above 0. Any other result below the mark is a fail.
      if (r >= m) {
        DrawPassLabel(56, 16 * i + 9);
      } else if (r == 0) {
        DrawFoulLabel(56, 16 * i + 9);
      } else {
        DrawFailLabel(56, 16 * i + 9);
      }
    }
    // The tens are drawn even when zero, so 895 shows as 08 and 95, while the mark and the records
    // below leave a zero out. A result of 10000 takes the single 10 glyph here, then 0 and 00.
    DrawWhiteMetreTens(r / 1000, 82, y);
    DrawHudWhiteDigit((r % 1000) / 100, 91, y);
    DrawHudWhiteDigit((r % 100) / 10, 111, y);
    DrawHudWhiteDigit(r % 10, 120, y);
  }
  if (m / 1000 != 0) DrawHudYellowDigit(m / 1000, 189, 56);
  DrawHudYellowDigit((m % 1000) / 100, 197, 56);
  DrawHudYellowDigit((m % 100) / 10, 218, 56);
  DrawHudYellowDigit(m % 10, 226, 56);
  const TopThreeRow* records = CurrentRecords();
  if (records == nullptr) return;
  for (int32_t k = 0; k < TOP_THREE_PLACES; ++k) {
    const int32_t y = 19 + 12 * k;
    const int32_t v = records->value[k];
    DrawSmallName(records->name[k], 162, y, GLYPH_WHITE);
    if (v / 1000 != 0) DrawSmallWhiteMetreTens(v / 1000, 189, y);
    DrawSmallWhiteDigit((v % 1000) / 100, 198, y);
    DrawSmallWhiteDigit((v % 100) / 10, 218, y);
    DrawSmallWhiteDigit(v % 10, 227, y);
  }
}

}  // namespace

SheetView TextAtlas() { return {g_textAtlas, TEXT_ATLAS_WIDTH, TEXT_ATLAS_HEIGHT}; }

void DrawHudYellowDigit(int32_t d, int32_t x, int32_t y) { DrawDigitFrom(d, 0, 0, x, y); }
void DrawHudWhiteDigit(int32_t d, int32_t x, int32_t y) { DrawDigitFrom(d, 80, 0, x, y); }
void DrawHudLightBlueDigit(int32_t d, int32_t x, int32_t y) { DrawDigitFrom(d, 160, 0, x, y); }
void DrawHudRedDigit(int32_t d, int32_t x, int32_t y) { DrawDigitFrom(d, 100, 30, x, y); }

void DrawSmallDigit(int32_t d, int32_t x, int32_t y, GlyphColour colour) {
  if (d < 0 || d > 9) return;
  DrawFromSheet(TextAtlas(), 100 + 9 * d, colour == GLYPH_WHITE ? 12 : 21, 9, 9, x, y);
}

void DrawSmallName(const uint8_t* name, int32_t x, int32_t y, GlyphColour colour) {
  // Exactly three bytes are read, so the name needs no terminator. The glyphs are 9 wide but stand
  // 8 apart, so each cell overlaps the next by one column.
  for (int32_t i = 0; i < 3; ++i) DrawSmallChar(name[i], x + 8 * i, y, colour);
}

void DrawLargeChar(uint8_t c, int32_t x, int32_t y) {
  if (c >= 'A' && c <= 'Z') {
    DrawFromSheet(TextAtlas(), 10 * (c - 'A'), 143, 9, 13, x, y);
  } else if (c >= '0' && c <= '9') {
    DrawFromSheet(TextAtlas(), 130 + 10 * (c - '0'), 103, 9, 13, x, y);
  } else if (c == '.') {
    DrawFromSheet(TextAtlas(), 260, 143, 9, 13, x, y);
  }
}

void DrawBigDigit(int32_t d, int32_t x, int32_t y) {
  if (d < 0 || d > 9) return;
  DrawFromSheet(TextAtlas(), 130 + 12 * d, 117, 11, 17, x, y);
}

void DrawPassLabel(int32_t x, int32_t y) { DrawGlyph(PASS_LABEL, x, y); }
void DrawFailLabel(int32_t x, int32_t y) { DrawGlyph(FAIL_LABEL, x, y); }
void DrawFoulLabel(int32_t x, int32_t y) { DrawGlyph(FOUL_LABEL, x, y); }
void DrawRowArrow(int32_t x, int32_t y) { DrawGlyph(ROW_ARROW, x, y); }

int32_t CurrentQualifyMark() {
  const int32_t e = CurrentEventNumber();
  if (e == 0) return 0;
  // A level outside the known range falls back to normal, which keeps the row index inside the
  // table.
  const int32_t level = (g_level >= LEVEL_EASY && g_level <= LEVEL_HARD) ? g_level : LEVEL_NORMAL;
  return g_qualifyMark[level - 1][e - 1];
}

void DrawEventHud() {
  // Cleared before the score is drawn, so in single mode the points an event has added to g_score
  // never show and cannot build up from one draw to the next.
  if (g_gameMode == MODE_SINGLE) g_score = 0;
  DrawScore();
  const int32_t m = CurrentQualifyMark();
  switch (g_screen) {
    case SCREEN_SPRINT:
    case SCREEN_HURDLES:
      DrawRaceLayout(m);
      break;
    case SCREEN_ARCHERY:
    case SCREEN_SKEET:
      DrawPointsLayout(m);
      break;
    // Every screen not named above gets the distance layout; with no current event its mark is 0
    // and the records are left out.
    default:
      DrawDistanceLayout(m);
      break;
  }
}
