#include "platform/hit_rect.h"

#include <gtest/gtest.h>

namespace {

// The menus' tables are constexpr, so the tests must hold at compile time too.
static_assert(HitRect{10, 20, 30, 40}.Contains(10, 20));
static_assert(!HitRect{10, 20, 30, 40}.Contains(30, 20));
static_assert(HitRect{0, 0, 2, 2}.Intersects({1, 1, 3, 3}));

TEST(HitRect, LeftAndTopAreInsideRightAndBottomOutside) {
  const HitRect r = {10, 20, 30, 40};
  struct PointCase {
    int32_t x, y;
    bool inside;
  };
  const PointCase cases[] = {
      {10, 20, true},  {29, 39, true},  {20, 30, true},   // corners and middle
      {9, 20, false},  {10, 19, false},                   // one short of left, top
      {30, 20, false}, {10, 40, false}, {30, 40, false},  // right and bottom edges
      {-5, -5, false}, {100, 100, false},
  };
  for (const PointCase& c : cases) EXPECT_EQ(r.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(HitRect, TwoRectanglesMeetWhenTheyShareAPixel) {
  struct MeetCase {
    HitRect a, b;
    bool meet;
    const char* what;
  };
  const MeetCase cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, true, "overlapping corners"},
      {{0, 0, 10, 10}, {9, 9, 20, 20}, true, "one pixel shared"},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, false, "side by side: the right edge is outside"},
      {{0, 0, 10, 10}, {0, 10, 10, 20}, false, "one above the other"},
      {{0, 0, 10, 10}, {2, 2, 4, 4}, true, "one inside the other"},
      {{0, 0, 10, 10}, {-5, 3, 15, 6}, true, "a band across"},
      {{0, 0, 10, 10}, {20, 20, 30, 30}, false, "far apart"},
      {{0, 0, 10, 10}, {5, 5, 5, 8}, false, "an empty rectangle meets nothing"},
      // The hurdler's middle against a hurdle's near part, as the race tests them.
      {{514, 215, 537, 283}, {520, 246, 537, 288}, true, "runner on a hurdle"},
      {{514, 215, 537, 283}, {537, 246, 554, 288}, false, "runner just short of it"},
  };
  for (const MeetCase& c : cases) {
    EXPECT_EQ(c.a.Intersects(c.b), c.meet) << c.what;
    EXPECT_EQ(c.b.Intersects(c.a), c.meet) << c.what << " (the other way round)";
  }
}

}  // namespace
