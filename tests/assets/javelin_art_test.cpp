// The javelin's pictures as the event composes them: the wrapping crowd band, the tiles that meet
// the runway and each other, the thrower's feet on one line and the javelin turning evenly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gfx/gif.h"
#include "gfx/surfaces.h"

namespace {

struct Picture {
  int w, h;
  std::vector<uint16_t> px;
  uint16_t At(int x, int y) const { return px[size_t(y) * w + x]; }
  bool Opaque(int x, int y) const { return At(x, y) != KEY_COLOR; }
};

Picture Decode(int id, int w, int h) {
  Picture p{w, h, std::vector<uint16_t>(size_t(w) * h, KEY_COLOR)};
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/resources/gif/" + std::to_string(id) + ".gif", std::ios::binary);
  const std::vector<uint8_t> gif((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (gif.empty() || DecodeGifBytes(gif.data(), uint32_t(gif.size()), p.px.data(), w * h) != 1) p.px.clear();
  return p;
}

int Difference(uint16_t a, uint16_t b) {
  return std::abs((a >> 11) - (b >> 11)) + std::abs(((a >> 5) & 63) - ((b >> 5) & 63)) / 2 + std::abs((a & 31) - (b & 31));
}

// Summed colour step between column a of one picture and column b of another over some rows.
long ColumnStep(const Picture& p, int a, int pyA, const Picture& q, int b, int pyB, int rows) {
  long sum = 0;
  for (int j = 0; j < rows; ++j) sum += Difference(p.At(a, pyA + j), q.At(b, pyB + j));
  return sum;
}

TEST(JavelinArt, CrowdBandWrapsWithoutASeam) {
  const Picture bg = Decode(136, 240, 320);
  ASSERT_FALSE(bg.px.empty());
  long inner = 0;
  for (int x = 0; x + 1 < 240; ++x) inner = std::max(inner, ColumnStep(bg, x, 153, bg, x + 1, 153, 67));
  EXPECT_LE(ColumnStep(bg, 239, 153, bg, 0, 153, 67), inner);
}

// The foul-line tile continues the runway of the background, the field tiles follow it and each
// other: no step at a join is harder than the steps inside a tile.
TEST(JavelinArt, GroundTilesJoinTheRunwayAndEachOther) {
  const Picture bg = Decode(136, 240, 320);
  const Picture sheet = Decode(143, 616, 800);
  ASSERT_FALSE(bg.px.empty());
  ASSERT_FALSE(sheet.px.empty());
  constexpr int FOUL_X = 538, FOUL_Y = 411, FIELD_X = 0, FIELD_Y = 550, ROWS = 72;
  long inner = 0;
  for (int x = 0; x + 1 < 178; ++x) inner = std::max(inner, ColumnStep(sheet, FIELD_X + x, FIELD_Y, sheet, FIELD_X + x + 1, FIELD_Y, ROWS));
  // The two pictures have palettes of their own: a colour may move by a step in quantizing.
  EXPECT_LE(ColumnStep(bg, 239, 220, sheet, FOUL_X, FOUL_Y, ROWS), ROWS) << "the runway runs on into the foul-line tile";
  EXPECT_LE(ColumnStep(sheet, FOUL_X + 45, FOUL_Y, sheet, FIELD_X, FIELD_Y, ROWS), inner) << "foul line to field";
  EXPECT_LE(ColumnStep(sheet, FIELD_X + 177, FIELD_Y, sheet, FIELD_X, FIELD_Y, ROWS), inner) << "field to field";
}

int LowestRow(const Picture& s, int x, int y, int w, int h) {
  for (int j = h - 1; j >= 0; --j)
    for (int i = 0; i < w; ++i)
      if (s.Opaque(x + i, y + j)) return j;
  return -1;
}

// Every pose is drawn at screen row 195: the feet stay on the frame's last row.
TEST(JavelinArt, TheThrowerStandsOnOneLineInEveryFrame) {
  const Picture s = Decode(143, 616, 800);
  ASSERT_FALSE(s.px.empty());
  for (int f = 0; f < 12; ++f) {
    const int low = LowestRow(s, 77 * (f % 6), f < 6 ? 411 : 481, 76, 69);
    EXPECT_GE(low, 67) << "running frame " << f;
    EXPECT_LE(low, 68) << "running frame " << f;
  }
  EXPECT_EQ(LowestRow(s, 462, 411, 76, 69), 68) << "standing";
  for (int k = 0; k < 4; ++k) EXPECT_EQ(LowestRow(s, 178 + 77 * k, 551, 76, 69), 68) << "wind-up " << k;
}

// The direction of a frame's javelin, in degrees above the horizontal, from its pixels' spread.
double JavelinAngle(const Picture& s, int x0, int y0) {
  double n = 0, mx = 0, my = 0;
  for (int y = 0; y < 44; ++y)
    for (int x = 0; x < 55; ++x)
      if (s.Opaque(x0 + x, y0 + y)) {
        n += 1;
        mx += x;
        my += y;
      }
  if (n == 0) return NAN;
  mx /= n;
  my /= n;
  double sxx = 0, syy = 0, sxy = 0;
  for (int y = 0; y < 44; ++y)
    for (int x = 0; x < 55; ++x)
      if (s.Opaque(x0 + x, y0 + y)) {
        sxx += (x - mx) * (x - mx);
        syy += (y - my) * (y - my);
        sxy += (x - mx) * (y - my);
      }
  return -0.5 * std::atan2(2 * sxy, sxx - syy) * 180.0 / 3.14159265358979323846;
}

// Frames 1 to 15 turn the javelin from pointing up to pointing down, in even steps.
TEST(JavelinArt, TheJavelinTurnsEvenlyThroughItsFlightFrames) {
  const Picture s = Decode(143, 616, 800);
  ASSERT_FALSE(s.px.empty());
  std::vector<double> angle;
  for (int k = 1; k <= 15; ++k) angle.push_back(JavelinAngle(s, 56 * ((k - 1) % 10), k <= 10 ? 622 : 667));
  EXPECT_GT(angle.front(), 30);
  EXPECT_LT(angle.back(), -30);
  for (size_t k = 1; k < angle.size(); ++k) {
    const double step = angle[k - 1] - angle[k];
    EXPECT_GT(step, 3.0) << "frame " << k << " to " << k + 1;
    EXPECT_LT(step, 9.0) << "frame " << k << " to " << k + 1;
  }
}

}  // namespace
