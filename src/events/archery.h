// Archery: three tries of ten passes of a target down the right edge, one arrow a pass, the held
// button raising the aim while the wind pushes the arrow.
#pragma once
#include <cstdint>

#include "events/archery_rings.h"
#include "platform/types.h"

constexpr int32_t ARCHERY_BACKGROUND_GIF = 126;
constexpr int32_t ARCHERY_SHEET_GIF = 127;
constexpr int32_t ARCHERY_INSTRUCTIONS_GIF = 200;
constexpr int32_t ARCHERY_SHEET_WIDTH = 150;
constexpr int32_t ARCHERY_SHEET_HEIGHT = 58;

constexpr int32_t PHASE_READY = 52;
constexpr int32_t PHASE_TRY_OVER = 67;

constexpr int32_t ARROWS_PER_TRY = 10;
constexpr int32_t WIND_CALM = 9;
constexpr int32_t TARGET_X = 214;
constexpr int32_t TARGET_TOP = 87;        // hidden above this row
constexpr int32_t TARGET_RESTART_Y = 67;  // where a new pass begins, out of sight
constexpr int32_t TARGET_PASS_END = 250;
constexpr int32_t TARGET_PARKED_Y = 320;
constexpr int32_t ARROW_START_X = 31;
constexpr int32_t ARROW_START_Y = 225;
constexpr int32_t AIM_MIN = 30;
constexpr int32_t AIM_MAX = 70;
constexpr int32_t SCORE_SLIDE_START = 135;

// Archery's own sound set.
constexpr int32_t EFFECT_BOW = 0;
constexpr int32_t EFFECT_HIT = 1;
constexpr int32_t EFFECT_GOOD = 5;
constexpr int32_t EFFECT_CHEER = 6;
constexpr int32_t EFFECT_BULLSEYE = 7;
constexpr int32_t EFFECT_FINE = 8;
constexpr int32_t EFFECT_POOR = 9;

// A sprite on screen and where it comes from in the sheet.
struct SpriteRecord {
  int32_t x, y, srcX, srcY, width, height;
};

struct HitMark {
  int32_t x, y;      // on the face, face pixels
  int32_t colourStep;  // where in the flashing colours the mark is
};

extern SpriteRecord g_target;
extern SpriteRecord g_arrow;
extern double g_arrowX;  // the arrow's real position; 0.0 = take it from the sprite
extern double g_arrowY;
extern int32_t g_arrowStuck;
extern int32_t g_arrowOffset;  // row of the stuck arrow on the target's side, minus 6

extern int32_t g_windDirection;  // 1..9, 9 calm
extern int32_t g_windSpeed;      // 0..5
extern int32_t g_arrowsLeft;
extern int32_t g_trySum;
extern int32_t g_arrowPoints;
extern HitMark g_hits[ARROWS_PER_TRY];
extern int32_t g_hitCount;
extern int32_t g_shotActive;
extern int32_t g_shotLatch;
extern int32_t g_scorePending;
extern int32_t g_markFlash;
extern int32_t g_excellentTimer;
extern int32_t g_excellentShown;
extern int32_t g_scoreSlideX;
extern int32_t g_stripSlide;  // ticks of the strip's slide still to run
extern int32_t g_tryTicks;    // ticks of the judgement or the record panel

void ArcheryInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void ArcheryFrame();
// A fresh try: full quiver, a new wind, the target at the top.
void InitArcheryTry();
