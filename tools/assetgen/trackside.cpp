// Trackside pieces that more than one event paints into the athlete sheet: a row of advertising
// boards, a display on its stand.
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

void DrawDisplayOnStand(Image& im, const Region& r, int postX, int panelH) {
  const int postTop = panelH - 2;
  FillRect(im, r.x + postX, r.y + postTop, 8, r.h - postTop, pal::INK);
  FillRect(im, r.x + postX + 1, r.y + postTop, 3, r.h - postTop, {150, 150, 160});
  FillRect(im, r.x + postX + 4, r.y + postTop, 3, r.h - postTop, {90, 90, 100});
  FillRect(im, r.x + postX - 10, r.y + r.h - 3, 28, 3, pal::INK);
  FillRect(im, r.x + postX - 9, r.y + r.h - 2, 26, 1, {120, 120, 130});
  Panel(im, r.x, r.y, r.w, panelH, 3, pal::INK, {70, 74, 84}, {30, 32, 40}, {150, 156, 170}, {10, 10, 14});
  FillRect(im, r.x + 4, r.y + 4, r.w - 8, panelH - 8, {8, 8, 10});
}

}  // namespace assetgen
