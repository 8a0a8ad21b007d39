// The text atlas: HUD digit and letter sets, captions and labels of the events.
#include <string>

#include "pictures.h"
#include "pixelfont.h"
#include "style.h"

namespace assetgen {

namespace {

// Narrow capitals for the 25x11 result tags.
const char* const TAG_P[7] = {"###.", "#..#", "#..#", "###.", "#...", "#...", "#..."};
const char* const TAG_A[7] = {".##.", "#..#", "#..#", "####", "#..#", "#..#", "#..#"};
const char* const TAG_S[7] = {".###", "#...", "#...", ".##.", "...#", "...#", "###."};
const char* const TAG_F[7] = {"####", "#...", "#...", "###.", "#...", "#...", "#..."};
// Three columns wide where the other tag letters have four; ResultTag counts on this when it
// measures a word.
const char* const TAG_I[7] = {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"};
const char* const TAG_L[7] = {"#...", "#...", "#...", "#...", "#...", "#...", "####"};
const char* const TAG_O[7] = {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."};
const char* const TAG_U[7] = {"#..#", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."};

// Holds just the letters of PASS, FAIL and FOUL. ResultTag hands the result straight to DrawBits,
// so a new word needs its missing letters added here first.
const char* const* TagGlyph(char c) {
  switch (c) {
    case 'P': return TAG_P;
    case 'A': return TAG_A;
    case 'S': return TAG_S;
    case 'F': return TAG_F;
    case 'I': return TAG_I;
    case 'L': return TAG_L;
    case 'O': return TAG_O;
    case 'U': return TAG_U;
  }
  return nullptr;
}

// Measures the word before drawing so that it can be centred. FAIL takes 4 + 4 + 3 + 4 columns and
// three gaps, 18 in all, and in a tag 25 wide starts at (25 - 18) / 2 = 3.
void ResultTag(Image& im, const Region& r, const char* text, Rgb top, Rgb bottom, Rgb dark) {
  Panel(im, r.x, r.y, r.w, r.h, 3, pal::INK, top, bottom, Mix(top, pal::WHITE, 0.5), dark);
  int width = 0;
  for (const char* p = text; *p; ++p) width += (*p == 'I' ? 3 : 4) + 1;
  width -= 1;
  int x = r.x + (r.w - width) / 2;
  for (const char* p = text; *p; ++p) {
    // The shadow goes one pixel down-right before its letter covers it. It spills no further than
    // the one-column gap, so it does not touch the next letter.
    DrawBits(im, x + 1, r.y + 3, TagGlyph(*p), 7, pal::INK);
    // DrawBits returns the width it drew, which moves x on by the same amount that was measured
    // above.
    x += DrawBits(im, x, r.y + 2, TagGlyph(*p), 7, pal::WHITE) + 1;
  }
}

// Colours the bar row by row, from red at the top through yellow to green at the bottom. The
// region must be at least two rows high, because the position is divided by r.h - 1.
void GaugeBar(Image& im, const Region& r) {
  const std::vector<Rgb> stops = {{255, 60, 40}, {255, 170, 30}, {255, 240, 60}, {120, 230, 60}, {40, 170, 60}};
  for (int j = 0; j < r.h; ++j) {
    double t = double(j) / (r.h - 1);
    double f = t * (stops.size() - 1);
    // The bottom row has f = 4, the index of the last stop. Holding k at 3 keeps k + 1 inside the
    // list, and the blend factor of 1 still gives exactly the last colour.
    int k = std::min(int(f), int(stops.size()) - 2);
    Rgb c = Mix(stops[k], stops[k + 1], f - k);
    // Rows 2, 5, 8 and so on are darkened, which cuts the bar into segments of two bright rows.
    bool gap = (j % 3) == 2;
    for (int i = 0; i < r.w; ++i) {
      Rgb p = c;
      // The order of these tests matters: the ink sides run unbroken through the gaps, and a gap
      // row skips the light and shade of the edges.
      if (i == 0 || i == r.w - 1) p = pal::INK;
      else if (gap) p = Scale(c, 0.55);
      else if (i <= 3) p = Mix(c, pal::WHITE, 0.45);  // light from the left
      else if (i >= r.w - 4) p = Scale(c, 0.75);
      im.Set(r.x + i, r.y + j, p);
    }
  }
}

// A gold frame three pixels wide around a navy field, with the caption in its upper part and a
// thin rule on row 17. Below the rule the field is left plain.
void WorldRecordPanel(Image& im, const Manifest& m) {
  const Region& r = m.Get(124, "world_record_panel");
  Panel(im, r.x, r.y, r.w, r.h, 4, pal::INK, pal::GOLD, pal::GOLD_DARK, pal::GOLD_LIGHT, {150, 80, 10});
  FillRoundRect(im, r.x + 3, r.y + 3, r.w - 6, r.h - 6, 2, pal::NAVY);
  TextStyle st;
  st.fill = FILL_GOLD;
  Caption(im, r.x + 4, r.y + 3, 92, 14, "WORLD RECORD!!", Face::CONDENSED_BOLD, st, Align::CENTER);
  for (int i = r.x + 6; i < r.x + r.w - 6; ++i) im.Set(i, r.y + 17, pal::NAVY_LIGHT);
}

// The pointer is drawn first, ink and then white, and the body goes over its upper part. The
// body's lower ink edge then crosses the pointer, which the last triangle mends.
void DistanceBubble(Image& im, const Region& r) {
  FillPolygon(im, {{r.x + 21.0, r.y + 12.0}, {r.x + 34.0, r.y + 12.0}, {r.x + 27.5, r.y + 19.0}}, pal::INK);
  FillPolygon(im, {{r.x + 23.0, r.y + 12.0}, {r.x + 32.0, r.y + 12.0}, {r.x + 27.5, r.y + 17.0}}, pal::WHITE);
  FillRoundRect(im, r.x, r.y, r.w, 14, 3, pal::INK);
  FillRoundRect(im, r.x + 1, r.y + 1, r.w - 2, 12, 2, pal::WHITE);
  FillRect(im, r.x + 2, r.y + 2, r.w - 4, 10, pal::NAVY);
  // Covers the ink edge on row 13 between body and pointer, so that the white rim runs into the
  // tip without a line across it.
  FillPolygon(im, {{r.x + 24.0, r.y + 11.0}, {r.x + 31.0, r.y + 11.0}, {r.x + 27.5, r.y + 15.0}}, pal::WHITE);
  static const char* const M[5] = {"##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"};
  DrawBits(im, r.x + 25, r.y + 5, M, 5, pal::LBLUE_LIGHT);
}

}  // namespace

// Nearly every piece is placed by looking up its region in the manifest under a name put together
// here, such as digit_yellow_3 or small_white_A. Renaming a region therefore means changing both
// sides.
Image DrawTextAtlas(const Manifest& m) {
  Image im(280, 184);
  const int id = 124;
  struct Set {
    const char* prefix;
    const std::vector<Rgb>* fill;
  };
  for (int d = 0; d < 10; ++d) {
    // The table keeps pointers to the shared colour lists, so no list is copied for each digit.
    const Set sets[4] = {{"digit_yellow_", &FILL_YELLOW}, {"digit_white_", &FILL_WHITE},
                         {"digit_lblue_", &FILL_LBLUE}, {"digit_red_", &FILL_RED}};
    for (const Set& s : sets) {
      const Region& r = m.Get(id, s.prefix + std::to_string(d));
      // The number after the glyph is its row count and must match the bitmap: 10 for these
      // digits, 7 for the small set and 11 for the large one.
      CellGlyph(im, r.x, r.y, DigitGlyph(d), 10, 1, 1, *s.fill, pal::INK);
    }
    const Region& sw = m.Get(id, "small_white_" + std::to_string(d));
    CellGlyph(im, sw.x, sw.y, SmallGlyph(char('0' + d)), 7, 1, 1, FILL_WHITE, pal::INK);
    const Region& sb = m.Get(id, "small_lblue_" + std::to_string(d));
    CellGlyph(im, sb.x, sb.y, SmallGlyph(char('0' + d)), 7, 1, 1, FILL_LBLUE, pal::INK);
    const Region& lg = m.Get(id, "large_" + std::to_string(d));
    CellGlyph(im, lg.x, lg.y, LargeGlyph(char('0' + d)), 11, 1, 1, FILL_WHITE, pal::INK);
    const Region& bg = m.Get(id, "big_" + std::to_string(d));
    // These digits come from the font instead of a bitmap. Each is fitted into 9x15 and narrower
    // ones are centred: a mask 5 wide starts at 1 + (9 - 5) / 2 = 3. The added 1 leaves a border
    // for the outline, which makes the cell 11x17.
    Mask g = FitGlyph(Face::SANS_BOLD, char('0' + d), 9, 15, false);
    TextStyle st;
    st.fill = FILL_GOLD;
    DrawStyledMask(im, g, bg.x + 1 + (9 - g.w) / 2, bg.y + 1, st);
  }
  // The two small dots have fixed positions instead of manifest names, so they must be moved by
  // hand if the layout around them changes.
  CellGlyph(im, 190, 12, SmallGlyph('.'), 7, 1, 1, FILL_WHITE, pal::INK);
  CellGlyph(im, 190, 21, SmallGlyph('.'), 7, 1, 1, FILL_LBLUE, pal::INK);
  for (int i = 0; i < 26; ++i) {
    std::string c(1, char('A' + i));
    const Region& w = m.Get(id, "small_white_" + c);
    CellGlyph(im, w.x, w.y, SmallGlyph(c[0]), 7, 1, 1, FILL_WHITE, pal::INK);
    const Region& b = m.Get(id, "small_lblue_" + c);
    CellGlyph(im, b.x, b.y, SmallGlyph(c[0]), 7, 1, 1, FILL_LBLUE, pal::INK);
    const Region& l = m.Get(id, "large_" + c);
    CellGlyph(im, l.x, l.y, LargeGlyph(c[0]), 11, 1, 1, FILL_WHITE, pal::INK);
  }
  const Region& ld = m.Get(id, "large_dot");
  CellGlyph(im, ld.x, ld.y, LargeGlyph('.'), 11, 1, 1, FILL_WHITE, pal::INK);

  GaugeBar(im, m.Get(id, "gauge_bar"));

  // spare: columns left blank at the right, where something the game draws stands beside it.
  auto caption = [&](const char* name, const std::string& text, const std::vector<Rgb>& fill, int outline,
                     Face face, double aspect, int spare = 0) {
    // The text is centred in the reduced width, so 14 spare columns move its middle 7 pixels to
    // the left.
    const Region& r = m.Get(id, name);
    TextStyle st;
    st.fill = fill;
    st.outlineWidth = outline;
    st.shadow = true;
    Caption(im, r.x, r.y, r.w - spare, r.h, text, face, st, Align::CENTER, aspect);
  };
  caption("loading", "LOADING...", FILL_WHITE, 1, Face::SANS_BOLD, 1.0);
  caption("ready", "READY", FILL_GOLD, 1, Face::SANS_BOLD, 1.1);
  caption("start", "START", FILL_GREEN, 2, Face::SANS_BOLD, 1.0);
  // Shown at x 55 while the runner stands at x 178 after his stumble: the words end before him.
  caption("false_start", "FALSE START", FILL_RED, 2, Face::CONDENSED_BOLD, 1.0, 14);
  caption("big_foul", "FOUL", FILL_RED, 2, Face::SANS_BOLD, 1.0);
  caption("game_over", "GAME OVER", FILL_RED, 1, Face::SANS_BOLD, 1.15);
  const char* rounds[3] = {"1st Round", "2nd Round", "3rd Round"};
  // The temporary name string lives until the call has returned, so passing its c_str() is valid
  // as long as the lambda does not keep the pointer.
  for (int n = 1; n <= 3; ++n) caption(("round_" + std::to_string(n)).c_str(), rounds[n - 1], FILL_LBLUE, 1, Face::SANS_BOLD, 1.0);
  const char* ranks[5] = {"1st", "2nd", "3rd", "4th", "5th"};
  for (int k = 1; k <= 5; ++k) {
    const Region& r = m.Get(id, "rank_" + std::to_string(k));
    TextStyle st;
    // Gold for the first, white for the second, and one bronze blend shared by third to fifth. The
    // bronze list needs its type spelled out because a bare brace list cannot stand in a
    // conditional expression.
    st.fill = k == 1 ? FILL_GOLD : (k == 2 ? FILL_WHITE : std::vector<Rgb>{{255, 220, 180}, {230, 150, 90}, {170, 90, 40}});
    Caption(im, r.x, r.y, r.w, r.h, ranks[k - 1], Face::SANS_BOLD, st);
  }

  ResultTag(im, m.Get(id, "label_pass"), "PASS", {90, 220, 80}, {20, 140, 40}, {10, 90, 30});
  ResultTag(im, m.Get(id, "label_fail"), "FAIL", {250, 90, 70}, {190, 20, 30}, {120, 10, 20});
  ResultTag(im, m.Get(id, "label_foul"), "FOUL", {255, 180, 50}, {220, 110, 10}, {150, 60, 10});

  const Region& ra = m.Get(id, "row_arrow");
  // A full-size ink triangle with a smaller gold one inside it, so the ink left showing forms the
  // outline.
  FillPolygon(im, {{ra.x + 0.0, ra.y + 0.0}, {ra.x + 8.0, ra.y + 3.5}, {ra.x + 0.0, ra.y + 7.0}}, pal::INK);
  FillPolygon(im, {{ra.x + 1.0, ra.y + 1.5}, {ra.x + 5.8, ra.y + 3.5}, {ra.x + 1.0, ra.y + 5.5}}, pal::GOLD);
  im.Set(ra.x + 1, ra.y + 2, pal::GOLD_LIGHT);
  im.Set(ra.x + 2, ra.y + 2, pal::GOLD_LIGHT);

  const Region& fd = m.Get(id, "false_start_dot");
  // Centre and radius of 4.5 fill a 9x9 cell exactly. The bright disc sits half a pixel up-left of
  // the dark one, which leaves a thicker shade at the lower right.
  FillCircle(im, fd.x + 4.5, fd.y + 4.5, 4.5, pal::INK);
  FillCircle(im, fd.x + 4.5, fd.y + 4.5, 3.5, pal::RED_DARK);
  FillCircle(im, fd.x + 4.0, fd.y + 4.0, 2.6, pal::RED);
  im.Set(fd.x + 3, fd.y + 2, pal::RED_LIGHT);
  im.Set(fd.x + 2, fd.y + 3, pal::RED_LIGHT);

  // Marks that stand beside the 11x17 digits of the record panels.
  static const char* const TICK1[7] = {"..###", "..###", "..##.", ".###.", ".##..", ".##..", "##..."};
  static const char* const TICK2[7] = {"..##.##", "..##.##", "..##.##", ".##.##.", ".##.##.", ".##.##.", "##.##.."};
  const Region& t1 = m.Get(id, "tick_minute");
  CellGlyph(im, t1.x, t1.y, TICK1, 7, 2, 1, FILL_GOLD, pal::INK);
  const Region& t2 = m.Get(id, "tick_second");
  CellGlyph(im, t2.x, t2.y, TICK2, 7, 1, 1, FILL_GOLD, pal::INK);
  const Region& mt = m.Get(id, "metre");
  static const char* const METRE_FIXED[8] = {"###.###.", "########", "##.##.##", "##.##.##", "##.##.##",
                                             "##.##.##", "##.##.##", "##.##.##"};
  // This bitmap has 8 rows, not 7 like the ticks, so the count passed here differs.
  CellGlyph(im, mt.x, mt.y, METRE_FIXED, 8, 2, 4, FILL_GOLD, pal::INK);

  DistanceBubble(im, m.Get(id, "distance_bubble"));
  WorldRecordPanel(im, m);
  DrawHundredGlyphs(im, m);
  return im;
}

}  // namespace assetgen
