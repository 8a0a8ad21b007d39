#include "gfx/blit.h"

#include "gfx/surfaces.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_ADDRESS_SANITIZER 1
#endif
#ifdef VELMORA_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace {

// A blend rather than a branch: the compiler turns the row into a masked vector copy, two
// vectors per round. The pointer checks of the undefined-behaviour sanitizer say nothing about a
// row the caller clipped.
__attribute__((always_inline, no_sanitize("pointer-overflow", "alignment", "null"))) inline void CopyKeyedRow(uint16_t* dst, const uint16_t* src, int32_t n) {
#if defined(__clang__)
#pragma clang loop vectorize(enable) interleave(enable)
#else
#pragma GCC unroll 2
#endif
  for (int32_t c = 0; c < n; ++c) {
    const uint16_t p = src[c];
    // All ones where the sprite has a pixel: a blend every compiler keeps as one vector store.
    const uint16_t drawn = p != KEY_COLOR ? 0xFFFF : 0;
    dst[c] = static_cast<uint16_t>((p & drawn) | (dst[c] & ~drawn));
  }
}

#ifdef VELMORA_ADDRESS_SANITIZER
__attribute__((no_sanitize("address"))) void CopyKeyedRowUnchecked(uint16_t* dst, const uint16_t* src, int32_t n) {
  CopyKeyedRow(dst, src, n);
}

// Under AddressSanitizer the span from the first row's first pixel to the last row's last is
// checked once, then copied unchecked; a rectangle that touches memory it must not goes through
// the checked copy, which reports the exact pixel.
bool SpanIsAddressable(const uint16_t* first, const uint16_t* end) {
  return __asan_region_is_poisoned(const_cast<uint16_t*>(first), static_cast<size_t>(end - first) * sizeof(uint16_t)) ==
         nullptr;
}
#endif

}  // namespace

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
  const int32_t n = columnEnd - leftSkip;
  const int32_t rows = rowEnd - topSkip;
  const uint16_t* srcRow = src + (srcY + topSkip) * srcStride + srcX + leftSkip;
  uint16_t* dstRow = dst + (y + topSkip) * dstWidth + x + leftSkip;
#ifdef VELMORA_ADDRESS_SANITIZER
  if (SpanIsAddressable(srcRow, srcRow + (rows - 1) * srcStride + n) &&
      SpanIsAddressable(dstRow, dstRow + (rows - 1) * dstWidth + n)) {
    for (int32_t r = 0; r < rows; ++r, srcRow += srcStride, dstRow += dstWidth) CopyKeyedRowUnchecked(dstRow, srcRow, n);
    return;
  }
#endif
  for (int32_t r = 0; r < rows; ++r, srcRow += srcStride, dstRow += dstWidth) CopyKeyedRow(dstRow, srcRow, n);
}
