// The skeet field (146): the points HUD with its wells where the game draws, a summer sky over a
// tree line, the high and low trap houses the clays fly from, the mown field with the shooting
// station, and the bottom bar with the hit gauge's trough and the shell tray.
#include <cmath>

#include "pictures.h"
#include "style.h"

namespace assetgen {

namespace {

constexpr int ID = 146;
constexpr uint32_t SKEET_SALT = 0x5EE7F1E1u;

void GoldLabel(Image& im, int x, int y, int w, int h, const char* text) {
  TextStyle st;
  st.fill = FILL_GOLD;
  st.shadow = true;
  Caption(im, x, y, w, h, text, Face::CONDENSED_BOLD, st, Align::RIGHT);
}

void Hud(Image& im) {
  GradientRect(im, 0, 0, 240, 73, {{30, 50, 130}, pal::NAVY, {14, 24, 76}}, true);
  FillRect(im, 0, 71, 240, 1, pal::GOLD_DARK);
  FillRect(im, 0, 72, 240, 1, pal::INK);
  GoldLabel(im, 28, 3, 48, 14, "SCORE");
  HudWell(im, 78, 2, 52, 16);
  // The three rounds: arrow slot, name, PASS/FAIL tag, points.
  const char* const ROUNDS[3] = {"1ST", "2ND", "3RD"};
  for (int i = 1; i <= 3; ++i) {
    const int y = 16 * i + 8;
    FillRect(im, 0, y - 3, 153, 1, pal::NAVY_LIGHT);
    HudWell(im, -1, y + 2, 11, 9);
    HudWord(im, 11, y + 2, ROUNDS[i - 1], i == 1 ? FILL_GOLD : FILL_WHITE);
    HudWord(im, 32, y + 2, "RND", FILL_LBLUE);
    HudWell(im, 54, y, 29, 14);
    HudWell(im, 85, y - 1, 48, 14);
    HudWord(im, 133, y + 3, "PTS", FILL_LBLUE);
  }
  // World records: holder and points, first place first.
  Panel(im, 153, 1, 87, 54, 3, pal::INK, {40, 66, 160}, {16, 28, 90}, {120, 150, 230}, pal::NAVY_DARK);
  Caption(im, 156, 3, 81, 12, "WORLD RECORD", Face::CONDENSED_BOLD, TextStyle{FILL_WHITE, pal::INK, 1, true},
          Align::CENTER);
  HudWell(im, 155, 16, 84, 37);
  GoldLabel(im, 155, 56, 34, 13, "QUALIFY");
  HudWell(im, 190, 55, 48, 14);
}

// Blue summer sky with a few soft clouds, ordered-dithered.
void Sky(Image& im, int y0, int y1) {
  GradientRect(im, 0, y0, 240, y1 - y0, {{70, 140, 235}, {120, 184, 250}, {196, 228, 255}}, true);
  struct Cloud {
    double x, y, w;
  };
  const Cloud clouds[4] = {{36, 96, 30}, {176, 86, 38}, {120, 128, 24}, {214, 148, 20}};
  for (const Cloud& c : clouds) {
    for (int k = 0; k < 4; ++k) {
      const double cx = c.x + (k - 1.5) * c.w * 0.32, cy = c.y - (k == 1 || k == 2 ? c.w * 0.12 : 0.0);
      FillEllipse(im, cx, cy + 1.5, c.w * 0.26, c.w * 0.14, {206, 226, 248});
      FillEllipse(im, cx - 0.5, cy, c.w * 0.24, c.w * 0.13, pal::WHITE);
    }
  }
}

// Rounded crowns of trees along the far edge of the field.
void TreeLine(Image& im, int base) {
  for (int x = 0; x < 240; ++x) {
    const uint32_t h = Hash(uint32_t(x / 7), 3, SKEET_SALT);
    const int top = base - 10 - int(h % 9) - int(4 * std::sin(x * 0.21));
    for (int y = top; y < base; ++y) {
      Rgb c = Mix({40, 110, 60}, {22, 74, 40}, double(y - top) / double(base - top));
      if (Bayer(x, y) < 0.25 && y < top + 3) c = {70, 150, 80};
      im.Set(x, y, c);
    }
    im.Set(x, top, {18, 56, 34});
  }
}

// Mown bands that widen toward the shooter, for depth.
void Field(Image& im, int y0, int y1) {
  for (int y = y0; y < y1; ++y) {
    const double t = double(y - y0) / double(y1 - y0);
    const int band = int(std::pow(t, 0.7) * 9);
    Rgb c = band % 2 ? Rgb{84, 178, 64} : Rgb{96, 192, 72};
    c = Scale(c, 0.86 + 0.14 * t);
    for (int x = 0; x < 240; ++x) im.Set(x, y, c);
  }
  // The concrete shooting station the shooter stands on.
  FillPolygon(im, {{70, 283}, {152, 283}, {162, 292}, {60, 292}}, {150, 150, 140});
  FillPolygon(im, {{72, 284}, {150, 284}, {158, 291}, {64, 291}}, {188, 186, 172});
  Line(im, 70, 283, 152, 283, {110, 110, 104});
}

// A trap house: concrete body, dark roof, the window the clays leave by.
void TrapHouse(Image& im, int x, int y, int w, int h, int windowY, bool windowRight) {
  FillRect(im, x - 1, y - 1, w + 2, h + 2, pal::INK);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      Rgb c = Mix({226, 222, 206}, {170, 164, 150}, double(i) / w);
      if (j % 9 == 8) c = Scale(c, 0.85);
      im.Set(x + i, y + j, c);
    }
  FillRect(im, x - 3, y - 5, w + 6, 5, pal::INK);
  FillRect(im, x - 2, y - 4, w + 4, 3, {150, 50, 40});
  FillRect(im, x - 2, y - 4, w + 4, 1, {200, 90, 70});
  const int wx = windowRight ? x + w - 9 : x + 1;
  FillRect(im, wx, windowY, 8, 8, pal::INK);
  FillRect(im, wx + 1, windowY + 1, 6, 6, {40, 36, 40});
}

void BottomBar(Image& im) {
  GradientRect(im, 0, 292, 240, 28, {{26, 44, 120}, pal::NAVY, {10, 16, 56}}, true);
  FillRect(im, 0, 292, 240, 1, pal::GOLD_DARK);
  FillRect(im, 0, 293, 240, 1, pal::INK);
  // Hits: the gauge's trough, filled by one step for every clay hit.
  HudWord(im, 3, 302, "HIT", FILL_GOLD);
  HudWell(im, 25, 301, 89, 9);
  for (int k = 1; k < 6; ++k) FillRect(im, 26 + 17 * k, 310, 1, 2, HUD_WELL_EDGE);
  HudWord(im, 26, 311, "0", FILL_WHITE);
  HudWord(im, 102, 311, "30", FILL_WHITE);
  // The shells: a tray for three boxes of ten.
  HudWord(im, 118, 297, "AMMO", FILL_GOLD);
  HudWell(im, 153, 294, 88, 27);
}

}  // namespace

Image DrawSkeetBackground(const Manifest& m) {
  Image im(240, 320);
  Hud(im);
  Sky(im, 73, 196);
  TreeLine(im, 196);
  Field(im, 196, 292);
  TrapHouse(im, 0, 150, 16, 70, 206, true);
  TrapHouse(im, 226, 190, 14, 30, 206, false);
  BottomBar(im);
  for (const Region& r : m.Of(ID))
    if (r.kind == "plain") FillRect(im, r.x, r.y, r.w, r.h, HUD_WELL_FACE);
  return im;
}

}  // namespace assetgen
