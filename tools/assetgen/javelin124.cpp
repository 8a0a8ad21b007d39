// The "10" glyphs of the text atlas: a 100.00 m throw shows its metres as "10" and "0" in the
// distance bubble (small light blue), on the record panel (big gold), in the rows of tries (HUD
// white) and among the world records (small white).
#include "pictures.h"
#include "pixelfont.h"
#include "style.h"

namespace assetgen {

void DrawHundredGlyphs(Image& im, const Manifest& m) {
  // A narrow one beside a narrow nought, within the 5x7 glyph box of the small digits and a
  // column more.
  static const char* const SMALL_TEN[7] = {".#..##.", "##.#..#", ".#.#..#", ".#.#..#", ".#.#..#", ".#.#..#", ".#..##."};
  const Region& s = m.Get(124, "small_lblue_ten");
  CellGlyph(im, s.x, s.y, SMALL_TEN, 7, 1, 1, FILL_LBLUE, pal::INK);
  const Region& w = m.Get(124, "small_white_ten");
  CellGlyph(im, w.x, w.y, SMALL_TEN, 7, 1, 1, FILL_WHITE, pal::INK);
  // The HUD digits' 6x10 box holds the pair with one-pixel stems.
  static const char* const HUD_TEN[10] = {".#..#.", "##.#.#", ".#.#.#", ".#.#.#", ".#.#.#",
                                          ".#.#.#", ".#.#.#", ".#.#.#", ".#.#.#", ".#..#."};
  const Region& h = m.Get(124, "digit_white_ten");
  CellGlyph(im, h.x, h.y, HUD_TEN, 10, 1, 1, FILL_WHITE, pal::INK);
  // The big digits' face, each figure squeezed to share the nine columns of one digit.
  const Region& b = m.Get(124, "big_ten");
  Mask one = FitGlyph(Face::SANS_BOLD, '1', 3, 15, true);
  Mask nought = FitGlyph(Face::SANS_BOLD, '0', 5, 15, false);
  Mask ten(one.w + 1 + nought.w, 15);
  for (int y = 0; y < 15; ++y) {
    for (int x = 0; x < one.w && y < one.h; ++x) ten.Set(x, y, one.At(x, y));
    for (int x = 0; x < nought.w && y < nought.h; ++x) ten.Set(one.w + 1 + x, y, nought.At(x, y));
  }
  TextStyle st;
  st.fill = FILL_GOLD;
  DrawStyledMask(im, ten, b.x + 1 + (9 - ten.w) / 2, b.y + 1, st);
}

}  // namespace assetgen
