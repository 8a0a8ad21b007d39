// The about picture (150), its credits strip (177) and the congratulations picture (209).
#include <cmath>
#include <string>

#include "eventfigure.h"
#include "pictures.h"
#include "pixelfont.h"
#include "style.h"

namespace assetgen {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr Rgb BAND{14, 24, 82};  // the credits strip's panel, also the band it covers

// A line of small running text, hard edged, with a dark shadow one pixel down-right.
void TextLine(Image& im, int x, int y, const std::string& text, Face face, double size, Rgb c, bool centre = false) {
  // The mask holds coverage values; 128 and above counts as ink, here and in PaintMask, which
  // gives the hard edge.
  Mask m = RenderText(face, text, size, size, 0, 0);
  // From here x is the left edge: a mask 61 wide centred on 120 starts at 120 - 30 = 90.
  if (centre) x -= m.w / 2;
  for (int j = 0; j < m.h; ++j)
    for (int i = 0; i < m.w; ++i)
      if (m.At(i, j) >= 128 && !(m.At(i + 1, j + 1) >= 128)) im.Set(x + i + 1, y + j + 1, pal::SHADOW);
  PaintMask(im, m, x, y, {c}, 128);
}

// Each character takes a 6 pixel step. Spaces and characters without a glyph draw nothing but
// still advance, so the columns stay aligned. The comma has its own bitmap here instead of going
// through SmallGlyph. The longest line in use has 38 characters from x 5, so its last one starts
// at 5 + 6 * 37 = 227, inside the 240 columns.
void PixelLine(Image& im, int x, int y, const char* text) {
  static const char* const COMMA[7] = {".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."};
  for (int i = 0; text[i] != 0; ++i) {
    const char* const* g = text[i] == ',' ? COMMA : SmallGlyph(text[i]);
    if (g != nullptr && text[i] != ' ') CellGlyph(im, x + 6 * i, y, g, 7, 1, 1, FILL_LBLUE, pal::INK);
  }
}

// Fills rows y0 up to but not including y1, then darkens about one pixel in nine. The choice hangs
// on the pixel's position, so the grain needs no random state.
void Track(Image& im, int y0, int y1) {
  GradientRect(im, 0, y0, 240, y1 - y0, {{186, 86, 54}, {214, 104, 64}, {200, 88, 52}}, true);
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < 240; ++x)
      if (Hash(uint32_t(x), uint32_t(y)) % 9 == 0) im.Set(x, y, Scale(im.At(x, y), 0.9));
}

// A runner with a soft shadow under the feet.
void Runner(Image& im, double hx, double hy, double size, double phase, const Kit& kit) {
  // The shadow goes first so that the athlete covers it. It lies 0.47 of the size below hy: for
  // size 58 at hy 259 that is about row 286.
  FillEllipse(im, hx + 2, hy + size * 0.47, size * 0.34, size * 0.05, {150, 62, 40});
  DrawAthlete(im, hx, hy, size, SprintPose(phase), kit, true);
}

}  // namespace

// Paints from back to front at fixed coordinates, so the order of the calls decides what covers
// what. The bands of the scene follow one another downward: sky from row 53, stands from 148,
// infield from 203 and track from 223 to the bottom.
Image DrawAboutPicture(const Manifest&) {
  Image im(240, 320);
  // The credits strip is laid over the top band.
  FillRect(im, 0, 0, 240, 52, BAND);
  // Row 52 is the first below the strip's 52 rows (0 to 51), so this line stays visible under it.
  FillRect(im, 0, 52, 240, 1, pal::GOLD_DARK);
  GradientRect(im, 0, 53, 240, 95, {{24, 60, 170}, {70, 140, 235}, {160, 210, 255}}, true);
  // Each cloud is a flat ellipse with a smaller puff up and to the right. The right cloud's puff
  // reaches above row 128, where the board painted next covers its top.
  for (auto c : {std::pair<int, int>{40, 138}, {200, 132}}) {
    FillEllipse(im, c.first, c.second, 22, 5, {235, 244, 255});
    FillEllipse(im, c.first + 6, c.second - 4, 12, 6, pal::WHITE);
  }
  // The game's name on a board above the stands.
  Panel(im, 20, 62, 200, 66, 10, pal::INK, {40, 70, 180}, {14, 26, 100}, pal::GOLD_LIGHT, pal::GOLD_DARK);
  DrawVelmoraLogo(im, 26, 64, 188, 42);
  {
    TextStyle st;
    st.fill = FILL_WHITE;
    st.shadow = true;
    Caption(im, 40, 106, 160, 18, "TRACK & FIELD", Face::SANS_BOLD, st);
  }
  FillRect(im, 0, 148, 240, 3, {200, 206, 220});
  FillRect(im, 0, 151, 240, 1, {90, 96, 120});
  DrawCrowdTiers(im, 152, 196, {7, 8, 6, 9});
  GradientRect(im, 0, 196, 240, 7, {{30, 60, 160}, {20, 40, 120}}, false);
  for (int x = 0; x < 240; x += 48) FillRect(im, x + 8, 198, 32, 3, {240, 240, 250});
  for (int y = 203; y < 222; ++y)
    for (int x = 0; x < 240; ++x) {
      // Adding half the row offset to x slants the 20 pixel stripes: an edge at x 20 on row 203
      // has moved to x 15 by row 213.
      bool stripe = ((x + (y - 203) / 2) / 20) % 2;
      im.Set(x, y, stripe ? Rgb{70, 170, 70} : Rgb{54, 148, 58});
    }
  FillRect(im, 0, 222, 240, 1, pal::WHITE);
  Track(im, 223, 320);
  // The gaps grow towards the viewer, 17, 22 and then 28 rows, and the two nearer lines are two
  // pixels thick, which gives the track its depth.
  const int lanes[4] = {223, 240, 262, 290};
  for (int y : lanes) FillRect(im, 0, y, 240, y < 250 ? 1 : 2, {250, 246, 240});
  // Three sprinters, nearer ones larger, in a close finish.
  Kit green;
  green.shirt = {40, 180, 80};
  green.shorts = {20, 60, 40};
  green.skin = {200, 140, 96};
  green.hair = {30, 20, 14};
  green.shoe = {255, 120, 40};
  // Far to near, so that a nearer runner overlaps a farther one. With the 0.47 offset in Runner
  // the feet come to about rows 236, 257 and 286, one runner in each lane between the lines. A
  // change of size therefore needs a matching change of hy.
  Runner(im, 150, 220, 34, 0.55, green);
  Runner(im, 98, 236, 44, 0.05, CpuRaceKit());
  Runner(im, 128, 259, 58, 0.35, PlayerRaceKit());
  // Four speed lines behind the nearest runner, each 4 pixels further right, 7 rows lower and 3
  // pixels shorter than the last.
  for (int k = 0; k < 4; ++k) FillRect(im, 50 + k * 4, 272 + k * 7, 16 - k * 3, 1, pal::WHITE);
  // Finish line with its post.
  for (int y = 223; y < 320; ++y) FillRect(im, 214 + (y - 223) / 12, y, 3, 1, ((y / 3) % 2) ? pal::WHITE : Rgb{30, 30, 30});
  TextLine(im, 120, 302, "Tap the screen to return", Face::SANS_BOLD, 10, pal::WHITE, true);
  return im;
}

// The background gradient ends in BAND, the colour DrawAboutPicture puts under the strip, so the
// two must change together. Everything meant to be read has to stay above the gold lines on rows
// 50 and 51.
Image DrawCreditsStrip(const Manifest&) {
  Image im(240, 105);
  // Only the top 52 rows are ever shown.
  GradientRect(im, 0, 0, 240, 50, {{30, 48, 132}, BAND}, true);
  FillRect(im, 0, 0, 240, 1, pal::NAVY_LIGHT);
  FillRect(im, 0, 50, 240, 1, pal::GOLD);
  FillRect(im, 0, 51, 240, 1, pal::GOLD_DARK);
  {
    TextStyle st;
    st.fill = FILL_GOLD;
    Caption(im, 4, 1, 92, 17, "Velmora", Face::SANS_BOLD, st, Align::LEFT);
  }
  TextLine(im, 104, 5, "made by Karnex", Face::SANS_BOLD, 10, pal::WHITE);
  // The small print in the 5x7 pixel capitals, which stay sharp at this size.
  PixelLine(im, 5, 20, "FONTS: DEJAVU (BITSTREAM VERA LICENCE)");
  PixelLine(im, 5, 34, "LIBRARIES: SDL2, FREETYPE");
  // Never shown, but kept tidy.
  FillRect(im, 0, 52, 240, 53, BAND);

  TextLine(im, 120, 70, "Thanks for playing!", Face::SANS_BOLD, 10, pal::GOLD, true);
  return im;
}

// Painted back to front like the about picture, but with overlaps: the sky runs down to row 199
// and the stands then cover it from row 170.
Image DrawCongratulations(const Manifest&) {
  Image im(240, 320);
  // Night sky lit by fireworks over the stadium.
  GradientRect(im, 0, 0, 240, 200, {{6, 8, 40}, {20, 24, 90}, {60, 40, 130}}, true);
  for (int i = 0; i < 40; ++i) {
    // One hash supplies column, row and colour from different bits. Rows stay below 150, clear of
    // the stands.
    uint32_t h = Hash(uint32_t(i), 7);
    im.Set(int(h % 240), int((h >> 8) % 150), (h >> 20) % 2 ? pal::WHITE : pal::SILVER);
  }
  struct Burst {
    double x, y, r;
    Rgb c;
  };
  // The last burst reaches down to row 176; the stands painted later cut it off at row 170.
  const Burst bursts[4] = {{44, 92, 30, {255, 200, 60}}, {196, 78, 34, {255, 90, 120}},
                           {120, 130, 22, {120, 220, 255}}, {208, 160, 16, {140, 255, 120}}};
  for (const Burst& b : bursts)
    for (int k = 0; k < 24; ++k) {
      double a = k * 2 * PI / 24;
      // Nine dots per ray, from 0.35 to 0.99 of the radius, leave the centre empty. The last
      // three, from 0.83 on, are white tips.
      for (double t = 0.35; t <= 1.0; t += 0.08) {
        int x = int(std::lround(b.x + std::cos(a) * b.r * t)), y = int(std::lround(b.y + std::sin(a) * b.r * t));
        im.Set(x, y, t > 0.8 ? pal::WHITE : b.c);
      }
    }
  // Stands in silhouette with flashes, then the infield.
  for (int y = 170; y < 226; ++y)
    for (int x = 0; x < 240; ++x) {
      Rgb c = Mix({30, 30, 70}, {14, 14, 40}, (y - 170) / 56.0);
      uint32_t h = Hash(uint32_t(x), uint32_t(y));
      // Every sixth row, about one pixel in five is lightened to suggest rows of heads.
      if ((y - 170) % 6 == 2 && h % 5 == 0) c = Mix(c, {120, 110, 170}, 0.6);
      // Tested last so that a camera flash wins over the crowd colour; about 64 of the 13440
      // pixels light up.
      if (h % 211 == 0) c = pal::WHITE;
      im.Set(x, y, c);
    }
  for (int y = 226; y < 320; ++y)
    for (int x = 0; x < 240; ++x) {
      bool stripe = ((x + (y - 226) / 2) / 24) % 2;
      // Only 94 rows are painted against a divisor of 140, so the darkening stops at about two
      // thirds.
      im.Set(x, y, Mix(stripe ? Rgb{60, 160, 64} : Rgb{48, 140, 54}, {20, 70, 30}, (y - 226) / 140.0));
    }
  // The podium with the champion on top.
  auto block = [&](int x, int y, int w, int h, const char* n, Rgb face) {
    Panel(im, x, y, w, h, 2, pal::INK, Mix(face, pal::WHITE, 0.35), face, Mix(face, pal::WHITE, 0.7), Scale(face, 0.55));
    TextStyle st;
    st.fill = FILL_WHITE;
    Caption(im, x + 4, y + 4, w - 8, std::min(22, h - 8), n, Face::SANS_BOLD, st);
  };
  // All three blocks end at row 320, the picture's bottom edge. The winner's block overlaps its
  // neighbours by two columns on each side and comes last, so its outline covers the seams.
  block(42, 262, 52, 58, "2", {150, 160, 190});
  block(146, 272, 52, 48, "3", {200, 120, 60});
  block(92, 246, 56, 74, "1", {230, 170, 30});
  Pose joy{-2, -14, 4, 2, -4, -2, 148, 162, 200, 192};
  // Size 80 at row 208 puts the feet near row 246, the top of the middle block. The returned hand
  // position carries the trophy below, so a new pose moves both.
  Hands hands = DrawAthlete(im, 120, 208, 80, joy, PlayerRaceKit(), true);
  // The gold medal on its ribbon and a trophy held high.
  Line(im, 118, 184, 121, 197, pal::RED);
  Line(im, 124, 184, 122, 197, pal::BLUE);
  FillCircle(im, 122, 199, 3.5, pal::INK);
  FillCircle(im, 122, 199, 2.5, pal::GOLD);
  // The cup's origin sits 8 pixels above the hand, which brings the foot of the trophy, at ty + 5
  // and ty + 6, just above it.
  double tx = hands.nx, ty = hands.ny - 8;
  FillPolygon(im, {{tx - 7, ty - 8}, {tx + 7, ty - 8}, {tx + 4, ty + 1}, {tx - 4, ty + 1}}, pal::INK);
  FillPolygon(im, {{tx - 6, ty - 7}, {tx + 6, ty - 7}, {tx + 3, ty}, {tx - 3, ty}}, pal::GOLD);
  FillRect(im, int(tx) - 4, int(ty) - 7, 3, 2, pal::GOLD_LIGHT);
  FillRect(im, int(tx) - 1, int(ty), 3, 5, pal::GOLD_DARK);
  FillRect(im, int(tx) - 4, int(ty) + 5, 9, 2, pal::GOLD_DARK);
  // Confetti.
  const Rgb bits[5] = {pal::GOLD, pal::RED, pal::LBLUE, pal::GREEN, pal::WHITE};
  for (int i = 0; i < 90; ++i) {
    // Separate bits give place, colour and direction. Rows run from 60 to 239, so no piece falls
    // where the message panel goes.
    uint32_t h = Hash(uint32_t(i), 31);
    int x = int(h % 236), y = 60 + int((h >> 9) % 180);
    Rgb c = bits[(h >> 18) % 5];
    if ((h >> 22) % 2) FillRect(im, x, y, 2, 1, c); else FillRect(im, x, y, 1, 2, c);
  }
  // The message.
  Panel(im, 8, 8, 224, 50, 10, pal::INK, {48, 84, 200}, {16, 30, 110}, pal::GOLD_LIGHT, pal::GOLD_DARK);
  {
    TextStyle st;
    st.fill = {{255, 255, 220}, {255, 220, 80}, {240, 150, 20}};
    st.outlineWidth = 2;
    st.shadow = true;
    Caption(im, 14, 12, 212, 42, "CONGRATULATIONS!", Face::SANS_BOLD, st, Align::CENTER, 1.3);
  }
  // Painted after the confetti so that no piece lands on the letters.
  TextLine(im, 120, 64, "You have completed", Face::SANS_BOLD, 13, pal::WHITE, true);
  TextLine(im, 120, 80, "all seven events!", Face::SANS_BOLD, 13, pal::WHITE, true);
  return im;
}

}  // namespace assetgen
