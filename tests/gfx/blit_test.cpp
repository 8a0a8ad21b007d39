/*
 * Checks BlitKeyed against a plain model that decides for each destination cell whether the
 * rectangle covers it and which sheet pixel belongs there. Each case starts from a freshly filled
 * destination, so nothing carries over. Clipped and transparent pixels must keep the fill value,
 * and the cells around the destination must keep theirs.
 */
#include "gfx/blit.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/surfaces.h"

namespace {

constexpr int DST_W = 24, DST_H = 16;
constexpr int SHEET_W = 40, SHEET_H = 30;
// Copied sheet values run from 100 to 1299, so neither marker can be mistaken for one.
constexpr uint16_t GUARD = 0xBEEF;
constexpr uint16_t UNTOUCHED = 0x0001;

struct BlitCase {
  const char* name;
  int x, y, w, h, srcX, srcY;
};

// Every sheet pixel is distinct; every seventh is transparent.
std::vector<uint16_t> MakeSheet() {
  std::vector<uint16_t> sheet(SHEET_W * SHEET_H);
  for (int i = 0; i < SHEET_W * SHEET_H; ++i) sheet[i] = (i % 7 == 3) ? KEY_COLOR : static_cast<uint16_t>(i + 100);
  return sheet;
}

TEST(BlitKeyed, ClipsEveryEdgeAndSkipsTheSameSourcePixels) {
  // The model below reads the sheet without bounds checks, so the visible part of a new case must
  // stay inside 40 x 30.
  const BlitCase cases[] = {
      {"inside", 3, 2, 10, 8, 5, 4},
      {"half off the left", -4, 3, 10, 6, 2, 1},
      {"half off the top", 5, -5, 8, 9, 0, 7},
      {"touching the right edge", DST_W - 10, 0, 10, 5, 1, 1},
      {"one past the right edge", DST_W - 9, 0, 10, 5, 1, 1},
      {"touching the bottom edge", 0, DST_H - 6, 7, 6, 3, 3},
      {"one past the bottom edge", 0, DST_H - 5, 7, 6, 3, 3},
      {"over every edge", -3, -2, DST_W + 6, DST_H + 5, 0, 0},
      {"wholly left", -10, 2, 10, 4, 0, 0},
      {"wholly right", DST_W, 2, 10, 4, 0, 0},
      {"wholly above", 2, -4, 4, 4, 0, 0},
      {"wholly below", 2, DST_H, 4, 4, 0, 0},
      {"empty", 2, 2, 0, 0, 0, 0},
  };
  const std::vector<uint16_t> sheet = MakeSheet();
  for (const BlitCase& c : cases) {
    // The destination sits between guard cells that must never change.
    std::vector<uint16_t> memory(DST_W * DST_H + 2 * DST_W, GUARD);
    // Guards cover one row on each side. A write past the right edge lands in the next row
    // instead, where the pixel comparison catches it.
    uint16_t* dst = memory.data() + DST_W;
    std::fill(dst, dst + DST_W * DST_H, UNTOUCHED);
    BlitKeyed(dst, c.x, c.y, c.w, c.h, DST_W, DST_H, sheet.data(), c.srcX, c.srcY, SHEET_W);
    for (int i = 0; i < DST_W; ++i) {
      ASSERT_EQ(memory[i], GUARD) << c.name;
      ASSERT_EQ(memory[DST_W + DST_W * DST_H + i], GUARD) << c.name;
    }
    for (int py = 0; py < DST_H; ++py) {
      for (int px = 0; px < DST_W; ++px) {
        const bool covered = px >= c.x && px < c.x + c.w && py >= c.y && py < c.y + c.h;
        uint16_t expected = UNTOUCHED;
        if (covered) {
          // Clipping must shift the source too: for "half off the left", cell (0, 3) takes column
          // 2 + 0 + 4 = 6 of row 1, index 46, value 146.
          const uint16_t s = sheet[(c.srcY + py - c.y) * SHEET_W + c.srcX + px - c.x];
          if (s != KEY_COLOR) expected = s;
        }
        ASSERT_EQ(dst[py * DST_W + px], expected) << c.name << " at " << px << "," << py;
      }
    }
  }
}

TEST(BlitKeyed, AllTransparentSheetAndNullSurfacesChangeNothing) {
  std::vector<uint16_t> keyed(SHEET_W * SHEET_H, KEY_COLOR);
  std::vector<uint16_t> dst(DST_W * DST_H, UNTOUCHED);
  BlitKeyed(dst.data(), 0, 0, DST_W, DST_H, DST_W, DST_H, keyed.data(), 0, 0, SHEET_W);
  BlitKeyed(dst.data(), 0, 0, DST_W, DST_H, DST_W, DST_H, nullptr, 0, 0, SHEET_W);
  // A null destination leaves nothing to compare; returning is the whole check.
  BlitKeyed(nullptr, 0, 0, DST_W, DST_H, DST_W, DST_H, keyed.data(), 0, 0, SHEET_W);
  for (uint16_t p : dst) ASSERT_EQ(p, UNTOUCHED);
}

}  // namespace
