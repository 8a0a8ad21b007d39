/*
 * Puts the finished picture on the display between GXBeginDraw and GXEndDraw, stepping by the
 * reported pitches so that rotated screens work too.
 */
#include "gfx/present.h"

#include <cstddef>
#include <cstring>

#include "gfx/surfaces.h"
#include "platform/gapi.h"
#include "state/handles.h"

void PresentFrame() {
  auto* base = static_cast<uint16_t*>(GXBeginDraw());
  if (base == nullptr) return;
  // The pitches count bytes while base counts 16-bit pixels: a cbyPitch of 480 gives a yStep of
  // 240.
  const int32_t xStep = g_display.cbxPitch / 2;
  const int32_t yStep = g_display.cbyPitch / 2;
  if (g_display.cBPP == 16) {
    if (xStep == 1 && yStep >= SCREEN_WIDTH) {
      // Upright rows that do not overlap: each row is one block copy, padding left alone.
      for (int32_t i = 0; i < SCREEN_HEIGHT; ++i) {
        std::memcpy(base + static_cast<std::ptrdiff_t>(i) * yStep, g_backBuffer + i * SCREEN_WIDTH,
                    SCREEN_WIDTH * sizeof(uint16_t));
      }
    } else {
      for (int32_t i = 0; i < SCREEN_HEIGHT; ++i) {
        uint16_t* row = base + static_cast<std::ptrdiff_t>(i) * yStep;
        const uint16_t* source = g_backBuffer + i * SCREEN_WIDTH;
        for (int32_t j = 0; j < SCREEN_WIDTH; ++j) row[static_cast<std::ptrdiff_t>(j) * xStep] = source[j];
      }
    }
  }
  // Also reached at other depths, so a draw that was begun is ended.
  GXEndDraw();
}
