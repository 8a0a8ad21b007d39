#include "gfx/mosaic.h"

#include "gfx/surfaces.h"

namespace {
// Never reset: the splash runs once per program start.
int32_t g_mosaicBlock = 30;
}  // namespace

void DrawMosaic(uint16_t* dst, const uint16_t* src) {
  if (g_mosaicBlock > 1) --g_mosaicBlock;
  const int32_t b = g_mosaicBlock;
  for (int32_t i = 0; i < SCREEN_HEIGHT; ++i) {
    const int32_t sourceRow = b * (i / b);
    for (int32_t j = 0; j < SCREEN_WIDTH; ++j) {
      int32_t sourceColumn = b * ((j + b / 2) / b);
      if (sourceColumn > SCREEN_WIDTH - 1) sourceColumn = SCREEN_WIDTH - 1;
      dst[i * SCREEN_WIDTH + j] = src[sourceRow * SCREEN_WIDTH + sourceColumn];
    }
  }
}
