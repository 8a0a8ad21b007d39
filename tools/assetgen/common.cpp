// Pieces shared by several pictures: animated arrows, button plates, the game's logo.
#include <cmath>

#include "pictures.h"
#include "pixelfont.h"
#include "style.h"

namespace assetgen {

// The left arrow is the right one mirrored within 16 pixels: at shift 2 the tip at 13 lands on x +
// 15 or on x + 1. Masking with 3 makes a running frame count repeat every four frames.
void DrawArrowFrame(Image& im, int x, int y, bool right, int frame) {
  // The arrow nudges toward where it points and brightens, then settles back.
  static const int SHIFT[4] = {0, 1, 2, 1};
  static const double GLOW[4] = {0.0, 0.35, 0.7, 0.35};
  int s = SHIFT[frame & 3];
  Rgb top = Mix(pal::GOLD, pal::WHITE, GLOW[frame & 3] * 0.8);
  Rgb mid = Mix(pal::GOLD_DARK, pal::GOLD, GLOW[frame & 3]);
  auto pt = [&](double px, double py) {
    return std::pair<double, double>{right ? x + px + s : x + 16 - px - s, y + py};
  };
  // Outline, then the two-tone body lit from above.
  FillPolygon(im, {pt(1, 0), pt(13, 9), pt(1, 18)}, pal::INK);
  FillPolygon(im, {pt(2.2, 2.0), pt(11.3, 9), pt(2.2, 16.0)}, mid);
  FillPolygon(im, {pt(2.2, 2.0), pt(11.3, 9), pt(2.2, 9.0)}, top);
  // A pixel extends to the right of its coordinate, so the mirrored edge needs the pixel one
  // further left.
  for (int j = 3; j < 8; ++j) im.Set(int(pt(3, 0).first) + (right ? 0 : -1), y + j, Mix(top, pal::WHITE, 0.6));
}

void DrawButtonPlate(Image& im, int x, int y, int w, int h) {
  // The corner radius gives way on low plates: 4 at height 12, and 5 from height 15 up.
  Panel(im, x, y, w, h, std::min(5, h / 3), pal::INK, {72, 116, 226}, {22, 42, 136}, {160, 196, 255}, {10, 20, 72});
}

void DrawVelmoraLogo(Image& im, int x, int y, int w, int h) {
  TextStyle st;
  st.fill = {{255, 255, 230}, {255, 226, 90}, {255, 170, 30}, {220, 100, 10}};
  st.outlineWidth = 2;
  st.shadow = true;
  Caption(im, x, y, w, h, "VELMORA", Face::SANS_BOLD, st, Align::CENTER, 0.92, 0);
}

// Ink stays visible along the top and left and the edge colour along the bottom and right, so the
// well looks sunken.
void HudWell(Image& im, int x, int y, int w, int h) {
  FillRect(im, x, y, w, h, pal::INK);
  FillRect(im, x + 1, y + h - 1, w - 1, 1, HUD_WELL_EDGE);
  FillRect(im, x + w - 1, y + 1, 1, h - 1, HUD_WELL_EDGE);
  FillRect(im, x + 1, y + 1, w - 2, h - 2, HUD_WELL_FACE);
}

void HudWord(Image& im, int x, int y, const char* text, const std::vector<Rgb>& fill) {
  for (int i = 0; text[i] != 0; ++i) {
    const char* const* g = SmallGlyph(text[i]);
    // Places come from i, so a character without a glyph leaves a six-pixel gap.
    if (g != nullptr) CellGlyph(im, x + 6 * i, y, g, 7, 1, 1, fill, pal::INK);
  }
}

}  // namespace assetgen
