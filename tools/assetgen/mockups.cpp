/*
 * Builds each screen on a canvas of its own, onto which a layout function copies rectangles of the
 * pictures, some looked up in the manifest and some given by number. Nothing is blended
 * afterwards, so the order of calls is the stacking order: background, then plates, then text and
 * pop-ups. ComposeMockups demands six basic pictures before it runs any layout; a piece from
 * another picture that is absent is left out. Rectangles given by number do not follow the
 * manifest, so moving art within a sheet means changing them here too.
 */
#include "mockups.h"

#include <algorithm>
#include <string>

#include "style.h"

namespace assetgen {

namespace {

// Filled as an aggregate in member order by ComposeMockups. The map and the manifest are only
// referred to and must outlive the Screen.
struct Screen {
  Image im{240, 320};
  const std::map<int, Image>& pics;
  const Manifest& m;
  bool Has(int id) const { return pics.count(id) != 0; }
  void Blit(int id, int sx, int sy, int w, int h, int dx, int dy) {
    // Without this test pics.at would throw for a picture that was not drawn.
    if (!Has(id)) return;
    BlitRegion(im, dx, dy, pics.at(id), sx, sy, w, h);
  }
  // The name is looked up before the picture is, so an unknown name aborts even if the picture
  // itself is absent.
  void Named(int id, const std::string& name, int dx, int dy) {
    const Region& r = m.Get(id, name);
    Blit(id, r.x, r.y, r.w, r.h, dx, dy);
  }
  void Tiles(int phase) {
    // Three by five tiles make 504x410 pixels, starting at x = -2 * phase and y = -42 - phase. For
    // phase 20 that is -40 and -62, so the tiles reach x 464 and y 348 and cover the screen. They
    // do so for phases 0 to 48; beyond that the bottom rows would stay bare.
    for (int tx = 0; tx < 3; ++tx)
      for (int ty = 0; ty < 5; ++ty) Blit(144, 0, 0, 168, 82, tx * 168 - phase * 2, ty * 82 - 82 + 40 - phase);
  }
};

// The sprint is the selected event in both variants; tournament changes the title and greys the
// icons on either side of it.
void SelectEvent(Screen& s, bool tournament) {
  s.Tiles(10);
  s.Named(145, tournament ? "title_next_event" : "title_select_event", 24, 15);
  s.Named(145, "arrow_left_1", 8, 193);
  s.Named(145, "arrow_right_1", 217, 193);
  s.Named(145, "name_sprint", 56, 70);
  // Mark 10'50" and record 9'79" by ABC, as the screen formats them.
  auto yellow = [&](int x, int y, int d) { s.Named(145, "yellow_" + std::to_string(d), x, y); };
  yellow(125, 105, 1); yellow(135, 105, 0);
  s.Named(145, "yellow_apostrophe", 145, 105);
  yellow(155, 105, 5); yellow(165, 105, 0);
  s.Named(145, "yellow_dquote", 175, 105);
  yellow(126, 158, 9);
  s.Named(145, "yellow_apostrophe", 136, 158);
  yellow(146, 158, 7); yellow(156, 158, 9);
  s.Named(145, "yellow_dquote", 166, 158);
  // The cast is needed: 'A' + k is an int, and a string has no + for that.
  for (int k = 0; k < 3; ++k) s.Named(145, std::string("white_") + char('A' + k), 84 + 10 * k, 158);
  s.Named(145, "label_qualify", 73, 106);
  s.Named(145, "label_world_record", 78, 137);
  s.Named(145, "label_prev", 24, 197);
  s.Named(145, "label_next", 183, 197);
  s.Named(145, "selection_frame", 81, 210);
  s.Named(145, "label_play", 164, 294);
  s.Named(145, "pointer", 222, 296);
  s.Named(145, tournament ? "icon_grey_hammer" : "icon_lit_hammer", 7, 214);
  s.Named(145, "icon_lit_sprint", 85, 214);
  s.Named(145, tournament ? "icon_grey_archery" : "icon_lit_archery", 163, 214);
}

void StartGame(Screen& s, bool warning) {
  s.Tiles(20);
  s.Blit(148, 0, 0, 240, 320, 0, 0);
  s.Named(149, "arrow_left_2", 20, 294);
  s.Named(149, "arrow_right_2", 204, 294);
  const char name[3] = {'K', 'I', 'M'};
  for (int i = 0; i < 3; ++i) s.Named(149, std::string("tile_") + name[i], 124 + 33 * i, 188);
  // 91 + 33 * 3 = 190 is also the x of the third letter tile, 124 + 33 * 2, so the bar lies under
  // the last letter.
  s.Named(149, "cursor_bar", 91 + 33 * 3, 211);
  s.Named(149, "caption_tournament", 114, 227);
  s.Named(149, "caption_on", 114, 257);
  // Drawn last, since the warning has to cover the name tiles.
  if (warning) s.Blit(154, 0, 0, 164, 86, 38, 79);
}

void Best5(Screen& s, bool confirm) {
  GradientRect(s.im, 0, 0, 240, 320, {{20, 40, 120}, {30, 60, 150}, {16, 30, 100}}, true);
  // Scrolled part way, so the wrap of the background shows.
  s.Blit(129, 100, 0, 140, 320, 0, 0);
  // Source columns 100..239 filled x 0..139, so columns 0..99 carry on at x 140 and end exactly at
  // the right edge.
  s.Blit(129, 0, 0, 100, 320, 140, 0);
  s.Named(145, "title_best5", 20, 13);
  s.Named(145, "rule", 17, 109);
  s.Named(145, "rule", 17, 268);
  s.Named(145, "name_sprint", 55, 52);
  s.Named(145, "arrow_left_0", 17, 56);
  s.Named(145, "arrow_right_0", 209, 56);
  s.Named(145, "arrow_left_0", 17, 284);
  s.Named(145, "header_time", 21, 92);
  auto digit = [&](int x, int y, int d) { s.Named(145, "best_digit_" + std::to_string(d), x, y); };
  const int times[5] = {979, 1000, 1100, 1200, 1300};
  const char* dates[5] = {"121826", "010226", "031525", "070424", "110923"};
  for (int k = 0; k < 5; ++k) {
    int y = 119 + 30 * k, v = times[k];
    digit(33, y, k + 1);
    // The leading zero is drawn as well: 979 gives 0, 9, the apostrophe, then 7 and 9.
    digit(66, y, v / 1000);
    digit(78, y, v / 100 % 10);
    s.Named(145, "best_apostrophe", 90, y);
    digit(98, y, v / 10 % 10);
    digit(110, y, v % 10);
    s.Named(145, "best_dquote", 122, y);
    // Six digits in three pairs; the gaps after the second and the fourth hold the dots at 167 and
    // 193.
    const int dx[6] = {147, 159, 173, 184, 199, 210};
    for (int c = 0; c < 6; ++c) digit(dx[c], y, dates[k][c] - '0');
    s.Named(145, "best_dot", 167, y);
    s.Named(145, "best_dot", 193, y);
  }
  s.Named(145, "button_main", 35, 286);
  s.Named(145, "button_clear_records", 121, 284);
  if (confirm) s.Named(145, "confirm_panel", 38, 215);
}

void Hud(Screen& s) {
  // Stand-in for an event background: a HUD band and a field.
  GradientRect(s.im, 0, 0, 240, 72, {{30, 50, 140}, {16, 28, 90}}, false);
  GradientRect(s.im, 0, 72, 240, 248, {{110, 180, 250}, {80, 170, 80}, {50, 130, 50}}, true);
  // Both digit sets share the sheet's top row in cells 8 wide, yellow from column 0 and white from
  // column 80, so a white 5 starts at 120.
  auto white = [&](int x, int y, int d) { s.Blit(124, 80 + 8 * d, 0, 8, 12, x, y); };
  auto yellow = [&](int x, int y, int d) { s.Blit(124, 8 * d, 0, 8, 12, x, y); };
  // Letters and digits lie in different rows of the sheet, both in cells 9 wide; a character
  // outside A-Z and 0-9 draws nothing.
  auto small = [&](int x, int y, char c) {
    if (c >= 'A' && c <= 'Z') s.Blit(124, 9 * (c - 'A'), 43, 9, 9, x, y);
    if (c >= '0' && c <= '9') s.Blit(124, 100 + 9 * (c - '0'), 12, 9, 9, x, y);
  };
  const int score[6] = {0, 1, 2, 5, 4, 0};
  for (int i = 0; i < 6; ++i) white(80 + 8 * i, 4, score[i]);
  // 16 * 2 + 11 = 43 sets this piece, 7 rows high, near the middle of the second row of digits,
  // which spans 40 to 51.
  s.Blit(124, 180, 30, 8, 7, 0, 16 * 2 + 11);
  for (int i = 1; i <= 3; ++i) {
    int y = 16 * i + 8;
    if (i < 2) s.Named(124, "label_pass", 56, 16 * i + 9);
    white(82, y, 0); white(91, y, 7); white(111, y, 8); white(120, y, 5);
  }
  yellow(189, 56, 7); yellow(197, 56, 5); yellow(218, 56, 0); yellow(226, 56, 0);
  const char* names[3] = {"BOB", "ANN", "JOE"};
  for (int k = 0; k < 3; ++k) {
    int y = 19 + 12 * k;
    for (int i = 0; i < 3; ++i) small(162 + 8 * i, y, names[k][i]);
    small(198, y, '8'); small(218, y, '9'); small(227, y, '5');
  }
  s.Named(124, "round_2", 77, 170);
  s.Named(124, "ready", 77, 190);
  s.Named(124, "world_record_panel", 55, 220);
  s.Named(124, "rank_1", 152, 223);
  // Letters are stored 10 columns apart but set 9 apart: K is the tenth after A, so it is read
  // from column 100.
  for (int i = 0; i < 3; ++i) s.Blit(124, 10 * ("KIM"[i] - 'A'), 143, 9, 13, 66 + 9 * i, 242);
  auto big = [&](int x, int y, int d) { s.Blit(124, 130 + 12 * d, 117, 11, 17, x, y); };
  big(111, 240, 0); big(122, 240, 8); s.Named(124, "metre", 133, 244); big(146, 240, 4); big(157, 240, 2);
  s.Named(124, "distance_bubble", 150, 140);
  auto lblue = [&](int x, int y, int d) { s.Blit(124, 100 + 9 * d, 21, 9, 9, x, y); };
  lblue(153, 142, 0); lblue(162, 142, 7); lblue(184, 142, 8); lblue(193, 142, 5);
  // Subtracting the height of 24 from 289 fixes the bottom edge, whatever the top comes to.
  s.Blit(124, 0, 13, 19, 24, 179, 289 - 24);
  s.Named(124, "start", 80, 100);
}

// The splash's mosaic at block size b: top row of each block, column nearest its middle.
void Mosaic(Screen& s, int b) {
  if (!s.Has(178)) return;
  const Image& src = s.pics.at(178);
  for (int i = 0; i < 320; ++i)
    for (int j = 0; j < 240; ++j) {
      // Rows round down and columns to the nearest multiple of b. With b = 16 row 17 reads row 16,
      // and column 239 gives 16 * (247 / 16) = 240, one past the picture, hence the limit of 239.
      int sy = b * (i / b), sx = std::min(239, b * ((j + b / 2) / b));
      s.im.Set(j, i, src.At(sx, sy));
    }
}


// The results table as the screen draws it; failedEvent 8 is a completed tournament.
void Results(Screen& s, int failedEvent) {
  s.Tiles(14);
  s.Blit(131, 0, 243, 175, 23, 32, 13);
  s.Blit(131, 0, 0, 229, 243, 6, 44);
  s.Blit(131, 197, 260, 33, 16, 26, 295);
  s.Blit(131, 125 + 17, 266, 16, 18, 8, 295);
  auto digit = [&](int x, int y, int d) { s.Blit(124, 130 + 10 * d, 103, 9, 13, x, y); };
  for (int i = 0; i < 3; ++i) s.Blit(124, 10 * ("KIM"[i] - 'A'), 143, 9, 13, 72 + 9 * i, 60);
  const int dateX[6] = {164, 173, 185, 194, 206, 215};
  const char* date = "121826";
  for (int i = 0; i < 6; ++i) digit(dateX[i], 59, date[i] - '0');
  // The rows are 20 to 23 apart, so their tops are listed and not computed.
  const int rowY[8] = {102, 125, 147, 169, 192, 212, 235, 256};
  const int values[7] = {1012, 1850, 812, 12400, 7655, 1388, 7021};
  const int places[7] = {3, 0, 2, 5, 1, 4, 0};
  for (int r = 0; r < 8; ++r) {
    int y = rowY[r];
    // failedEvent counts from 1 and r from 0. With 2, row 0 is played, row 1 is the failed one and
    // rows 2 to 6 are unplayed. Row 7, the total, is filled in every case. The failed row also
    // counts as played here, so it must be caught first.
    bool played = r == 7 || r < failedEvent;
    if (r < 7 && r == failedEvent - 1) {
      s.Blit(131, 159, 211, 53, 17, 176, 101 + 22 * r);
      continue;
    }
    if (!played) {
      s.Blit(131, 159, 211, 53, 17, 176, 101 + 22 * r);
      s.Blit(131, 0, 267, 125, 13, 16, 104 + 22 * r);
      continue;
    }
    int place = r == 7 ? 2 : places[r];
    // Place 0 means no medal or rank piece; the others are stacked 13 rows apart, so place 3 is
    // read from row 26.
    if (place > 0) s.Blit(124, 254, 13 * place - 13, 26, 13, 133, y);
    if (r == 7) {
      const int xs[6] = {164, 173, 182, 191, 200, 209};
      int div = 100000;
      // The divisor drops from 100000 to 1, which keeps leading zeros: 24567 comes out as 0, 2, 4,
      // 5, 6, 7.
      for (int i = 0; i < 6; ++i, div /= 10) digit(xs[i], y, 24567 / div % 10);
      continue;
    }
    int v = values[r];
    int t = v / 1000 % 10, h = v / 100 % 10, n = v / 10 % 10, u = v % 10;
    // The branches differ in the gap left between the second and third digit: 12 columns beyond
    // the usual step, 7, or none.
    if (r == 0 || r == 5) {
      digit(164, y, t); digit(173, y, h); digit(194, y, n); digit(203, y, u);
    } else if (r == 2 || r == 4 || r == 6) {
      digit(164, y, t); digit(173, y, h); digit(189, y, n); digit(198, y, u);
    } else {
      // Only row 3 has room for a fifth digit: 12400 puts its 1 at 155 and 2400 after it.
      if (r == 3 && v / 10000 != 0) digit(155, y, v / 10000 % 10);
      digit(164, y, t); digit(173, y, h); digit(182, y, n); digit(191, y, u);
    }
  }
  // For failedEvent 2 this is y 123, the same cell that row 1 filled with 101 + 22 * 1, so it must
  // come after the loop.
  if (failedEvent != 8) s.Blit(131, 175, 242, 53, 17, 176, 22 * failedEvent + 79);
}

void Options(Screen& s, int step, bool levelOpen) {
  s.Blit(139, 0, 0, 240, 320, 0, 0);
  // Prompts are 52 rows high, so step 1 reads from row 0 and step 2 from row 52; step 0 shows
  // none.
  if (step > 0) s.Blit(140, 0, 52 * step - 52, 164, 52, 38, 213);
  if (levelOpen) {
    s.Blit(140, 164, 0, 75, 73, 165, 142);
  } else {
    // Value boxes are 22 rows apart in the sheet; this takes the one at row 22, and the call after
    // the branch the one at 66.
    s.Blit(140, 239, 22 * 2 - 22, 61, 21, 168, 146);
  }
  s.Blit(140, 239, 22 * 1 + 44, 61, 21, 168, 110);
  s.Blit(140, 233 + 17 * 2, 109, 16, 18, 24, 285);
}

}  // namespace

std::vector<std::pair<std::string, Image>> ComposeMockups(const std::map<int, Image>& pics, const Manifest& m) {
  std::vector<std::pair<std::string, Image>> out;
  auto add = [&](const char* name, auto fn) {
    Screen s{Image(240, 320), pics, m};
    // Whatever a layout leaves uncovered shows as black.
    FillRect(s.im, 0, 0, 240, 320, {0, 0, 0});
    fn(s);
    out.push_back({name, s.im});
  };
  // A run limited to one picture lacks some of these and yields an empty list, which is not an
  // error.
  bool all = pics.count(124) && pics.count(144) && pics.count(145) && pics.count(148) && pics.count(149) &&
             pics.count(154);
  if (!all) return out;
  add("screen-select-event", [](Screen& s) { SelectEvent(s, false); });
  add("screen-next-event", [](Screen& s) { SelectEvent(s, true); });
  add("screen-start-game", [](Screen& s) { StartGame(s, false); });
  add("screen-start-warning", [](Screen& s) { StartGame(s, true); });
  add("screen-best5", [](Screen& s) { Best5(s, false); });
  add("screen-best5-confirm", [](Screen& s) { Best5(s, true); });
  add("screen-quit", [](Screen& s) { s.Blit(154, 0, 86, 164, 80, 38, 100); });
  add("screen-loading", [](Screen& s) { s.Blit(124, 19, 23, 80, 20, 80, 130); });
  add("screen-hud", [](Screen& s) { Hud(s); });
  add("screen-splash-mosaic-16", [](Screen& s) { Mosaic(s, 16); });
  add("screen-splash-mosaic-6", [](Screen& s) { Mosaic(s, 6); });
  add("screen-splash-mosaic-3", [](Screen& s) { Mosaic(s, 3); });
  add("screen-results-failed", [](Screen& s) { Results(s, 2); });
  add("screen-results-complete", [](Screen& s) { Results(s, 8); });
  add("screen-options", [](Screen& s) { Options(s, 0, false); });
  add("screen-options-setup", [](Screen& s) { Options(s, 1, true); });
  add("screen-about", [](Screen& s) {
    s.Blit(150, 0, 0, 240, 320, 0, 0);
    s.Blit(177, 0, 0, 240, 52, 0, 0);
  });
  return out;
}

}  // namespace assetgen
