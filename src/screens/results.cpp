/*
 * Shows the table of game results over the drifting logo tiles. The first input message runs the
 * set-up; ResultsFrame then repaints the screen from the shared results, player name, date and
 * selected event. For each row DrawRow decides between a shaded, an emptied and a filled row,
 * taking the rank from ResultPlace and the digit positions from that row's ValueLayout. After the
 * tap delay a press on Main leaves for the title, or for the congratulations when the tournament
 * was completed.
 */
#include "screens/results.h"

#include "gfx/blit.h"
#include "gfx/gif.h"
#include "gfx/present.h"
#include "gfx/surfaces.h"
#include "platform/system.h"
#include "screens/logo_tiles.h"
#include "screens/menu_common.h"
#include "shell/screen_change.h"
#include "sound/sound.h"
#include "state/event_state.h"
#include "state/handles.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"

uint16_t g_resultsSheet[RESULTS_SHEET_WIDTH * RESULTS_SHEET_HEIGHT];

namespace {

constexpr int32_t RESULTS_GIF = 131;
constexpr int32_t RESULTS_MUSIC = 207;
constexpr int32_t TAP_DELAY_TICKS = 9;
// Main and its arrow.
constexpr int32_t MAIN_RIGHT = 70;
constexpr int32_t MAIN_TOP = 291;

struct SheetPiece {
  int32_t sx, sy, w, h;
};
constexpr SheetPiece TABLE = {0, 0, 229, 243};
constexpr SheetPiece GAME_OVER = {0, 243, 175, 23};
constexpr SheetPiece FAILED_LABEL = {175, 242, 53, 17};
constexpr SheetPiece MAIN_LABEL = {197, 260, 33, 16};
constexpr SheetPiece SHADING = {0, 267, 125, 13};
constexpr SheetPiece EMPTY_PIECE = {159, 211, 53, 17};
constexpr int32_t ARROW_SX = 125;
constexpr int32_t ARROW_SY = 266;
constexpr int32_t ARROW_PITCH = 17;
constexpr int32_t ARROW_WIDTH = 16;
constexpr int32_t ARROW_HEIGHT = 18;

constexpr int32_t GLYPH_WIDTH = 9;
constexpr int32_t GLYPH_HEIGHT = 13;
constexpr int32_t GLYPH_PITCH = 10;
constexpr int32_t DIGIT_SX = 130;
constexpr int32_t DIGIT_SY = 103;
constexpr int32_t LETTER_SY = 143;
constexpr int32_t DOT_SX = 260;
constexpr int32_t RANK_SX = 254;
constexpr int32_t RANK_WIDTH = 26;
constexpr int32_t RANK_HEIGHT = 13;
constexpr int32_t RANK_X = 133;

constexpr int32_t ROW_COUNT = GAME_RESULT_COUNT;
constexpr int32_t TOTAL_ROW = GAME_RESULT_TOTAL;
// Text rows are placed one by one, 20 to 23 pixels apart, while the patches over the value area
// keep a fixed pitch of 22.
constexpr int32_t ROW_Y[ROW_COUNT] = {102, 125, 147, 169, 192, 212, 235, 256};
constexpr int32_t ROW_AREA_TOP = 101;
constexpr int32_t ROW_AREA_PITCH = 22;
constexpr int32_t VALUE_AREA_X = 176;

constexpr int32_t NAME_X = 72;
constexpr int32_t NAME_Y = 60;
constexpr int32_t DATE_X[6] = {164, 173, 185, 194, 206, 215};
constexpr int32_t DATE_Y = 59;

// Places of a row's value, units last: the power of ten and the x of each place.
struct ValuePlace {
  int32_t power, x;
};
struct ValueLayout {
  ValuePlace places[6];
  int32_t count;
  // Leaves the first place blank for a zero digit: a skeet value of 9500 shows as 9500 rather than
  // 09500.
  bool firstOnlyWhenNotZero;
};
constexpr ValueLayout TIME_LAYOUT = {{{1000, 164}, {100, 173}, {10, 194}, {1, 203}}, 4, false};
constexpr ValueLayout POINTS_LAYOUT = {{{1000, 164}, {100, 173}, {10, 182}, {1, 191}}, 4, false};
constexpr ValueLayout SKEET_LAYOUT = {{{10000, 155}, {1000, 164}, {100, 173}, {10, 182}, {1, 191}}, 5, true};
constexpr ValueLayout DISTANCE_LAYOUT = {{{1000, 164}, {100, 173}, {10, 189}, {1, 198}}, 4, false};
constexpr ValueLayout TOTAL_LAYOUT = {
    {{100000, 164}, {10000, 173}, {1000, 182}, {100, 191}, {10, 200}, {1, 209}}, 6, false};
// Rows 0..6 by event number - 1, then the total.
constexpr const ValueLayout* ROW_LAYOUTS[ROW_COUNT] = {&TIME_LAYOUT,     &POINTS_LAYOUT, &DISTANCE_LAYOUT,
                                                       &SKEET_LAYOUT,    &DISTANCE_LAYOUT, &TIME_LAYOUT,
                                                       &DISTANCE_LAYOUT, &TOTAL_LAYOUT};

ArrowAnimation g_resultsArrows = {};

void DrawPiece(const SheetPiece& piece, int32_t x, int32_t y) {
  BlitKeyed(g_backBuffer, x, y, piece.w, piece.h, SCREEN_WIDTH, SCREEN_HEIGHT, g_resultsSheet, piece.sx, piece.sy,
            RESULTS_SHEET_WIDTH);
}

void DrawFromTextAtlas(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy) {
  BlitKeyed(g_backBuffer, x, y, w, h, SCREEN_WIDTH, SCREEN_HEIGHT, g_textAtlas, sx, sy, TEXT_ATLAS_WIDTH);
}

void DrawDigit(int32_t x, int32_t y, int32_t digit) {
  if (digit < 0 || digit > 9) return;
  DrawFromTextAtlas(x, y, GLYPH_WIDTH, GLYPH_HEIGHT, DIGIT_SX + GLYPH_PITCH * digit, DIGIT_SY);
}

// Letters, digits and "."; any other character leaves its place empty.
void DrawChar(int32_t x, int32_t y, uint8_t c) {
  if (c >= 'A' && c <= 'Z') {
    DrawFromTextAtlas(x, y, GLYPH_WIDTH, GLYPH_HEIGHT, GLYPH_PITCH * (c - 'A'), LETTER_SY);
  } else if (c >= '0' && c <= '9') {
    DrawDigit(x, y, c - '0');
  } else if (c == '.') {
    DrawFromTextAtlas(x, y, GLYPH_WIDTH, GLYPH_HEIGHT, DOT_SX, LETTER_SY);
  }
}

// The first place keeps everything above it, so a value too large for its row shows an empty
// place there rather than a wrong digit.
void DrawValue(const ValueLayout& layout, int32_t value, int32_t y) {
  for (int32_t i = 0; i < layout.count; ++i) {
    const ValuePlace& place = layout.places[i];
    const int32_t shifted = value / place.power;
    // In the time layout 1234 gives 1, 2, 3 and 4; 12345 gives 12 for the first place, which
    // DrawDigit skips, and then 3, 4 and 5.
    const int32_t digit = i == 0 ? shifted : shifted % 10;
    if (i == 0 && layout.firstOnlyWhenNotZero && digit == 0) continue;
    DrawDigit(place.x, y, digit);
  }
}

void DrawTwoDigits(int32_t value, const int32_t* xs) {
  // Keeps the last two digits, so month 7 prints as 07 and year 2005 as 05; the correction below
  // stops a negative remainder from giving negative digits.
  value %= 100;
  if (value < 0) value += 100;
  DrawDigit(xs[0], DATE_Y, value / 10);
  DrawDigit(xs[1], DATE_Y, value % 10);
}

void DrawRow(int32_t r) {
  const int32_t v = g_gameResults[r];
  const int32_t areaY = ROW_AREA_TOP + ROW_AREA_PITCH * r;
  // A negative entry marks a row without a result: its value area is covered and a shading strip
  // is laid over its left part.
  if (v < 0) {
    DrawPiece(EMPTY_PIECE, VALUE_AREA_X, areaY);
    DrawPiece(SHADING, 16, areaY + 3);
    return;
  }
  // The event the game ended on gets neither rank nor digits; its value area is cleared here for
  // the label that ResultsFrame draws afterwards.
  if (g_selectedEvent != TOURNAMENT_COMPLETED && r == g_selectedEvent - 1) {
    DrawPiece(EMPTY_PIECE, VALUE_AREA_X, areaY);
    return;
  }
  const int32_t place = ResultPlace(r, v);
  if (place != 0) {
    DrawFromTextAtlas(RANK_X, ROW_Y[r], RANK_WIDTH, RANK_HEIGHT, RANK_SX, RANK_HEIGHT * (place - 1));
  }
  // The total row prints g_score, while its g_gameResults entry decides the rank and whether the
  // row is filled.
  DrawValue(*ROW_LAYOUTS[r], r == TOTAL_ROW ? g_score : v, ROW_Y[r]);
}

void SetUpResults() {
  g_screenTicks = 0;
  g_frameActive = 1;
  g_screenReady = 1;
  g_resultsArrows = {};
  ResetLogoTiles();
  LoadGifResource(g_hInstance, LOGO_TILE_GIF, g_tilePicture, LOGO_TILE_WIDTH * LOGO_TILE_HEIGHT);
  LoadGifResource(g_hInstance, RESULTS_GIF, g_resultsSheet, RESULTS_SHEET_WIDTH * RESULTS_SHEET_HEIGHT);
  // Until the first tick the event that has just ended stays on the display.
  CopyBackgroundToBackBuffer();
  PresentFrame();
  LoadMusic(RESULTS_MUSIC);
  StartMusic();
}

}  // namespace

int32_t ResultPlace(int32_t row, int32_t value) {
  if (row < 0 || row >= ROW_COUNT) return 0;
  // Rows put the total last, whereas the record categories number the events from 1, so row 0
  // looks in category 1.
  const int32_t category = row == TOTAL_ROW ? BEST5_TOTAL : row + 1;
  const bool lowerIsBetter = row != TOTAL_ROW && IsTimeEvent(category);
  for (int32_t p = 0; p < BEST5_PLACES; ++p) {
    const int32_t stored = g_best5[category].value[p];
    // Reads the places in order and stops at the first one matched or beaten, so a tie takes the
    // higher place. With stored scores 900, 800 and 700, a value of 800 gets place 2; for times
    // the comparison turns round.
    if (lowerIsBetter ? value <= stored : value >= stored) return p + 1;
  }
  return 0;
}

void ResultsInput(HWND, UINT message, WPARAM, LPARAM lParam) {
  if (g_screenReady == 0) SetUpResults();
  if (message != WM_LBUTTONDOWN || g_screenTicks <= TAP_DELAY_TICKS) return;
  // Reaches to the left and bottom edges of the screen, a wider target than the drawn label and
  // arrow.
  if (PointParamX(lParam) >= MAIN_RIGHT || PointParamY(lParam) < MAIN_TOP) return;
  StopMusic();
  int32_t next = SCREEN_TITLE;
  if (g_selectedEvent == TOURNAMENT_COMPLETED) {
    g_selectedEvent = 1;  // the next tournament starts with the 100m Sprint
    next = SCREEN_CONGRATS;
  }
  HandOverNow(next);
}

void ResultsFrame() {
  DrawAndMoveLogoTiles();
  DrawPiece(GAME_OVER, 32, 13);
  DrawPiece(TABLE, 6, 44);
  DrawPiece(MAIN_LABEL, 26, 295);
  BlitKeyed(g_backBuffer, 8, 295, ARROW_WIDTH, ARROW_HEIGHT, SCREEN_WIDTH, SCREEN_HEIGHT, g_resultsSheet,
            ARROW_SX + ARROW_PITCH * g_resultsArrows.frame, ARROW_SY, RESULTS_SHEET_WIDTH);
  AdvanceArrowAnimation(&g_resultsArrows);

  for (int32_t i = 0; i < NAME_LETTERS; ++i) DrawChar(NAME_X + GLYPH_WIDTH * i, NAME_Y, g_playerName[i]);

  const CalendarDate today = LocalDate();
  // Each pair of DATE_X entries takes one field: month, day, then year.
  DrawTwoDigits(today.month, &DATE_X[0]);
  DrawTwoDigits(today.day, &DATE_X[2]);
  DrawTwoDigits(today.year, &DATE_X[4]);

  for (int32_t r = 0; r < ROW_COUNT; ++r) DrawRow(r);

  if (g_selectedEvent != TOURNAMENT_COMPLETED) {
    // This gives the same y as DrawRow's 101 + 22 * (event - 1): event 3 lands at 145, on the
    // patch its row has just cleared. Drawing the label before the rows would let that patch cover
    // it.
    DrawPiece(FAILED_LABEL, VALUE_AREA_X, ROW_AREA_PITCH * g_selectedEvent + 79);
  }
}
