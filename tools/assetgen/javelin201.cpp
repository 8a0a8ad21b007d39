// The javelin's instructions page (201, 128 colours): the run-up on the meter, the wind-up and the
// release angle with Button B, the two fouls and the qualifying distance, with the throw pictured.
#include <string>
#include <vector>

#include "eventfigure.h"
#include "page_text.h"
#include "pictures.h"
#include "pixelfont.h"
#include "style.h"

namespace assetgen {

namespace {

constexpr double TEXT_SIZE = 10.5;
constexpr int LINE_HEIGHT = 12;

// Left-aligned lines broken at spaces to fit the width; returns the row below the last line.
int WrappedText(Image& im, int x, int y, int w, const std::string& text, Rgb c) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.size();
    std::string line = text.substr(start);
    while (RenderText(Face::SANS, line, TEXT_SIZE, TEXT_SIZE).w > w) {
      const size_t space = text.rfind(' ', end - 1);
      if (space == std::string::npos || space <= start) break;
      end = space;
      line = text.substr(start, end - start);
    }
    // Every line on one baseline spacing: the mask's top is the tallest letter's, so pin it with "|".
    Mask m = RenderText(Face::SANS, "|" + line, TEXT_SIZE, TEXT_SIZE);
    Mask bar = RenderText(Face::SANS, "|", TEXT_SIZE, TEXT_SIZE);
    const int skip = bar.w + 1;
    for (int j = 0; j < m.h; ++j)
      for (int i = skip; i < m.w; ++i)
        if (m.At(i, j) >= 128) im.Set(x + i - skip, y + j, c);
    y += LINE_HEIGHT;
    start = end < text.size() ? end + 1 : end;
  }
  return y;
}

void Picture(Image& im, int px, int py, int pw, int ph) {
  FillRect(im, px - 1, py - 1, pw + 2, ph + 2, pal::INK);
  GradientRect(im, px, py, pw, 40, {{120, 190, 250}, {186, 226, 255}}, true);
  FillRect(im, px, py + 40, pw, 14, {86, 184, 72});
  FillRect(im, px, py + 54, pw, 1, {244, 244, 238});
  FillRect(im, px, py + 55, pw, 16, {208, 100, 68});
  FillRect(im, px, py + 71, pw, 1, {244, 244, 238});
  FillRect(im, px, py + 72, pw, ph - 72, {92, 192, 76});
  // The foul line across the runway, and the sector beyond it.
  for (int j = 0; j < 18; ++j) FillRect(im, px + 120 - j / 3, py + 54 + j, 2, 1, pal::WHITE);
  for (int y = py + 54; y < py + ph; ++y) FillRect(im, px + 124 - (y - py - 54) / 3, y, px + pw - (px + 124 - (y - py - 54) / 3), 1, {104, 200, 84});
  // The thrower in the wind-up and the javelin's arc to the landing.
  Kit kit;
  Pose p{-10, 4, -20, -46, 38, 22, -100, -84, 100, 84};
  const Hands h = DrawAthlete(im, px + 50, py + 50, 52, p, kit, true);
  Capsule(im, h.nx - 14, h.ny + 7, h.nx + 30, h.ny - 16, 1.2, 1.0, pal::INK);
  Capsule(im, h.nx - 14, h.ny + 7, h.nx + 30, h.ny - 16, 0.5, 0.4, pal::WHITE);
  for (int k = 0; k < 14; ++k) {
    const double t = k / 13.0;
    const double x = px + 96 + 100 * t, y = py + 30 - 52 * t * (1 - t) * 1.6 + 30 * t;
    if (k % 2 == 0) FillRect(im, int(x), int(y), 2, 2, pal::GOLD);
  }
  FillRect(im, px + pw - 14, py + 60, 2, 10, pal::INK);
  FillRect(im, px + pw - 18, py + 58, 8, 2, pal::RED);
  // The two buttons: A runs, B held raises the angle.
  const struct {
    char c;
    int x;
    Rgb col;
  } buttons[2] = {{'A', px + 16, {220, 40, 40}}, {'B', px + 38, {40, 110, 230}}};
  for (const auto& b : buttons) {
    FillCircle(im, b.x + 0.5, py + 12, 8, pal::INK);
    FillCircle(im, b.x + 0.5, py + 12, 7, b.col);
    FillCircle(im, b.x - 0.5, py + 11, 3.5, Mix(b.col, pal::WHITE, 0.5));
    CellGlyph(im, b.x - 3, py + 8, SmallGlyph(b.c), 7, 1, 1, FILL_WHITE, pal::INK);
  }
  CellGlyph(im, px + 60, py + 8, SmallGlyph('4'), 7, 1, 1, FILL_GOLD, pal::INK);
  CellGlyph(im, px + 66, py + 8, SmallGlyph('5'), 7, 1, 1, FILL_GOLD, pal::INK);
  FillCircle(im, px + 75, py + 9, 2, pal::INK);
  FillCircle(im, px + 75, py + 9, 1, pal::GOLD);
}

}  // namespace

Image DrawJavelinInstructions(const Manifest&) {
  Image im = InstructionsPage("Javelin Throw");
  Picture(im, 14, 41, 212, 84);
  const char* items[5] = {
      "Press Button A to run, each time just as the power meter reaches the top.",
      "Up to speed, press and hold Button B: the athlete winds up and the angle rises. Let go to "
      "throw; 45 degrees flies furthest.",
      "Slower than 7 m/s, the javelin leaves at once, flat.",
      "Throw before the line. Running over it, or throwing too close to it, is a FOUL.",
      "Three rounds: reach the qualifying distance once to go on.",
  };
  int y = 132;
  for (const char* it : items) {
    FillRect(im, 12, y + 4, 5, 5, pal::INK);
    FillRect(im, 13, y + 5, 3, 3, pal::GOLD);
    y = WrappedText(im, 23, y, 206, it, pal::WHITE) + 4;
  }
  return im;
}

}  // namespace assetgen
