// The archery face as the field picture draws it: each ring's edge stands where the scoring puts
// it, so what the player sees is what scores.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "events/archery_rings.h"
#include "gfx/gif.h"
#include "gfx/surfaces.h"

namespace {

std::vector<uint16_t> LoadField() {
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/resources/gif/126.gif", std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<uint16_t> px(SCREEN_PIXELS, KEY_COLOR);
  if (bytes.empty() || DecodeGifBytes(bytes.data(), uint32_t(bytes.size()), px.data(), SCREEN_PIXELS) != 1) px.clear();
  return px;
}

int32_t RingAt(int32_t x, int32_t y) {
  const int32_t dx = x - (FACE_SCREEN_X + FACE_CENTRE_X);
  const int32_t dy = y - (FACE_SCREEN_Y + FACE_CENTRE_Y);
  return RingOf(dx * dx + dy * dy);
}

TEST(ArcheryArt, TheDrawnRingsChangeColourExactlyWhereTheScoringChangesRing) {
  const std::vector<uint16_t> field = LoadField();
  ASSERT_EQ(field.size(), size_t(SCREEN_PIXELS));
  auto at = [&](int32_t x, int32_t y) { return field[size_t(y) * SCREEN_WIDTH + x]; };
  const int32_t cx = FACE_SCREEN_X + FACE_CENTRE_X, cy = FACE_SCREEN_Y + FACE_CENTRE_Y;
  const int32_t reach = TARGET_RINGS[RING_COUNT - 1].diameter / 2 + 2;
  int32_t edges = 0;
  for (int32_t y = cy - reach; y <= cy + reach; ++y) {
    for (int32_t x = cx - reach; x <= cx + reach; ++x) {
      // Right and lower neighbours: the same colour exactly when the same ring.
      const int32_t pairs[2][2] = {{x + 1, y}, {x, y + 1}};
      for (const auto& q : pairs) {
        const int32_t a = RingAt(x, y), b = RingAt(q[0], q[1]);
        if (a == RING_COUNT && b == RING_COUNT) continue;
        const bool sameColour = at(x, y) == at(q[0], q[1]);
        EXPECT_EQ(sameColour, a == b) << "(" << x << "," << y << ") ring " << a << " and (" << q[0] << "," << q[1]
                                      << ") ring " << b;
        edges += a != b ? 1 : 0;
      }
    }
  }
  EXPECT_GT(edges, 0);
}

TEST(ArcheryArt, EveryRingHasItsOwnColour) {
  const std::vector<uint16_t> field = LoadField();
  ASSERT_EQ(field.size(), size_t(SCREEN_PIXELS));
  const int32_t cx = FACE_SCREEN_X + FACE_CENTRE_X, cy = FACE_SCREEN_Y + FACE_CENTRE_Y;
  std::vector<uint16_t> colours;
  for (int32_t i = 0; i < RING_COUNT; ++i) {
    // The pixel on the ring's outer edge along the row through the centre.
    int32_t x = cx;
    while (RingAt(x + 1, cy) <= i) ++x;
    ASSERT_EQ(RingAt(x, cy), i);
    colours.push_back(field[size_t(cy) * SCREEN_WIDTH + x]);
  }
  for (size_t a = 0; a < colours.size(); ++a)
    for (size_t b = a + 1; b < colours.size(); ++b) EXPECT_NE(colours[a], colours[b]) << "rings " << a << " and " << b;
}

}  // namespace
