// The javelin runway stadium (136): the distance HUD with its labels around the places where the
// game draws digits and names, sky and roof, the crowd band that wraps at 240 columns, the
// runway, and the speed and tap panel.
#include <string>

#include "javelin_art.h"
#include "pictures.h"
#include "pixelfont.h"
#include "style.h"

namespace assetgen {

namespace {

constexpr int ID = 136;
constexpr Rgb WELL = {10, 18, 62};  // the flat colour under every drawn digit, name and tag
constexpr Rgb WELL_RIM = {52, 82, 178};

void Text(Image& im, int x, int y, const char* s, const std::vector<Rgb>& fill) {
  for (int i = 0; s[i] != 0; ++i) CellGlyph(im, x + 6 * i, y, SmallGlyph(s[i]), 7, 1, 1, fill, pal::INK);
}

// A sunken strip: dark rim above and left, light rim below and right.
void Sunken(Image& im, int x, int y, int w, int h) {
  FillRect(im, x, y, w, h, WELL_RIM);
  FillRect(im, x, y, w - 1, h - 1, pal::INK);
  FillRect(im, x + 1, y + 1, w - 2, h - 2, WELL);
}

// The decimal point between metres and centimetres, on the digits' baseline.
void Point(Image& im, int x, int y, Rgb c) {
  FillRect(im, x - 1, y - 1, 4, 4, pal::INK);
  FillRect(im, x, y, 2, 2, c);
}

void Hud(Image& im) {
  GradientRect(im, 0, 0, 240, 73, {{30, 50, 130}, pal::NAVY, {14, 24, 76}}, true);
  FillRect(im, 0, 71, 240, 1, pal::GOLD_DARK);
  FillRect(im, 0, 72, 240, 1, pal::INK);
  TextStyle gold;
  gold.fill = FILL_GOLD;
  gold.shadow = true;
  Caption(im, 28, 3, 48, 14, "SCORE", Face::CONDENSED_BOLD, gold, Align::RIGHT);
  Sunken(im, 78, 2, 52, 16);
  // The three tries: the row arrow's place, the name of the try, its tag, metres . centimetres M.
  const char* names[3] = {"1ST TRY", "2ND TRY", "3RD TRY"};
  for (int i = 1; i <= 3; ++i) {
    const int y = 16 * i + 6;
    Sunken(im, 0, y, 142, 16);
    Text(im, 10, y + 4, names[i - 1], i == 1 ? FILL_GOLD : FILL_WHITE);
    Point(im, 103, y + 12, pal::WHITE);
    Text(im, 131, y + 5, "M", FILL_LBLUE);
  }
  // World records: rank, holder, distance; the qualifying distance under them.
  Panel(im, 144, 1, 96, 70, 3, pal::INK, {40, 66, 160}, {16, 28, 90}, {120, 150, 230}, pal::NAVY_DARK);
  Caption(im, 147, 3, 90, 13, "WORLD RECORD", Face::CONDENSED_BOLD, TextStyle{FILL_WHITE, pal::INK, 1, true});
  Sunken(im, 147, 17, 91, 37);
  for (int k = 0; k < 3; ++k) {
    const char rank[2] = {char('1' + k), 0};
    Text(im, 150, 19 + 12 * k, rank, FILL_GOLD);
    Point(im, 210, 19 + 12 * k + 7, pal::SILVER);
  }
  Caption(im, 145, 55, 42, 14, "QUALIFY", Face::CONDENSED_BOLD, gold, Align::RIGHT);
  Sunken(im, 187, 54, 51, 16);
  Point(im, 210, 66, pal::GOLD_LIGHT);
}

void Sky(Image& im) {
  GradientRect(im, 0, 73, 240, 40, {{96, 164, 240}, {150, 204, 252}, {196, 230, 255}}, true);
  // Soft clouds, repeated every 240 columns so nothing stands at the edges.
  const double clouds[4][3] = {{30, 84, 9}, {96, 90, 6}, {160, 80, 8}, {214, 92, 5}};
  for (const auto& c : clouds) {
    FillEllipse(im, c[0], c[1], c[2] * 2.2, c[2] * 0.8, {236, 246, 255});
    FillEllipse(im, c[0] + c[2], c[1] - 2, c[2] * 1.4, c[2] * 0.7, pal::WHITE);
  }
  // The roof of the far stand with its floodlights.
  FillRect(im, 0, 113, 240, 2, pal::INK);
  GradientRect(im, 0, 115, 240, 9, {{120, 130, 156}, {76, 84, 110}}, false);
  for (int x = 12; x < 240; x += 40) {
    FillRect(im, x + 2, 100, 2, 13, {70, 76, 96});
    FillRect(im, x - 3, 96, 12, 5, pal::INK);
    FillRect(im, x - 2, 97, 10, 3, {255, 250, 210});
  }
  // The back wall of the stand: a band of banners, every one 60 columns wide.
  FillRect(im, 0, 124, 240, 1, pal::INK);
  GradientRect(im, 0, 125, 240, 27, {{40, 52, 96}, {26, 34, 70}}, false);
  const char* words[4] = {"VELMORA", "KARNEX", "ATHLETICS", "JAVELIN"};
  const Rgb colours[4] = {{200, 40, 40}, {30, 90, 200}, {230, 150, 20}, {40, 150, 70}};
  for (int k = 0; k < 4; ++k) {
    const int x = 60 * k + 3;
    Panel(im, x, 130, 54, 16, 2, pal::INK, Mix(colours[k], pal::WHITE, 0.2), Scale(colours[k], 0.7),
          Mix(colours[k], pal::WHITE, 0.6), Scale(colours[k], 0.4));
    Caption(im, x + 2, 132, 50, 12, words[k], Face::CONDENSED_BOLD, TextStyle{FILL_WHITE, pal::INK, 1, false});
  }
  FillRect(im, 0, 151, 240, 2, pal::INK);
}

// Rows 153..219 are copied out and wrapped while the athlete runs: every pattern repeats across
// the 240 columns.
void Crowd(Image& im) {
  DrawCrowdTiers(im, 153, 211, {7, 9, 7, 10});
  FillRect(im, 0, 211, 240, 1, pal::INK);
  for (int x = 0; x < 240; ++x) {
    const Rgb c = (x / 24) % 2 == 0 ? Rgb{36, 70, 170} : Rgb{28, 56, 146};
    FillRect(im, x, 212, 1, 7, c);
    im.Set(x, 212, Mix(c, pal::WHITE, 0.35));
  }
  FillRect(im, 0, 219, 240, 1, {20, 60, 30});
}

void Ground(Image& im) {
  for (int y = JAVELIN_GROUND_TOP; y < JAVELIN_GROUND_TOP + JAVELIN_GROUND_ROWS; ++y)
    FillRect(im, 0, y, 240, 1, JavelinGroundRow(y));
}

void BottomPanel(Image& im) {
  GradientRect(im, 0, 292, 240, 28, {{26, 44, 120}, pal::NAVY, {10, 16, 56}}, true);
  Text(im, 8, 291, "SPEED", FILL_WHITE);
  Sunken(im, 8, 299, 71, 8);
  Sunken(im, 5, 306, 51, 13);
  FillRect(im, 25, 315, 2, 2, pal::WHITE);
  Text(im, 57, 309, "M", FILL_LBLUE);
  static const char* const SLASH[7] = {"....#", "...#.", "...#.", "..#..", ".#...", ".#...", "#...."};
  CellGlyph(im, 63, 309, SLASH, 7, 1, 1, FILL_LBLUE, pal::INK);
  Text(im, 69, 309, "S", FILL_LBLUE);
  Text(im, 217, 290, "TAP", FILL_GOLD);
  Sunken(im, 214, 299, 26, 14);
}

}  // namespace

Rgb JavelinGroundRow(int y) {
  const int j = y - JAVELIN_GROUND_TOP;
  if (j == JAVELIN_GROUND_ROWS - 1) return pal::GOLD_DARK;  // the top line of the panel below
  if (y < JAVELIN_RUNWAY_TOP - 1) return (j / 5) % 2 ? Rgb{72, 168, 62} : Rgb{86, 184, 72};
  if (y == JAVELIN_RUNWAY_TOP - 1) return {50, 130, 44};
  if (y == JAVELIN_RUNWAY_TOP || y == JAVELIN_RUNWAY_BOTTOM) return {244, 244, 238};
  if (y < JAVELIN_RUNWAY_BOTTOM) {
    const double t = double(y - JAVELIN_RUNWAY_TOP) / (JAVELIN_RUNWAY_BOTTOM - JAVELIN_RUNWAY_TOP);
    return (y - JAVELIN_RUNWAY_TOP) % 6 == 4 ? Mix({184, 84, 58}, {204, 96, 64}, t) : Mix({198, 94, 64}, {220, 108, 72}, t);
  }
  if (y == JAVELIN_RUNWAY_BOTTOM + 1) return {170, 76, 52};
  return (j / 6) % 2 ? Rgb{76, 176, 64} : Rgb{92, 192, 76};
}

Rgb JavelinSectorGrass(int worldX, int y) {
  // Mown bands across the sector, leaning with the view; two bands in every field tile.
  const int lean = (y - JAVELIN_RUNWAY_TOP) / 3;
  const int band = ((worldX + lean) % 178 + 178) % 178 < 89 ? 0 : 1;
  const Rgb light = {104, 200, 84}, dark = {84, 178, 68};
  Rgb c = band ? dark : light;
  if ((worldX * 7 + y * 13) % 23 == 0) c = Scale(c, 0.9);  // a few tufts
  return c;
}

Image DrawJavelinBackground(const Manifest& m) {
  Image im(240, 320);
  Hud(im);
  Sky(im);
  Crowd(im);
  Ground(im);
  BottomPanel(im);
  for (const Region& r : m.Of(ID))
    if (r.kind == "plain") FillRect(im, r.x, r.y, r.w, r.h, WELL);
  return im;
}

}  // namespace assetgen
