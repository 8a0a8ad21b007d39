// The results sheet (131): the tournament table with flat wells where the game writes the name,
// the date, each event's place and result and the total, plus GAME OVER, FAILED, Main, the
// arrow frames and the shading strip laid over events not played.
#include <string>

#include "pictures.h"
#include "pixelfont.h"
#include "style.h"

namespace assetgen {

namespace {

constexpr int ID = 131;
constexpr Rgb BODY{18, 30, 92};
constexpr Rgb BAND{30, 50, 134};
constexpr Rgb WELL{22, 38, 112};  // every place the game draws over, and the empty piece
constexpr Rgb MARK_LIGHT{255, 255, 255};

// The rows' digit tops in the sheet (the screen's less the table's place at 6, 44).
constexpr int ROW_TOP[8] = {58, 81, 103, 125, 148, 168, 191, 212};
constexpr int WELL_X = 125, WELL_W = 99;

// A flat well with a dark rim above and to the left, light below and right.
void Well(Image& im, int x, int y, int w, int h) {
  FillRect(im, x - 1, y - 1, w + 2, 1, {8, 14, 52});
  FillRect(im, x - 1, y, 1, h, {8, 14, 52});
  FillRect(im, x - 1, y + h, w + 2, 1, {70, 100, 200});
  FillRect(im, x + w, y, 1, h, {70, 100, 200});
  FillRect(im, x, y, w, h, WELL);
}

// Separator marks in the digits' own look: white with a dark outline, on the glyphs' baseline.
void Bars(Image& im, int x, int top, int count) {
  for (int i = 0; i < count; ++i) {
    int bx = x + 4 * i;
    FillRect(im, bx - 1, top, 4, 6, pal::INK);
    FillRect(im, bx, top + 1, 2, 4, MARK_LIGHT);
  }
}

void Dot(Image& im, int x, int top) {
  FillRect(im, x - 1, top + 9, 4, 4, pal::INK);
  FillRect(im, x, top + 10, 2, 2, MARK_LIGHT);
}

// The date's dots sit in the three columns between two digit cells.
void NarrowDot(Image& im, int x, int top) {
  FillRect(im, x, top + 9, 3, 4, pal::INK);
  FillRect(im, x, top + 10, 2, 2, MARK_LIGHT);
}

void SmallWord(Image& im, int x, int y, const char* text, const std::vector<Rgb>& fill) {
  for (int i = 0; text[i] != 0; ++i) {
    const char* const* g = SmallGlyph(text[i]);
    if (g != nullptr) CellGlyph(im, x + 6 * i, y, g, 7, 1, 1, fill, pal::INK);
  }
}

}  // namespace

Image DrawResultsSheet(const Manifest& m) {
  Image im(230, 284);
  // The table; its last row stays transparent, as the FAILED label's first row does.
  Panel(im, 0, 0, 229, 242, 8, pal::INK, {34, 56, 150}, BODY, pal::GOLD_LIGHT, pal::GOLD_DARK);
  TextStyle gold;
  gold.fill = FILL_GOLD;
  gold.shadow = true;
  TextStyle white;
  white.fill = FILL_WHITE;
  // Player and date.
  double hsize = CommonSize(Face::CONDENSED_BOLD, {"PLAYER", "DATE"}, 56, 14, gold);
  CaptionSized(im, 8, 14, 56, 17, "PLAYER", Face::CONDENSED_BOLD, gold, hsize, Align::LEFT);
  CaptionSized(im, 108, 14, 46, 17, "DATE", Face::CONDENSED_BOLD, gold, hsize, Align::LEFT);
  Well(im, 64, 14, 31, 17);
  Well(im, 156, 13, 64, 17);
  NarrowDot(im, 176, 15);
  NarrowDot(im, 197, 15);
  FillRect(im, 8, 36, 213, 1, pal::GOLD_DARK);
  FillRect(im, 8, 37, 213, 1, pal::GOLD);
  SmallWord(im, 10, 43, "EVENT", FILL_LBLUE);
  SmallWord(im, 126, 43, "RANK", FILL_LBLUE);
  SmallWord(im, 164, 43, "RESULT", FILL_LBLUE);
  // The seven events and the total.
  const char* names[7] = {"100m Sprint", "Archery", "Long Jump", "Skeet Shooting", "Javelin Throw", "110m Hurdles",
                          "Hammer Throw"};
  double nsize = CommonSize(Face::CONDENSED_BOLD, {names, names + 7}, 112, 13, white);
  for (int r = 0; r < 7; ++r) {
    int top = 57 + 22 * r;
    FillRoundRect(im, 5, top - 2, 219, 20, 3, BAND);
    CaptionSized(im, 10, top + 3, 112, 13, names[r], Face::CONDENSED_BOLD, white, nsize, Align::LEFT);
    Well(im, WELL_X, top, WELL_W, 17);
    int t = ROW_TOP[r];
    switch (r) {
      case 0:
      case 5:  // seconds ' hundredths "
        Bars(im, 181, t, 1);
        Bars(im, 208, t, 2);
        break;
      case 1:
      case 3:  // points
        SmallWord(im, 196, t + 4, "PTS", FILL_GOLD);
        break;
      default:  // metres . centimetres M
        Dot(im, 178, t);
        CellGlyph(im, 202, t, LargeGlyph('M'), 11, 1, 1, FILL_GOLD, pal::INK);
        break;
    }
  }
  FillRect(im, 8, 207, 213, 1, pal::GOLD);
  FillRect(im, 8, 208, 213, 1, pal::GOLD_DARK);
  FillRoundRect(im, 5, 209, 219, 20, 3, BAND);
  {
    TextStyle st = gold;
    CaptionSized(im, 10, 213, 112, 14, "TOTAL SCORES", Face::CONDENSED_BOLD, st, nsize * 1.05, Align::LEFT);
  }
  Well(im, WELL_X, 210, WELL_W, 18);
  // Row 242 of the sheet is shared with FAILED: keep it transparent in both.
  ClearRect(im, 0, 242, 230, 1);

  {
    const Region& r = m.Get(ID, "game_over");
    TextStyle st;
    st.fill = FILL_RED;
    st.outlineWidth = 2;
    st.shadow = true;
    Caption(im, r.x, r.y, r.w, r.h, "GAME OVER", Face::SANS_BOLD, st, Align::CENTER, 1.1);
  }
  {
    const Region& r = m.Get(ID, "failed");
    Panel(im, r.x, r.y + 1, r.w, r.h - 1, 4, pal::INK, {250, 90, 70}, {190, 20, 30}, {255, 180, 160}, {110, 10, 20});
    TextStyle st;
    st.fill = FILL_WHITE;
    Caption(im, r.x + 3, r.y + 2, r.w - 6, r.h - 3, "FAILED", Face::SANS_BOLD, st);
  }
  {
    const Region& r = m.Get(ID, "button_main");
    DrawButtonPlate(im, r.x, r.y, r.w, r.h);
    TextStyle st;
    st.fill = FILL_GOLD;
    Caption(im, r.x + 3, r.y + 2, r.w - 6, r.h - 3, "Main", Face::SANS_BOLD, st);
  }
  for (int f = 0; f < 4; ++f) {
    const Region& r = m.Get(ID, "arrow_" + std::to_string(f));
    DrawArrowFrame(im, r.x, r.y, false, f);
  }
  {
    // Laid at the table's x 10, it shades the name column only and stops short of the rank
    // well's rim at x 124; the rest of the strip stays transparent.
    const Region& r = m.Get(ID, "shading_strip");
    const int shaded = WELL_X - 2 - 10;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + shaded; ++x)
        if ((x + y) % 2 == 0) im.Set(x, y, {8, 10, 30});
  }
  return im;
}

}  // namespace assetgen
