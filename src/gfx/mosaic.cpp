#include "gfx/mosaic.h"

#include <cstring>

#include "gfx/surfaces.h"

// Never reset by the game: the splash runs once per program start.
int32_t g_mosaicBlock = MOSAIC_FIRST_BLOCK + 1;

namespace {
constexpr size_t ROW_BYTES = SCREEN_WIDTH * sizeof(uint16_t);
}  // namespace

void DrawMosaic(uint16_t* dst, const uint16_t* src) {
  if (g_mosaicBlock > 1) --g_mosaicBlock;
  const int32_t b = g_mosaicBlock;
  // Every row picks the same columns, so they are worked out once per call, counting through the
  // blocks instead of dividing.
  int32_t sourceColumn[SCREEN_WIDTH];
  int32_t column = 0;
  int32_t phase = b / 2;  // (j + b / 2) mod b
  for (int32_t j = 0; j < SCREEN_WIDTH; ++j) {
    sourceColumn[j] = column < SCREEN_WIDTH - 1 ? column : SCREEN_WIDTH - 1;
    if (++phase == b) {
      phase = 0;
      column += b;
    }
  }
  // All rows of a block show the block's top row: that row is built once and copied below itself.
  for (int32_t top = 0; top < SCREEN_HEIGHT; top += b) {
    uint16_t* first = dst + top * SCREEN_WIDTH;
    const uint16_t* source = src + top * SCREEN_WIDTH;
    if (b == 1) {
      std::memcpy(first, source, ROW_BYTES);
      continue;
    }
    for (int32_t j = 0; j < SCREEN_WIDTH; ++j) first[j] = source[sourceColumn[j]];
    const int32_t end = top + b < SCREEN_HEIGHT ? top + b : SCREEN_HEIGHT;
    for (int32_t i = top + 1; i < end; ++i) std::memcpy(dst + i * SCREEN_WIDTH, first, ROW_BYTES);
  }
}
