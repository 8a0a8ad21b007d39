// The long-jump stadium (137): the HUD with the three tries, the world records and the mark in
// metres around the places where the game draws digits and names, the stands whose crowd band
// scrolls with wrap-around, the infield and the runway, and the speed and power panel.
#include <string>

#include "longjump_runway.h"
#include "pictures.h"
#include "pixelfont.h"
#include "style.h"

namespace assetgen {

namespace {

constexpr int ID = 137;
constexpr Rgb FIELD = {10, 18, 62};  // the flat colour under every drawn digit, name and label
constexpr Rgb EDGE = {52, 82, 178};

void Sunken(Image& im, int x, int y, int w, int h) {
  FillRect(im, x, y, w, h, pal::INK);
  FillRect(im, x + 1, y + h - 1, w - 1, 1, EDGE);
  FillRect(im, x + w - 1, y + 1, 1, h - 1, EDGE);
  FillRect(im, x + 1, y + 1, w - 2, h - 2, FIELD);
}

void Word(Image& im, int x, int y, const std::string& text, const std::vector<Rgb>& fill) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char* const* g = SmallGlyph(text[i]);
    if (g != nullptr) CellGlyph(im, x + 6 * int(i), y, g, 7, 1, 1, fill, pal::INK);
  }
}

// The small "m" between the metres and the centimetres of a value.
void MetreSign(Image& im, int x, int y, const std::vector<Rgb>& fill) { Word(im, x, y, "M", fill); }

void Hud(Image& im) {
  GradientRect(im, 0, 0, 240, 72, {{30, 50, 130}, pal::NAVY, {14, 24, 76}}, true);
  FillRect(im, 0, 71, 240, 1, pal::GOLD_DARK);
  TextStyle gold;
  gold.fill = FILL_GOLD;
  gold.shadow = true;
  Caption(im, 28, 3, 48, 14, "SCORE", Face::CONDENSED_BOLD, gold, Align::RIGHT);
  Sunken(im, 78, 2, 52, 16);
  // The three tries: arrow, name of the try, result label, metres m centimetres.
  const char* const TRIES[3] = {"1ST TRY", "2ND TRY", "3RD TRY"};
  for (int i = 1; i <= 3; ++i) {
    const int y = 16 * i + 8;
    Word(im, 10, y + 2, TRIES[i - 1], FILL_WHITE);
    Sunken(im, 55, y, 27, 13);
    Sunken(im, 81, y - 1, 49, 14);
    MetreSign(im, 100, y + 4, FILL_LBLUE);
  }
  // World records: holder, metres m centimetres.
  Panel(im, 140, 1, 100, 53, 3, pal::INK, {40, 66, 160}, {16, 28, 90}, {120, 150, 230}, pal::NAVY_DARK);
  Caption(im, 143, 3, 94, 13, "WORLD RECORDS", Face::CONDENSED_BOLD, TextStyle{FILL_WHITE, pal::INK, 1, true}, Align::CENTER);
  Sunken(im, 146, 17, 93, 36);
  for (int k = 0; k < 3; ++k) {
    const int y = 19 + 12 * k;
    Word(im, 147, y + 1, std::string(1, char('1' + k)), FILL_GOLD);
    MetreSign(im, 208, y + 2, FILL_LBLUE);
  }
  // The qualifying mark under them.
  Caption(im, 134, 56, 52, 13, "QUALIFY", Face::CONDENSED_BOLD, gold, Align::RIGHT);
  Sunken(im, 187, 54, 49, 16);
  MetreSign(im, 206, 60, FILL_GOLD);
}

void SkyAndRoof(Image& im) {
  // Down to the lowest roof edge, so that no sky pixel is left unpainted where the edge steps.
  GradientRect(im, 0, 72, 240, 41, {{96, 164, 246}, {150, 206, 255}, {196, 230, 255}}, true);
  // The far stand's roof and its floodlight masts.
  for (int x = 0; x < 240; ++x) {
    const int edge = 112 + (x % 48 < 24 ? 0 : 1);
    for (int y = edge; y < 131; ++y) im.Set(x, y, y < edge + 2 ? pal::INK : Mix({120, 126, 150}, {70, 76, 104}, (y - edge) / 19.0));
    if (x % 24 == 0) FillRect(im, x, edge + 2, 1, 131 - edge - 2, {50, 54, 80});
  }
  for (int mast : {30, 130, 214}) {
    FillRect(im, mast, 86, 2, 26, {70, 74, 96});
    Panel(im, mast - 8, 78, 18, 9, 1, pal::INK, {230, 234, 244}, {160, 166, 190}, pal::WHITE, {90, 94, 120});
    for (int i = 0; i < 3; ++i) FillRect(im, mast - 6 + 5 * i, 80, 3, 3, {255, 250, 200});
  }
}

// The crowd band (rows 131 to 197): tiers that repeat across the width and a front wall whose
// panels divide 240, so the band joins itself seamlessly when it wraps.
void Stands(Image& im) {
  DrawCrowdTiers(im, 131, 190, CrowdLayout{7, 9.0, 11, 9});
  for (int x = 0; x < 240; ++x) {
    im.Set(x, 190, pal::INK);
    for (int y = 191; y < 198; ++y) {
      Rgb c = x % 60 < 30 ? Rgb{36, 70, 170} : Rgb{220, 60, 50};
      if (y == 191) c = Mix(c, pal::WHITE, 0.4);
      if (y == 197) c = Scale(c, 0.6);
      im.Set(x, y, c);
    }
  }
}

void Infield(Image& im) {
  for (int y = 198; y < 291; ++y)
    for (int x = 0; x < 240; ++x) im.Set(x, y, InfieldGrass(y));
  FillRect(im, 0, 198, 240, 1, {40, 110, 40});
  DrawRunwayRows(im, 0, 240, 233);
}

}  // namespace

Image DrawLongJumpBackground(const Manifest& m) {
  Image im(240, 320);
  Hud(im);
  SkyAndRoof(im);
  Stands(im);
  Infield(im);
  // The speed and power panel is the race's, so every running event reads the same.
  const Image race = DrawRaceBackground(m);
  BlitRegion(im, 0, 291, race, 0, 291, 240, 29);
  for (const Region& r : m.Of(ID))
    if (r.kind == "plain") FillRect(im, r.x, r.y, r.w, r.h, FIELD);
  return im;
}

}  // namespace assetgen
