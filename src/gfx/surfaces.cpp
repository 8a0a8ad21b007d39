#include "gfx/surfaces.h"

#include <algorithm>
#include <cstring>

uint16_t g_backBuffer[SCREEN_PIXELS];
uint16_t g_background[SCREEN_PIXELS];
uint16_t g_textAtlas[TEXT_ATLAS_WIDTH * TEXT_ATLAS_HEIGHT];
uint16_t g_dialogSheet[DIALOG_SHEET_WIDTH * DIALOG_SHEET_HEIGHT];

// Row by row: a row's copy is a handful of vector moves, while one copy of the whole screen is
// done by the C library as a string move, which an instruction counter (and a handheld without
// one) pays for per byte.
void CopyScreen(uint16_t* dst, const uint16_t* src) {
  for (int32_t i = 0; i < SCREEN_HEIGHT; ++i) {
    std::memcpy(dst + i * SCREEN_WIDTH, src + i * SCREEN_WIDTH, SCREEN_WIDTH * sizeof(uint16_t));
  }
}

void CopyBackgroundToBackBuffer() { CopyScreen(g_backBuffer, g_background); }

void CopyBackgroundBandWrapped(int32_t top, int32_t rows, int32_t offset) {
  for (int32_t row = top; row < top + rows; ++row) {
    const uint16_t* src = g_background + row * SCREEN_WIDTH;
    uint16_t* dst = g_backBuffer + row * SCREEN_WIDTH;
    std::copy(src + offset, src + SCREEN_WIDTH, dst);
    std::copy(src, src + offset, dst + SCREEN_WIDTH - offset);
  }
}
