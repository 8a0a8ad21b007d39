// The long jump's rectangles of the athlete sheet (143): the take-off, the flight that reads as
// one jump (take-off, rise, hang, reach, landing), the crouch in the sand, the footprint and the
// splash, the angle panel and the two runway pieces. The walking, standing, celebration frames,
// the glide (running frame 8) and the trackside scenery are the sprint's.
#include <cmath>
#include <string>

#include "eventfigure.h"
#include "longjump_runway.h"
#include "pictures.h"
#include "pixelfont.h"
#include "sheet143.h"
#include "style.h"

namespace assetgen {

namespace {

constexpr int ID = 143;
constexpr double SIZE = 58;
constexpr Rgb SAND{236, 204, 140};
constexpr Rgb SAND_DARK{204, 166, 100};
constexpr Rgb SAND_LIGHT{252, 232, 180};

struct JumpFrame {
  const char* name;
  Pose pose;
  double hipX, hipY;
};

// Hip fixed in the cell, so the figure does not jump between frames while it flies.
const JumpFrame FLIGHT[5] = {
    // Driving off the board: the take-off leg straight behind, the free knee high, arms swinging.
    {"lj_takeoff", {10, -6, -20, -25, 80, 5, 125, 150, -50, -20}, 20, 38},
    // Rising: knees up, arms reaching to the sky.
    {"lj_flight_1", {2, -8, 60, -15, -12, -60, 160, 172, 140, 160}, 20, 38},
    // The hang: back arched, legs folded behind, arms overhead.
    {"lj_flight_2", {-10, -12, -8, -80, 4, -70, 175, 188, 165, 178}, 20, 38},
    // Swinging forward: the legs come through, the arms follow.
    {"lj_flight_3", {22, -4, 72, 34, 62, 24, 120, 108, 110, 100}, 18, 38},
    // Reaching for the sand: legs straight ahead, folded over them.
    {"lj_flight_4", {44, -14, 96, 84, 90, 80, 62, 74, 52, 66}, 14, 40},
};

void FlightFrames(Image& im, const Manifest& m, const Kit& kit) {
  for (const JumpFrame& f : FLIGHT)
    PlaceFigure(im, m.Get(ID, f.name), -1, 0, [&](Image& c, double ox, double oy) {
      DrawAthlete(c, ox + f.hipX, oy + f.hipY, SIZE, f.pose, kit, true);
    });
  // Sitting back in the sand after the landing, arms forward for balance.
  Pose crouch{42, -16, 82, -22, 76, -28, 70, 86, 60, 80};
  PlaceFigure(im, m.Get(ID, "lj_landing"), 67, 0, [&](Image& c, double ox, double oy) {
    DrawAthlete(c, ox + 18, oy + 44, SIZE, crouch, kit, true);
  });
}

void Footprint(Image& im, const Region& r) {
  // A shoe's print on the runway's edge, toe to the right.
  FillRect(im, r.x + 1, r.y, 8, 3, {120, 50, 34});
  FillRect(im, r.x, r.y + 1, 11, 1, {120, 50, 34});
  FillRect(im, r.x + 2, r.y + 1, 5, 1, {90, 36, 24});
  im.Set(r.x + 9, r.y + 1, {90, 36, 24});
}

void Splash(Image& im, const Region& r) {
  // Sand thrown up both ways from the landing, grains thinning out towards the edges.
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) {
      double dx = (x - r.w / 2.0) / (r.w / 2.0), dy = (r.h - 1 - y) / double(r.h);
      double crown = 1.0 - dx * dx;  // the spray is highest over the middle
      if (dy > crown * 0.95) continue;
      uint32_t h = Hash(uint32_t(x), uint32_t(y), 0x5A4Du);
      double density = 0.85 - dy / std::max(crown, 0.05) * 0.7;
      if ((h % 100) / 100.0 > density) continue;
      Rgb c = h % 3 == 0 ? SAND_LIGHT : (h % 3 == 1 ? SAND : SAND_DARK);
      im.Set(r.x + x, r.y + y, c);
    }
  OutlineOpaque(im, r.x, r.y, r.w, r.h, {120, 86, 40}, false);
}

void AngleBox(Image& im, const Region& r) {
  Panel(im, r.x, r.y, r.w, r.h, 2, pal::INK, pal::NAVY_LIGHT, pal::NAVY_DARK, {150, 180, 250}, pal::SHADOW);
  // The two digits go at +3 and +12; the degree sign follows them.
  FillRect(im, r.x + 2, r.y + 2, 20, 11, pal::NAVY_DARK);
  FillCircle(im, r.x + 23.5, r.y + 5.0, 2.2, pal::INK);
  FillCircle(im, r.x + 23.5, r.y + 5.0, 1.4, pal::GOLD);
  im.Set(r.x + 23, r.y + 4, pal::NAVY_DARK);
}

void RunwayStart(Image& im, const Region& r) {
  DrawRunwayRows(im, r.x + 6, r.x + r.w, r.y);
  // Grass before the runway begins, and the start line across it.
  for (int j = RUNWAY_TOP; j <= RUNWAY_BOTTOM; ++j) FillRect(im, r.x, r.y + j, 6, 1, InfieldGrass(233 + j));
  FillRect(im, r.x + 6, r.y + RUNWAY_TOP, 1, RUNWAY_BOTTOM - RUNWAY_TOP + 1, {236, 236, 230});
  FillRect(im, r.x + 10, r.y + RUNWAY_TOP + 1, 2, RUNWAY_BOTTOM - RUNWAY_TOP - 1, pal::WHITE);
}

void RunwayEnd(Image& im, const Region& r) {
  // The pit takes the piece's whole height: the athlete lands 34 to 50 rows below its top, lower
  // the steeper he jumps, and reaches for the sand from its top rows.
  constexpr int BOARD_END = 12, SAND_START = 117, PIT_TOP = 0, PIT_BOTTOM = 58;
  DrawRunwayRows(im, r.x, r.x + SAND_START, r.y);
  // The take-off board and the strip beyond it that shows an overstep.
  FillRect(im, r.x, r.y + RUNWAY_TOP + 1, BOARD_END, RUNWAY_BOTTOM - RUNWAY_TOP - 1, pal::WHITE);
  FillRect(im, r.x, r.y + RUNWAY_TOP + 1, 1, RUNWAY_BOTTOM - RUNWAY_TOP - 1, {200, 200, 204});
  FillRect(im, r.x + BOARD_END, r.y + RUNWAY_TOP + 1, 4, RUNWAY_BOTTOM - RUNWAY_TOP - 1, {120, 160, 110});
  FillRect(im, r.x + BOARD_END, r.y + RUNWAY_TOP + 1, 1, RUNWAY_BOTTOM - RUNWAY_TOP - 1, {60, 90, 60});
  // The pit: a kerb around raked sand.
  const int px = r.x + SAND_START, pw = r.w - SAND_START, py = r.y + PIT_TOP, ph = PIT_BOTTOM - PIT_TOP;
  FillRoundRect(im, px, py, pw, ph, 4, pal::INK);
  FillRoundRect(im, px + 1, py + 1, pw - 2, ph - 2, 3, {200, 200, 196});
  FillRoundRect(im, px + 3, py + 3, pw - 6, ph - 5, 2, SAND);
  for (int y = py + 3; y < py + ph - 2; ++y)
    for (int x = px + 3; x < px + pw - 3; ++x) {
      if (!im.Opaque(x, y)) continue;
      // Lit from the far side; the rake's furrows wander a little along the pit.
      const double t = double(y - py) / ph;
      Rgb c = Mix(SAND_LIGHT, SAND, std::min(1.0, t * 1.6));
      const uint32_t h = Hash(uint32_t(x), uint32_t(y), 0x7A3Du);
      const int furrow = (y - py + int(std::lround(std::sin(x * 0.07) * 1.2))) % 5;
      if (furrow == 2 && h % 5 != 0) c = SAND_DARK;
      else if (furrow == 1) c = Mix(c, SAND_LIGHT, 0.5);
      else if (h % 13 == 0) c = Scale(c, 0.92);
      im.Set(x, y, c);
    }
  FillRect(im, px + 3, py + 3, pw - 6, 1, SAND_DARK);  // the kerb's shadow on the sand
  // The metre scale along the far kerb, counted from the measuring line: far from the angle box
  // at the screen's bottom, and above the rows the athlete lands in.
  for (int k = 4; 24 + 30 * k < r.w - 8; ++k) {
    const int x = r.x + 24 + 30 * k;
    FillRect(im, x - 1, py, 3, 6, pal::INK);
    FillRect(im, x, py + 1, 1, 4, pal::WHITE);
    const std::string t = std::to_string(k);
    int tx = x + 2;
    for (char ch : t) {
      CellGlyph(im, tx, py + 2, SmallGlyph(ch), 7, 1, 1, FILL_WHITE, pal::INK);
      tx += 6;
    }
  }
}

}  // namespace

Pose JumpPose(int k) { return FLIGHT[k].pose; }

void PaintLongJump143(Image& im, const Manifest& m) {
  const Kit kit = PlayerRaceKit();
  FlightFrames(im, m, kit);
  Footprint(im, m.Get(ID, "lj_footprint"));
  Splash(im, m.Get(ID, "lj_splash"));
  AngleBox(im, m.Get(ID, "lj_angle_box"));
  RunwayStart(im, m.Get(ID, "lj_runway_start"));
  RunwayEnd(im, m.Get(ID, "lj_runway_end"));
}

}  // namespace assetgen
