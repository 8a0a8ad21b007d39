// The hammer circle seen from behind the cage (132): the HUD, the stands across the field, the
// concrete circle the thrower turns in, the cage's posts and netting, the POWER and ANGLE panel.
#include <cmath>

#include "hammer_art.h"
#include "pictures.h"
#include "style.h"

namespace assetgen {

namespace {

constexpr int ID = 132;
constexpr double CIRCLE_X = 104.5, CIRCLE_Y = 261, CIRCLE_RX = 64, CIRCLE_RY = 17;

void Sky(Image& im) { GradientRect(im, 0, 73, 240, 30, {{92, 160, 240}, {150, 204, 255}}, true); }

void Field(Image& im) {
  // Mown bands that widen toward the camera.
  for (int y = 138; y < 297; ++y) {
    double depth = (y - 130) / 170.0;
    int band = int(std::floor(std::pow(depth, 0.7) * 14));
    Rgb c = band % 2 ? Rgb{72, 164, 60} : Rgb{86, 180, 70};
    c = Scale(c, 0.82 + 0.22 * depth);
    for (int x = 0; x < 240; ++x) im.Set(x, y, c);
  }
  // The far sector lines running away from the circle.
  for (int y = 138; y < 250; ++y) {
    double t = (250.0 - y) / 112.0;
    for (int side = -1; side <= 1; side += 2) {
      double x = CIRCLE_X + side * (26 + 60 * t);
      im.Set(int(std::lround(x)), y, {236, 240, 230});
    }
  }
}

void Circle(Image& im) {
  for (int y = 230; y < 297; ++y)
    for (int x = 0; x < 240; ++x) {
      double dx = (x - CIRCLE_X) / (CIRCLE_RX + 8), dy = (y - CIRCLE_Y) / (CIRCLE_RY + 3);
      double d = std::hypot(dx, dy);
      if (d < 1.0) im.Set(x, y, Mix({150, 150, 146}, {120, 120, 118}, Bayer(x, y) < 0.5 ? 0.2 : 0.0));
      dx = (x - CIRCLE_X) / CIRCLE_RX;
      dy = (y - CIRCLE_Y) / CIRCLE_RY;
      d = std::hypot(dx, dy);
      if (d < 1.0) im.Set(x, y, d > 0.93 ? Rgb{250, 250, 246} : Mix({206, 206, 198}, {178, 178, 172}, (y - 244) / 34.0));
    }
  // The stop board on the far rim.
  for (int x = int(CIRCLE_X - 30); x <= int(CIRCLE_X + 30); ++x) {
    double t = (x - CIRCLE_X) / CIRCLE_RX;
    int y = int(std::lround(CIRCLE_Y - CIRCLE_RY * std::sqrt(std::max(0.0, 1 - t * t))));
    im.Set(x, y - 3, pal::INK);
    im.Set(x, y - 2, {250, 250, 250});
    im.Set(x, y - 1, {230, 230, 226});
    im.Set(x, y, pal::INK);
  }
}

// The cage: two posts on each side with netting between them, a rail along the top.
void Cage(Image& im) {
  auto net = [&](int x0, int x1, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if ((x + y) % 6 == 0 || (x - y + 600) % 6 == 0) im.Blend(x, y, {235, 238, 240}, 0.42);
  };
  net(0, 40, 84, 297);
  net(200, 240, 84, 297);
  net(0, 240, 84, 96);
  const int posts[4] = {6, 36, 203, 233};
  for (int px : posts) {
    FillRect(im, px - 2, 84, 5, 213, pal::INK);
    FillRect(im, px - 1, 84, 3, 213, {150, 154, 166});
    FillRect(im, px - 1, 84, 1, 213, {214, 218, 228});
  }
  FillRect(im, 0, 94, 240, 4, pal::INK);
  FillRect(im, 0, 95, 240, 2, {150, 154, 166});
  FillRect(im, 0, 95, 240, 1, {214, 218, 228});
}

}  // namespace

Image DrawHammerCircle(const Manifest& m) {
  Image im(240, 320);
  DrawDistanceHud(im, "HAMMER");
  Sky(im);
  DrawCrowdTiers(im, 103, 132, {6, 5, 7, 9});
  FillRect(im, 0, 132, 240, 6, {36, 70, 170});
  FillRect(im, 0, 132, 240, 1, pal::INK);
  Field(im);
  Circle(im);
  Cage(im);
  DrawThrowControls(im);
  FlattenPlains(im, m, ID);
  return im;
}

}  // namespace assetgen
