// The archery sheet (127): the target seen from the side, the kneeling archer before and after
// the shot, the hit mark, the arrow, the quiver strip, the wind icons, EXCELLENT! and the small
// digits of the points display.
#include <cmath>
#include <string>

#include "figure.h"
#include "eventfigure.h"
#include "pictures.h"
#include "pixelfont.h"
#include "style.h"

namespace assetgen {

namespace {

constexpr int ID = 127;
constexpr Rgb WOOD{150, 96, 48};
constexpr Rgb WOOD_DARK{96, 58, 26};
constexpr Rgb WOOD_LIGHT{200, 142, 80};
constexpr Rgb STRAW{226, 200, 120};
constexpr Rgb STRAW_DARK{176, 146, 74};
constexpr Rgb SHAFT{214, 170, 100};
constexpr Rgb STEEL{200, 210, 226};

// The colours of the face from the outer ring inward, as archers know them.
Rgb FaceColour(int ring) {
  static const Rgb BANDS[5] = {{250, 250, 250}, {40, 40, 48}, {40, 130, 230}, {230, 40, 36}, {255, 214, 40}};
  return BANDS[4 - std::min(4, ring / 2)];
}

void TargetSide(Image& im, const Region& r) {
  // The boss stands on an easel; its face looks left towards the archer.
  const int x = r.x, y = r.y;
  // Back legs of the easel, behind the boss.
  Capsule(im, x + 12, y + 4, x + 22, y + 50, 1.6, 1.6, pal::INK);
  Capsule(im, x + 12, y + 4, x + 22, y + 50, 0.8, 0.8, WOOD_DARK);
  // The boss: a thick straw disc seen edge-on, rows 7..45 are its face.
  FillRect(im, x + 2, y + 5, 12, 43, pal::INK);
  for (int j = 6; j < 47; ++j)
    for (int i = 3; i < 13; ++i) {
      double t = (i - 3) / 10.0;
      Rgb c = Mix(STRAW, STRAW_DARK, t);
      if ((i + j) % 4 == 0) c = Scale(c, 0.9);
      if (j == 6 || j == 46) c = STRAW_DARK;
      im.Set(x + i, y + j, c);
    }
  // The face's rim: its rings one after the other from the top edge to the bottom.
  for (int j = 7; j < 46; ++j) {
    int d = std::abs(j - 26);
    int ring = std::min(10, d / 2);
    Rgb c = FaceColour(ring);
    im.Set(x + 3, y + j, c);
    im.Set(x + 4, y + j, Scale(c, 0.8));
  }
  // Front leg and the shelf the boss rests on.
  FillRect(im, x + 1, y + 44, 16, 4, pal::INK);
  FillRect(im, x + 2, y + 45, 14, 2, WOOD_LIGHT);
  Capsule(im, x + 9, y + 3, x + 3, y + 50, 1.8, 1.8, pal::INK);
  Capsule(im, x + 9, y + 3, x + 3, y + 50, 0.9, 0.9, WOOD);
  FillRect(im, x + 7, y + 0, 5, 4, pal::INK);
  FillRect(im, x + 8, y + 1, 3, 2, WOOD_LIGHT);
}

// The bow as a thin arc in front of the bow hand, the string behind it.
void Bow(Image& c, double hx, double hy, double drawX, bool drawn) {
  const double half = 7.0;
  for (int k = 0; k <= 40; ++k) {
    double t = -1.0 + k / 20.0;
    double bx = hx + 2.6 * (1.0 - t * t);
    double by = hy + half * t;
    c.Set(int(std::lround(bx)), int(std::lround(by)), WOOD_DARK);
    c.Set(int(std::lround(bx)) + 1, int(std::lround(by)), WOOD);
  }
  const double sx = drawn ? drawX : hx;
  Line(c, int(std::lround(hx)), int(std::lround(hy - half)), int(std::lround(sx)), int(std::lround(hy)), pal::SILVER);
  Line(c, int(std::lround(sx)), int(std::lround(hy)), int(std::lround(hx)), int(std::lround(hy + half)), pal::SILVER);
}

void Archers(Image& im, const Manifest& m) {
  Kit kit;
  kit.shirt = {30, 140, 60};
  kit.shorts = {40, 50, 70};
  kit.hair = {80, 50, 24};
  constexpr double S = 21;
  // Kneeling on the far knee, the near foot forward; at rest the bow is held low with an arrow
  // nocked, then the string is drawn and the arrow gone.
  const Pose rest{4, 0, 78, -4, -28, -92, 70, 96, 60, 100};
  const Pose loosed{2, 0, 78, -4, -28, -92, 86, 90, -70, 84};
  for (int k = 0; k < 2; ++k) {
    const Region& r = m.Get(ID, k == 0 ? "archer_stand" : "archer_shoot");
    PlaceFigure(im, r, 20, 0, [&](Image& c, double ox, double oy) {
      Hands h = DrawAthlete(c, ox + 11, oy + 13, S, k == 0 ? rest : loosed, kit, true);
      Bow(c, h.nx + 1, h.ny + 1, h.fx, k == 1);
      if (k == 0) {
        // The arrow across the bow, its head just past the bow hand.
        Line(c, int(h.fx) - 1, int(h.ny), int(h.nx) + 6, int(h.ny), SHAFT);
        c.Set(int(h.nx) + 7, int(h.ny), STEEL);
      }
      OutlineOpaque(c, 0, 0, c.w, c.h, pal::INK, false);
    });
  }
}

void HitMark(Image& im, const Region& r) {
  // A round hole; the game paints it black or flashing.
  const char* rows[5] = {".###.", "#####", "#####", "#####", ".###."};
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i)
      if (rows[j][i] == '#') im.Set(r.x + i, r.y + j, pal::INK);
}

void Arrow(Image& im, const Region& r) {
  // Fletching at the left, the head at the right: rows 0..2.
  const int x = r.x, y = r.y;
  for (int i = 3; i < 12; ++i) im.Set(x + i, y + 1, SHAFT);
  for (int i = 0; i < 3; ++i) {
    im.Set(x + i, y + 0, pal::RED);
    im.Set(x + i + 1, y + 1, pal::RED_DARK);
    im.Set(x + i, y + 2, pal::RED);
  }
  im.Set(x + 12, y + 0, pal::INK);
  im.Set(x + 12, y + 1, STEEL);
  im.Set(x + 12, y + 2, pal::INK);
  im.Set(x + 13, y + 1, STEEL);
  im.Set(x + 14, y + 1, pal::INK);
}

void QuiverStrip(Image& im, const Region& r) {
  // Upright arrows 6 pixels apart: head at the top, fletching at the bottom.
  for (int k = 0; k * 6 < r.w; ++k) {
    const int x = r.x + 6 * k + 2, y = r.y;
    FillRect(im, x - 1, y, 3, 13, pal::INK);
    FillRect(im, x - 2, y + 9, 5, 4, pal::INK);
    FillRect(im, x - 2, y + 1, 5, 2, pal::INK);
    for (int j = 2; j < 10; ++j) im.Set(x, y + j, SHAFT);
    im.Set(x, y + 1, pal::WHITE);
    im.Set(x - 1, y + 2, STEEL);
    im.Set(x + 1, y + 2, STEEL);
    for (int j = 9; j < 12; ++j) {
      im.Set(x - 1, y + j, pal::RED);
      im.Set(x + 1, y + j, pal::RED_DARK);
      im.Set(x, y + j, pal::RED_LIGHT);
    }
  }
}

// An arrow of the wind for each direction (screen axes), a wind sock hanging for calm.
void WindIcon(Image& im, const Region& r, int direction) {
  static const int DX[9] = {0, 1, 1, 1, 0, -1, -1, -1, 0};
  static const int DY[9] = {-1, -1, 0, 1, 1, 1, 0, -1, 0};
  Image cell(14, 14);
  if (direction == 9) {
    FillCircle(cell, 6.5, 6.5, 4.5, pal::INK);
    FillCircle(cell, 6.5, 6.5, 3.5, pal::GREEN);
    FillCircle(cell, 5.8, 5.8, 1.6, pal::GREEN_LIGHT);
  } else {
    double dx = DX[direction - 1], dy = DY[direction - 1];
    double len = std::sqrt(dx * dx + dy * dy);
    dx /= len;
    dy /= len;
    const double px = -dy, py = dx;
    auto pt = [&](double a, double b) { return std::pair<double, double>{6.5 + dx * a + px * b, 6.5 + dy * a + py * b}; };
    Capsule(cell, 6.5 - dx * 4.5, 6.5 - dy * 4.5, 6.5 + dx * 1.5, 6.5 + dy * 1.5, 1.2, 1.2, pal::SKY);
    FillPolygon(cell, {pt(5.8, 0), pt(0.5, 4.2), pt(0.5, -4.2)}, pal::WHITE);
    OutlineOpaque(cell, 0, 0, 14, 14, pal::INK, false);
  }
  for (int j = 0; j < 14; ++j)
    for (int i = 0; i < 14; ++i)
      if (cell.Opaque(i, j)) im.Set(r.x + i, r.y + j, cell.At(i, j));
}

void Excellent(Image& im, const Region& r) {
  TextStyle st;
  st.fill = {{255, 255, 230}, {255, 226, 90}, {255, 150, 20}};
  st.outline = pal::INK;
  Caption(im, r.x, r.y, r.w, r.h, "EXCELLENT!", Face::CONDENSED_BOLD, st, Align::CENTER, 1.0, 0);
}

// Digits of five by seven pixels without an outline: the game paints every opaque pixel of a
// high score in one flashing colour, so only the strokes may be opaque.
void TinyDigits(Image& im, const Manifest& m) {
  for (int d = 0; d < 10; ++d) {
    const Region& r = m.Get(ID, "digit_" + std::to_string(d));
    DrawBitsGradient(im, r.x + 1, r.y, SmallGlyph(char('0' + d)), 7, {pal::WHITE, pal::GOLD_LIGHT, pal::GOLD});
  }
}

}  // namespace

Image DrawArcherySheet(const Manifest& m) {
  Image im(150, 58);
  TargetSide(im, m.Get(ID, "target_side"));
  Archers(im, m);
  HitMark(im, m.Get(ID, "hit_mark"));
  Arrow(im, m.Get(ID, "arrow"));
  QuiverStrip(im, m.Get(ID, "arrow_strip"));
  for (int d = 1; d <= 9; ++d) WindIcon(im, m.Get(ID, "wind_" + std::to_string(d)), d);
  Excellent(im, m.Get(ID, "excellent"));
  TinyDigits(im, m);
  return im;
}

}  // namespace assetgen
