// The race pictures as the sprint composes them: the crowd band that wraps, and the runners'
// frames of different rows that must stand on one track line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gfx/gif.h"
#include "gfx/surfaces.h"

namespace {

struct Sheet {
  int w = 0, h = 0;
  std::vector<uint16_t> px;
  bool Opaque(int x, int y) const { return px[size_t(y) * w + x] != KEY_COLOR; }
};

Sheet LoadSheet(int id, int w, int h) {
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/resources/gif/" + std::to_string(id) + ".gif", std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Sheet s;
  s.w = w;
  s.h = h;
  s.px.assign(size_t(w) * h, KEY_COLOR);
  if (bytes.empty() || DecodeGifBytes(bytes.data(), uint32_t(bytes.size()), s.px.data(), w * h) != 1) s.px.clear();
  return s;
}

int Channels(uint16_t a, uint16_t b) {
  return std::abs((a >> 11) - (b >> 11)) + std::abs(((a >> 5) & 63) - ((b >> 5) & 63)) / 2 + std::abs((a & 31) - (b & 31));
}

// The lowest row of a frame that has a drawn pixel, -1 for an empty frame.
int LowestRow(const Sheet& s, int x, int y, int w, int h) {
  for (int j = h - 1; j >= 0; --j)
    for (int i = 0; i < w; ++i)
      if (s.Opaque(x + i, y + j)) return j;
  return -1;
}

// The stands are copied out of rows 73..139 and shifted with wrap-around while the computer
// runs: the step from the last column to the first must be no harder than any step inside.
TEST(RaceBackground, CrowdBandJoinsAcrossTheWrap) {
  Sheet bg = LoadSheet(142, 240, 320);
  ASSERT_FALSE(bg.px.empty());
  auto step = [&](int a, int b) {
    long sum = 0;
    for (int y = 73; y < 140; ++y) sum += Channels(bg.px[y * 240 + a], bg.px[y * 240 + b]);
    return sum;
  };
  long inner = 0;
  for (int x = 0; x + 1 < 240; ++x) inner = std::max(inner, step(x, x + 1));
  EXPECT_LE(step(239, 0), inner);
}

// Screen rows of the frames' feet: running and walking frames are drawn at y 215 (computer 134),
// crouching ones at y 225 (144). All of them must put the feet on the same row of the lane.
TEST(RaceSheets, RunnersStandOnOneTrackLineInEveryFrame) {
  struct Runner {
    int id, w, h, standingX, walkX, walkFrames, afterX, afterY;
  };
  for (const Runner& r : {Runner{143, 616, 800, 255, 306, 6, 561, 137}, Runner{130, 616, 206, 0, 0, 7, 357, 69}}) {
    SCOPED_TRACE("picture " + std::to_string(r.id));
    Sheet s = LoadSheet(r.id, r.w, r.h);
    ASSERT_FALSE(s.px.empty());
    const int line = 215 + 67;
    for (int f = 0; f < 12; ++f) {
      int low = LowestRow(s, 51 * f, 0, 50, 68);
      // In the flight phase both feet may be a pixel off the track.
      EXPECT_GE(215 + low, line - 1) << "running frame " << f;
      EXPECT_LE(215 + low, line) << "running frame " << f;
    }
    for (int k = 0; k < r.walkFrames; ++k) EXPECT_EQ(215 + LowestRow(s, r.walkX + 51 * k, 69, 50, 68), line) << "walking frame " << k;
    EXPECT_EQ(215 + LowestRow(s, r.standingX, 69, 50, 68), line) << "standing";
    EXPECT_EQ(215 + LowestRow(s, r.afterX, r.afterY, 50, 68), line) << "after the race";
    for (int k = 0; k < 7; ++k) EXPECT_EQ(225 + LowestRow(s, 57 * k, 138, 56, 62), line) << "crouch frame " << k;
  }
}

// The result poses are drawn higher by as much as they are taller: their feet stay on the line.
TEST(RaceSheets, ResultPosesStandOnTheTrackLine) {
  Sheet s = LoadSheet(143, 616, 800);
  ASSERT_FALSE(s.px.empty());
  const int line = 215 + 67;
  for (int k = 0; k < 2; ++k) EXPECT_EQ(215 + LowestRow(s, 462 + 50 * k, 483, 49, 68), line) << "disappointed " << k;
  for (int k = 0; k < 4; ++k) EXPECT_EQ(205 + LowestRow(s, 400 + 50 * k, 720, 49, 78), line) << "waving " << k;
  // Jumping for joy leaves the ground in the middle frames. Drawn 19 rows higher but 18 rows
  // taller, its lowest row is one above the line: the frames start and land on that last row.
  for (int k : {0, 1, 7}) EXPECT_EQ(LowestRow(s, 50 * k, 712, 49, 86), 85) << "jumping for joy " << k;
  for (int k = 2; k < 7; ++k) EXPECT_LT(LowestRow(s, 50 * k, 712, 49, 86), 85) << "jumping for joy " << k << " is in the air";
}

}  // namespace
