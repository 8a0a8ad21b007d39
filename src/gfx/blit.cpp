#include "gfx/blit.h"

#include "gfx/surfaces.h"

void BlitKeyed(uint16_t* dst, int32_t x, int32_t y, int32_t w, int32_t h, int32_t dstWidth, int32_t dstHeight,
               const uint16_t* src, int32_t srcX, int32_t srcY, int32_t srcStride) {
  if (dst == nullptr || src == nullptr) return;
  const int32_t leftSkip = x < 0 ? -x : 0;
  const int32_t topSkip = y < 0 ? -y : 0;
  const int32_t rightCut = (x + w - 1 >= dstWidth) ? x + w - dstWidth : 0;
  const int32_t bottomCut = (y + h - 1 >= dstHeight) ? y + h - dstHeight : 0;
  const int32_t rowEnd = h - bottomCut;
  const int32_t columnEnd = w - rightCut;
  if (topSkip >= rowEnd || leftSkip >= columnEnd) return;
  for (int32_t r = topSkip; r < rowEnd; ++r) {
    const uint16_t* srcRow = src + (srcY + r) * srcStride + srcX;
    uint16_t* dstRow = dst + (y + r) * dstWidth + x;
    for (int32_t c = leftSkip; c < columnEnd; ++c) {
      const uint16_t p = srcRow[c];
      if (p != KEY_COLOR) dstRow[c] = p;
    }
  }
}
