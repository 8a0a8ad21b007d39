// Colour-keyed rectangle copy, the one primitive that puts sprites into surfaces.
#pragma once
#include <cstdint>

// Copies the w x h rectangle at (srcX, srcY) of src (rows of srcStride pixels) to (x, y) of dst,
// clipped to dst's dstWidth x dstHeight; KEY_COLOR pixels are skipped. The source is not clipped.
void BlitKeyed(uint16_t* dst, int32_t x, int32_t y, int32_t w, int32_t h, int32_t dstWidth, int32_t dstHeight,
               const uint16_t* src, int32_t srcX, int32_t srcY, int32_t srcStride);
