// What every event's instructions page shares: the deep blue page in its gold border, the title
// over its rule, and the line at the foot that says how to begin.
#include "pictures.h"
#include "style.h"

namespace assetgen {

Image DrawInstructionsPage(const char* title) {
  Image im(240, 320);
  GradientRect(im, 0, 0, 240, 320, {{28, 48, 130}, pal::NAVY, {10, 16, 58}}, true);
  FrameRect(im, 0, 0, 240, 320, pal::INK);
  FrameRect(im, 2, 2, 236, 316, pal::GOLD_DARK);
  TextStyle st;
  st.fill = FILL_GOLD;
  st.outlineWidth = 2;
  st.shadow = true;
  Caption(im, 10, 7, 220, 26, title, Face::SANS_BOLD, st);
  FillRect(im, 20, 35, 200, 1, pal::GOLD);
  TextStyle foot;
  foot.fill = FILL_YELLOW;
  Caption(im, 10, 298, 220, 16, "Tap or press Button A to start", Face::CONDENSED_BOLD, foot);
  return im;
}

}  // namespace assetgen
