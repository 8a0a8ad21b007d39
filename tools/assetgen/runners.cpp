// The sprinters' frames: twelve running frames, the walk, the crouch and rising row, standing.
#include <algorithm>
#include <cmath>
#include <string>

#include "eventfigure.h"

namespace assetgen {

namespace {

constexpr double SIZE = 58;    // standing height of a sprinter in pixels
constexpr double LEG = 0.25 * SIZE;
constexpr double ARM = 0.16 * SIZE;
constexpr int RUN_GROUND = 67;
constexpr int CROUCH_GROUND = 57;  // the same track line as the running frames, 10 rows lower in the lane

struct CrouchKey {
  double hipX, hipY;  // hip above the ground line, in the frame
  double torso, head;
  double nearFootX, nearFootY, farFootX, farFootY;  // feet relative to the ground line (negative = up)
  bool nearFootFree, farFootFree;                   // free legs use the given angles instead
  double nearThigh, nearShin, farThigh, farShin;
  bool handsDown;  // hands on the track just behind the line
  double nearUpper, nearFore, farUpper, farFore;
};

// 0 on your marks, 1 set, 2..6 driving out of the blocks into the stride.
const CrouchKey CROUCH[7] = {
    {14, -14.5, 75, 25, 14, -1.5, 4, -1.5, false, true, 0, 0, 20, -95, true, 0, 0, 0, 0},
    {17, -23, 100, 25, 14, -1.5, 4, -1.5, false, false, 0, 0, 0, 0, true, 0, 0, 0, 0},
    {22, -22, 62, 10, 13, -1, 0, 0, false, true, 0, 0, 62, -40, false, -55, -25, 70, 135},
    {26, -25, 50, 0, 13, -0.5, 0, 0, false, true, 0, 0, 78, -5, false, 62, 135, -52, -15},
    {29, -26.5, 40, -4, 0, 0, 35, -0.5, true, false, 8, -80, 0, 0, false, 20, 100, -20, 40},
    {29, -27, 32, -6, 0, 0, 19, -0.5, true, false, 55, -30, 0, 0, false, -48, -12, 60, 130},
    {32, -27.5, 24, -8, 37, -0.5, 0, 0, false, true, 0, 0, -12, -92, false, 52, 128, -42, -8},
};

Pose CrouchPose(const CrouchKey& k, double g) {
  Pose p;
  p.torso = k.torso;
  p.head = k.head;
  double hy = g + k.hipY;
  if (k.nearFootFree) {
    p.nearThigh = k.nearThigh;
    p.nearShin = k.nearShin;
  } else {
    ReachLeg(k.hipX, hy, k.nearFootX, g + k.nearFootY, LEG, p.nearThigh, p.nearShin);
  }
  if (k.farFootFree) {
    p.farThigh = k.farThigh;
    p.farShin = k.farShin;
  } else {
    ReachLeg(k.hipX, hy, k.farFootX, g + k.farFootY, LEG, p.farThigh, p.farShin);
  }
  if (k.handsDown) {
    // Straight arms from the shoulders to the track.
    constexpr double R = 3.14159265358979323846 / 180.0;
    double sx = k.hipX + std::sin(k.torso * R) * 0.27 * SIZE;
    double sy = hy - std::cos(k.torso * R) * 0.27 * SIZE;
    double reach = std::min(g - sy, 2 * ARM * 0.99);
    ReachArm(sx, sy, sx + 0.6, sy + reach, ARM, p.nearUpper, p.nearFore);
    ReachArm(sx, sy, sx - 0.4, sy + reach, ARM, p.farUpper, p.farFore);
  } else {
    p.nearUpper = k.nearUpper;
    p.nearFore = k.nearFore;
    p.farUpper = k.farUpper;
    p.farFore = k.farFore;
  }
  return p;
}

}  // namespace

Kit PlayerRaceKit() { return Kit{}; }

Kit CpuRaceKit() {
  Kit k;
  k.skin = {168, 112, 76};
  k.shirt = {40, 150, 240};
  k.shorts = {250, 250, 250};
  k.hair = {24, 18, 16};
  k.shoe = {255, 210, 40};
  return k;
}

void DrawRunnerFrames(Image& im, const Manifest& m, const RunnerLayout& layout, const Kit& kit) {
  const int id = layout.id;
  for (int f = 0; f < 12; ++f) {
    // Both feet off the track just after each toe-off.
    int lift = (f == 5 || f == 11) ? 1 : 0;
    Pose p = SprintPose(f / 12.0);
    PlaceFigure(im, m.Get(id, "run_" + std::to_string(f)), RUN_GROUND, lift,
                [&](Image& c, double ox, double oy) { DrawAthlete(c, ox + 25.5, oy + 34, SIZE, p, kit, true); });
  }
  for (int k = 0; k < layout.walkFrames; ++k) {
    // Frame 0 is the passing position, legs together: it doubles as standing where there is no other.
    Pose p = WalkPose(0.75 + double(k) / layout.walkFrames);
    PlaceFigure(im, m.Get(id, "walk_" + std::to_string(k)), RUN_GROUND, 0,
                [&](Image& c, double ox, double oy) { DrawAthlete(c, ox + 24, oy + 34, SIZE, p, kit, true); });
  }
  if (layout.separateStand) {
    Pose p{0, -2, 3, 1, -3, -1, -6, 4, 6, 12};
    PlaceFigure(im, m.Get(id, "stand"), RUN_GROUND, 0,
                [&](Image& c, double ox, double oy) { DrawAthlete(c, ox + 24, oy + 34, SIZE, p, kit, true); });
  }
  {
    // Hands on the hips, chest up, getting the breath back.
    Pose p{-3, -12, 4, 2, -5, -3, -42, 58, -38, 62};
    PlaceFigure(im, m.Get(id, "after_race"), RUN_GROUND, 0,
                [&](Image& c, double ox, double oy) { DrawAthlete(c, ox + 24, oy + 34, SIZE, p, kit, true); });
  }
  for (int k = 0; k < 7; ++k) {
    const CrouchKey& key = CROUCH[k];
    const double g = 100;  // drawing ground in the padded cell; placed on the frame's track line
    Pose p = CrouchPose(key, g);
    PlaceFigure(im, m.Get(id, "crouch_" + std::to_string(k)), CROUCH_GROUND, 0,
                [&](Image& c, double ox, double oy) {
                  DrawAthlete(c, ox + key.hipX, oy - 40 + g + key.hipY, SIZE, p, kit, true);
                });
  }
}

}  // namespace assetgen
