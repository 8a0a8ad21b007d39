// What the events that scroll along a track share: drawing a piece of the world through a camera,
// the trackside decorations and the crowd band that drifts with the athlete.
#pragma once
#include <cstdint>

#include "events/event_state.h"

// A trackside decoration: its kind picks the picture from the event's table of kinds.
struct SceneryItem {
  int32_t kind, worldX, y;
};
// The sprint's, the hurdles' and the javelin's decorations stand this far beyond their world x.
constexpr int32_t SCENERY_SHIFT = 35;

// The crowd band: these rows of the background, copied shifted and wrapped round.
constexpr int32_t CROWD_ROWS = 67;

// The sheet rectangle src at world x, seen by a camera at scroll; skipped while wholly off screen.
void DrawAtWorld(const SheetView& sheet, const SheetRect& src, int32_t worldX, int32_t scroll, int32_t y);
// The decorations at world x + shift, each by its kind's rectangle.
void DrawScenery(const SceneryItem* items, int32_t count, const SheetRect* kinds, int32_t shift, int32_t scroll,
                 int32_t rise);
// Moves the band's offset on by step, back to 0 at the width and wrapped into 0..239.
void AdvanceCrowdBand(int32_t& offset, int32_t step);
// The band from row top at the offset.
void DrawCrowdBand(int32_t top, int32_t offset);
