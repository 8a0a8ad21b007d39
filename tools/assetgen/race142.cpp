// The running-track stadium (142): the race HUD with its labels around the places where the
// game draws digits and names, the stands, two lane views and the speed and power panel.
#include <string>

#include "pictures.h"
#include "pixelfont.h"
#include "style.h"

namespace assetgen {

namespace {

constexpr int ID = 142;
constexpr Rgb FIELD = HUD_WELL_FACE;  // the flat colour under every drawn digit and name

// The stadium's crowd noise follows its own sequence.
constexpr uint32_t RACE_SALT = 0x9E3779B9u;

// The ' after seconds and the " after hundredths, at the top of a digit row.
void Ticks(Image& im, int x, int y, int n, Rgb c) {
  for (int k = 0; k < n; ++k) {
    int tx = x + 3 * k;
    FillRect(im, tx - 1, y - 1, 3, 5, pal::INK);
    FillRect(im, tx, y, 1, 3, c);
  }
}

void Label(Image& im, int x, int y, int w, int h, const char* text, Align align = Align::RIGHT) {
  TextStyle st;
  st.fill = FILL_GOLD;
  st.shadow = true;
  Caption(im, x, y, w, h, text, Face::CONDENSED_BOLD, st, align);
}

void Hud(Image& im, const Manifest& m) {
  GradientRect(im, 0, 0, 240, 73, {{30, 50, 130}, pal::NAVY, {14, 24, 76}}, true);
  FillRect(im, 0, 72, 240, 1, pal::INK);
  FillRect(im, 0, 71, 240, 1, pal::GOLD_DARK);
  // Score.
  Label(im, 30, 3, 46, 14, "SCORE");
  HudWell(im, 78, 2, 52, 16);
  // Qualifying time, seconds ' hundredths ".
  Label(im, 20, 19, 66, 14, "QUALIFY");
  HudWell(im, 88, 18, 50, 16);
  Ticks(im, 108, 21, 1, pal::GOLD_LIGHT);
  Ticks(im, 130, 21, 2, pal::GOLD_LIGHT);
  // The two runners' rows: lane order, name, false starts, clock.
  FillRect(im, 0, 38, 146, 1, pal::NAVY_LIGHT);
  HudWell(im, 0, 40, 140, 14);
  HudWell(im, 0, 55, 140, 14);
  for (int y : {40, 55}) {
    FillRect(im, 36, y + 1, 1, 12, pal::NAVY_DARK);
    FillRect(im, 88, y + 1, 1, 12, pal::NAVY_DARK);
  }
  HudWord(im, 11, 42, "1ST", FILL_GOLD);
  HudWord(im, 11, 57, "2ND", FILL_WHITE);
  HudWord(im, 38, 57, "CPU", FILL_WHITE);
  Ticks(im, 108, 42, 1, pal::LBLUE_LIGHT);
  Ticks(im, 130, 42, 2, pal::LBLUE_LIGHT);
  Ticks(im, 108, 57, 1, pal::SILVER);
  Ticks(im, 130, 57, 2, pal::SILVER);
  // World records: a panel of three rows, rank, holder, time.
  Panel(im, 144, 1, 96, 70, 3, pal::INK, {40, 66, 160}, {16, 28, 90}, {120, 150, 230}, pal::NAVY_DARK);
  Caption(im, 147, 3, 89, 13, "WORLD RECORD", Face::CONDENSED_BOLD, TextStyle{FILL_WHITE, pal::INK, 1, true}, Align::CENTER);
  HudWell(im, 147, 16, 92, 45);
  for (int k = 0; k < 3; ++k) {
    int y = 26 + 12 * k;
    const char rank[2] = {char('1' + k), 0};
    HudWord(im, 148, y - 1, rank, FILL_GOLD);
    Ticks(im, 211, y + 1, 1, pal::SILVER);
    Ticks(im, 233, y + 1, 2, pal::SILVER);
  }
  HudWord(im, 166, 61, "RACE TIMES", FILL_LBLUE);
  (void)m;
}

// Tiers of seats with spectators; every column is taken modulo 240 so the band wraps seamlessly.
void Stands(Image& im) {
  const Rgb shirts[10] = {{240, 60, 50}, {255, 210, 60}, {60, 140, 240}, {250, 250, 250}, {60, 190, 90},
                          {250, 130, 40}, {190, 80, 200}, {120, 200, 250}, {255, 120, 170}, {40, 60, 150}};
  const Rgb skins[3] = {{240, 190, 150}, {200, 140, 100}, {140, 90, 60}};
  auto set = [&](int x, int y, Rgb c) { im.Set(((x % 240) + 240) % 240, y, c); };
  // Roof shadow, then nine tiers, the near ones taller.
  GradientRect(im, 0, 73, 240, 4, {{30, 34, 60}, {50, 56, 90}}, true);
  int y = 77;
  const int TIER[9] = {6, 6, 6, 6, 7, 7, 7, 8, 8};
  for (int t = 0; t < 9; ++t) {
    int h = TIER[t];
    double depth = 1.0 - t / 12.0;
    Rgb seat = Scale({96, 104, 150}, 0.55 + 0.45 * (t / 8.0));
    for (int j = 0; j < h; ++j)
      for (int x = 0; x < 240; ++x) set(x, y + j, j == h - 1 ? Scale(seat, 0.6) : (j == h - 2 ? Scale(seat, 1.15) : seat));
    // Spectators: heads and shoulders, every 3 or 4 columns, a few empty seats, some arms up.
    int step = t < 4 ? 3 : 4;
    for (int x = (t * 2) % step; x < 240; x += step) {
      uint32_t hs = Hash(uint32_t(x), uint32_t(t), RACE_SALT);
      if (hs % 9 == 0) continue;
      Rgb c = Scale(shirts[hs % 10], depth);
      Rgb s = Scale(skins[(hs >> 8) % 3], depth);
      int top = y + (h - 6) - int((hs >> 4) % 2);
      int bw = t < 4 ? 2 : 3;
      for (int i = 0; i < bw; ++i) {
        set(x + i, top + 1, s);
        if (t >= 4) set(x + i, top, Scale(shirts[(hs >> 20) % 10], 0.5 * depth + 0.2));  // hair or cap
      }
      for (int j = 2; j < 5; ++j)
        for (int i = -1 + (t < 4 ? 1 : 0); i < bw + 1; ++i) set(x + i, top + j, j == 4 ? Scale(c, 0.7) : c);
      if ((hs >> 12) % 7 == 0) {
        set(x - 1, top, s);
        set(x - 1, top - 1, s);
      }
      if (t >= 1 && (hs >> 16) % 71 == 0) {
        // A flag waved over the heads.
        for (int j = 0; j < 3; ++j)
          for (int i = 0; i < 4; ++i) set(x + 1 + i, top - 4 + j, (i + j) % 2 ? Rgb{255, 255, 255} : Rgb{230, 40, 40});
        set(x, top - 4, {90, 70, 50});
        set(x, top - 3, {90, 70, 50});
        set(x, top - 2, {90, 70, 50});
      }
    }
    y += h;
  }
  // The front wall of the stands.
  for (int x = 0; x < 240; ++x) {
    set(x, y, pal::INK);
    for (int j = 1; j < 140 - y; ++j) set(x, y + j, x % 40 < 20 ? Rgb{36, 70, 170} : Rgb{30, 58, 150});
  }
}

void Grass(Image& im, int y0, int y1) {
  // Mown bands across the view, a darker edge along the track.
  for (int y = y0; y < y1; ++y) {
    int band = (y - y0) / 6;
    Rgb c = band % 2 ? Rgb{70, 170, 60} : Rgb{84, 186, 70};
    if (y >= y1 - 2) c = {50, 130, 44};
    for (int x = 0; x < 240; ++x) im.Set(x, y, c);
  }
}

void Lane(Image& im, int top) {
  // Far line, the lane, the near line, the start of the next lane.
  for (int x = 0; x < 240; ++x) {
    im.Set(x, top, {236, 236, 230});
    im.Set(x, top + 1, {196, 110, 80});
    for (int j = 2; j < 22; ++j) {
      double t = j / 22.0;
      Rgb a = Mix({196, 92, 62}, {216, 104, 70}, t), b = Mix({184, 84, 58}, {204, 96, 64}, t);
      im.Set(x, top + j, j % 5 == 3 ? b : a);
    }
    im.Set(x, top + 22, {246, 246, 240});
    im.Set(x, top + 23, {200, 200, 196});
    im.Set(x, top + 24, {170, 76, 52});
  }
}

void BottomPanel(Image& im) {
  GradientRect(im, 0, 291, 240, 29, {{26, 44, 120}, pal::NAVY, {10, 16, 56}}, true);
  FillRect(im, 0, 291, 240, 1, pal::GOLD_DARK);
  // SPEED: the bar's trough, the figure in metres per second with its point and unit.
  HudWord(im, 8, 291, "SPEED", FILL_WHITE);
  HudWell(im, 8, 299, 71, 7);
  HudWell(im, 5, 306, 51, 13);
  FillRect(im, 25, 314, 2, 2, pal::WHITE);
  im.Set(26, 315, pal::SILVER);
  HudWord(im, 57, 309, "M", FILL_LBLUE);
  const char* const SLASH[7] = {"....#", "...#.", "...#.", "..#..", ".#...", ".#...", "#...."};
  CellGlyph(im, 63, 309, SLASH, 7, 1, 1, FILL_LBLUE, pal::INK);
  HudWord(im, 69, 309, "S", FILL_LBLUE);
  // The tap figure beside the meter.
  HudWord(im, 217, 290, "TAP", FILL_GOLD);
  HudWell(im, 214, 299, 26, 14);
}

}  // namespace

Image DrawRaceBackground(const Manifest& m) {
  Image im(240, 320);
  Hud(im, m);
  Stands(im);
  Grass(im, 140, 186);
  Lane(im, 186);
  // Where the computer's view ends and the player's begins.
  FillRect(im, 0, 210, 240, 4, pal::INK);
  FillRect(im, 0, 211, 240, 1, pal::GOLD_DARK);
  for (int x = 0; x < 240; ++x)
    for (int y = 214; y < 223; ++y) im.Set(x, y, y == 222 ? pal::INK : (y == 214 ? Rgb{90, 130, 230} : Rgb{30, 58, 150}));
  Grass(im, 223, 267);
  Lane(im, 267);
  BottomPanel(im);
  // Every place the game draws into is the flat field colour.
  for (const Region& r : m.Of(ID))
    if (r.kind == "plain") FillRect(im, r.x, r.y, r.w, r.h, FIELD);
  return im;
}

}  // namespace assetgen
