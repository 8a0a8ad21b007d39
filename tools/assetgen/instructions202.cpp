// The skeet instructions page (202): which button fires which sight, the streak bonuses and the
// bonus bird, with a small picture of the two sights and a clay flying into one of them.
#include <cmath>

#include "page_text.h"
#include "pictures.h"
#include "pixelfont.h"
#include "style.h"

namespace assetgen {

namespace {

void Crosshair(Image& im, int cx, int cy) {
  for (int y = -7; y <= 7; ++y)
    for (int x = -7; x <= 7; ++x) {
      const double d = std::hypot(x, y);
      if (d >= 5.0 && d < 6.6) im.Set(cx + x, cy + y, d < 5.8 ? pal::WHITE : pal::INK);
      if ((x == 0 || y == 0) && d > 2.5 && d < 7.5) im.Set(cx + x, cy + y, d > 6.6 ? pal::INK : Rgb{255, 60, 50});
    }
}

void Clay(Image& im, double cx, double cy, Rgb face, Rgb rim) {
  FillEllipse(im, cx, cy, 6.5, 3.6, pal::INK);
  FillEllipse(im, cx, cy + 0.3, 5.5, 2.6, rim);
  FillEllipse(im, cx - 0.5, cy - 0.5, 4.2, 1.7, face);
}

// A round button with its letter.
void ButtonCap(Image& im, int cx, int cy, char letter) {
  FillCircle(im, cx + 0.5, cy + 0.5, 7, pal::INK);
  FillCircle(im, cx + 0.5, cy + 0.5, 6, {220, 40, 40});
  FillCircle(im, cx - 0.5, cy - 0.5, 3.5, {255, 110, 100});
  CellGlyph(im, cx - 3, cy - 4, SmallGlyph(letter), 7, 1, 1, FILL_WHITE, pal::INK);
}

// Dotted flight path from (x0, y0) over a curve to (x1, y1).
void Trail(Image& im, double x0, double y0, double xm, double ym, double x1, double y1) {
  for (int k = 0; k <= 24; ++k) {
    const double t = k / 24.0;
    const double x = (1 - t) * (1 - t) * x0 + 2 * t * (1 - t) * xm + t * t * x1;
    const double y = (1 - t) * (1 - t) * y0 + 2 * t * (1 - t) * ym + t * t * y1;
    if (k % 2 == 0) im.Set(int(x), int(y), pal::WHITE);
  }
}

}  // namespace

Image DrawSkeetInstructions(const Manifest&) {
  Image im = InstructionsPage("Skeet Shooting", "Press Button A to start");

  // The picture: sky over a field, the two sights, a clay from each side.
  const int px = 14, py = 41, pw = 212, ph = 74;
  FillRect(im, px - 1, py - 1, pw + 2, ph + 2, pal::INK);
  GradientRect(im, px, py, pw, 60, {{90, 160, 240}, {190, 226, 255}}, true);
  for (int y = py + 60; y < py + ph; ++y)
    FillRect(im, px, y, pw, 1, ((y - py) / 4) % 2 ? Rgb{84, 178, 64} : Rgb{96, 192, 72});
  const int leftX = px + 70, rightX = px + 140, sightY = py + 34;
  Trail(im, px + 2, py + 64, px + 40, py + 5, leftX - 8, sightY + 1);
  Trail(im, px + pw - 2, py + 64, px + pw - 40, py + 8, rightX + 9, sightY + 1);
  Clay(im, leftX - 11, sightY + 1, {255, 120, 30}, {190, 70, 20});
  Clay(im, rightX + 12, sightY + 1, {255, 120, 30}, {190, 70, 20});
  Crosshair(im, leftX, sightY);
  Crosshair(im, rightX, sightY);
  ButtonCap(im, leftX, sightY + 22, 'B');
  ButtonCap(im, rightX, sightY + 22, 'A');
  // The bonus bird high over the field, wings up, flying left.
  const double bx = px + pw / 2.0, by = py + 13;
  FillPolygon(im, {{bx - 3, by}, {bx + 3, by}, {bx + 7, by - 9}, {bx + 1, by - 7}}, pal::INK);
  FillPolygon(im, {{bx - 2, by - 0.5}, {bx + 2, by - 0.5}, {bx + 6, by - 8}, {bx + 1.5, by - 6}}, {90, 90, 110});
  FillEllipse(im, bx, by, 6, 3.2, pal::INK);
  FillCircle(im, bx - 6, by - 1.5, 3, pal::INK);
  FillEllipse(im, bx, by, 5, 2.2, {150, 150, 170});
  FillCircle(im, bx - 6, by - 1.5, 2, {150, 150, 170});
  im.Set(int(bx - 9), int(by - 1), {240, 170, 40});
  im.Set(int(bx - 7), int(by - 2), pal::INK);

  const int tx = 24, tw = 204, lh = 12;
  const double size = 10.5;
  int y = py + ph + 7;
  const char* const items[5] = {
      "30 clays and 30 shells a round. The sights follow the clays: fire as one passes through.",
      "Button B fires the left sight (clays from the left), Button A the right sight.",
      "A clay is worth 100. After 5 hits in a row the next is worth 500, after 10 in a row 1000.",
      "Hit all 30 and a bonus bird flies over: each hit on it adds 2000 to the round.",
      "Reach the qualifying points in one of three rounds.",
  };
  for (const char* text : items) {
    Bullet(im, tx - 11, y + 3);
    y = Paragraph(im, tx, y, tw, text, Face::SANS, size, pal::WHITE, lh) + 4;
  }
  return im;
}

}  // namespace assetgen
