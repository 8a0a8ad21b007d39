// The two yes/no dialogs: deleting the records of a name, and quitting to the title.
#include <string>

#include "pictures.h"
#include "style.h"

namespace assetgen {

namespace {

// Both lines are set at one size measured on the pair, so the longer one decides for both. An
// empty line2 is not drawn.
void Dialog(Image& im, int y, int h, const char* title, const char* line1, const char* line2) {
  Panel(im, 0, y, 164, h, 8, pal::INK, {44, 72, 182}, {14, 26, 100}, pal::GOLD_LIGHT, pal::GOLD_DARK);
  TextStyle t;
  t.fill = {{255, 255, 220}, {255, 220, 80}, {240, 150, 20}};
  t.shadow = true;
  Caption(im, 8, y + 4, 148, 17, title, Face::SANS_BOLD, t);
  TextStyle b;
  b.fill = FILL_WHITE;
  double size = CommonSize(Face::CONDENSED_BOLD, {line1, line2}, 150, 13, b);
  CaptionSized(im, 7, y + 21, 150, 13, line1, Face::CONDENSED_BOLD, b, size);
  if (*line2) CaptionSized(im, 7, y + 34, 150, 13, line2, Face::CONDENSED_BOLD, b, size);
}

void Answer(Image& im, const Region& r, const char* text) {
  DrawButtonPlate(im, r.x, r.y, r.w, r.h);
  TextStyle st;
  st.fill = FILL_GOLD;
  // Measured on both words, so Yes and No match as long as their regions are the same size.
  double size = CommonSize(Face::SANS_BOLD, {"Yes", "No"}, r.w - 6, r.h - 6, st);
  CaptionSized(im, r.x + 3, r.y + 3, r.w - 6, r.h - 6, text, Face::SANS_BOLD, st, size);
}

}  // namespace

Image DrawDialogs(const Manifest& m) {
  Image im(164, 166);
  // The dialogs are stacked: rows 0 to 85, then 86 to 165, filling the 166 rows. The answers are
  // placed by the manifest in sheet coordinates, so they do not follow a moved dialog, and each
  // must come after its panel.
  Dialog(im, 0, 86, "Warning", "A new name deletes the", "Best 5 records. Go on?");
  Answer(im, m.Get(154, "warning_yes"), "Yes");
  Answer(im, m.Get(154, "warning_no"), "No");
  Dialog(im, 86, 80, "Quit Game?", "Leave this game and go", "back to the title menu?");
  Answer(im, m.Get(154, "quit_yes"), "Yes");
  Answer(im, m.Get(154, "quit_no"), "No");
  return im;
}

}  // namespace assetgen
