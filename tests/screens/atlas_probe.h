// Sheets filled with one colour per glyph, so a test can read back which glyph went where.
#pragma once
#include <algorithm>
#include <cstdint>

#include "gfx/surfaces.h"

constexpr uint16_t PROBE_BACKGROUND = 0x0042;

// Fills the w x h rectangle at (sx, sy) of a sheet with one colour.
inline void PaintProbe(uint16_t* sheet, int32_t sheetWidth, int32_t sx, int32_t sy, int32_t w, int32_t h,
                       uint16_t colour) {
  for (int32_t y = sy; y < sy + h; ++y) std::fill(sheet + y * sheetWidth + sx, sheet + y * sheetWidth + sx + w, colour);
}

// The back buffer pixel one in from the top left corner of a glyph drawn at (x, y).
inline uint16_t ProbeAt(int32_t x, int32_t y) { return g_backBuffer[(y + 1) * SCREEN_WIDTH + x + 1]; }
