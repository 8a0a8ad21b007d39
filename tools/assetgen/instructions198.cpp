// The hurdles' instructions page (198): Button A runs, Button B jumps, what a fall and a
// knock-down cost and the qualifying time, with a small picture of a hurdler over a hurdle.
#include "eventfigure.h"
#include "page_text.h"
#include "pictures.h"
#include "pixelfont.h"
#include "sheet143.h"
#include "style.h"

namespace assetgen {

Image DrawHurdlesInstructions(const Manifest& m) {
  Image im = InstructionsPage("110m Hurdles");

  // The picture: the hurdler over a hurdle, the next one waiting, the meter and the buttons.
  const int px = 14, py = 41, pw = 212, ph = 84;
  InstructionsTrackScene(im, px, py, pw, ph);
  // The athlete sheet's own hurdles and jump frame, so the page shows what the race shows.
  Image sheet(616, 800);
  PaintHurdles143(sheet, m);
  const Region& hurdle = m.Get(143, "hurdle_standing");
  const Region& knocked = m.Get(143, "hurdle_down");
  const Region& jump = m.Get(143, "hurdle_jump_1");
  const int ground = py + ph - 2;
  BlitRegion(im, px + 34, ground - hurdle.h, sheet, hurdle.x, hurdle.y, hurdle.w, hurdle.h);
  BlitRegion(im, px + 4, ground - knocked.h, sheet, knocked.x, knocked.y, knocked.w, knocked.h);
  BlitRegion(im, px + 118, ground - hurdle.h, sheet, hurdle.x, hurdle.y, hurdle.w, hurdle.h);
  BlitRegion(im, px + 24, ground - 8 - jump.h, sheet, jump.x, jump.y, jump.w, jump.h);
  MiniMeter(im, px + 150, py + 16, 56);
  ButtonBadge(im, px + 166, py + 40, 'A', {220, 40, 40}, {255, 110, 100});
  ButtonBadge(im, px + 190, py + 40, 'B', {40, 110, 230}, {130, 180, 255});

  const int tx = 24, tw = 204, lh = 12;
  const double size = 10.5;
  int y = py + ph + 6;
  const char* const items[4] = {
      "Press Button A to run: press just as the power meter reaches the top for full speed.",
      "Press Button B to jump, a few strides before each hurdle.",
      "Land too close and you knock the hurdle down: that costs speed. Run into one and you fall: press Button A "
      "to get up, then build your speed again.",
      "Beat the qualifying time to go on to the next event.",
  };
  for (const char* text : items) {
    Bullet(im, tx - 11, y + 3);
    y = Paragraph(im, tx, y, tw, text, Face::SANS, size, pal::WHITE, lh) + 5;
  }
  return im;
}

}  // namespace assetgen
