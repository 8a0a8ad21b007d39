// The sprint sheet (143): the player's frames, the celebrations, the starter, the boards, the
// trackside scenery and the track marks.
#include <cmath>
#include <string>

#include "eventfigure.h"
#include "pictures.h"
#include "sheet143.h"
#include "pixelfont.h"
#include "style.h"

namespace assetgen {

namespace {

constexpr int ID = 143;
// Size passed to DrawAthlete for the jump, sad and wave frames alike. They must share it, or the
// player would grow or shrink when the animation changes.
constexpr double SIZE = 58;

// A word in the 5x7 glyphs with their outline, 6 pixels a character.
void SmallWord(Image& im, int x, int y, const char* text, const std::vector<Rgb>& fill) {
  // Each character moves the pen 6 pixels, even one without a glyph, which leaves a gap instead of
  // closing up. "VELMORA" has 7 characters and so takes 42 pixels.
  for (int i = 0; text[i] != 0; ++i) {
    const char* const* g = SmallGlyph(text[i]);
    if (g != nullptr) CellGlyph(im, x + 6 * i, y, g, 7, 1, 1, fill, pal::INK);
  }
}

void Celebrations(Image& im, const Manifest& m, const Kit& kit) {
  // Jumping for joy: frame 0 arms up, then crouch, take-off, rise, tuck at the top, fall, land.
  struct Jump {
    Pose p;
    // Handed to PlaceFigure with the frame. It climbs 0, 0, 3, 10, 14 and falls back through 9 and
    // 2 to 0, so the peak belongs to the tuck in frame 4.
    int lift;
  };
  const Jump jumps[8] = {
      {{-2, -14, 4, 2, -4, -2, 148, 162, 200, 192}, 0},
      {{22, 10, 58, -32, 52, -36, -35, -10, -28, -5}, 0},
      {{6, -10, 14, -4, 8, -8, 110, 140, 130, 150}, 3},
      {{-2, -14, 4, -8, -4, -14, 145, 160, 200, 195}, 10},
      {{-4, -16, 42, -40, 34, -46, 150, 165, 205, 198}, 14},
      {{-2, -14, 12, -10, 6, -14, 148, 162, 202, 195}, 9},
      {{10, -4, 36, -24, 30, -28, 135, 155, 190, 185}, 2},
      {{4, -10, 16, -10, 12, -12, 145, 160, 198, 192}, 0},
  };
  for (int k = 0; k < 8; ++k)
    PlaceFigure(im, m.Get(ID, "joy_" + std::to_string(k)), 85, jumps[k].lift, [&](Image& c, double ox, double oy) {
      // The offset of 24, 50 is the same in all eight frames. Height comes from the lift alone, so
      // changing the offset for one frame would make the body jerk.
      DrawAthlete(c, ox + 24, oy + 50, SIZE, jumps[k].p, kit, true);
    });
  // Disappointed: bent over, hands on the knees, the head sinking.
  const Pose sad[2] = {{52, 18, 26, -14, 20, -20, 34, 14, 30, 10}, {58, 38, 28, -16, 22, -22, 36, 12, 32, 8}};
  for (int k = 0; k < 2; ++k)
    PlaceFigure(im, m.Get(ID, "sad_" + std::to_string(k)), 67, 0, [&](Image& c, double ox, double oy) {
      DrawAthlete(c, ox + 20, oy + 34, SIZE, sad[k], kit, true);
    });
  // Waving to the crowd with the near arm, the other hand on the hip.
  const double wave[4][2] = {{95, 135}, {142, 160}, {140, 128}, {144, 196}};
  for (int k = 0; k < 4; ++k) {
    // Only the two wave values differ between the frames. The rest of the pose is constant, so the
    // body stands still while the arm swings.
    Pose p{-2, -10, 4, 2, -4, -2, wave[k][0], wave[k][1], -40, 60};
    PlaceFigure(im, m.Get(ID, "wave_" + std::to_string(k)), 77, 0, [&](Image& c, double ox, double oy) {
      DrawAthlete(c, ox + 22, oy + 44, SIZE, p, kit, true);
    });
  }
}

// Draws three frames with one body and one dress. The pistol is not part of the pose: it is
// painted afterwards at the hand position that DrawDressed returns.
void Starter(Image& im, const Manifest& m) {
  Kit kit;
  kit.skin = {232, 180, 140};
  Dress d{{200, 30, 36}, {240, 240, 236}, {40, 30, 30}, true, {250, 250, 250}};
  // Facing the blocks: pistol down, raised with the other hand at the ear, fired.
  const Pose poses[3] = {{-2, 0, 2, 0, -2, 0, 8, 28, -4, 4},
                         {-4, -6, 2, 0, -2, 0, 148, 162, 150, 30},
                         {-4, -6, 2, 0, -2, 0, 146, 160, 150, 30}};
  for (int k = 0; k < 3; ++k) {
    const Region& r = m.Get(ID, "starter_" + std::to_string(k));
    PlaceFigure(im, r, 71, 0, [&](Image& c, double ox, double oy) {
      // The body has to be drawn first. The returned hand positions are in the coordinates of c,
      // and the pistol painted there lies over the fingers and follows any change to the pose.
      Hands h = DrawDressed(c, ox + 12, oy + 37, 52, poses[k], kit, d, false);
      // The pistol in the near hand.
      int gx = int(std::lround(h.nx)), gy = int(std::lround(h.ny));
      // Frame 0 has the barrel level, reaching left from the hand (gx - 5 to gx). Frames 1 and 2
      // have it upright, in the seven rows above the hand (gy - 7 to gy - 1).
      bool up = k > 0;
      if (up) {
        FillRect(c, gx - 2, gy - 7, 3, 7, pal::INK);
        FillRect(c, gx - 1, gy - 6, 1, 5, {110, 110, 120});
      } else {
        FillRect(c, gx - 5, gy - 1, 6, 3, pal::INK);
        FillRect(c, gx - 4, gy, 4, 1, {110, 110, 120});
      }
      if (k == 2) {
        // Flash and smoke over the muzzle.
        FillCircle(c, gx + 3, gy - 10, 2.8, pal::INK);
        // Both ink discs go down before either coloured one. The two puffs then share a single
        // outline; painting them one after the other would leave a dark arc between them.
        FillCircle(c, gx - 1, gy - 9, 2.8, pal::INK);
        FillCircle(c, gx + 3, gy - 10, 1.9, {220, 220, 226});
        FillCircle(c, gx - 1, gy - 9, 1.9, {255, 230, 90});
        c.Set(gx - 1, gy - 9, pal::WHITE);
      }
    });
  }
}

void PlayerTag(Image& im, const Manifest& m) {
  const Region& r = m.Get(ID, "player_tag");
  // The panel stops 3 rows short of the region, which leaves room for the pointer. Its last row is
  // r.h - 4, the row where both pointer triangles begin.
  Panel(im, r.x, r.y, r.w, r.h - 3, 3, pal::INK, pal::GOLD_LIGHT, pal::GOLD_DARK, pal::WHITE, {150, 80, 10});
  // A pointer down to the runner below it.
  FillPolygon(im, {{r.x + 18.0, r.y + r.h - 4.0}, {r.x + 30.0, r.y + r.h - 4.0}, {r.x + 24.0, r.y + r.h - 0.0}}, pal::INK);
  // The gold triangle starts on the panel's bottom rim and paints over it there, so tag and
  // pointer read as one shape. The ink triangle beneath is wider and longer and remains as the
  // edge.
  FillPolygon(im, {{r.x + 20.0, r.y + r.h - 4.0}, {r.x + 28.0, r.y + r.h - 4.0}, {r.x + 24.0, r.y + r.h - 1.5}}, pal::GOLD_DARK);
  static const std::vector<Rgb> NAVY_FILL = {pal::NAVY, pal::NAVY, pal::NAVY_DARK};
  for (int i = 0; i < 6; ++i) DrawBits(im, r.x + 6 + 6 * i, r.y + 2, SmallGlyph("PLAYER"[i]), 7, pal::NAVY);
}

void DistanceBoards(Image& im, const Manifest& m) {
  // The region names carry the distance, not the index: k = 0 looks up board_10 and k = 9 looks up
  // board_100.
  for (int k = 0; k < 10; ++k) {
    const int metres = 10 * (k + 1);
    DrawDistanceBoard(im, m.Get(ID, "board_" + std::to_string(metres)), metres);
  }
}

void TimingBoard(Image& im, const Region& r) {
  // The stadium clock on its stand: a face with hour marks and hands, no digits, beside the
  // sponsor's name, so nobody reads it as the time of his own run.
  DrawDisplayOnStand(im, r, 40, 36);
  // The centre lies on a half pixel, so the discs have an even diameter. The outer disc ends at x
  // 19.5 + 13.5 = 33, clear of the words that start at 38.
  const double cx = r.x + 19.5, cy = r.y + 17.5;
  FillCircle(im, cx, cy, 13.5, pal::INK);
  FillCircle(im, cx, cy, 12.5, {200, 204, 214});
  FillCircle(im, cx - 0.6, cy - 0.6, 11.5, {250, 250, 246});
  for (int h = 0; h < 12; ++h) {
    const double a = h * 3.14159265358979 / 6;
    // Every third mark is longer, which gives 12, 3, 6 and 9.
    const double len = h % 3 == 0 ? 3.2 : 1.8;
    // The angle runs clockwise from the top, hence the minus on the cosine. For h = 3 it is 90
    // degrees, so s = 1 and c = 0, and the mark runs from cx + 10.2 inwards to cx + 7.
    const double s = std::sin(a), c = -std::cos(a);
    Line(im, int(std::lround(cx + s * 10.2)), int(std::lround(cy + c * 10.2)), int(std::lround(cx + s * (10.2 - len))),
         int(std::lround(cy + c * (10.2 - len))), pal::INK);
  }
  // Ten past ten, as clocks in catalogues show.
  Capsule(im, cx, cy, cx - 5.6, cy - 3.2, 1.3, 0.9, pal::INK);
  Capsule(im, cx, cy, cx + 6.0, cy - 6.6, 1.0, 0.6, pal::INK);
  Line(im, int(std::lround(cx)), int(std::lround(cy)), int(std::lround(cx + 1.5)), int(std::lround(cy + 8.5)), pal::RED);
  // The cap comes last to hide the place where the three hands meet.
  FillCircle(im, cx, cy, 1.6, pal::RED);
  SmallWord(im, r.x + 38, r.y + 8, "VELMORA", FILL_ORANGE);
  SmallWord(im, r.x + 38, r.y + 19, "STADIUM", FILL_WHITE);
}

void Official(Image& im, const Region& r) {
  Kit kit;
  kit.skin = {236, 186, 146};
  Dress d{{30, 50, 120}, {110, 110, 118}, {30, 24, 24}, true, {250, 250, 250}};
  Pose p{2, 4, 2, 0, -2, 0, -14, -30, -10, -24};  // hands behind the back
  PlaceFigure(im, r, r.h - 1, 0, [&](Image& c, double ox, double oy) { DrawDressed(c, ox + 9, oy + 24, 50, p, kit, d, false); });
}

void Photographer(Image& im, const Region& r) {
  Kit kit;
  kit.skin = {200, 146, 104};
  kit.hair = {30, 24, 20};
  Dress d{{80, 150, 60}, {60, 56, 70}, {40, 30, 30}, false, {}};
  // Knees bent, the camera held to the eye, looking up the track.
  Pose p{8, 0, 22, -8, 6, -14, 40, 150, 30, 140};
  PlaceFigure(im, r, r.h - 1, 0, [&](Image& c, double ox, double oy) {
    Hands h = DrawDressed(c, ox + 16, oy + 24, 43, p, kit, d, false);
    // The camera is centred midway between the near and the far hand, so it stays in the grip when
    // the arm angles change. Everything below is measured from this point.
    int cx = int(std::lround((h.nx + h.fx) / 2)), cy = int(std::lround((h.ny + h.fy) / 2));
    FillRect(c, cx - 3, cy - 4, 7, 6, pal::INK);
    FillRect(c, cx - 2, cy - 3, 5, 4, {60, 60, 70});
    FillRect(c, cx - 2, cy - 3, 5, 1, {150, 150, 160});
    // The lens shares column cx - 3 with the camera body and is painted over it, which joins the
    // two. It points left.
    FillRect(c, cx - 7, cy - 3, 5, 4, pal::INK);  // the long lens
    FillRect(c, cx - 6, cy - 2, 4, 2, {100, 100, 110});
    // The glint replaces one ink pixel on the front edge of the lens, so it must follow the ink
    // rectangle.
    c.Set(cx - 7, cy - 2, {170, 200, 255});
  });
}

void StretchSeated(Image& im, const Region& r, const Kit& kit) {
  Pose p{35, 10, 90, 90, 88, 92, 80, 86, 76, 84};
  PlaceFigure(im, r, r.h - 1, 0, [&](Image& c, double ox, double oy) { DrawAthlete(c, ox + 5, oy + 18, 33, p, kit, true); });
}

void StretchStanding(Image& im, const Region& r, const Kit& kit) {
  // Standing on one leg, the other foot held behind.
  Pose p{4, 0, 2, 0, -6, -168, 8, 12, -30, -150};
  PlaceFigure(im, r, r.h - 1, 0, [&](Image& c, double ox, double oy) { DrawAthlete(c, ox + 9, oy + 14, 28, p, kit, true); });
}

void Adverts(Image& im, const Region& r) {
  DrawAdvertBoards(im, r,
                   {{"KARNEX", {240, 60, 50}, {170, 20, 30}, FILL_WHITE},
                    {"VELMORA", {40, 90, 210}, {16, 36, 120}, FILL_GOLD},
                    {"ZOOMA", {255, 210, 50}, {220, 140, 20}, FILL_RED},
                    {"AQUIL", {40, 180, 90}, {16, 110, 50}, FILL_WHITE}});
}

void SmallBox(Image& im, const Region& r) {
  // The body begins two rows down. The lid drawn below covers the panel's top rim and stands out
  // above it, inset 3 pixels on both sides.
  Panel(im, r.x, r.y + 2, r.w, r.h - 2, 1, pal::INK, {214, 166, 100}, {160, 112, 60}, {240, 206, 150}, {110, 70, 30});
  FillRect(im, r.x + 1, r.y + 6, r.w - 2, 1, {130, 90, 46});
  // The pale strip has a fixed place, columns 7 to 10. It is in the middle only when the region is
  // 18 wide; another width needs another offset.
  FillRect(im, r.x + 7, r.y + 3, 4, r.h - 4, {236, 220, 170});
  FillRect(im, r.x + 3, r.y, r.w - 6, 3, pal::INK);
  FillRect(im, r.x + 4, r.y + 1, r.w - 8, 1, {240, 206, 150});
}

void BagAndBottle(Image& im, const Region& r) {
  // Holdall with handles and a stripe, a water bottle beside it.
  Capsule(im, r.x + 5, r.y + 5, r.x + 11, r.y + 5, 2.5, 2.5, pal::INK);
  Capsule(im, r.x + 5, r.y + 5, r.x + 11, r.y + 5, 1.2, 1.2, {60, 60, 70});
  FillRect(im, r.x + 7, r.y + 5, 3, 2, {0, 0, 0});
  // The gap under the handle is cleared after the handle is painted, since the last write wins.
  // Only row 5 needs it: row 6 is covered by the bag drawn next.
  im.Clear(r.x + 7, r.y + 5);
  im.Clear(r.x + 8, r.y + 5);
  im.Clear(r.x + 9, r.y + 5);
  FillRoundRect(im, r.x, r.y + 6, 16, 9, 3, pal::INK);
  FillRoundRect(im, r.x + 1, r.y + 7, 14, 7, 2, {40, 80, 200});
  FillRect(im, r.x + 2, r.y + 7, 12, 1, {110, 150, 240});
  FillRect(im, r.x + 1, r.y + 10, 14, 1, pal::WHITE);
  // The bag fills columns 0 to 15 and the bottle 17 to 21, so column 16 stays untouched and keeps
  // their outlines apart.
  FillRect(im, r.x + 17, r.y + 4, 5, 11, pal::INK);
  FillRect(im, r.x + 18, r.y + 5, 3, 9, {150, 210, 250});
  FillRect(im, r.x + 18, r.y + 5, 1, 9, {220, 245, 255});
  FillRect(im, r.x + 18, r.y + 2, 3, 2, pal::INK);
  FillRect(im, r.x + 18, r.y + 8, 3, 2, {240, 60, 50});
}

// Marks painted across the lane lean with the view: the far end (top) sits further right.
void CrossLine(Image& im, const Region& r, int stripe) {
  for (int y = 0; y < r.h; ++y) {
    // The start moves 0.42 pixels left per row: 6.0 at the top and 1.8 ten rows down.
    double x0 = r.x + 6.0 - y * 0.42;
    for (int i = 0; i < 14; ++i) {
      // Half-pixel steps leave no holes in the slanted band. The nine steps that paint cover
      // offsets 0 to 4, so the top row fills columns 6 to 10.
      int x = int(std::floor(x0 + i * 0.5));
      // Low rows run past the left edge, since x0 is below zero from row 15 on. Cutting them off
      // keeps the mark out of neighbouring pictures on the sheet.
      if (x < r.x || x >= r.x + r.w) continue;
      Rgb c = pal::WHITE;
      // Stripe 0 is a plain white line. Otherwise the checks are 3 rows high and 4 half-pixel
      // steps wide, and the stripe number shifts their phase: at y = 3, i = 0, stripe 1 gives
      // white and stripe 2 dark.
      if (stripe > 0) c = ((y / 3 + i / 4 + stripe) % 2 == 0) ? pal::WHITE : Rgb{30, 30, 36};
      if (i < 9) im.Set(x, r.y + y, y == 0 ? pal::WHITE : Mix(c, {240, 230, 220}, 0.2));
    }
  }
}

void LaneNumber(Image& im, const Region& r, char digit) {
  // Four columns less than the region are offered to the text, because the digit is moved right by
  // 4 and sheared further below.
  Mask g = FitText(Face::SANS_BOLD, std::string(1, digit), r.w - 4, r.h, 1.0, 0);
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x) {
      // Pixels under half coverage are dropped, so the digit has hard edges like the other pixel
      // art.
      if (g.At(x, y) < 128) continue;
      // Lying flat on the track: sheared like the lines, slightly worn.
      int sx = r.x + 4 + x + int((g.h - y) * 0.3);
      // Pixels pushed past the right edge are gathered in the last column, so they never reach the
      // next region. The modulo dulls one diagonal in seven.
      im.Set(std::min(sx, r.x + r.w - 1), r.y + y, (x + y) % 7 == 0 ? Rgb{232, 222, 214} : pal::WHITE);
    }
}

void StartingBlocks(Image& im, const Region& r) {
  // The rail along the track and two pedals, the rear one further back and higher.
  FillRect(im, r.x, r.y + r.h - 3, r.w, 3, pal::INK);
  FillRect(im, r.x + 1, r.y + r.h - 2, r.w - 2, 1, {170, 176, 190});
  // Here x is a sheet column but top counts from the region's upper edge, so a smaller top makes a
  // taller pedal. The feet reach into the rail, which is why the rail is drawn first.
  auto pedal = [&](int x, int top) {
    FillPolygon(im, {{x + 0.0, r.y + r.h - 2.0}, {x + 3.0, r.y + double(top)}, {x + 7.0, r.y + double(top)}, {x + 6.0, r.y + r.h - 2.0}},
                pal::INK);
    FillPolygon(im, {{x + 1.5, r.y + r.h - 3.0}, {x + 3.6, r.y + top + 1.0}, {x + 5.8, r.y + top + 1.0}, {x + 5.0, r.y + r.h - 3.0}},
                {220, 40, 40});
    im.Set(x + 4, r.y + top + 1, {255, 150, 140});
  };
  pedal(r.x + 2, 0);
  pedal(r.x + 14, 3);
}

void SpeedBar(Image& im, const Region& r) {
  for (int x = 0; x < r.w; ++x) {
    // Runs from 0 at the left end to exactly 1 at the right, so the region must be at least 2
    // wide. In a bar 101 wide, x = 25 is halfway from green to yellow, x = 50 pure yellow and x =
    // 100 pure red.
    double t = double(x) / (r.w - 1);
    Rgb c = t < 0.5 ? Mix(pal::GREEN, {255, 230, 40}, t * 2) : Mix({255, 230, 40}, pal::RED, (t - 0.5) * 2);
    im.Set(r.x + x, r.y, Mix(c, pal::WHITE, 0.5));
    im.Set(r.x + x, r.y + 1, c);
    im.Set(r.x + x, r.y + 2, c);
    im.Set(r.x + x, r.y + 3, Scale(c, 0.7));
  }
}

}  // namespace

void DrawDistanceBoard(Image& im, const Region& r, int metres) {
  // Two posts, a white-edged blue board with the metres.
  FillRect(im, r.x + 6, r.y + 12, 3, 6, pal::INK);
  FillRect(im, r.x + 21, r.y + 12, 3, 6, pal::INK);
  FillRect(im, r.x + 7, r.y + 12, 1, 6, {190, 190, 200});
  FillRect(im, r.x + 22, r.y + 12, 1, 6, {190, 190, 200});
  // The board covers rows 0 to 13 and the posts begin at row 12, so it must be painted after them
  // to hide their tops.
  Panel(im, r.x, r.y, r.w, 14, 2, pal::INK, {70, 110, 220}, {24, 46, 150}, pal::WHITE, {12, 24, 90});
  std::string t = std::to_string(metres);
  int w = 0;
  // A 1 counts 4 pixels and other digits 6, so "10" is 10 wide and "100" is 16. The drawing loop
  // has to advance by the same amounts, or the number leaves the middle.
  for (char c : t) w += c == '1' ? 4 : 6;
  // The last digit's advance includes a blank column, so the visible width is w - 1; hence the +
  // 1. On a board 30 wide, "10" starts at (30 - 10 + 1) / 2 = 10.
  int x = r.x + (r.w - w + 1) / 2;
  for (char c : t) {
    const char* const* g = SmallGlyph(c);
    int off = c == '1' ? -1 : 0;
    DrawBits(im, x + off, r.y + 3, g, 7, pal::WHITE);
    x += c == '1' ? 4 : 6;
  }
}

// Paints into a sheet the caller already made. Positions come from the manifest by name, so a
// picture can be moved there without touching this code, as long as its region keeps a size that
// suits the fixed offsets.
void PaintSprint143(Image& im, const Manifest& m) {
  Kit kit = PlayerRaceKit();
  DrawRunnerFrames(im, m, {ID, 6, true}, kit);
  Celebrations(im, m, kit);
  Starter(im, m);
  PlayerTag(im, m);
  DistanceBoards(im, m);
  TimingBoard(im, m.Get(ID, "timing_board"));
  Official(im, m.Get(ID, "official"));
  Photographer(im, m.Get(ID, "photographer"));
  // A local copy, so new colours here leave the CPU runner's own kit in DrawCpuSheet as it was.
  Kit green = CpuRaceKit();
  green.shirt = {60, 190, 90};
  green.shorts = {30, 30, 40};
  StretchSeated(im, m.Get(ID, "stretch_seated"), green);
  Kit orange = Kit{};
  orange.shirt = {250, 140, 30};
  orange.shorts = {240, 240, 240};
  orange.skin = {214, 160, 116};
  StretchStanding(im, m.Get(ID, "stretch_standing"), orange);
  Adverts(im, m.Get(ID, "adverts"));
  SmallBox(im, m.Get(ID, "box"));
  BagAndBottle(im, m.Get(ID, "bag"));
  LaneNumber(im, m.Get(ID, "lane_1"), '1');
  LaneNumber(im, m.Get(ID, "lane_2"), '2');
  StartingBlocks(im, m.Get(ID, "blocks"));
  CrossLine(im, m.Get(ID, "line"), 0);
  // The two halves of the finish use stripe 1 and 2, so their checks are in opposite phase.
  CrossLine(im, m.Get(ID, "finish_lower"), 1);
  CrossLine(im, m.Get(ID, "finish_upper"), 2);
  SpeedBar(im, m.Get(ID, "speed_bar"));
}

Image DrawCpuSheet(const Manifest& m) {
  // The size is fixed here, not taken from the manifest, so regions of sheet 130 have to lie
  // within 616 by 206. Runners and hurdles share this one image.
  Image im(616, 206);
  DrawRunnerFrames(im, m, {130, 7, false}, CpuRaceKit());
  PaintHurdlesCpu130(im, m);
  return im;
}

}  // namespace assetgen
