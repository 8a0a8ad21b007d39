// The hammer field as the event draws on it: a ball that comes down after 20, 40, 60 or 80 metres
// lies on that chalk arc, and one that lands between two arcs lies on the grass.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gfx/gif.h"
#include "gfx/surfaces.h"

namespace {

std::vector<uint16_t> LoadField() {
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/resources/gif/133.gif", std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<uint16_t> px(SCREEN_PIXELS, KEY_COLOR);
  if (bytes.empty() || DecodeGifBytes(bytes.data(), uint32_t(bytes.size()), px.data(), SCREEN_PIXELS) != 1) px.clear();
  return px;
}

bool IsChalk(uint16_t c) { return (c >> 11) >= 25 && ((c >> 5) & 63) >= 50 && (c & 31) >= 25; }

// The flight's field units out to where a throw of this many centimetres comes down.
int32_t FieldUnits(int32_t cm) { return static_cast<int32_t>(cm / 44.44444444444444 + 3); }

// The centre of the 5x5 ball on the tick it lands, thrown toward direction d.
std::pair<int32_t, int32_t> BallCentre(int32_t b, int32_t d) {
  constexpr double RAD = 0.01745327777777778;
  const int32_t e = d < 360 ? 360 - d : d - 360;
  const int32_t x = static_cast<int32_t>(b * std::cos(d * RAD)) + 12 - static_cast<int32_t>((0.2 * e) * (0.2 * e));
  const int32_t y = static_cast<int32_t>(b * std::sin(d * RAD)) + 247;
  return {x + 2, y + 2};
}

TEST(HammerField, ArcsLieWhereTheBallComesDownAfterTheirDistance) {
  const std::vector<uint16_t> field = LoadField();
  ASSERT_FALSE(field.empty());
  for (int32_t d = 354; d <= 363; ++d) {
    for (int32_t metres = 20; metres <= 80; metres += 20) {
      const auto [x, y] = BallCentre(FieldUnits(metres * 100), d);
      EXPECT_TRUE(IsChalk(field[y * SCREEN_WIDTH + x])) << metres << " m toward " << d << " at (" << x << ", " << y << ")";
    }
    for (int32_t metres = 30; metres <= 70; metres += 20) {
      const auto [x, y] = BallCentre(FieldUnits(metres * 100), d);
      EXPECT_FALSE(IsChalk(field[y * SCREEN_WIDTH + x])) << metres << " m toward " << d << " lies between two arcs";
    }
  }
}

}  // namespace
