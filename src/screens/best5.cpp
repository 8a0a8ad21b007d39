/*
 * Shows one record category at a time over a background that scrolls sideways. The first input
 * message runs the set-up, which loads the records, pictures and sounds. Later taps and keys
 * change the shared category and confirmation state, and Best5Frame paints from that state while
 * moving the scroll on by itself. Values are drawn from tables: the category picks a ValueLayout,
 * whose places say which decimal digit or mark goes at which x.
 */
#include "screens/best5.h"

#include <cstring>

#include "gfx/gif.h"
#include "gfx/present.h"
#include "gfx/surfaces.h"
#include "screens/menu_atlas.h"
#include "screens/menu_common.h"
#include "shell/hit_rect.h"
#include "shell/screen_change.h"
#include "sound/sound.h"
#include "state/handles.h"
#include "state/screen_state.h"
#include "store/records.h"

int32_t g_best5Category = 0;
int32_t g_best5Scroll = 0;

namespace {

constexpr int32_t BEST5_BACKGROUND_GIF = 129;
constexpr int32_t BEST5_MUSIC = 167;
constexpr int32_t CLICK_WAVE = 184;
constexpr int32_t CLICK = 0;

constexpr HitRect CONFIRM_YES = {89, 241, 115, 257};
constexpr HitRect CONFIRM_NO = {127, 241, 146, 257};
constexpr HitRect LEFT_ARROW = {10, 49, 40, 79};
constexpr HitRect RIGHT_ARROW = {201, 49, 231, 79};
constexpr HitRect MAIN_BUTTON = {6, 277, 81, 312};
constexpr HitRect CLEAR_RECORDS = {119, 282, 229, 303};

struct AtlasPiece {
  int32_t sx, sy, w, h;
};
constexpr AtlasPiece TITLE = {164, 304, 201, 22};
constexpr AtlasPiece RULE = {164, 326, 208, 5};
constexpr AtlasPiece DOT = {378, 225, 7, 21};
constexpr AtlasPiece APOSTROPHE = {386, 225, 7, 21};
constexpr AtlasPiece DOUBLE_QUOTE = {394, 225, 11, 21};
constexpr AtlasPiece METRES = {370, 247, 15, 21};
constexpr AtlasPiece MAIN_LABEL = {365, 304, 33, 16};
constexpr AtlasPiece CLEAR_LABEL = {165, 332, 106, 18};
constexpr AtlasPiece CONFIRM_PANEL = {0, 304, 164, 52};

constexpr int32_t DIGIT_SX = 258;
constexpr int32_t DIGIT_SY = 225;
constexpr int32_t DIGIT_PITCH = 12;
constexpr int32_t DIGIT_WIDTH = 11;
constexpr int32_t DIGIT_HEIGHT = 21;

constexpr int32_t ARROW_WIDTH = 16;
constexpr int32_t ARROW_HEIGHT = 18;
constexpr int32_t LEFT_ARROW_SX = 387;
constexpr int32_t LEFT_ARROW_SY = 193;
constexpr int32_t RIGHT_ARROW_SX = 188;
constexpr int32_t RIGHT_ARROW_SY = 159;
constexpr int32_t ARROW_PITCH = 17;

constexpr int32_t NAME_WIDTH = 128;
constexpr int32_t NAME_HEIGHT = 23;
struct AtlasSpot {
  int32_t sx, sy;
};
// In category order, as is CATEGORY_LAYOUTS; a new category needs an entry in both.
constexpr AtlasSpot CATEGORY_NAMES[BEST5_CATEGORY_COUNT] = {{129, 225}, {0, 177},   {129, 177}, {258, 177},
                                                            {0, 201},   {129, 201}, {258, 201}, {0, 225}};

constexpr int32_t HEADER_SX = 192;
constexpr int32_t HEADER_WIDTH = 177;
constexpr int32_t HEADER_HEIGHT = 17;
constexpr int32_t HEADER_SCORES = 249;
constexpr int32_t HEADER_TIME = 267;
constexpr int32_t HEADER_DISTANCE = 285;

constexpr int32_t ROW_TOP = 119;
constexpr int32_t ROW_PITCH = 30;
constexpr int32_t RANK_X = 33;
constexpr int32_t DATE_DOT_X[] = {167, 193};
// Three pairs of digits, with the two dots of DATE_DOT_X falling between them at 167 and 193.
constexpr int32_t DATE_X[DATE_DIGITS] = {147, 159, 173, 184, 199, 210};

ArrowAnimation g_best5Arrows = {};

void Draw(const AtlasPiece& piece, int32_t x, int32_t y) {
  DrawFromMenuAtlas(x, y, piece.w, piece.h, piece.sx, piece.sy);
}

void DrawLargeDigit(int32_t x, int32_t y, int32_t digit) {
  // Callers count on this: a date character that is not a digit and an oversized first place both
  // end up here and draw nothing.
  if (digit < 0 || digit > 9) return;
  DrawFromMenuAtlas(x, y, DIGIT_WIDTH, DIGIT_HEIGHT, DIGIT_SX + DIGIT_PITCH * digit, DIGIT_SY);
}

// One place of a value layout: a digit, by the power of ten of its place, or a mark.
struct ValuePlace {
  // Zero for a mark, so the mark has to be tested before anything divides by it.
  int32_t power;
  int32_t x;
  const AtlasPiece* mark;
};
struct ValueLayout {
  ValuePlace places[6];
  int32_t count;
  int32_t headerSy;
};
constexpr ValueLayout TIME_LAYOUT = {
    {{1000, 66, nullptr}, {100, 78, nullptr}, {0, 90, &APOSTROPHE}, {10, 98, nullptr}, {1, 110, nullptr},
     {0, 122, &DOUBLE_QUOTE}},
    6,
    HEADER_TIME};
constexpr ValueLayout DISTANCE_LAYOUT = {
    {{1000, 70, nullptr}, {100, 82, nullptr}, {0, 94, &METRES}, {10, 110, nullptr}, {1, 122, nullptr}},
    5,
    HEADER_DISTANCE};
constexpr ValueLayout POINTS_LAYOUT = {
    {{100000, 65, nullptr}, {10000, 77, nullptr}, {1000, 89, nullptr}, {100, 101, nullptr}, {10, 113, nullptr},
     {1, 125, nullptr}},
    6,
    HEADER_SCORES};
constexpr const ValueLayout* CATEGORY_LAYOUTS[BEST5_CATEGORY_COUNT] = {
    &POINTS_LAYOUT, &TIME_LAYOUT,     &POINTS_LAYOUT, &DISTANCE_LAYOUT,
    &POINTS_LAYOUT, &DISTANCE_LAYOUT, &TIME_LAYOUT,   &DISTANCE_LAYOUT};

// Every digit is drawn, leading zeros too. The first place keeps everything above it, so a stored
// value too large for its layout shows an empty place rather than a wrong digit.
void DrawValue(const ValueLayout& layout, int32_t value, int32_t y) {
  bool first = true;
  for (int32_t i = 0; i < layout.count; ++i) {
    const ValuePlace& place = layout.places[i];
    if (place.mark != nullptr) {
      Draw(*place.mark, place.x, y);
      continue;
    }
    // For a time of 1234 the digits come out as 1, 2, 3 and 4 around the marks, giving 12'34". A
    // value of 12345 yields 12 in the first place, which DrawLargeDigit leaves empty, followed by
    // 3, 4 and 5.
    const int32_t shifted = value / place.power;
    DrawLargeDigit(place.x, y, first ? shifted : shifted % 10);
    first = false;
  }
}

void ScrollBackground() {
  const int32_t s = g_best5Scroll;
  for (int32_t y = 0; y < SCREEN_HEIGHT; ++y) {
    const uint16_t* src = g_background + y * SCREEN_WIDTH;
    uint16_t* dst = g_backBuffer + y * SCREEN_WIDTH;
    // With s = 1, source columns 1 onward move to column 0 and source column 0 fills the last one.
    // The two copies together cover the row exactly, also for s = 0, when the second copies
    // nothing.
    std::memcpy(dst, src + s, sizeof(uint16_t) * (SCREEN_WIDTH - s));
    std::memcpy(dst + SCREEN_WIDTH - s, src, sizeof(uint16_t) * s);
  }
  // Stays within 0 to SCREEN_WIDTH - 1, which keeps both copy lengths from going negative.
  g_best5Scroll = (s + 1) % SCREEN_WIDTH;
}

void TurnCategory(int32_t step) {
  PlayMenuClick(CLICK);
  // Adding the count first keeps the remainder from going negative: category 0 with step -1
  // becomes 7 % 8 = 7, the last one.
  g_best5Category = (g_best5Category + step + BEST5_CATEGORY_COUNT) % BEST5_CATEGORY_COUNT;
}

void SetUpBest5() {
  g_best5Category = 0;
  g_confirmOpen = 0;
  g_best5Scroll = 0;
  g_best5Arrows = {};
  LoadRecords();
  LoadGifResource(g_hInstance, BEST5_BACKGROUND_GIF, g_background, SCREEN_PIXELS);
  LoadGifResource(g_hInstance, MENU_ATLAS_GIF, g_menuAtlas, MENU_ATLAS_WIDTH * MENU_ATLAS_HEIGHT);
  g_frameActive = 1;
  g_screenReady = 1;
  PresentFrame();
  LoadMusic(BEST5_MUSIC);
  // Comes after LoadMusic, because the click is attached only when g_music exists by then.
  LoadMenuClick(CLICK_WAVE, CLICK);
  StartMusic();
}

void OnTap(int32_t x, int32_t y) {
  // While the panel is open it takes the tap: one outside Yes and No does nothing, and the
  // controls beneath cannot be reached by tapping.
  if (g_confirmOpen != 0) {
    if (CONFIRM_YES.Contains(x, y)) {
      PlayMenuClick(CLICK);
      ResetAllRecords();
      g_confirmOpen = 0;
    } else if (CONFIRM_NO.Contains(x, y)) {
      PlayMenuClick(CLICK);
      g_confirmOpen = 0;
    }
    return;
  }
  if (LEFT_ARROW.Contains(x, y)) {
    TurnCategory(-1);
  } else if (RIGHT_ARROW.Contains(x, y)) {
    TurnCategory(1);
  } else if (MAIN_BUTTON.Contains(x, y)) {
    // No click: the title's own music replaces this screen's when it sets up.
    HandOverOnTap(SCREEN_TITLE);
  } else if (CLEAR_RECORDS.Contains(x, y)) {
    PlayMenuClick(CLICK);
    g_confirmOpen = 1;
  }
}

}  // namespace

void Best5Input(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (g_screenReady == 0) SetUpBest5();
  if (message == WM_KEYDOWN) {
    const int16_t key = static_cast<int16_t>(wParam & 0xFFFFu);
    if (key == g_keys.vkLeft || key == g_keys.vkUp) {
      TurnCategory(-1);
    } else if (key == g_keys.vkRight || key == g_keys.vkDown) {
      TurnCategory(1);
    }
  } else if (message == WM_LBUTTONDOWN) {
    OnTap(PointParamX(lParam), PointParamY(lParam));
  }
}

void Best5Frame() {
  ScrollBackground();

  Draw(TITLE, 20, 13);
  Draw(RULE, 17, 109);
  Draw(RULE, 17, 268);
  for (int32_t k = 0; k < BEST5_PLACES; ++k) {
    const int32_t y = ROW_TOP + ROW_PITCH * k;
    DrawLargeDigit(RANK_X, y, k + 1);
    for (int32_t x : DATE_DOT_X) Draw(DOT, x, y);
  }
  Draw(MAIN_LABEL, 35, 286);
  Draw(CLEAR_LABEL, 121, 284);

  const int32_t c = g_best5Category;
  // The layout also names the heading, so changing category switches digits, marks and heading
  // together.
  const ValueLayout& layout = *CATEGORY_LAYOUTS[c];
  DrawFromMenuAtlas(55, 52, NAME_WIDTH, NAME_HEIGHT, CATEGORY_NAMES[c].sx, CATEGORY_NAMES[c].sy);
  // The three arrows are drawn with one frame number and the animation is advanced afterwards, so
  // they blink together. Frame 2 of the left arrow is read at 387 + 2 * 17 = 421.
  const int32_t frame = g_best5Arrows.frame;
  DrawFromMenuAtlas(17, 56, ARROW_WIDTH, ARROW_HEIGHT, LEFT_ARROW_SX + ARROW_PITCH * frame, LEFT_ARROW_SY);
  DrawFromMenuAtlas(209, 56, ARROW_WIDTH, ARROW_HEIGHT, RIGHT_ARROW_SX + ARROW_PITCH * frame, RIGHT_ARROW_SY);
  DrawFromMenuAtlas(17, 284, ARROW_WIDTH, ARROW_HEIGHT, LEFT_ARROW_SX + ARROW_PITCH * frame, LEFT_ARROW_SY);
  AdvanceArrowAnimation(&g_best5Arrows);
  DrawFromMenuAtlas(21, 92, HEADER_WIDTH, HEADER_HEIGHT, HEADER_SX, layout.headerSy);

  const Best5Category& entries = g_best5[c];
  for (int32_t k = 0; k < BEST5_PLACES; ++k) {
    const int32_t y = ROW_TOP + ROW_PITCH * k;
    DrawValue(layout, entries.value[k], y);
    // Dates are held as characters; one that is not a digit falls outside 0..9 after the
    // subtraction and leaves a gap.
    for (int32_t i = 0; i < DATE_DIGITS; ++i) DrawLargeDigit(DATE_X[i], y, entries.date[k].digits[i] - '0');
  }

  // Drawn last so that the panel lies over the rows.
  if (g_confirmOpen != 0) Draw(CONFIRM_PANEL, 38, 215);
}
