// The hammer sheet (135): twelve frames of one turn of the thrower, the gauges and labels, the
// ball and its shadow, and the pieces of the view from above after a release into the net.
#include <cmath>
#include <string>

#include "eventfigure.h"
#include "hammer_art.h"
#include "pictures.h"
#include "pixelfont.h"
#include "style.h"

namespace assetgen {

namespace {

constexpr int ID = 135;
constexpr double PI = 3.14159265358979323846;
constexpr Rgb METAL{70, 74, 88};
constexpr Rgb METAL_LIGHT{150, 156, 172};
constexpr Rgb GLINT{226, 230, 240};
constexpr Rgb GRASS{74, 168, 62};
constexpr Rgb GRASS_DARK{58, 146, 52};
constexpr Rgb CONCRETE{196, 196, 188};
constexpr Rgb NET{236, 236, 228};

void Ball(Image& im, double cx, double cy, double r) {
  FillCircle(im, cx, cy, r + 1, pal::INK);
  FillCircle(im, cx, cy, r, METAL);
  FillCircle(im, cx - r * 0.25, cy - r * 0.25, r * 0.7, METAL_LIGHT);
  FillCircle(im, cx - r * 0.45, cy - r * 0.45, std::max(0.6, r * 0.3), GLINT);
}

void Spin(Image& im, const Manifest& m) {
  const Kit kit = HammerKit();
  for (int n = 1; n <= 12; ++n) {
    PlaceFigure(im, m.Get(ID, "spin_" + std::to_string(n - 1)), -1, 0, [&](Image& c, double ox, double oy) {
      DrawTurningThrower(c, ox + 61, oy + 78, 88, (n - 1) / 12.0, kit);
    });
  }
}

void PowerFill(Image& im, const Region& r) {
  for (int x = 0; x < r.w; ++x) {
    double t = double(x) / (r.w - 1);
    Rgb c = t < 0.5 ? Mix({40, 190, 60}, {250, 230, 40}, t * 2) : Mix({250, 230, 40}, {236, 40, 30}, (t - 0.5) * 2);
    for (int y = 0; y < r.h; ++y) {
      Rgb p = y < 3 ? Mix(c, pal::WHITE, 0.45 - 0.12 * y) : (y >= r.h - 3 ? Scale(c, 0.72) : c);
      if (x % 4 == 3) p = Scale(p, 0.78);  // the bar reads as segments
      im.Set(r.x + x, r.y + y, p);
    }
  }
}

// The pixel capitals fill the plate edge to edge: five letters of five columns, one apart.
void ThrowLabel(Image& im, const Region& r, Rgb plate, Rgb edge, const std::vector<Rgb>& letters) {
  FillRoundRect(im, r.x, r.y, r.w, r.h, 2, Scale(plate, 0.6));
  FillRoundRect(im, r.x, r.y, r.w, r.h - 1, 2, plate);
  FillRect(im, r.x + 2, r.y, r.w - 4, 1, edge);
  int x = r.x + 1;
  for (char ch : std::string("THROW")) x += DrawBitsGradient(im, x, r.y + 1, SmallGlyph(ch), 7, letters) + 1;
}

// A gauge frame around the trough where the game draws the angle bar.
void AimBox(Image& im, const Region& r, bool lit) {
  Rgb top = lit ? Rgb{255, 220, 90} : Rgb{70, 110, 200}, bottom = lit ? Rgb{200, 120, 20} : Rgb{24, 40, 110};
  Panel(im, r.x, r.y, r.w, r.h, 4, pal::INK, top, bottom, lit ? pal::GOLD_LIGHT : Rgb{150, 180, 240},
        lit ? Rgb{140, 70, 10} : pal::NAVY_DARK);
  // The trough: box columns 7..27, rows 3..35; the bar fills columns 8..26 up from row 34.
  FillRect(im, r.x + 7, r.y + 3, 21, 33, pal::INK);
  FillRect(im, r.x + 8, r.y + 4, 19, 31, {8, 12, 36});
  // Ticks every 10 degrees on the right, the best angle (45) in gold.
  for (int deg = 30; deg <= 70; deg += 10) {
    int y = r.y + 34 - int((deg - 20) * 0.6);
    FillRect(im, r.x + 29, y, 3, 1, lit ? pal::INK : pal::SILVER);
  }
  int y45 = r.y + 34 - int(25 * 0.6);
  FillRect(im, r.x + 28, y45 - 1, 6, 3, pal::INK);
  FillRect(im, r.x + 29, y45, 4, 1, lit ? pal::WHITE : pal::GOLD);
}

// The U of netting round the circle, open toward the field on the right.
bool InNet(double x, double y) {
  const double L = 42, T = 38, B = 138, R = 126, rad = 14;
  auto wall = [&](double px, double py) {
    double cx = std::clamp(px, L + rad, R + 10.0), cy = std::clamp(py, T + rad, B - rad);
    double d = std::hypot(px - cx, py - cy);
    return std::fabs(d - rad) < 1.6 && px <= R;
  };
  return wall(x, y);
}

void CageFromAbove(Image& im, const Region& r) {
  // A framed inset: the aerial view of the circle and the cage.
  FillRect(im, r.x, r.y, r.w, r.h, pal::INK);
  FillRect(im, r.x + 1, r.y + 1, r.w - 2, r.h - 2, pal::GOLD_DARK);
  FillRect(im, r.x + 2, r.y + 2, r.w - 4, r.h - 4, pal::NAVY);
  FillRect(im, r.x + 5, r.y + 5, r.w - 10, r.h - 10, pal::INK);
  const int ix = r.x + 6, iy = r.y + 6, iw = r.w - 12, ih = r.h - 12;
  for (int y = 0; y < ih; ++y)
    for (int x = 0; x < iw; ++x) im.Set(ix + x, iy + y, ((x + 6) / 10) % 2 ? GRASS : GRASS_DARK);
  // The circle (the thrower stands at its middle) and the sector opening to the right.
  const double cx = 102, cy = 88;  // sheet-local, the thrower's shoulders
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) {
      if (x < 6 || y < 6 || x >= r.w - 6 || y >= r.h - 6) continue;
      double dx = x - cx, dy = y - cy, d = std::hypot(dx, dy);
      double a = std::atan2(dy, dx) * 180 / PI;
      if (d > 24 && std::fabs(std::fabs(a) - 17.5) < 0.9 && dx > 0) im.Set(r.x + x, r.y + y, pal::WHITE);
      if (d < 22) im.Set(r.x + x, r.y + y, d > 20.5 ? pal::WHITE : (d < 5 ? Scale(CONCRETE, 0.9) : CONCRETE));
      if (d >= 22 && d < 26) im.Set(r.x + x, r.y + y, Scale(CONCRETE, 0.8));
    }
  // The net: posts at its corners, the mesh drawn as a double line with its shadow.
  for (int y = 6; y < r.h - 6; ++y)
    for (int x = 6; x < r.w - 6; ++x) {
      if (InNet(x + 1.5, y + 1.5) && !InNet(x, y)) im.Set(r.x + x, r.y + y, Scale(GRASS_DARK, 0.6));
    }
  for (int y = 6; y < r.h - 6; ++y)
    for (int x = 6; x < r.w - 6; ++x)
      if (InNet(x, y)) im.Set(r.x + x, r.y + y, (x + y) % 3 == 0 ? Scale(NET, 0.8) : NET);
  const int posts[6][2] = {{126, 38}, {126, 138}, {56, 38}, {56, 138}, {42, 88}, {90, 38}};
  for (const auto& p : posts) {
    FillCircle(im, r.x + p[0], r.y + p[1], 3.2, pal::INK);
    FillCircle(im, r.x + p[0], r.y + p[1], 2.2, {140, 140, 150});
    im.Set(r.x + p[0] - 1, r.y + p[1] - 1, GLINT);
  }
}

void RedTint(Image& im, const Region& r) {
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x)
      if ((x + y) % 2 == 0) im.Set(r.x + x, r.y + y, (x / 2 + y / 2) % 2 ? Rgb{220, 24, 24} : Rgb{190, 10, 20});
}

void ThrowerFromAbove(Image& im, const Region& r) {
  const Kit kit = HammerKit();
  Image c(r.w, r.h);
  // Facing right: arms out to the handle, the shoulders across, the head with its hair on top.
  Capsule(c, 9, 6, 24, 11, 2.6, 2.0, pal::INK);
  Capsule(c, 9, 16, 24, 11, 2.6, 2.0, pal::INK);
  FillEllipse(c, 9, 11, 6.2, 10.2, pal::INK);
  Capsule(c, 9, 6, 24, 11, 1.6, 1.1, kit.skin);
  Capsule(c, 9, 16, 24, 11, 1.6, 1.1, Scale(kit.skin, 0.85));
  FillEllipse(c, 9, 11, 5.2, 9.2, Scale(kit.shirt, 0.8));
  FillEllipse(c, 8.4, 10.4, 4.2, 7.8, kit.shirt);
  FillCircle(c, 10, 11, 4.6, pal::INK);
  FillCircle(c, 10, 11, 3.6, kit.hair);
  FillCircle(c, 9.3, 10.3, 1.6, Scale(kit.hair, 1.6));
  FillRect(c, 24, 8, 2, 7, pal::INK);
  FillRect(c, 24, 9, 1, 5, METAL_LIGHT);
  BlitRegion(im, r.x, r.y, c, 0, 0, r.w, r.h);
}

// The hammer caught in the net: the ball, its wire in a loose curve, the grip.
void NetHammer(Image& im, const Region& r, int k) {
  Image c(r.w, r.h);
  const double shapes[4][6] = {
      // ball x, y; grip x, y; sag of the wire
      {6, 11, 23, 5, 3.0, 1},
      {21, 12, 4, 4, -3.5, 1},
      {7, 5, 22, 14, 2.5, -1},
      {20, 5, 5, 13, -2.0, -1},
  };
  const double* s = shapes[k];
  double bx = s[0], by = s[1], gx = s[2], gy = s[3], sag = s[4];
  int n = 40;
  for (int i = 0; i <= n; ++i) {
    double t = double(i) / n;
    double x = bx + (gx - bx) * t + sag * std::sin(PI * t) * 0.6;
    double y = by + (gy - by) * t + sag * std::sin(PI * t);
    c.Set(int(std::lround(x)), int(std::lround(y)), i % 4 < 2 ? Rgb{200, 204, 214} : Rgb{90, 94, 108});
  }
  OutlineOpaque(c, 0, 0, r.w, r.h, pal::INK, false);
  FillRect(c, int(gx) - 2, int(gy) - 2, 5, 4, pal::INK);
  FillRect(c, int(gx) - 1, int(gy) - 1, 3, 2, {220, 170, 60});
  Ball(c, bx, by, 3.6);
  BlitRegion(im, r.x, r.y, c, 0, 0, r.w, r.h);
}

void FoulSign(Image& im, const Region& r) {
  const double cx = r.x + r.w / 2.0 - 0.5, cy = r.y + r.h / 2.0 - 0.5, R = r.w / 2.0 - 0.5;
  FillCircle(im, cx, cy, R, pal::INK);
  FillCircle(im, cx, cy, R - 1.5, pal::WHITE);
  FillCircle(im, cx, cy, R - 5, pal::RED_DARK);
  FillCircle(im, cx - 2, cy - 2, R - 8, pal::RED);
  TextStyle st;
  st.fill = FILL_WHITE;
  st.outlineWidth = 2;
  st.shadow = true;
  Caption(im, r.x + 9, r.y + 25, r.w - 18, 27, "FOUL", Face::SANS_BOLD, st);
}

}  // namespace

Image DrawHammerSheet(const Manifest& m) {
  Image im(496, 560);
  Spin(im, m);
  PowerFill(im, m.Get(ID, "power_fill"));
  const Region& ball = m.Get(ID, "hammer_ball");
  Ball(im, ball.x + 2, ball.y + 2, 1.6);
  const Region& sh = m.Get(ID, "hammer_shadow");
  FillEllipse(im, sh.x + 2, sh.y + 1, 2.6, 1.6, {26, 70, 26});
  FillRect(im, sh.x + 1, sh.y + 1, 3, 1, {16, 48, 18});
  ThrowLabel(im, m.Get(ID, "throw_label_spin"), {200, 24, 24}, {255, 120, 80}, FILL_YELLOW);
  ThrowLabel(im, m.Get(ID, "throw_label_aim"), {20, 120, 40}, {120, 230, 120}, FILL_WHITE);
  AimBox(im, m.Get(ID, "aim_box_spin"), false);
  AimBox(im, m.Get(ID, "aim_box_aim"), true);
  CageFromAbove(im, m.Get(ID, "cage_above"));
  RedTint(im, m.Get(ID, "red_tint"));
  ThrowerFromAbove(im, m.Get(ID, "thrower_above"));
  for (int k = 0; k < 4; ++k) NetHammer(im, m.Get(ID, "net_hammer_" + std::to_string(k)), k);
  FoulSign(im, m.Get(ID, "foul_sign"));
  return im;
}

}  // namespace assetgen
