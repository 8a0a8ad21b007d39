// The archery instructions page (200): the held button that raises the aim, the moment of the
// press across the passing target, the wind and the rings, with a small picture of a shot.
#include <cmath>

#include "events/archery_rings.h"
#include "figure.h"
#include "page_text.h"
#include "pictures.h"
#include "pixelfont.h"
#include "style.h"

namespace assetgen {

namespace {

// The face at half size, ring colours from the outside in.
void SmallFace(Image& im, int cx, int cy) {
  const Rgb BANDS[5] = {{255, 222, 40}, {230, 50, 40}, {50, 130, 230}, {40, 40, 48}, {250, 250, 250}};
  for (int ring = RING_COUNT - 1; ring >= 0; --ring) {
    const double rad = TARGET_RINGS[ring].diameter / 4.0 + 0.3;
    FillCircle(im, cx, cy, rad + (ring == RING_COUNT - 1 ? 1.0 : 0.0), ring == RING_COUNT - 1 ? pal::INK : BANDS[std::min(4, ring / 2)]);
    if (ring == RING_COUNT - 1) FillCircle(im, cx, cy, rad, BANDS[4]);
  }
}

void Picture(Image& im, int px, int py, int pw, int ph) {
  FillRect(im, px - 1, py - 1, pw + 2, ph + 2, pal::INK);
  GradientRect(im, px, py, pw, 20, {{120, 190, 250}, {180, 224, 255}}, true);
  FillRect(im, px, py + 20, pw, 6, {40, 116, 48});
  for (int y = py + 26; y < py + ph; ++y) FillRect(im, px, y, pw, 1, ((y - py) / 6) % 2 ? Rgb{78, 176, 66} : Rgb{92, 190, 76});
  // The archer kneels at the left with the string drawn.
  Kit kit;
  kit.shirt = {30, 140, 60};
  kit.shorts = {40, 50, 70};
  const Pose aim{2, 0, 78, -4, -28, -92, 86, 90, -70, 84};
  Hands h = DrawAthlete(im, px + 22, py + 58, 44, aim, kit, true);
  for (int k = 0; k <= 40; ++k) {
    const double t = -1.0 + k / 20.0;
    im.Set(int(std::lround(h.nx + 2 + 5 * (1 - t * t))), int(std::lround(h.ny + 16 * t)), {110, 70, 30});
  }
  // The arrow's climb while the button is held, in dots, to the face on the right.
  const double x0 = h.nx + 8, y0 = h.ny, x1 = px + pw - 40, y1 = py + 36;
  for (int k = 0; k < 14; ++k) {
    const double t = k / 13.0;
    FillRect(im, int(x0 + (x1 - x0) * t), int(y0 + (y1 - y0) * t * t), 2, 2, pal::WHITE);
  }
  SmallFace(im, px + pw - 26, py + 40);
  // Wind from the left, and Button A held.
  FillPolygon(im, {{px + 96.0, py + 6.0}, {px + 104.0, py + 10.0}, {px + 96.0, py + 14.0}}, pal::INK);
  FillRect(im, px + 78, py + 9, 18, 3, pal::INK);
  FillRect(im, px + 79, py + 10, 17, 1, pal::WHITE);
  FillPolygon(im, {{px + 97.0, py + 8.0}, {px + 102.0, py + 10.0}, {px + 97.0, py + 12.0}}, pal::WHITE);
  for (int i = 0; i < 4; ++i) CellGlyph(im, px + 56 + 6 * i, py + 6, SmallGlyph("WIND"[i]), 7, 1, 1, FILL_WHITE, pal::INK);
  FillCircle(im, px + 64.5, py + 66, 7, pal::INK);
  FillCircle(im, px + 64.5, py + 66, 6, {220, 40, 40});
  FillCircle(im, px + 63.5, py + 65, 3.5, {255, 110, 100});
  CellGlyph(im, px + 61, py + 62, SmallGlyph('A'), 7, 1, 1, FILL_WHITE, pal::INK);
  for (int i = 0; i < 4; ++i) CellGlyph(im, px + 75 + 6 * i, py + 62, SmallGlyph("HOLD"[i]), 7, 1, 1, FILL_GOLD, pal::INK);
}

}  // namespace

Image DrawArcheryInstructions(const Manifest&) {
  Image im = InstructionsPage("Archery");
  Picture(im, 14, 41, 212, 80);

  const char* const ITEMS[4] = {
      "The target passes down the right edge ten times a try. Press Button A once a pass to shoot: when you "
      "press decides where across the face you hit.",
      "Hold Button A to raise the aim while the arrow flies: hold longer to strike higher.",
      "The wind pushes the arrow: the icon shows where it blows, the figure how hard.",
      "The gold centre scores 600, the outer ring 35. Reach the qualifying points in one of three tries.",
  };
  int y = 41 + 80 + 7;
  for (const char* text : ITEMS) {
    Bullet(im, 13, y + 3);
    y = Paragraph(im, 24, y, 204, text, Face::SANS, 10.5, pal::WHITE, 12) + 5;
  }
  return im;
}

}  // namespace assetgen
