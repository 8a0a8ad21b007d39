// The start game screen (148) and its sprite sheet (149): letter grid, name tiles, mode captions.
#include <string>

#include "pictures.h"
#include "pixelfont.h"
#include "style.h"

namespace assetgen {

namespace {

constexpr Rgb FACE{26, 44, 128};  // flat panel face where the game draws over the picture

// Top and bottom get the same colour, so the face has no gradient and a patch of FACE laid over it
// does not show.
void FlatPanel(Image& im, int x, int y, int w, int h) {
  Panel(im, x, y, w, h, 6, pal::INK, FACE, FACE, {110, 150, 240}, {10, 18, 64});
}

// The rim colours are derived from the face, so callers choose just two. A bottom of {30, 60, 170}
// gives a dark rim of {18, 36, 102}.
void Key(Image& im, int x, int y, int w, int h, Rgb top, Rgb bottom) {
  Panel(im, x, y, w, h, 3, pal::INK, top, bottom, Mix(top, pal::WHITE, 0.55), Scale(bottom, 0.6));
}

// Ten characters and the closing zero make 11. The last row has only eight, ending in the space
// key; the loop skips its columns 8 and 9.
const char GRID[4][11] = {"ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ.012", "3456789 "};

}  // namespace

Image DrawStartScreen(const Manifest& m) {
  Image im(240, 320);
  const int id = 148;
  // Title banner.
  Panel(im, 24, 8, 192, 44, 8, pal::INK, {48, 84, 200}, {16, 30, 110}, pal::GOLD_LIGHT, pal::GOLD_DARK);
  {
    TextStyle st;
    st.fill = {{255, 255, 220}, {255, 220, 80}, {240, 150, 20}};
    st.outlineWidth = 2;
    st.shadow = true;
    Caption(im, 30, 11, 180, 38, "START GAME", Face::SANS_BOLD, st);
  }
  // Letter grid: one key per cell, the cells edge to edge inside the panel.
  FlatPanel(im, 22, 64, 196, 114);
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 10; ++col) {
      // Cells are 18 by 24 and the key inside is 16 by 22, which leaves 2 pixels between keys. The
      // last column starts at 31 + 162 = 193 and ends at 210, inside the panel's right edge at
      // 217.
      int x = 31 + 18 * col, y = 75 + 24 * row;
      // These two cells belong to the DEL key, which is placed from the manifest.
      if (row == 3 && col >= 8) continue;
      Key(im, x + 1, y + 1, 16, 22, {80, 130, 235}, {30, 60, 170});
      char c = GRID[row][col];
      if (c == ' ') {
        static const char* const SPACE[4] = {"#.....#", "#.....#", "#.....#", "#######"};
        // The space has no letter to show, so it gets a flat bracket, 7 wide and 4 high, set low
        // in the cell.
        CellGlyph(im, x + 6, y + 12, SPACE, 4, 0, 0, FILL_WHITE, pal::INK);
      } else {
        CellGlyph(im, x + 1, y + 1, LargeGlyph(c), 11, 5, 6, FILL_WHITE, pal::INK);
      }
    }
  const Region& del = m.Get(id, "grid_del");
  // The width follows the region less a pixel at each side, but the height is fixed at 22 to match
  // the letter keys.
  Key(im, del.x + 1, del.y + 1, del.w - 2, 22, {250, 120, 90}, {180, 30, 30});
  {
    TextStyle st;
    st.fill = FILL_WHITE;
    Caption(im, del.x + 3, del.y + 4, del.w - 6, 16, "DEL", Face::SANS_BOLD, st);
  }
  // Name: three recessed slots with the cursor row under them.
  FlatPanel(im, 10, 182, 220, 36);
  {
    TextStyle st;
    st.fill = FILL_GOLD;
    st.shadow = true;
    Caption(im, 16, 190, 100, 18, "Player Name", Face::CONDENSED_BOLD, st, Align::LEFT);
  }
  for (int i = 0; i < 3; ++i) {
    const Region& s = m.Get(id, "name_slot_" + std::to_string(i + 1));
    // The frame lies one pixel outside the slot, so the whole region stays one flat colour for the
    // letter shown there.
    FrameRect(im, s.x - 1, s.y - 1, s.w + 2, s.h + 2, {8, 14, 50});
    FillRect(im, s.x, s.y, s.w, s.h, {14, 24, 80});
  }
  // Settings.
  FlatPanel(im, 10, 220, 222, 56);
  {
    TextStyle st;
    st.fill = FILL_GOLD;
    st.shadow = true;
    // One size for both labels, limited by the wider text. It is measured against 88 pixels, so it
    // fits the 94 used below with some to spare.
    double size = CommonSize(Face::CONDENSED_BOLD, {"Game Mode", "Instructions"}, 88, 16, st);
    CaptionSized(im, 18, 226, 94, 16, "Game Mode", Face::CONDENSED_BOLD, st, size, Align::LEFT);
    CaptionSized(im, 18, 256, 94, 16, "Instructions", Face::CONDENSED_BOLD, st, size, Align::LEFT);
  }
  // A dark row above a light one reads as a groove between the two settings.
  for (int x = 18; x < 224; ++x) im.Set(x, 248, {10, 18, 64});
  for (int x = 18; x < 224; ++x) im.Set(x, 249, {60, 90, 190});
  // BACK and NEXT plates, flat where the animated arrows are drawn.
  TextStyle bst;
  bst.fill = FILL_WHITE;
  bst.shadow = true;
  double bsize = CommonSize(Face::SANS_BOLD, {"BACK", "NEXT"}, 40, 17, bst);
  for (auto b : {std::pair<const char*, const char*>{"button_back", "BACK"}, {"button_next", "NEXT"}}) {
    const Region& r = m.Get(id, b.first);
    // The plate reaches 2 pixels past the region on all sides, so its rim lies outside the area
    // named in the manifest.
    Panel(im, r.x - 2, r.y - 2, r.w + 4, r.h + 4, 6, pal::INK, FACE, FACE, {110, 150, 240}, {10, 18, 64});
    // The text keeps clear of the arrow drawn beside it.
    bool back = std::string(b.first) == "button_back";
    // BACK starts 21 pixels in and leaves the left side free, while NEXT starts at 1 and leaves
    // the right. Both get 42 pixels, 2 more than the size was measured for.
    CaptionSized(im, back ? r.x + 21 : r.x + 1, r.y + 2, 42, r.h - 4, b.second, Face::SANS_BOLD, bst, bsize);
  }
  return im;
}

Image DrawStartSheet(const Manifest& m) {
  Image im(178, 143);
  const int id = 149;
  auto tile = [&](const std::string& name, char c) {
    const Region& r = m.Get(id, name);
    Key(im, r.x, r.y, r.w, r.h, {255, 255, 255}, {190, 206, 236});
    // The space tile stays a blank key.
    if (c != ' ') DrawBits(im, r.x + 4, r.y + 5, LargeGlyph(c), 11, pal::NAVY);
  };
  for (int i = 0; i < 26; ++i) tile(std::string("tile_") + char('A' + i), char('A' + i));
  for (int d = 0; d < 10; ++d) tile("tile_" + std::to_string(d), char('0' + d));
  tile("tile_dot", '.');
  tile("tile_space", ' ');
  const Region& cb = m.Get(id, "cursor_bar");
  // Three single rows from light to dark, so the bar is 3 high whatever the region's height.
  FillRect(im, cb.x, cb.y, cb.w, 1, pal::GOLD_LIGHT);
  FillRect(im, cb.x, cb.y + 1, cb.w, 1, pal::GOLD);
  FillRect(im, cb.x, cb.y + 2, cb.w, 1, pal::GOLD_DARK);
  // The mode captions end 5 pixels short of their rectangle: drawn at x 114, 115 wide, a full
  // pill would touch the settings panel's rim.
  auto pill = [&](const char* name, const char* text, Rgb top, Rgb bottom, const std::vector<Rgb>& fill,
                  double size, int spare) {
    const Region& r = m.Get(id, name);
    const int w = r.w - spare;
    Panel(im, r.x, r.y, w, r.h, 5, pal::INK, top, bottom, Mix(top, pal::WHITE, 0.5), Scale(bottom, 0.6));
    TextStyle st;
    st.fill = fill;
    CaptionSized(im, r.x + 2, r.y + 1, w - 4, r.h - 2, text, Face::CONDENSED_BOLD, st, size);
  };
  constexpr int MODE_SPARE = 5;
  TextStyle probe;
  // Measured with a default style, which works because the pills change only the fill, and that
  // has no effect on size. With a region 115 wide, the text gets 115 - 5 - 4 = 106 pixels, the
  // same as 111 - MODE_SPARE. A pill with an outline or shadow of its own would need the probe
  // changed too.
  double size = CommonSize(Face::CONDENSED_BOLD, {"TOURNAMENT", "SINGLE EVENT", "OFF"}, 111 - MODE_SPARE, 12, probe);
  pill("caption_tournament", "TOURNAMENT", {80, 120, 230}, {30, 56, 160}, FILL_GOLD, size, MODE_SPARE);
  pill("caption_single_event", "SINGLE EVENT", {80, 120, 230}, {30, 56, 160}, FILL_GOLD, size, MODE_SPARE);
  // ON and OFF take the size found for the longer mode names, so all four captions match. They
  // keep their full width.
  pill("caption_on", "ON", {110, 220, 90}, {20, 130, 40}, FILL_WHITE, size, 0);
  pill("caption_off", "OFF", {250, 110, 90}, {170, 30, 30}, FILL_WHITE, size, 0);
  for (int f = 0; f < 4; ++f) {
    const Region& r = m.Get(id, "arrow_right_" + std::to_string(f));
    DrawArrowFrame(im, r.x, r.y, true, f);
    const Region& l = m.Get(id, "arrow_left_" + std::to_string(f));
    DrawArrowFrame(im, l.x, l.y, false, f);
  }
  return im;
}

}  // namespace assetgen
