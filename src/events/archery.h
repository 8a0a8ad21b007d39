// Archery: three tries of ten passes of a target down the right edge, one arrow a pass, the held
// button raising the aim while the wind pushes the arrow.
#pragma once
#include <cstdint>

#include "events/archery_rings.h"
#include "events/event_state.h"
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

struct HitMark {
  int32_t x, y;      // on the face, face pixels
  int32_t colourStep;  // where in the flashing colours the mark is
};

// Archery's own state: the try's, and the flashing colour that runs on from try to try.
struct ArcheryState {
  int32_t pointsColourStep = 0;

  // What every try starts afresh.
  SpriteRecord target = {TARGET_X, TARGET_TOP, 0, 0, 24, 51};
  SpriteRecord arrow = {ARROW_START_X, ARROW_START_Y, 91, 0, 15, 3};
  double arrowX = 0.0;  // the arrow's real position; 0.0 = take it from the sprite
  double arrowY = 0.0;
  int32_t arrowStuck = 0;
  int32_t arrowOffset = 0;  // row of the stuck arrow on the target's side, minus 6
  int32_t windDirection = WIND_CALM;  // 1..9, 9 calm
  int32_t windSpeed = 0;              // 0..5
  int32_t arrowsLeft = ARROWS_PER_TRY;
  int32_t trySum = 0;
  int32_t arrowPoints = 0;
  HitMark hits[ARROWS_PER_TRY] = {};
  int32_t hitCount = 0;
  int32_t shotActive = 0;
  int32_t shotLatch = 0;
  int32_t scorePending = 0;
  int32_t markFlash = 0;
  int32_t excellentTimer = 0;
  int32_t excellentShown = 0;
  int32_t scoreSlideX = SCORE_SLIDE_START;
  int32_t slideHold = 0;   // a display cut off by the end of a try must not shorten the next one's pause
  int32_t stripSlide = 0;  // ticks of the strip's slide still to run
  int32_t tryTicks = 0;    // ticks of the judgement or the record panel
};
extern ArcheryState g_archery;

void ArcheryInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void ArcheryFrame();
// A fresh try: full quiver, a new wind, the target at the top.
void InitArcheryTry();
