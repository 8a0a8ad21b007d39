// The power meter sheet (141): the two frames, the four bars, the strips above the meter and
// the two colourings of MAX.
#include <string>

#include "pictures.h"
#include "pixelfont.h"
#include "style.h"

namespace assetgen {

namespace {

constexpr int ID = 141;

void Frame(Image& im, const Region& r, Rgb light, Rgb mid, Rgb dark, Rgb label) {
  Panel(im, r.x, r.y, r.w, r.h, 3, pal::INK, light, dark, Mix(light, pal::WHITE, 0.6), Scale(dark, 0.6));
  // The trough the bars fill, exactly under them, with the word lying in it until they cover it.
  FillRect(im, r.x + 2, r.y + 2, 112, 14, pal::INK);
  GradientRect(im, r.x + 3, r.y + 3, 110, 12, {{14, 20, 60}, {26, 36, 96}, {10, 14, 44}}, true);
  for (int x = 3; x < 113; x += 11) FillRect(im, r.x + x, r.y + 3, 1, 12, {20, 28, 78});
  const char* word = "POWER";
  for (int i = 0; i < 5; ++i) DrawBits(im, r.x + 42 + 6 * i, r.y + 6, SmallGlyph(word[i]), 7, label);
  // A scale under the trough: a tick every tenth, longer at the half and the top.
  for (int k = 0; k <= 10; ++k) {
    int x = r.x + 3 + (k * 109) / 10;
    int len = (k == 5 || k == 10) ? 3 : 2;
    FillRect(im, x, r.y + 16, 1, len, k == 10 ? pal::GOLD : Mix(mid, pal::WHITE, 0.5));
  }
}

void Bar(Image& im, const Region& r, Rgb from, Rgb to) {
  for (int x = 0; x < r.w; ++x) {
    double t = double(x) / (r.w - 1);
    Rgb c = Mix(from, to, t);
    // Segments of 4 lit columns and a darker seam, shaded top to bottom.
    bool seam = x % 5 == 4;
    for (int y = 0; y < r.h; ++y) {
      Rgb p = c;
      if (y == 0) p = pal::INK;
      else if (y == r.h - 1) p = pal::INK;
      else if (y <= 2) p = Mix(c, pal::WHITE, 0.55 - 0.15 * (y - 1));
      else if (y >= r.h - 4) p = Scale(c, 0.72);
      if (seam && y > 0 && y < r.h - 1) p = Scale(p, 0.6);
      im.Set(r.x + x, r.y + y, p);
    }
  }
  for (int y = 0; y < r.h; ++y) im.Set(r.x + r.w - 1, r.y + y, pal::INK);
}

// Bold letters five rows high for the MAX flash.
void MaxWord(Image& im, const Region& r, const std::vector<Rgb>& fill, Rgb outline) {
  static const char* const M[5] = {"##...##", "###.###", "##.#.##", "##...##", "##...##"};
  static const char* const A[5] = {".####.", "##..##", "######", "##..##", "##..##"};
  static const char* const X[5] = {"##..##", ".####.", "..##..", ".####.", "##..##"};
  Image tmp(r.w, r.h);
  int x = 2;
  x += DrawBitsGradient(tmp, x, 1, M, 5, fill) + 1;
  x += DrawBitsGradient(tmp, x, 1, A, 5, fill) + 1;
  DrawBitsGradient(tmp, x, 1, X, 5, fill);
  OutlineOpaque(tmp, 0, 0, r.w, r.h, outline, true);
  // Centre the word in its 28 columns.
  int minX = r.w, maxX = -1;
  for (int y = 0; y < r.h; ++y)
    for (int i = 0; i < r.w; ++i)
      if (tmp.Opaque(i, y)) {
        minX = std::min(minX, i);
        maxX = std::max(maxX, i);
      }
  int shift = (r.w - (maxX - minX + 1)) / 2 - minX;
  for (int y = 0; y < r.h; ++y)
    for (int i = 0; i < r.w; ++i)
      if (tmp.Opaque(i, y)) im.Set(r.x + i + shift, r.y + y, tmp.At(i, y));
}

}  // namespace

Image DrawPowerMeterSheet(const Manifest& m) {
  Image im(116, 107);
  Frame(im, m.Get(ID, "frame_blue"), {110, 170, 250}, {50, 100, 210}, {20, 50, 150}, {72, 98, 184});
  Frame(im, m.Get(ID, "frame_red"), {255, 150, 110}, {230, 60, 40}, {150, 20, 20}, {156, 60, 96});
  Bar(im, m.Get(ID, "bar_green"), {20, 130, 40}, {170, 255, 90});
  Bar(im, m.Get(ID, "bar_blue"), {30, 80, 200}, {140, 220, 255});
  Bar(im, m.Get(ID, "bar_red"), {190, 30, 20}, {255, 150, 60});
  Bar(im, m.Get(ID, "bar_yellow"), {220, 150, 10}, {255, 250, 150});
  {
    // The red line of full speed, glowing.
    const Region& r = m.Get(ID, "max_strip");
    for (int x = 0; x < r.w; ++x) {
      im.Set(r.x + x, r.y + 1, {120, 10, 20});
      im.Set(r.x + x, r.y + 2, {255, 120, 90});
      im.Set(r.x + x, r.y + 3, {240, 40, 30});
      im.Set(r.x + x, r.y + 4, {150, 14, 20});
      if (x % 2 == 0) {
        im.Set(r.x + x, r.y, {120, 10, 20});
        im.Set(r.x + x, r.y + 5, {120, 10, 20});
      }
    }
  }
  {
    // Dashes ten columns apart, so the band scrolls without a seam over its 110 columns.
    const Region& r = m.Get(ID, "plain_strip");
    for (int x = 0; x < r.w; ++x) {
      int k = x % 10;
      bool dash = k < 6;
      im.Set(r.x + x, r.y, dash ? pal::LBLUE_LIGHT : Rgb{30, 60, 150});
      im.Set(r.x + x, r.y + 1, dash ? pal::LBLUE : Rgb{30, 60, 150});
      im.Set(r.x + x, r.y + 2, dash ? pal::LBLUE_DARK : Rgb{20, 40, 110});
    }
  }
  MaxWord(im, m.Get(ID, "max_a"), {{255, 255, 200}, {255, 220, 40}, {255, 160, 0}}, {140, 0, 10});
  MaxWord(im, m.Get(ID, "max_b"), {{255, 255, 255}, {255, 200, 190}, {255, 120, 100}}, pal::INK);
  return im;
}

}  // namespace assetgen
