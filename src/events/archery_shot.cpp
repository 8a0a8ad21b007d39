/*
 * Runs one pass of the target tick by tick: the target moves down, the arrow flies under the wind,
 * and a hit is turned from a screen place into face pixels and scored by ring. The steps talk
 * through g_archery: RunArrow raises scorePending and markFlash, which RunPointsDisplay and
 * DrawHitMarks then read. RunTargetPass closes the pass through EndPass, which uses up an arrow
 * whether or not it was shot and puts the arrow and the aim back for the next one.
 */
#include "events/archery_shot.h"

#include "events/archery.h"
#include "events/event_hud.h"
#include "events/event_state.h"
#include "gfx/draw_number.h"
#include "gfx/surfaces.h"
#include "sound/sound.h"

namespace {

struct WindStep {
  int32_t dx, dy;
};
// Screen axes, y downward; direction 9 is calm.
constexpr WindStep WIND_STEPS[WIND_CALM] = {
    {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, 0},
};

constexpr int32_t ARROW_STEP = 10;
constexpr double WIND_FACTOR = 0.2;
// The 39 rows of the target's side spread over the 49 pixels of its face.
constexpr double SIDE_TO_FACE = 1.2564102564102564;
constexpr double AIM_TO_FACE = 2.45;
// A hit needs the tip inside this screen range at the end of a tick. Its 16 pixels are more than
// ARROW_STEP, so in calm air the arrow cannot step over the target.
constexpr int32_t FACE_LEFT = 217;
constexpr int32_t FACE_RIGHT = 233;
constexpr int32_t FACE_TOP_OFFSET = 7;
constexpr int32_t FACE_BOTTOM_OFFSET = 46;
constexpr int32_t ARROW_TIP = 20;
constexpr int32_t ARROW_DRAWN_FROM = 55;  // a lower arrow hides in the face on its first tick
constexpr int32_t FLASHING_POINTS = 355;
constexpr int32_t EXCELLENT_TICKS = 21;
// The hold tests for exactly this x and the slide moves 2 pixels a tick, so the slide must start
// an even distance before it. Three digits then stand at 187, 194 and 201, the last place
// DrawPointsDigit accepts.
constexpr int32_t SCORE_SLIDE_HOLD_X = 187;
constexpr int32_t SCORE_SLIDE_HOLD_TICKS = 17;
constexpr int32_t SCORE_SLIDE_END = 209;
constexpr int32_t STRIP_SLIDE_TICKS = 7;

struct EffectForRing {
  int32_t lastRing;
  int32_t effect;
};
// Rings up to lastRing sound the effect; beyond the last ring (and off the rings) the poor one.
constexpr EffectForRing RING_EFFECTS[] = {
    {0, EFFECT_BULLSEYE}, {2, EFFECT_FINE}, {5, EFFECT_GOOD}, {RING_COUNT, EFFECT_POOR},
};

// A sheet rectangle with all its opaque pixels in one colour.
void DrawInColour(int32_t srcX, int32_t srcY, int32_t w, int32_t h, int32_t x, int32_t y, uint16_t colour) {
  const SheetView s = EventSheet();
  if (srcX < 0 || srcY < 0 || srcX + w > s.width || srcY + h > s.height) return;
  for (int32_t r = 0; r < h; ++r) {
    for (int32_t c = 0; c < w; ++c) {
      const int32_t px = x + c;
      const int32_t py = y + r;
      if (px < 0 || py < 0 || px >= SCREEN_WIDTH || py >= SCREEN_HEIGHT) continue;
      if (s.pixels[(srcY + r) * s.width + srcX + c] == KEY_COLOR) continue;
      g_backBuffer[py * SCREEN_WIDTH + px] = colour;
    }
  }
}

void EndPass() {
  g_archery.shotLatch = 0;
  g_archery.markFlash = 0;
  // Read before shotActive is cleared: a target that passes without a shot still shows 0 points.
  if (g_archery.shotActive == 0) {
    g_archery.arrowPoints = 0;
    g_archery.scorePending = 1;
  }
  g_archery.shotActive = 0;
  g_archery.target.y = TARGET_RESTART_Y;
  g_archery.stripSlide = STRIP_SLIDE_TICKS;
  g_archery.arrowsLeft -= 1;
  if (g_archery.arrowsLeft <= 0) {
    g_archery.target.y = TARGET_PARKED_Y;
    g_eventPhase = PHASE_TRY_OVER;
  }
  g_archery.arrowStuck = 0;
  g_archery.arrow.x = ARROW_START_X;
  g_archery.arrow.y = ARROW_START_Y;
  g_archery.arrowX = g_archery.arrowY = 0.0;
  g_throwAngle = AIM_MIN;
  g_angleRising = 0;
}

void StickArrow() {
  PlayEffect(EFFECT_HIT, 0);
  g_archery.arrowStuck = 1;
  // Kept relative to the target so that the stuck arrow can ride down with it. The level test in
  // RunArrow limits it to -1..39.
  g_archery.arrowOffset = g_archery.arrow.y - g_archery.target.y - 6;
  if (g_archery.hitCount >= ARROWS_PER_TRY) return;
  HitMark& h = g_archery.hits[g_archery.hitCount];
  // The height on the target's side becomes the face's x, and the aim becomes its y. An offset of
  // 19 gives 23 (from 23.87) and an angle of 50 gives 53 - 26 = 27, the exact centre.
  h.x = static_cast<int32_t>(g_archery.arrowOffset * SIDE_TO_FACE);
  h.y = 53 - static_cast<int32_t>((g_throwAngle / 2 - 14) * AIM_TO_FACE);
  h.colourStep = 0;
  g_archery.arrowPoints = ScoreHit(h.x, h.y);
  g_archery.hitCount += 1;
  g_archery.scorePending = 1;
}

void DrawPointsDigit(int32_t d, int32_t x) {
  if (x < 156 || x > 201) return;
  if (g_archery.arrowPoints >= FLASHING_POINTS) {
    DrawInColour(7 * d, 51, 7, 7, x, 157, FLASH_COLOURS[g_archery.pointsColourStep]);
  } else {
    DrawFromSheet(EventSheet(), 7 * d, 51, 7, 7, x, 157);
  }
}

}  // namespace

const uint16_t FLASH_COLOURS[FLASH_COLOUR_COUNT] = {0xF800, 0xFFE0, 0x0FE0, 0x0FFF, 0xFFFF, 0xF8FF};

int32_t ScoreHit(int32_t faceX, int32_t faceY) {
  const int32_t dx = faceX - FACE_CENTRE_X;
  const int32_t dy = faceY - FACE_CENTRE_Y;
  // A hit 3 pixels off on both axes gives 18, over the second ring's limit of 12 but within the
  // third's 30, so it scores 355.
  const int32_t ring = RingOf(dx * dx + dy * dy);
  const int32_t points = ring < RING_COUNT ? TARGET_RINGS[ring].points : 0;
  if (ring == 0) {
    PlayEffect(EFFECT_CHEER, 0);
    g_archery.excellentShown = 1;
    g_archery.excellentTimer = 0;
  }
  // The first entry that reaches the ring wins. The last one holds RING_COUNT, so a hit outside
  // the rings finds its sound too.
  for (const EffectForRing& e : RING_EFFECTS) {
    if (ring <= e.lastRing) {
      PlayEffect(e.effect, 0);
      break;
    }
  }
  g_archery.trySum += points;
  // The running sum replaces the attempt's result after each arrow; g_score takes this arrow's
  // points alone, or earlier arrows would count again.
  if (g_attempt >= 1 && g_attempt <= ATTEMPT_COUNT) g_attemptResult[g_attempt - 1] = g_archery.trySum;
  g_score += points;
  return points;
}

void RunTargetPass() {
  g_archery.target.y += 2;
  if (g_archery.target.y >= TARGET_TOP) {
    DrawSpriteRecord(g_archery.target, EventSheet());
  }
  if (g_archery.target.y >= TARGET_PASS_END) EndPass();
}

void RunArrow() {
  if (g_archery.shotActive == 0) return;
  SpriteRecord& a = g_archery.arrow;
  if (g_archery.arrowStuck != 0) {
    g_archery.markFlash = 1;
    a.x = g_throwAngle / 2 + TARGET_X - 30;
    a.y = g_archery.target.y + g_archery.arrowOffset + 7;
    DrawSpriteRecord(a, EventSheet());
    return;
  }
  // Zero means the flight has not begun, so it starts from the sprite's place. Doubles keep the
  // fractions: a wind of speed 1 moves the arrow only 0.2 pixels a tick.
  if (g_archery.arrowX == 0.0) g_archery.arrowX = a.x;
  if (g_archery.arrowY == 0.0) g_archery.arrowY = a.y;
  g_archery.arrowX += ARROW_STEP;
  if (g_archery.arrowX > SCREEN_WIDTH) {
    // Past the edge: the check repeats every tick of the pass, each time the display is free.
    if (g_archery.scorePending == 0) PlayEffect(EFFECT_POOR, 0);
    g_archery.arrowX = g_archery.arrowY = 0.0;
    g_archery.scorePending = 1;
    g_archery.arrowPoints = 0;
    return;
  }
  const WindStep& w = WIND_STEPS[(g_archery.windDirection >= 1 && g_archery.windDirection <= WIND_CALM ? g_archery.windDirection : WIND_CALM) - 1];
  g_archery.arrowX += w.dx * g_archery.windSpeed * WIND_FACTOR;
  g_archery.arrowY += w.dy * g_archery.windSpeed * WIND_FACTOR;
  a.x = static_cast<int32_t>(g_archery.arrowX);
  a.y = static_cast<int32_t>(g_archery.arrowY);
  const int32_t tip = a.x + ARROW_TIP;
  const bool across = tip >= FACE_LEFT && tip < FACE_RIGHT;
  const bool level = a.y + 3 > g_archery.target.y + FACE_TOP_OFFSET && a.y < g_archery.target.y + FACE_BOTTOM_OFFSET;
  if (across && level) {
    StickArrow();
    if (g_throwAngle < ARROW_DRAWN_FROM) return;
  }
  DrawSpriteRecord(a, EventSheet());
}

void RunPointsDisplay() {
  if (g_archery.scorePending == 0) return;
  g_archery.pointsColourStep = (g_archery.pointsColourStep + 1) % FLASH_COLOUR_COUNT;
  const int32_t p = g_archery.arrowPoints;
  const int32_t x = g_archery.scoreSlideX;
  if (p >= 100) DrawPointsDigit((p / 100) % 10, x);
  if (p >= 10) DrawPointsDigit((p / 10) % 10, x + 7);
  DrawPointsDigit(p % 10, x + 14);
  // Sixteen ticks return here and the seventeenth moves on, so the score stands still for 17
  // draws.
  if (g_archery.scoreSlideX == SCORE_SLIDE_HOLD_X && ++g_archery.slideHold < SCORE_SLIDE_HOLD_TICKS) return;
  g_archery.slideHold = 0;
  g_archery.scoreSlideX += 2;
  if (g_archery.scoreSlideX >= SCORE_SLIDE_END) {
    g_archery.scoreSlideX = SCORE_SLIDE_START;
    g_archery.scorePending = 0;
  }
}

void UpdateAim() {
  if (g_angleRising != 0 && g_throwAngle < AIM_MAX) g_throwAngle += 2;
  DrawNumber(216, 304, g_throwAngle, 2);
}

void DrawHitMarks() {
  for (int32_t i = 0; i < g_archery.hitCount && i < ARROWS_PER_TRY; ++i) {
    HitMark& h = g_archery.hits[i];
    // The newest mark flashes from the tick after the arrow sticks until EndPass clears markFlash;
    // the others are drawn in colour 0.
    const bool flashing = g_archery.markFlash != 0 && i == g_archery.hitCount - 1;
    // The 5 x 5 mark is centred on the face pixel it marks.
    DrawInColour(86, 0, 5, 5, FACE_SCREEN_X - 2 + h.x, FACE_SCREEN_Y - 2 + h.y, flashing ? FLASH_COLOURS[h.colourStep] : 0);
    h.colourStep = (h.colourStep + 1) % FLASH_COLOUR_COUNT;
  }
}

void DrawArrowStrip() {
  if (g_archery.stripSlide > 0) {
    // The source starts one pixel further right and narrows each tick while the left edge stays at
    // 45, so the arrows shift left. With arrowsLeft at 5 the width goes from 30 down to 24, which
    // is also the width at rest.
    const int32_t b = STRIP_SLIDE_TICKS - g_archery.stripSlide;
    DrawFromSheet(EventSheet(), 86 + b, 5, 6 * g_archery.arrowsLeft - b, 13, 45, 304);
    g_archery.stripSlide -= 1;
  } else {
    DrawFromSheet(EventSheet(), 86, 5, 6 * g_archery.arrowsLeft - 6, 13, 45, 304);
  }
}

void DrawExcellent() {
  if (g_archery.excellentShown == 0) return;
  DrawFromSheet(EventSheet(), 24, 35, 74, 15, 146, 167);
  g_archery.excellentTimer += 1;
  if (g_archery.excellentTimer >= EXCELLENT_TICKS) g_archery.excellentShown = 0;
}

void DrawAngleGauge() {
  // Source and destination both start c rows higher, so the bar grows upward from a fixed bottom.
  // An angle 20 above AIM_MIN gives 15 rows, at y 274 to 288.
  const int32_t c = static_cast<int32_t>((g_throwAngle - AIM_MIN) * 0.75);
  DrawFromSheet(TextAtlas(), 0, 43 - c, 19, c, 179, 289 - c);
}

void DrawWind() {
  DrawFromSheet(EventSheet(), 10 + 14 * g_archery.windDirection, 21, 14, 14, 142, 302);
  DrawNumber(158, 304, g_archery.windSpeed, 1);
}

void DrawArcher() { DrawSprite(g_athlete, EventSheet(), g_archery.shotActive != 0 ? 55 : 24); }
