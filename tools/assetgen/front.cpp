// The splash (178), the title menu (138), the logo tile (144) and the game's icon.
#include <cmath>
#include <string>

#include "figure.h"
#include "pictures.h"
#include "style.h"

namespace assetgen {

namespace {

constexpr double PI = 3.14159265358979323846;

// The pole is centred on x and hangs below a 17 x 10 lamp head. Eight 3 x 3 lamps sit 4 pixels
// apart, which leaves one pixel of ink between them.
void Floodlight(Image& im, int x, int topY, int bottomY) {
  FillRect(im, x - 1, topY + 10, 3, bottomY - topY - 10, {60, 66, 90});
  im.Set(x - 1, topY + 10, {120, 130, 160});
  FillRect(im, x - 8, topY, 17, 10, pal::INK);
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 4; ++i) FillRect(im, x - 7 + i * 4, topY + 1 + j * 4, 3, 3, {255, 250, 200});
}

}  // namespace

Image DrawSplash(const Manifest&) {
  Image im(240, 320);
  FillRect(im, 0, 0, 240, 320, pal::WHITE);
  // The maker's emblem: a ring with a bold K, circled by an orbit that passes behind it.
  const double cx = 120, cy = 128;
  // Draws half of three nested ellipses, the middle one gold. The lower half (positive sine) is
  // the front, so calling this before and after the discs threads the orbit around them. The
  // cosine term tilts it: for the innermost ellipse the right end is at y 130 and the left at 142.
  auto orbit = [&](bool front) {
    for (int t = 0; t < 3; ++t) {
      double rx = 70 + t * 3, ry = 20 + t * 2;
      Rgb c = t == 1 ? Rgb{255, 200, 40} : Rgb{235, 60, 30};
      // At the widest radius, 76, a quarter degree moves about a third of a pixel, so the 2 x 2
      // dots join into a line.
      for (double a = 0; a < 360; a += 0.25) {
        double rad = a * PI / 180;
        double sy = std::sin(rad);
        if ((sy > 0) != front) continue;
        int x = int(cx + std::cos(rad) * rx), y = int(cy + 8 + sy * ry - std::cos(rad) * 6);
        FillRect(im, x, y, 2, 2, c);
      }
    }
  };
  orbit(false);
  FillCircle(im, cx, cy, 46, {16, 30, 96});
  FillCircle(im, cx, cy, 42, {235, 60, 30});
  FillCircle(im, cx - 2, cy - 3, 36, {255, 110, 40});
  FillCircle(im, cx, cy, 32, {16, 30, 96});
  // Half the diagonal of a 44 x 46 box is about 31.8, so the letter fits the inner disc of radius
  // 32.
  Mask k = FitText(Face::SANS_BOLD, "K", 44, 46, 1.0, 0, 0);
  TextStyle kst;
  kst.fill = {{255, 255, 255}, {230, 236, 255}};
  kst.outlineWidth = 0;
  DrawStyledMask(im, k, int(cx) - k.w / 2 + 1, int(cy) - k.h / 2, kst);
  orbit(true);
  TextStyle wm;
  wm.fill = {{30, 50, 140}, {16, 30, 96}};
  wm.outlineWidth = 0;
  // The underline and the tag line are placed from this mask's height and width, so they follow
  // whatever size the fit arrives at.
  Mask word = FitText(Face::SANS_BOLD, "KARNEX", 190, 40, 1.0, 0, 2);
  DrawStyledMask(im, word, 120 - word.w / 2, 196, wm);
  for (int x = 120 - word.w / 2; x < 120 + word.w / 2; ++x) {
    im.Set(x, 196 + word.h + 5, {235, 60, 30});
    im.Set(x, 196 + word.h + 6, {235, 60, 30});
  }
  TextStyle tag;
  tag.fill = {{110, 116, 140}};
  tag.outlineWidth = 0;
  Mask games = RenderText(Face::SANS_BOLD, "G A M E S", 12, 12, 0, 0);
  DrawStyledMask(im, games, 120 - games.w / 2, 196 + word.h + 12, tag);
  return im;
}

// Paints from far to near, each step covering the lower edge of the one before, then lays the logo
// and buttons on top. Only the buttons take their positions from the manifest; the scenery is
// fixed to the 240 x 320 screen.
Image DrawTitle(const Manifest& m) {
  Image im(240, 320);
  GradientRect(im, 0, 0, 240, 104, {{24, 60, 170}, {70, 140, 235}, {150, 205, 255}}, true);
  // Clouds.
  for (auto c : {std::pair<int, int>{34, 86}, {196, 80}, {120, 92}}) {
    FillEllipse(im, c.first, c.second, 22, 6, {235, 244, 255});
    FillEllipse(im, c.first - 8, c.second - 4, 10, 6, {245, 250, 255});
    FillEllipse(im, c.first + 6, c.second - 5, 12, 7, pal::WHITE);
  }
  // The poles run down to y 110, and the roof and stands painted next hide everything from y 100,
  // so the lights seem to stand behind them.
  Floodlight(im, 14, 78, 110);
  Floodlight(im, 226, 78, 110);
  // Roof edge, stands, the wall in front of them.
  FillRect(im, 0, 100, 240, 4, {200, 206, 220});
  FillRect(im, 0, 104, 240, 2, {90, 96, 120});
  DrawCrowdTiers(im, 106, 170, {8, 10, 7, 11});
  GradientRect(im, 0, 170, 240, 8, {{30, 60, 160}, {20, 40, 120}}, false);
  for (int x = 0; x < 240; x += 40) FillRect(im, x + 6, 172, 28, 4, {240, 240, 250});
  // Infield with mowing stripes.
  for (int y = 178; y < 246; ++y)
    for (int x = 0; x < 240; ++x) {
      // Stripes are 20 pixels wide and lean: their edges move one pixel left every two rows, so
      // the edge at x 20 on row 178 is at x 10 on row 198.
      bool stripe = ((x + (y - 178) / 2) / 20) % 2;
      Rgb g = stripe ? Rgb{70, 170, 70} : Rgb{54, 148, 58};
      im.Set(x, y, Mix(g, {40, 120, 40}, (y - 178) / 120.0));
    }
  // Track with lanes, lit toward the viewer.
  GradientRect(im, 0, 246, 240, 74, {{190, 88, 56}, {214, 104, 64}, {196, 84, 50}}, true);
  // The grain goes on before the lane lines, which therefore keep their flat colour.
  for (int y = 246; y < 320; ++y)
    for (int x = 0; x < 240; ++x)
      if (Hash(uint32_t(x), uint32_t(y)) % 9 == 0) im.Set(x, y, Scale(im.At(x, y), 0.9));
  for (int lane = 0; lane < 5; ++lane) {
    // The spacing grows toward the viewer: lines fall at 246, 261, 276 and 297, and the fifth, at
    // 324, is past the bottom and ends the loop.
    int y = 246 + (lane == 0 ? 0 : 6 + lane * lane * 3 + lane * 6);
    if (y >= 320) break;
    FillRect(im, 0, y, 240, lane < 2 ? 1 : 2, {250, 246, 240});
  }
  FillRect(im, 0, 245, 240, 1, pal::WHITE);
  // Two sprinters racing across the front.
  Kit blue;
  blue.shirt = {40, 110, 230};
  blue.shorts = {240, 240, 250};
  blue.skin = {170, 110, 70};
  blue.hair = {20, 16, 10};
  // Shadows ground the runners on the track.
  FillEllipse(im, 186, 266 + 23, 17, 2.5, {150, 62, 40});
  FillEllipse(im, 58, 276 + 28, 20, 3, {150, 62, 40});
  // Both runners use the same stride with near and far limbs swapped, so they look out of step.
  // The smaller, more distant one is drawn first. Their ankles end about 18 and 22 pixels below
  // the hips and the shadows lie at 23 and 28, which lifts both off the ground.
  DrawAthlete(im, 184, 266, 50, Pose{18, 0, -30, -55, 65, -15, 45, 130, -55, 25}, blue, true);
  DrawAthlete(im, 56, 276, 60, Pose{18, 0, 65, -15, -30, -55, -55, 25, 45, 130}, Kit{}, true);
  // Speed lines behind the nearer runner: each starts 3 pixels further right and is 3 shorter, so
  // all four end at x 22.
  for (int k = 0; k < 4; ++k) FillRect(im, 8 + k * 3, 262 + k * 7, 14 - k * 3, 1, pal::WHITE);
  // The logo.
  Panel(im, 14, 10, 212, 76, 10, pal::INK, {40, 70, 180}, {14, 26, 100}, pal::GOLD_LIGHT, pal::GOLD_DARK);
  DrawVelmoraLogo(im, 20, 12, 200, 50);
  {
    TextStyle st;
    st.fill = FILL_WHITE;
    st.shadow = true;
    Caption(im, 30, 60, 180, 20, "TRACK & FIELD", Face::SANS_BOLD, st, Align::CENTER, 1.0, 2);
  }
  // The five menu buttons on their tap areas.
  const std::pair<const char*, const char*> buttons[5] = {{"button_start", "START"}, {"button_options", "OPTIONS"},
                                                          {"button_best5", "BEST 5"}, {"button_about", "ABOUT"},
                                                          {"button_exit", "EXIT"}};
  TextStyle st;
  st.fill = FILL_GOLD;
  st.shadow = true;
  // One size, measured on OPTIONS alone, serves all five captions so their lettering matches. A
  // wider label would not be accounted for here.
  double size = CommonSize(Face::SANS_BOLD, {"OPTIONS"}, 122 - 14, 22 - 4, st);
  for (auto& b : buttons) {
    const Region& r = m.Get(138, b.first);
    DrawButtonPlate(im, r.x, r.y, r.w, r.h);
    CaptionSized(im, r.x + 2, r.y + 1, r.w - 4, r.h - 2, b.second, Face::SANS_BOLD, st, size);
  }
  return im;
}

Image DrawLogoTile(const Manifest&) {
  Image im(168, 82);
  // A slow diagonal sheen whose period is the tile itself, so the tiles join without a seam.
  for (int y = 0; y < 82; ++y)
    for (int x = 0; x < 168; ++x) {
      // Both waves complete whole periods across the width and the height, which is what makes
      // opposite edges meet. Their weights, 0.3 and 0.2 around 0.5, keep v between 0 and 1.
      double t = std::sin(2 * PI * (double(x) / 168 + double(y) / 82));
      double u = std::sin(2 * PI * (2.0 * x / 168 - double(y) / 82));
      double v = 0.5 + 0.3 * t + 0.2 * u;
      Rgb c = Mix({14, 26, 92}, {30, 52, 146}, v);
      // Quantise the sheen into a few tones with ordered dither.
      double q = v * 6;
      int lo = int(q);
      // A 4x2 dither: its periods divide the tile's 168 x 82, so the pattern runs on across joins.
      static const int D[2][4] = {{0, 4, 2, 6}, {3, 7, 1, 5}};
      // The fraction of q decides how many of the eight dither cells take the next tone. For v =
      // 0.55, q is 3.3: only the thresholds 0.0625 and 0.1875 lie below 0.3, so two pixels in
      // eight get tone 4 and the rest tone 3.
      int step = (q - lo > (D[y & 1][x & 3] + 0.5) / 8.0) ? lo + 1 : lo;
      c = Mix({14, 26, 92}, {30, 52, 146}, step / 6.0);
      im.Set(x, y, c);
    }
  Mask word = FitText(Face::SANS_BOLD, "VELMORA", 132, 30, 1.0, 0, 1);
  int wx = 84 - word.w / 2, wy = 41 - word.h / 2 - 4;
  // The shadow is laid for the whole word first; in a single pass it would darken letter pixels
  // already painted.
  for (int j = 0; j < word.h; ++j)
    for (int i = 0; i < word.w; ++i)
      if (word.At(i, j)) {
        im.Set(wx + i + 1, wy + j + 1, {8, 14, 60});
      }
  // A pixel with no ink to its upper left is an edge facing the light and gets the brighter blue.
  // On the first row and column this reads the mask at index -1.
  for (int j = 0; j < word.h; ++j)
    for (int i = 0; i < word.w; ++i)
      if (word.At(i, j)) im.Set(wx + i, wy + j, word.At(i - 1, j - 1) ? Rgb{34, 58, 150} : Rgb{58, 90, 188});
  // Two small laurel stars under the word.
  for (int s = -1; s <= 1; s += 2) {
    double cx = 84 + s * 40, cy = wy + word.h + 9;
    std::vector<std::pair<double, double>> star;
    for (int k = 0; k < 10; ++k) {
      // Ten corners 36 degrees apart alternate between radius 5 and 2.2, starting straight up
      // because y grows downward.
      double a = -PI / 2 + k * PI / 5, r = k % 2 ? 2.2 : 5.0;
      star.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    FillPolygon(im, star, {40, 68, 170});
  }
  for (int x = 60; x < 109; ++x) im.Set(x, wy + word.h + 9, {40, 68, 170});
  return im;
}

// Measures are in sixteenths of the icon's side, so one design scales: at 32, f is 2 and the
// corner radius 6. The lower limits keep the corners and streaks from vanishing at small sizes.
Image DrawIcon(int size) {
  Image im(size, size);
  double f = size / 16.0;
  int r = std::max(2, int(3 * f));
  // The window icon has no transparency: its corners are the outline colour.
  if (size < 32) FillRect(im, 0, 0, size, size, pal::INK);
  Panel(im, 0, 0, size, size, r, pal::INK, {60, 110, 230}, {16, 30, 110}, {140, 180, 255}, {10, 18, 64});
  TextStyle st;
  st.fill = {{255, 255, 220}, {255, 214, 60}, {230, 130, 10}};
  st.outlineWidth = 1;
  // Speed streaks appear only from 32 pixels up. At 32 they are 7, 5 and 3 pixels long on rows 10,
  // 15 and 20, and the letter moves 2 pixels right to make room.
  if (size >= 32) {
    for (int k = 0; k < 3; ++k)
      FillRect(im, int(3 * f), int((5 + k * 2.5) * f), int((3.5 - k) * f), std::max(1, int(f * 0.6)), pal::WHITE);
  }
  Mask v = FitGlyph(Face::SANS_BOLD, 'V', size - int(5 * f), size - int(5 * f), true);
  DrawStyledMask(im, v, (size - v.w) / 2 + (size >= 32 ? int(f) : 0), (size - v.h) / 2, st);
  return im;
}

}  // namespace assetgen
