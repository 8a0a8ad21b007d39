// The long jump's instructions page (199): the run-up, the take-off with Button B and its angle,
// the fouls and the mark, with a picture of the jump into the pit.
#include <string>

#include "eventfigure.h"
#include "longjump_runway.h"
#include "page_text.h"
#include "pictures.h"
#include "pixelfont.h"
#include "style.h"

namespace assetgen {

namespace {

// A round button face with its letter.
void ButtonFace(Image& im, double cx, double cy, char letter, Rgb face, Rgb light) {
  FillCircle(im, cx, cy, 7, pal::INK);
  FillCircle(im, cx, cy, 6, face);
  FillCircle(im, cx - 1, cy - 1, 3.5, light);
  CellGlyph(im, int(cx) - 3, int(cy) - 4, SmallGlyph(letter), 7, 1, 1, FILL_WHITE, pal::INK);
}

void Picture(Image& im, int px, int py, int pw, int ph) {
  FillRect(im, px - 1, py - 1, pw + 2, ph + 2, pal::INK);
  GradientRect(im, px, py, pw, 40, {{120, 190, 250}, {190, 228, 255}}, true);
  for (int y = py + 40; y < py + ph; ++y) FillRect(im, px, y, pw, 1, InfieldGrass(y));
  // Runway, board, pit.
  FillRect(im, px, py + 60, 70, 10, {204, 98, 66});
  FillRect(im, px + 62, py + 60, 7, 10, pal::WHITE);
  FillRoundRect(im, px + 92, py + 56, pw - 96, 18, 3, pal::INK);
  FillRoundRect(im, px + 93, py + 57, pw - 98, 16, 2, {236, 204, 140});
  // The jump as a trail: take-off, hang, landing.
  Kit kit;
  const int frames[3] = {0, 2, 4};
  const double hx[3] = {60, 118, 172}, hy[3] = {44, 24, 52};
  for (int k = 0; k < 3; ++k) {
    Image fig(70, 80);
    DrawAthlete(fig, 30, 40, 44, JumpPose(frames[k]), kit, true);
    for (int y = 0; y < fig.h; ++y)
      for (int x = 0; x < fig.w; ++x)
        if (fig.Opaque(x, y)) {
          Rgb c = fig.At(x, y);
          if (k < 2) c = Mix(c, {170, 210, 250}, 0.45 - 0.2 * k);
          int tx = px + int(hx[k]) - 30 + x, ty = py + int(hy[k]) - 40 + y;
          if (tx >= px && tx < px + pw && ty >= py && ty < py + ph) im.Set(tx, ty, c);
        }
  }
  ButtonFace(im, px + 14, py + 12, 'A', {220, 40, 40}, {255, 110, 100});
  ButtonFace(im, px + 32, py + 12, 'B', {40, 100, 220}, {120, 170, 255});
}

}  // namespace

Image DrawLongJumpInstructions(const Manifest&) {
  Image im = InstructionsPage("Long Jump");
  Picture(im, 14, 41, 212, 80);
  // Each block of lines starts with a gold square.
  const std::vector<std::vector<std::string>> blocks = {
      {"Press Button A to run, just as the power", "meter reaches the top. Your speed is the", "average of your earlier presses."},
      {"Near the board press and hold Button B to", "take off. The angle rises while you hold", "it: let go at 45 degrees for the longest", "jump."},
      {"Taking off past the board or running over", "it is a foul. Below 7 m/s you jump flat."},
      {"Three jumps; reach the qualifying mark", "with one of them to go on."},
  };
  TextStyle body;
  body.outlineWidth = 0;
  body.outline = pal::NAVY;
  int y = 128;
  for (const auto& lines : blocks) {
    FillRect(im, 12, y + 3, 5, 5, pal::INK);
    FillRect(im, 13, y + 4, 3, 3, pal::GOLD);
    for (const std::string& line : lines) {
      CaptionSized(im, 22, y, 214, 12, line, Face::SANS, body, 10.0, Align::LEFT);
      y += 12;
    }
    y += 5;
  }
  return im;
}

}  // namespace assetgen
