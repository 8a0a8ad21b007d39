/*
 * Turns world positions into screen positions by subtracting the camera's scroll, and keeps the
 * crowd's offset within one screen width.
 */
#include "events/world_view.h"

#include "gfx/surfaces.h"

void DrawAtWorld(const SheetView& sheet, const SheetRect& src, int32_t worldX, int32_t scroll, int32_t y) {
  const int32_t x = worldX - scroll;
  if (x <= -src.w || x >= SCREEN_WIDTH) return;
  DrawSheetRect(sheet, src, x, y);
}

void DrawScenery(const SceneryItem* items, int32_t count, const SheetRect* kinds, int32_t shift, int32_t scroll,
                 int32_t rise) {
  for (int32_t i = 0; i < count; ++i) {
    const SceneryItem& s = items[i];
    DrawAtWorld(EventSheet(), kinds[s.kind], s.worldX + shift, scroll, s.y - rise);
  }
}

void AdvanceCrowdBand(int32_t& offset, int32_t step) {
  offset += step;
  // The excess is dropped, not carried over: 238 + 5 gives 0, not 3.
  if (offset >= SCREEN_WIDTH) offset = 0;
  // A camera panning back moves the band backwards, below 0.
  offset = ((offset % SCREEN_WIDTH) + SCREEN_WIDTH) % SCREEN_WIDTH;
}

void DrawCrowdBand(int32_t top, int32_t offset) { CopyBackgroundBandWrapped(top, CROWD_ROWS, offset); }
