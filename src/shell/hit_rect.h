// Stylus hit rectangles: left and top inclusive, right and bottom exclusive.
#pragma once
#include <cstdint>

struct HitRect {
  int32_t left, top, right, bottom;
  constexpr bool Contains(int32_t x, int32_t y) const { return left <= x && x < right && top <= y && y < bottom; }
};
