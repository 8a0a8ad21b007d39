#include "gfx/mosaic.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/surfaces.h"

namespace {

// The mosaic written out pixel by pixel, divisions and all, for block size b.
std::vector<uint16_t> MosaicByFormula(const std::vector<uint16_t>& src, int32_t b) {
  std::vector<uint16_t> out(SCREEN_PIXELS);
  for (int32_t i = 0; i < SCREEN_HEIGHT; ++i) {
    for (int32_t j = 0; j < SCREEN_WIDTH; ++j) {
      int32_t column = b * ((j + b / 2) / b);
      if (column > SCREEN_WIDTH - 1) column = SCREEN_WIDTH - 1;
      out[i * SCREEN_WIDTH + j] = src[b * (i / b) * SCREEN_WIDTH + column];
    }
  }
  return out;
}

// The block size is program-wide state, so one test follows the whole sharpening.
TEST(DrawMosaic, SharpensFrom29PixelBlocksToTheExactPicture) {
  std::vector<uint16_t> src(SCREEN_PIXELS), dst(SCREEN_PIXELS);
  for (int i = 0; i < SCREEN_PIXELS; ++i) src[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
  src[5] = KEY_COLOR;  // no special meaning here

  DrawMosaic(dst.data(), src.data());
  EXPECT_EQ(dst, MosaicByFormula(src, 29));
  // Block 29: rows take their block's top row, columns the one nearest the block's middle.
  EXPECT_EQ(dst[0], src[0]);
  EXPECT_EQ(dst[14], src[0]);
  EXPECT_EQ(dst[15], src[29]);
  EXPECT_EQ(dst[30 * 240 + 100], src[29 * 240 + 87]);
  EXPECT_EQ(dst[319 * 240 + 239], src[319 * 240 + 232]);

  DrawMosaic(dst.data(), src.data());
  EXPECT_EQ(dst, MosaicByFormula(src, 28));
  EXPECT_EQ(dst[238], src[239]) << "block 28: column 252 is limited to 239";
  EXPECT_EQ(dst[223], src[224]);

  for (int call = 3; call <= 28; ++call) {
    DrawMosaic(dst.data(), src.data());
    ASSERT_EQ(dst, MosaicByFormula(src, 30 - call)) << "call " << call << ", block size " << 30 - call;
  }
  EXPECT_NE(dst, src) << "28 calls end at block size 2";
  DrawMosaic(dst.data(), src.data());
  EXPECT_EQ(dst, src);
  DrawMosaic(dst.data(), src.data());
  EXPECT_EQ(dst, src);
}

}  // namespace
