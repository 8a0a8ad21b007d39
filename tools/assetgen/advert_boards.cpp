// A row of advertising boards side by side across a rectangle of the athlete sheet.
#include "sheet143.h"
#include "style.h"

namespace assetgen {

void DrawAdvertBoards(Image& im, const Region& r, const std::vector<AdvertBoard>& boards) {
  const int n = int(boards.size());
  const int w = r.w / n;
  for (int k = 0; k < n; ++k) {
    const AdvertBoard& b = boards[size_t(k)];
    // The last board takes the columns the division leaves over.
    const int x = r.x + k * w, bw = k == n - 1 ? r.w - (n - 1) * w : w;
    Panel(im, x, r.y, bw, r.h - 4, 2, pal::INK, b.top, b.bottom, Mix(b.top, pal::WHITE, 0.5), Scale(b.bottom, 0.6));
    TextStyle st;
    st.fill = b.fill;
    Caption(im, x + 2, r.y + 3, bw - 4, r.h - 11, b.name, Face::CONDENSED_BOLD, st);
    // Feet of the boards on the grass.
    FillRect(im, x + 4, r.y + r.h - 4, 3, 4, pal::INK);
    FillRect(im, x + bw - 7, r.y + r.h - 4, 3, 4, pal::INK);
  }
}

}  // namespace assetgen
