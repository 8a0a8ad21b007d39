// Event state shared by every event screen.
#pragma once
#include <cstdint>

#include "state/event_state.h"

// The largest event sheet (the athletics sheet, 616 x 800); every event's sheet fits in it.
constexpr int32_t EVENT_SHEET_MAX_WIDTH = 616;
constexpr int32_t EVENT_SHEET_MAX_HEIGHT = 800;

// A sprite on screen: the fields keep this order everywhere.
struct AthleteSprite {
  int32_t step;  // animation step; while running the gait mode
  int32_t ticks;
  int32_t x;
  int32_t y;
  int32_t srcX;
  int32_t srcY;
  int32_t width;
  int32_t height;
};

// The current event's sprite sheet; its row length is set by the event at set-up.
extern uint16_t g_eventSheet[EVENT_SHEET_MAX_WIDTH * EVENT_SHEET_MAX_HEIGHT];
extern int32_t g_eventSheetWidth;
extern int32_t g_eventSheetHeight;

extern AthleteSprite g_athlete;

struct ScreenPoint {
  int32_t x;
  int32_t y;
};
// Where the throwing events show the distance bubble.
extern ScreenPoint g_distanceMarker;

// The release or take-off angle in degrees; while the button is held it rises by 2 a tick.
extern int32_t g_throwAngle;
extern int32_t g_angleRising;

// A number 0..n-1 from the platform's random function (n > 0).
int32_t RandomBelow(uint32_t n);

// Every event's own state and the framework's (sprites, meter, cameras) as at program start.
void ResetEventStates();
// The two run-up events' part of it: their headers share phase names with the others'.
void ResetLongJumpState();
void ResetJavelinState();

// An attempt event's fresh start: attempt 1, no results yet.
void ResetAttempts();
// The current event's number, 1..7, or 0 when the screen is not an event.
int32_t CurrentEventNumber();
// A sprite sheet and its size, so that a source rectangle can be checked before it is read.
struct SheetView {
  const uint16_t* pixels;
  int32_t width;
  int32_t height;
};

SheetView EventSheet();
// Keyed copy of the w x h rectangle at (srcX, srcY) of sheet to (x, y) of the back buffer; a source
// rectangle that does not lie inside the sheet draws nothing.
void DrawFromSheet(const SheetView& sheet, int32_t srcX, int32_t srcY, int32_t w, int32_t h, int32_t x, int32_t y);
// A rectangle of a sprite sheet, as the events' tables of pieces hold them.
struct SheetRect {
  int32_t srcX, srcY, w, h;
};
inline void DrawSheetRect(const SheetView& sheet, const SheetRect& r, int32_t x, int32_t y) {
  DrawFromSheet(sheet, r.srcX, r.srcY, r.w, r.h, x, y);
}
// A sprite placed by its own record: position, source in the sheet, size.
struct SpriteRecord {
  int32_t x, y, srcX, srcY, width, height;
};
inline void DrawSpriteRecord(const SpriteRecord& r, const SheetView& sheet) {
  DrawFromSheet(sheet, r.srcX, r.srcY, r.width, r.height, r.x, r.y);
}
// Draws an athlete's record with the given source x (the record's own or a frame computed from it).
void DrawSprite(const AthleteSprite& sprite, const SheetView& sheet, int32_t srcX);
