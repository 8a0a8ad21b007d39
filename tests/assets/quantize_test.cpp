// The generator's colour reduction: transparency stays exact and nothing else becomes it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "quantize.h"

namespace {

using assetgen::Image;
using assetgen::Indexed;
using assetgen::Quantize;
using assetgen::Rgb;

uint16_t To565(Rgb c) { return uint16_t(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3)); }

TEST(Quantize, TransparentPixelsAreExactMagentaAndNothingElseDecodesToIt) {
  // Opaque colours right at the transparent one, including magenta itself drawn as a colour.
  const Rgb nearKey[] = {{255, 0, 255}, {248, 0, 248}, {252, 3, 250}, {255, 2, 248}, {247, 0, 255}, {255, 4, 255}};
  Image im(8, 2);
  for (int i = 0; i < 6; ++i) im.Set(i, 0, nearKey[i]);
  // Row 1 stays transparent.
  for (int colours : {256, 128}) {
    Indexed q = Quantize(im, colours);
    ASSERT_EQ(int(q.palette.size()), colours);
    EXPECT_TRUE(q.palette[0] == (Rgb{255, 0, 255}));
    for (int x = 0; x < 8; ++x) EXPECT_EQ(q.index[8 + x], 0) << "transparent pixel " << x;
    for (int i = 0; i < 6; ++i) {
      uint8_t k = q.index[i];
      EXPECT_NE(k, 0) << "opaque pixel " << i << " became transparent";
      EXPECT_NE(To565(q.palette[k]), 0xF81F) << "opaque pixel " << i << " decodes to the transparent colour";
    }
    // (247, 0, 255) is already clear of it and must not be touched.
    EXPECT_TRUE(q.palette[q.index[4]] == (Rgb{247, 0, 255}));
  }
}

TEST(Quantize, FewColoursAreKeptExactly) {
  Image im(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if ((x + y) % 5) im.Set(x, y, Rgb{uint8_t(x * 16), uint8_t(y * 16), uint8_t((x * y) & 0xF0)});
  Indexed q = Quantize(im, 256);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      uint8_t k = q.index[y * 16 + x];
      if ((x + y) % 5 == 0) {
        EXPECT_EQ(k, 0);
      } else {
        EXPECT_TRUE(q.palette[k] == im.At(x, y)) << x << "," << y;
      }
    }
}

// More colours than entries: the table is filled, the key entry stays reserved and every pixel
// lands near its colour.
TEST(Quantize, ManyColoursAreReducedCloselyWithinTheTable) {
  Image im(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) im.Set(x, y, Rgb{uint8_t(x * 4), uint8_t(y * 4), uint8_t(255 - x * 2 - y * 2)});
  for (int colours : {256, 128}) {
    Indexed q = Quantize(im, colours);
    std::set<int> used;
    int worst = 0;
    for (int i = 0; i < 64 * 64; ++i) {
      uint8_t k = q.index[i];
      ASSERT_NE(k, 0);
      ASSERT_LT(k, colours);
      used.insert(k);
      Rgb a = im.px[i], b = q.palette[k];
      worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
    EXPECT_GT(int(used.size()), colours * 3 / 4) << "the table is left mostly unused";
    EXPECT_LE(worst, colours == 256 ? 24 : 32);
    for (int k = 1; k < colours; ++k) EXPECT_NE(To565(q.palette[k]), 0xF81F);
  }
}

}  // namespace
