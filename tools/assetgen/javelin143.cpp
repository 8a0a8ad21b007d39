// The javelin's rectangles of the athlete sheet (143): the thrower running, standing and winding
// up, the javelin's fifteen flight frames, the field and foul-line tiles, the distance lines, the
// angle box, the measuring display and the row of advertising boards.
#include <cmath>
#include <string>

#include "eventfigure.h"
#include "javelin_art.h"
#include "pixelfont.h"
#include "sheet143.h"
#include "style.h"

namespace assetgen {

namespace {

constexpr int ID = 143;
constexpr double SIZE = 58;         // the sprinter's height: one athlete in every event
constexpr double ARM = 0.16 * SIZE;
constexpr double JAVELIN_LENGTH = 52;
constexpr int FRAME_GROUND = 68;    // the feet on the frame's last row, drawn at screen row 195
constexpr double HIP_X = 30;
constexpr double HIP_Y = 34;
constexpr double PI = 3.14159265358979323846;
constexpr double RAD = PI / 180.0;

// The javelin from its tail to its tip: a light shaft, the cord grip a third of the way along,
// a dark metal point.
void DrawJavelinShaft(Image& im, double tx, double ty, double px, double py) {
  auto at = [&](double t, double& x, double& y) {
    x = tx + (px - tx) * t;
    y = ty + (py - ty) * t;
  };
  double gx0, gy0, gx1, gy1, hx, hy;
  at(0.36, gx0, gy0);
  at(0.5, gx1, gy1);
  at(0.86, hx, hy);
  Capsule(im, tx, ty, px, py, 1.5, 1.3, pal::INK);
  Capsule(im, tx, ty, hx, hy, 0.7, 0.8, {255, 246, 200});
  Capsule(im, gx0, gy0, gx1, gy1, 0.9, 0.9, {220, 60, 40});
  Capsule(im, hx, hy, px, py, 0.8, 0.3, {150, 156, 176});
}

// The javelin held in a hand at (hx, hy), pointing up by angle degrees, gripped a little behind
// its middle.
void JavelinInHand(Image& im, double hx, double hy, double angle) {
  const double dx = std::cos(angle * RAD) * JAVELIN_LENGTH, dy = -std::sin(angle * RAD) * JAVELIN_LENGTH;
  const double grip = 0.42;
  DrawJavelinShaft(im, hx - dx * grip, hy - dy * grip, hx + dx * (1 - grip), hy + dy * (1 - grip));
}

// The throwing arm (the far one: a right-handed thrower seen from his left) bent so that its hand
// is at (dx, dy) from the shoulder.
void ReachFromShoulder(Pose& p, double hipX, double hipY, double dx, double dy) {
  const double nx = hipX + std::sin(p.torso * RAD) * 0.30 * SIZE, ny = hipY - std::cos(p.torso * RAD) * 0.30 * SIZE;
  const double sx = nx - std::sin(p.torso * RAD) * 0.03 * SIZE, sy = ny + std::cos(p.torso * RAD) * 0.03 * SIZE;
  ReachArm(sx, sy, sx + dx, sy + dy, ARM, p.farUpper, p.farFore);
}

struct ThrowerFrame {
  Pose pose;
  double handX, handY;   // throwing hand from the shoulder
  double javelinAngle;   // < -90: the hand is empty
  double hipX = HIP_X;   // the wind-up steps forward as the arm goes back
};

void PlaceThrower(Image& im, const Manifest& m, const std::string& name, ThrowerFrame f, int lift, const Kit& kit) {
  PlaceFigure(im, m.Get(ID, name), FRAME_GROUND, lift, [&](Image& c, double ox, double oy) {
    Pose p = f.pose;
    ReachFromShoulder(p, ox + f.hipX, oy + HIP_Y, f.handX, f.handY);
    if (f.javelinAngle > -90) {
      // The javelin on the far side goes behind the body; the hand closes over it.
      Image dry(c.w, c.h);
      const Hands h = DrawAthlete(dry, ox + f.hipX, oy + HIP_Y, SIZE, p, kit, true);
      JavelinInHand(c, h.fx, h.fy, f.javelinAngle);
    }
    DrawAthlete(c, ox + f.hipX, oy + HIP_Y, SIZE, p, kit, true);
  });
}

void Thrower(Image& im, const Manifest& m, const Kit& kit) {
  // Standing with the javelin at the shoulder, the grip of the run-up.
  PlaceThrower(im, m, "javelin_stand", {{2, -2, 3, 1, -3, -1, -6, 4, 0, 0}, -6, -15, 10}, 0, kit);
  for (int f = 0; f < 12; ++f) {
    // The sprinter's stride, a little more upright, the throwing hand steady above the shoulder.
    Pose p = SprintPose(f / 12.0);
    p.torso -= 6;
    p.nearUpper *= 0.8;
    p.nearFore = p.nearUpper + 50;
    const double bob = std::cos(4 * PI * f / 12.0);
    PlaceThrower(im, m, "javelin_run_" + std::to_string(f), {p, -6, -15 + bob, 8}, (f == 5 || f == 11) ? 1 : 0, kit);
  }
  // Withdrawal on the cross-over step, the impulse stride leaning back, the block with the arm
  // coming over, and the follow-through after the release (also the pose of the flat throw).
  const ThrowerFrame windup[4] = {
      {{-4, 2, 26, 10, -18, -34, 96, 80, 0, 0}, -15, 1, 26, 37},
      {{-14, 6, -24, -50, 40, 24, 112, 96, 0, 0}, -14, 4, 28, 39},
      {{6, -4, -30, -78, 30, 26, 30, 70, 0, 0}, -8, -8, 32, 38},
      {{30, -12, -12, -66, 24, 14, -40, -18, 0, 0}, 16, -9, -100, 36},
  };
  for (int k = 0; k < 4; ++k) PlaceThrower(im, m, "javelin_windup_" + std::to_string(k), windup[k], 0, kit);
}

// Fifteen frames turning evenly from 40 degrees up to 40 degrees down about the frame's centre.
void FlightFrames(Image& im, const Manifest& m) {
  for (int k = 1; k <= 15; ++k) {
    const Region& r = m.Get(ID, "javelin_flight_" + std::to_string(k));
    const double a = (40.0 - 80.0 * (k - 1) / 14.0) * RAD;
    const double cx = r.x + 27.0, cy = r.y + 21.5;
    const double dx = std::cos(a) * JAVELIN_LENGTH / 2, dy = -std::sin(a) * JAVELIN_LENGTH / 2;
    DrawJavelinShaft(im, cx - dx, cy - dy, cx + dx, cy + dy);
  }
}

void FieldTile(Image& im, const Region& r) {
  for (int j = 0; j < r.h; ++j) {
    const int y = JAVELIN_GROUND_TOP + j;
    for (int i = 0; i < r.w; ++i) {
      const bool sector = y >= JAVELIN_RUNWAY_TOP && j < r.h - 1;
      im.Set(r.x + i, r.y + j, sector ? JavelinSectorGrass(i, y) : JavelinGroundRow(y));
    }
  }
}

// The runway ends at the white arc of the line, leaning with the view; the sector begins beyond.
void FoulLineTile(Image& im, const Region& r) {
  for (int j = 0; j < r.h; ++j) {
    const int y = JAVELIN_GROUND_TOP + j;
    const double line = 24.0 - 0.28 * (y - JAVELIN_RUNWAY_TOP);
    for (int i = 0; i < r.w; ++i) {
      Rgb c = JavelinGroundRow(y);
      if (y >= JAVELIN_RUNWAY_TOP && j < r.h - 1) {
        if (i >= line + 3) c = JavelinSectorGrass(i - r.w, y);
        else if (i >= line) c = i < line + 1 ? Rgb{255, 255, 255} : Rgb{232, 232, 226};
      }
      im.Set(r.x + i, r.y + j, c);
    }
  }
}

// The line across the sector at each ten metres, under its board.
void DistanceLine(Image& im, const Region& r) {
  for (int j = 0; j < r.h - 1; ++j) {
    const int x = int(std::lround(5.5 - 0.11 * j));
    im.Set(r.x + x, r.y + j, pal::WHITE);
    im.Set(r.x + x + 1, r.y + j, {226, 230, 222});
  }
  FillRect(im, r.x + 4, r.y, 4, 3, pal::INK);
  FillRect(im, r.x + 5, r.y + 1, 2, 1, pal::RED);
}

void MeasuringDisplay(Image& im, const Region& r) {
  // The event's name and a javelin in flight: a board, not a live reading of the throw.
  DrawDisplayOnStand(im, r, 38, 32);
  TextStyle st;
  st.fill = FILL_ORANGE;
  Caption(im, r.x + 6, r.y + 6, r.w - 12, 12, "JAVELIN", Face::CONDENSED_BOLD, st);
  // A javelin drawn level, lamp-lit: shaft, grip and point.
  const int y = r.y + 22;
  FillRect(im, r.x + 12, y, 52, 1, {255, 226, 140});
  FillRect(im, r.x + 12, y + 1, 52, 1, {255, 170, 30});
  FillRect(im, r.x + 34, y - 1, 7, 4, {255, 170, 30});
  FillRect(im, r.x + 34, y - 1, 7, 1, {255, 226, 140});
  FillPolygon(im, {{r.x + 64.0, y - 1.0}, {r.x + 72.0, y + 1.0}, {r.x + 64.0, y + 3.0}}, {255, 226, 140});
  FillRect(im, r.x + 8, y - 1, 4, 1, {255, 170, 30});  // the tail
  FillRect(im, r.x + 8, y + 2, 4, 1, {255, 170, 30});
}

void BoardRow(Image& im, const Region& r) {
  DrawAdvertBoards(im, r,
                   {{"VELMORA", {40, 90, 210}, {16, 36, 120}, FILL_GOLD},
                    {"KARNEX", {240, 60, 50}, {170, 20, 30}, FILL_WHITE},
                    {"AQUIL", {40, 180, 90}, {16, 110, 50}, FILL_WHITE},
                    {"ZOOMA", {255, 210, 50}, {220, 140, 20}, FILL_RED},
                    {"SPRINTA", {120, 60, 200}, {60, 20, 130}, FILL_YELLOW}});
}

}  // namespace

void PaintJavelin143(Image& im, const Manifest& m) {
  Thrower(im, m, PlayerRaceKit());
  FlightFrames(im, m);
  FieldTile(im, m.Get(ID, "field_tile"));
  FoulLineTile(im, m.Get(ID, "foul_line_tile"));
  DistanceLine(im, m.Get(ID, "board_pole"));
  // The angle box (239, 255) is the long jump's, which the javelin reads too.
  MeasuringDisplay(im, m.Get(ID, "measuring_display"));
  BoardRow(im, m.Get(ID, "board_row"));
}

}  // namespace assetgen
