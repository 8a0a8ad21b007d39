/*
 * Turns the timing of the player's presses into a running speed. UpdatePowerMeter draws the gauge
 * and, in PHASE_RUN, raises g_powerMeter on every call; ApplyTapRule converts the level at a press
 * to a percentage, stores it in g_tapSpeeds and empties the meter. UpdateRunSpeed averages the
 * first three samples into g_runSpeed and sets the gauge colours, strip state and gait that later
 * drawing reads.
 */
#include "events/power_meter.h"

#include "events/event_hud.h"
#include "state/screen_state.h"

uint16_t g_gaugeSheet[GAUGE_SHEET_WIDTH * GAUGE_SHEET_HEIGHT];
int32_t g_powerMeter = 0;
int32_t g_tapSpeeds[MAX_TAP_SAMPLES] = {};
int32_t g_tapSpeed = 0;
// Width in pixels of the bar captured by the last press; 1 after an overflow, 0 after a reset.
int32_t g_meterFill = 0;
int32_t g_runSpeed = 0;
int32_t g_maxStrip = 0;
int32_t g_stripOffset = 0;
int32_t g_meterFrameRow = 0;
int32_t g_meterBarRow = 42;
SpriteRecord g_angleBox = RUNWAY_ANGLE_BOX;

namespace {

constexpr int32_t FRAME_BLUE_ROW = 0;
constexpr int32_t FRAME_RED_ROW = 21;
constexpr int32_t BAR_NORMAL_ROW = 42;
constexpr int32_t BAR_FAST_ROW = 66;
constexpr int32_t CAPTURED_ROW_OFFSET = 12;
constexpr int32_t STRIP_LENGTH = 110;
constexpr int32_t OVERFLOW_SAMPLE = 5;
constexpr int32_t SPEED_BAR_SHEET_X = 366;
constexpr int32_t SPEED_BAR_SHEET_Y = 225;

SheetView GaugeSheet() { return {g_gaugeSheet, GAUGE_SHEET_WIDTH, GAUGE_SHEET_HEIGHT}; }

void DrawGauge(int32_t srcX, int32_t srcY, int32_t w, int32_t h, int32_t x, int32_t y) {
  DrawFromSheet(GaugeSheet(), srcX, srcY, w, h, x, y);
}

// PHASE_JUMP counts for the strip only: it keeps moving in the air, while the meter climbs in
// PHASE_RUN alone.
bool Running() { return g_eventPhase == PHASE_RUN || g_eventPhase == PHASE_JUMP; }

// The strip scrolls as a band: the part from the offset on first, then the columns before it.
void DrawStrip() {
  switch (g_maxStrip) {
    case 0:
      // With an offset of 20, columns 20 to 109 go to x 103 and columns 0 to 19 follow at x 193.
      DrawGauge(g_stripOffset, 97, STRIP_LENGTH - g_stripOffset, 3, 103, 294);
      DrawGauge(0, 97, g_stripOffset, 3, 103 + STRIP_LENGTH - g_stripOffset, 294);
      if (Running()) {
        g_stripOffset += 2;
        if (g_stripOffset >= STRIP_LENGTH) g_stripOffset = 0;
      }
      break;
    case 1:
      DrawGauge(0, 91, STRIP_LENGTH, 6, 103, 292);
      // State 1 lasts one running frame without the overlay; then 2, 3 and 4 repeat, with 3 taking
      // the second overlay picture.
      if (Running()) g_maxStrip = 2;
      break;
    default:
      DrawGauge(0, 91, STRIP_LENGTH, 6, 103, 292);
      DrawGauge(g_maxStrip == 3 ? 28 : 0, 100, 28, 7, 144, 292);
      if (Running()) g_maxStrip = g_maxStrip >= 4 ? 2 : g_maxStrip + 1;
      break;
  }
}

}  // namespace

int32_t TapSampleCount() {
  return (g_screen == SCREEN_LONG_JUMP || g_screen == SCREEN_JAVELIN) ? MAX_TAP_SAMPLES : 3;
}

void ResetPowerMeter() {
  // The samples and g_runSpeed are not touched here; ResetRaceState clears them itself.
  g_powerMeter = 0;
  g_meterFill = 0;
  g_tapSpeed = 0;
  g_maxStrip = 0;
  g_stripOffset = 0;
  g_meterFrameRow = FRAME_BLUE_ROW;
  g_meterBarRow = BAR_NORMAL_ROW;
}

void ApplyTapRule() {
  int32_t p = g_powerMeter;
  // A meter climbing in steps of 4 tops out at 108: that counts as full.
  if (p == 108) p = g_powerMeter = POWER_METER_FULL;
  // A level of 55 gives 50, which the jitter spreads over 47 to 53. A level of 105 gives 95 and
  // ends at 98 at most, so a sample of 100 needs a full meter.
  int32_t s = p * 100 / POWER_METER_FULL;
  if (s < 100) {
    s = s + RandomBelow(7) - 3;
    if (s < 0) s = 0;
  }
  g_tapSpeed = s;
  g_score += 10 * s;
  const int32_t n = TapSampleCount();
  for (int32_t i = 0; i + 1 < n; ++i) g_tapSpeeds[i] = g_tapSpeeds[i + 1];
  g_tapSpeeds[n - 1] = s;
  g_meterFill = p;
  g_powerMeter = 0;
}

void UpdatePowerMeter() {
  const bool red = g_maxStrip != 0;
  if (g_tapSpeed / 100 != 0) {
    if (red) {
      DrawHudRedDigit(g_tapSpeed / 100, 216, 300);
    } else {
      DrawHudLightBlueDigit(g_tapSpeed / 100, 216, 300);
    }
  }
  const int32_t tens = (g_tapSpeed % 100) / 10;
  const int32_t ones = g_tapSpeed % 10;
  if (red) {
    DrawHudRedDigit(tens, 224, 300);
    DrawHudRedDigit(ones, 232, 300);
  } else {
    DrawHudLightBlueDigit(tens, 224, 300);
    DrawHudLightBlueDigit(ones, 232, 300);
  }

  DrawGauge(0, g_meterFrameRow, GAUGE_SHEET_WIDTH, 21, 100, 298);
  // The captured bar is drawn first, so that the live bar at the end of this method grows over it.
  if (g_meterFill != 0) DrawGauge(0, g_meterBarRow + CAPTURED_ROW_OFFSET, g_meterFill, 12, 103, 301);
  DrawStrip();

  if (g_eventPhase == PHASE_RUN) {
    // Outside the hurdles the level goes 4, 8 up to 40, then 45, 50 and so on to exactly 110. In
    // the hurdles it passes from 108 to 112, which is why ApplyTapRule takes 108 as full.
    if (g_screen == SCREEN_HURDLES || g_powerMeter < 40) {
      g_powerMeter += 4;
    } else {
      g_powerMeter += 5;
    }
    if (g_powerMeter > POWER_METER_FULL) {
      // Too late: the press is lost and counts as a crawl.
      g_meterFill = 1;
      g_tapSpeed = OVERFLOW_SAMPLE;
      g_powerMeter = 0;
      g_tapSpeeds[0] = g_tapSpeeds[1];
      g_tapSpeeds[1] = g_tapSpeeds[2];
      g_tapSpeeds[2] = OVERFLOW_SAMPLE;
    }
  }
  DrawGauge(0, g_meterBarRow, g_powerMeter, 12, 103, 301);
}

void UpdateRunSpeed() {
  if (g_eventPhase == PHASE_RUN) {
    // The division is done on integers before the cast: 100, 95 and 91 give 95. A v of 40 gives a
    // speed of 4900 to 4999, but a v of 0 means standing still, without the base of 900.
    const double v = static_cast<double>((g_tapSpeeds[0] + g_tapSpeeds[1] + g_tapSpeeds[2]) / 3);
    g_runSpeed = v != 0 ? static_cast<int32_t>(RandomBelow(100) + (v + 9) * 100) : 0;
    if (v >= MAX_SPEED_THRESHOLD) {
      g_meterFrameRow = FRAME_RED_ROW;
      g_meterBarRow = BAR_FAST_ROW;
      // Only the change into the fast state sets 1; on later frames the cycle in DrawStrip goes on
      // undisturbed.
      if (g_maxStrip == 0) {
        g_maxStrip = 1;
        g_stripOffset = 0;
      }
    } else {
      g_meterFrameRow = FRAME_BLUE_ROW;
      g_meterBarRow = BAR_NORMAL_ROW;
      if (g_maxStrip != 0) {
        g_maxStrip = 0;
        g_stripOffset = 0;
      }
    }
    // The gait mode lives in the athlete's step field while running.
    g_athlete.step = v > 90 ? 4 : v > 80 ? 3 : v > 70 ? 2 : 1;
  }
  DrawSpeedDisplay();
}

void DrawSpeedDisplay() {
  const int32_t a = g_runSpeed;
  const int32_t k = a / 1000;
  if (k / 10 != 0) DrawSmallDigit(k / 10, 7, 308, GLYPH_WHITE);
  DrawSmallDigit(k % 10, 16, 308, GLYPH_WHITE);
  const int32_t r = a % 1000;
  DrawSmallDigit(r / 100, 27, 308, GLYPH_WHITE);
  DrawSmallDigit((r % 100) / 10, 36, 308, GLYPH_WHITE);
  DrawSmallDigit(r % 10, 45, 308, GLYPH_WHITE);
  // A speed of 10999 gives 66 + 1 = 67. The one-pixel tremble applies only up to 66, so it cannot
  // push the bar past 67.
  int32_t w = 1 + a * 67 / 11000;
  if (g_eventPhase == PHASE_RUN && w <= 66) w = w + RandomBelow(3) - 1;
  DrawFromSheet(EventSheet(), SPEED_BAR_SHEET_X, SPEED_BAR_SHEET_Y, w, 4, 10, 301);
}

void DrawAngleBox() {
  const SpriteRecord& b = g_angleBox;
  DrawSpriteRecord(b, EventSheet());
  // There is room for two digits, so the angle has to stay within 0 to 99.
  DrawSmallDigit(g_throwAngle / 10, b.x + 3, b.y + 3, GLYPH_WHITE);
  DrawSmallDigit(g_throwAngle % 10, b.x + 12, b.y + 3, GLYPH_WHITE);
}
