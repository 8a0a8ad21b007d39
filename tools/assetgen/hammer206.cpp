// The hammer's instructions page (206): the spin, the press at THROW, the held angle and the
// three fouls, with the thrower in the turn as the picture.
#include <string>
#include <vector>

#include "hammer_art.h"
#include "page_text.h"
#include "pictures.h"
#include "pixelfont.h"
#include "style.h"

namespace assetgen {

Image DrawHammerInstructions(const Manifest&) {
  Image im = InstructionsPage("Hammer Throw");

  // The picture: three moments of the turn on the circle, the last at the throwing position.
  const int px = 14, py = 41, pw = 212, ph = 78;
  FillRect(im, px - 1, py - 1, pw + 2, ph + 2, pal::INK);
  GradientRect(im, px, py, pw, 26, {{120, 190, 250}, {180, 224, 255}}, true);
  for (int y = py + 26; y < py + ph; ++y) FillRect(im, px, y, pw, 1, ((y - py) / 5) % 2 ? Rgb{70, 170, 60} : Rgb{84, 186, 70});
  const Kit kit = HammerKit();
  const double turns[3] = {10 / 12.0, 1 / 12.0, 3 / 12.0};
  for (int k = 0; k < 3; ++k) {
    const int cx = px + 36 + 70 * k, ground = py + 70;
    FillEllipse(im, cx, ground, 30, 6, {250, 250, 246});
    FillEllipse(im, cx, ground, 28, 5, {196, 196, 188});
    Image fig(100, 90);
    DrawTurningThrower(fig, 50, 50, 58, turns[k], kit);
    int lowest = 0;
    for (int y = 0; y < fig.h; ++y)
      for (int x = 0; x < fig.w; ++x)
        if (fig.Opaque(x, y)) lowest = y;
    for (int y = 0; y < fig.h; ++y)
      for (int x = 0; x < fig.w; ++x) {
        int sx = cx - 50 + x, sy = ground + 2 - lowest + y;
        if (fig.Opaque(x, y) && sx >= px && sx < px + pw && sy >= py && sy < py + ph) im.Set(sx, sy, fig.At(x, y));
      }
  }
  // THROW lit over the last one.
  const int lx = px + pw - 38, ly = py + 4;
  FillRoundRect(im, lx, ly, 32, 11, 2, pal::INK);
  FillRect(im, lx + 1, ly + 1, 30, 9, {200, 24, 24});
  TextStyle lit;
  lit.fill = FILL_YELLOW;
  Caption(im, lx + 1, ly + 1, 30, 9, "THROW", Face::CONDENSED_BOLD, lit);

  const int tx = 24, tw = 206, lh = 12;
  const double size = 10.5;
  int y = py + ph + 7;
  const char* items[5] = {
      "The thrower spins by himself, ever faster: the POWER bar shows his speed.",
      "Press Button A as he comes round to the throwing position, while THROW lights up.",
      "Hold it to raise the angle, let go to throw. About 45 degrees flies farthest; at 71 the hammer goes "
      "by itself.",
      "Fouls: spinning too long, letting go away from the throwing position, or a moment late (out of the "
      "sector).",
      "Reach the qualifying distance in one of three rounds.",
  };
  for (const char* it : items) {
    Bullet(im, tx - 11, y + 3);
    y = Paragraph(im, tx, y, tw, it, Face::SANS, size, pal::WHITE, lh) + 3;
  }
  return im;
}

}  // namespace assetgen
