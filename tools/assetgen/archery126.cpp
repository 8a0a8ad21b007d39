// The archery field (126): the points HUD with its labels around the places where the game draws
// digits and names, the range with the target's lane down the right edge, the target face seen
// from the front with its rings exactly where the scoring puts them, the angle gauge and the
// labels of the bottom panel.
#include <cmath>

#include "events/archery_rings.h"
#include "pictures.h"
#include "pixelfont.h"
#include "style.h"

namespace assetgen {

namespace {

constexpr int ID = 126;
constexpr Rgb PLAIN = {10, 18, 62};  // the flat colour under every drawn digit and name
constexpr Rgb EDGE = {52, 82, 178};
constexpr int FACE_X = FACE_SCREEN_X + FACE_CENTRE_X;  // 182
constexpr int FACE_Y = FACE_SCREEN_Y + FACE_CENTRE_Y;  // 122

// A sunken box the game draws into: dark upper-left, light lower-right, plain inside.
void Inset(Image& im, int x, int y, int w, int h) {
  FillRect(im, x, y, w, h, EDGE);
  FillRect(im, x, y, w - 1, h - 1, pal::INK);
  FillRect(im, x + 1, y + 1, w - 2, h - 2, PLAIN);
}

void Letters(Image& im, int x, int y, const char* text, const std::vector<Rgb>& fill) {
  for (int i = 0; text[i] != 0; ++i) {
    if (const char* const* g = SmallGlyph(text[i])) CellGlyph(im, x + 6 * i, y, g, 7, 1, 1, fill, pal::INK);
  }
}

void GoldLabel(Image& im, int x, int y, int w, int h, const char* text, Align align) {
  TextStyle st;
  st.fill = FILL_GOLD;
  st.shadow = true;
  Caption(im, x, y, w, h, text, Face::CONDENSED_BOLD, st, align);
}

void Hud(Image& im) {
  GradientRect(im, 0, 0, 240, 73, {{30, 50, 130}, pal::NAVY, {14, 24, 76}}, true);
  FillRect(im, 0, 71, 240, 1, pal::GOLD_DARK);
  FillRect(im, 0, 72, 240, 1, pal::INK);
  GoldLabel(im, 26, 3, 50, 14, "SCORE", Align::RIGHT);
  Inset(im, 78, 2, 52, 16);
  // The three tries: the marker, the number, PASS or FAIL, the points.
  for (int i = 1; i <= 3; ++i) {
    const int y = 16 * i + 6;
    const char label[6] = {'T', 'R', 'Y', ' ', char('0' + i), 0};
    Letters(im, 14, y + 4, label, FILL_WHITE);
    Inset(im, 54, y + 2, 29, 15);
    Inset(im, 85, y, 49, 16);
    Letters(im, 136, y + 6, "PTS", FILL_LBLUE);
  }
  // World records and the qualifying mark.
  Panel(im, 156, 1, 84, 53, 3, pal::INK, {40, 66, 160}, {16, 28, 90}, {120, 150, 230}, pal::NAVY_DARK);
  Letters(im, 164, 4, "RECORDS", FILL_WHITE);
  Inset(im, 159, 15, 79, 38);
  GoldLabel(im, 156, 55, 33, 14, "QUALIFY", Align::RIGHT);
  Inset(im, 190, 54, 49, 16);
}

// Mown grass in broad bands, lit from the upper left.
void Range(Image& im) {
  // Down to the hedge's lowest top, so the sky shows between the trees wherever the hedge dips.
  GradientRect(im, 0, 73, 240, 14, {{120, 180, 250}, {180, 222, 255}}, true);
  // A hedge along the far end of the range with round trees behind it, lit from the upper left.
  for (int k = 0; k < 7; ++k) {
    const double tx = 14 + 31 * k + int(Hash(uint32_t(k), 3u) % 9), ty = 84 + int(Hash(uint32_t(k), 5u) % 2);
    const double rad = 5 + int(Hash(uint32_t(k), 9u) % 3);
    FillCircle(im, tx, ty, rad + 1, {20, 70, 30});
    FillCircle(im, tx, ty, rad, {44, 122, 52});
    FillCircle(im, tx - rad * 0.3, ty - rad * 0.3, rad * 0.55, {70, 156, 70});
  }
  for (int x = 0; x < 240; ++x) {
    const int top = 84 + int(Hash(uint32_t(x / 3), 7u) % 3);
    for (int y = top; y < 90; ++y) im.Set(x, y, y == top ? Rgb{70, 150, 60} : Rgb{36, 110, 44});
  }
  for (int y = 90; y < 292; ++y) {
    const int band = (y - 90) / 14;
    const Rgb base = band % 2 ? Rgb{78, 176, 66} : Rgb{92, 190, 76};
    for (int x = 0; x < 240; ++x) {
      Rgb c = base;
      if (Hash(uint32_t(x), uint32_t(y), 0xA11CEu) % 23 == 0) c = Scale(base, 0.88);
      im.Set(x, y, c);
    }
  }
  // The target's lane down the right edge, raked gravel between two boards.
  for (int y = 84; y < 292; ++y) {
    for (int x = 211; x < 240; ++x) {
      Rgb c = (Hash(uint32_t(x), uint32_t(y), 0x5EEDu) % 5 == 0) ? Rgb{196, 176, 134} : Rgb{214, 194, 150};
      im.Set(x, y, c);
    }
    im.Set(210, y, {120, 84, 44});
    im.Set(211, y, {170, 120, 64});
  }
  // The shooting line and the archer's mat.
  FillRect(im, 36, 90, 2, 202, {240, 240, 232});
  FillRect(im, 0, 231, 34, 7, {60, 70, 150});
  FillRect(im, 0, 231, 34, 1, {110, 120, 210});
  FillRect(im, 0, 237, 34, 1, pal::INK);
  // Pennants on poles along the shooting line show which way the air moves.
  for (int py : {104, 160}) {
    FillRect(im, 40, py, 1, 16, pal::INK);
    FillPolygon(im, {{41.0, py + 0.0}, {50.0, py + 3.0}, {41.0, py + 6.0}}, pal::INK);
    FillPolygon(im, {{41.0, py + 1.0}, {48.0, py + 3.0}, {41.0, py + 5.0}}, pal::RED);
    FillRect(im, 39, py + 16, 3, 1, {50, 130, 44});
  }
  // Distance marks along the flight line.
  for (int x = 70; x < 205; x += 34) {
    FillRect(im, x, 240, 6, 2, {240, 240, 232});
    FillRect(im, x, 242, 6, 1, {50, 130, 44});
  }
}

// The front view of the face on its board: one flat colour per ring, so that every ring's edge
// stands exactly where the scoring table has it.
void FaceBoard(Image& im) {
  Panel(im, 150, 92, 60, 60, 3, pal::INK, {170, 120, 70}, {120, 80, 40}, {220, 176, 110}, {80, 50, 24});
  const Rgb RINGS[RING_COUNT] = {
      {255, 246, 150}, {255, 222, 40}, {240, 196, 20}, {240, 60, 48}, {210, 34, 30}, {70, 150, 240},
      {40, 112, 214},  {60, 60, 70},   {28, 28, 36},   {255, 255, 255}, {222, 226, 234},
  };
  const int r = TARGET_RINGS[RING_COUNT - 1].diameter / 2 + 1;
  for (int y = FACE_Y - r; y <= FACE_Y + r; ++y)
    for (int x = FACE_X - r; x <= FACE_X + r; ++x) {
      const int dx = x - FACE_X, dy = y - FACE_Y;
      const int ring = RingOf(dx * dx + dy * dy);
      if (ring < RING_COUNT) im.Set(x, y, RINGS[ring]);
    }
  // The points display slides under the face.
  Inset(im, 153, 155, 57, 10);
}

void BottomPanel(Image& im) {
  GradientRect(im, 0, 292, 240, 28, {{26, 44, 120}, pal::NAVY, {10, 16, 56}}, true);
  FillRect(im, 0, 292, 240, 1, pal::GOLD_DARK);
  GoldLabel(im, 2, 302, 40, 16, "Arrow", Align::RIGHT);
  Inset(im, 43, 302, 58, 17);
  GoldLabel(im, 104, 302, 36, 16, "Wind", Align::RIGHT);
  Inset(im, 141, 301, 27, 17);
  // The gauge stands on the panel: the bar grows up from its floor.
  Panel(im, 175, 255, 27, 38, 2, pal::INK, {72, 116, 226}, {22, 42, 136}, {160, 196, 255}, {10, 20, 72});
  Inset(im, 178, 258, 21, 32);
  for (int k = 1; k < 4; ++k) FillRect(im, 199, 289 - 10 * k, 2, 1, pal::GOLD);
  // Beside its digits, not above them: the target's lowest pass reaches down to row 298 there.
  GoldLabel(im, 170, 304, 42, 13, "ANGLE", Align::RIGHT);
  Inset(im, 214, 303, 21, 15);
}

}  // namespace

Image DrawArcheryField(const Manifest& m) {
  Image im(240, 320);
  Hud(im);
  Range(im);
  FaceBoard(im);
  BottomPanel(im);
  for (const Region& r : m.Of(ID))
    if (r.kind == "plain") FillRect(im, r.x, r.y, r.w, r.h, PLAIN);
  return im;
}

}  // namespace assetgen
