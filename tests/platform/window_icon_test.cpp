// The window's icon: the large embedded one, with its rounded corners see-through.
#include "platform/sdl/window_icon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

uint32_t PixelRgba(SDL_Surface* rgba, int x, int y) {
  uint32_t p;
  std::memcpy(&p, static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4, 4);
  return p;
}

TEST(WindowIcon, IsTheLargeIconWithTransparentCornersAndAnOpaqueMiddle) {
  SDL_Surface* icon = LoadWindowIcon();
  ASSERT_NE(icon, nullptr) << SDL_GetError();
  EXPECT_EQ(icon->w, 64);
  EXPECT_EQ(icon->h, 64);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(icon, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(icon);
  ASSERT_NE(rgba, nullptr) << SDL_GetError();
  auto alpha = [&](int x, int y) {
    uint8_t r, g, b, a;
    SDL_GetRGBA(PixelRgba(rgba, x, y), rgba->format, &r, &g, &b, &a);
    return a;
  };
  for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}}) EXPECT_EQ(alpha(x, y), 0) << x << "," << y;
  for (auto [x, y] : {std::pair{32, 32}, {32, 4}, {4, 32}, {60, 32}}) EXPECT_EQ(alpha(x, y), 255) << x << "," << y;
  // Top-down: the panel's light edge is at the top, its dark edge at the bottom.
  uint8_t r, g, b, a, r2, g2, b2;
  SDL_GetRGBA(PixelRgba(rgba, 32, 1), rgba->format, &r, &g, &b, &a);
  SDL_GetRGBA(PixelRgba(rgba, 32, 62), rgba->format, &r2, &g2, &b2, &a);
  EXPECT_GT(r + g + b, r2 + g2 + b2) << "the icon is upside down";
  SDL_FreeSurface(rgba);
}

}  // namespace
