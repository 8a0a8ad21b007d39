/*
 * Holds the sheet, athlete and attempt state that the event screens share, and the checked drawing
 * their sprites go through. DrawSprite and the header's inline helpers all end in DrawFromSheet,
 * which draws to the back buffer.
 */
#include "events/event_state.h"

#include "gfx/blit.h"
#include "platform/system.h"
#include "gfx/surfaces.h"
#include "state/screen_state.h"

uint16_t g_eventSheet[EVENT_SHEET_MAX_WIDTH * EVENT_SHEET_MAX_HEIGHT];
int32_t g_eventSheetWidth = EVENT_SHEET_MAX_WIDTH;
int32_t g_eventSheetHeight = EVENT_SHEET_MAX_HEIGHT;
AthleteSprite g_athlete = {};
ScreenPoint g_distanceMarker = {};
int32_t g_throwAngle = 0;
int32_t g_angleRising = 0;

void ResetAttempts() {
  // Attempts count from 1 but the result arrays from 0, so users index them with g_attempt - 1.
  g_attempt = 1;
  for (int32_t i = 0; i < ATTEMPT_COUNT; ++i) g_attemptResult[i] = g_attemptPassed[i] = 0;
}

int32_t RandomBelow(uint32_t n) { return static_cast<int32_t>(PlatformRandom() % n); }

int32_t CurrentEventNumber() {
  return EventOfScreen(g_screen);
}

SheetView EventSheet() { return {g_eventSheet, g_eventSheetWidth, g_eventSheetHeight}; }

void DrawFromSheet(const SheetView& sheet, int32_t srcX, int32_t srcY, int32_t w, int32_t h, int32_t x, int32_t y) {
  // Gauges pass computed sizes that can be 0, such as the hammer's POWER bar at its starting
  // speed.
  if (sheet.pixels == nullptr || w <= 0 || h <= 0) return;
  if (srcX < 0 || srcY < 0 || srcX + w > sheet.width || srcY + h > sheet.height) return;
  BlitKeyed(g_backBuffer, x, y, w, h, SCREEN_WIDTH, SCREEN_HEIGHT, sheet.pixels, srcX, srcY, sheet.width);
}

void DrawSprite(const AthleteSprite& sprite, const SheetView& sheet, int32_t srcX) {
  DrawFromSheet(sheet, srcX, sprite.srcY, sprite.width, sprite.height, sprite.x, sprite.y);
}
