// Rectangles as the game's hit tests and collisions use them: left and top inside, right and
// bottom outside, the way the old platform's rectangle services counted them.
#pragma once
#include <cstdint>

struct HitRect {
  int32_t left, top, right, bottom;

  constexpr bool Contains(int32_t x, int32_t y) const { return left <= x && x < right && top <= y && y < bottom; }
  // True when the two share at least one pixel; an empty rectangle meets nothing.
  constexpr bool Intersects(const HitRect& o) const {
    const int32_t l = left > o.left ? left : o.left;
    const int32_t r = right < o.right ? right : o.right;
    const int32_t t = top > o.top ? top : o.top;
    const int32_t b = bottom < o.bottom ? bottom : o.bottom;
    return l < r && t < b;
  }
};
