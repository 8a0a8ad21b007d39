/*
 * Poses running and walking figures, bends limbs toward given points, draws the figure in its
 * clothes and copies finished drawings into sheet cells. SprintPose and WalkPose read tables of
 * key angles through Loop, with the far limbs half a stride behind the near ones. DrawDressed
 * turns the angles of a Pose into joint positions, hands the limbs to DrawBodyLayers and returns
 * both hands. PlaceFigure runs a drawing callback on a padded scratch image and copies what fits.
 * Angles are in degrees: limbs measure from straight down, torso and head from straight up,
 * positive toward the facing side.
 */
#include "eventfigure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "style.h"

namespace assetgen {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double RAD = PI / 180.0;

// Periodic Catmull-Rom through evenly spaced keys: smooth joints with no jump at the loop.
double Loop(const std::vector<double>& keys, double t) {
  int n = int(keys.size());
  // One unit of t spans the whole table. With the ten keys of SPRINT_THIGH, t = 0.25 gives f =
  // 2.5, so keys 1 to 4 (14, -6, -24, -38) blend to about -15.4.
  double f = t * n;
  int i = int(std::floor(f));
  double u = f - i;
  // i - 1 is -1 at the start of the loop and % keeps the sign, so n is added to reach the last
  // key. The table must not be empty.
  auto k = [&](int j) { return keys[((j % n) + n) % n]; };
  double p0 = k(i - 1), p1 = k(i), p2 = k(i + 1), p3 = k(i + 2);
  return 0.5 * (2 * p1 + (-p0 + p2) * u + (2 * p0 - 5 * p1 + 4 * p2 - p3) * u * u + (-p0 + 3 * p1 - 3 * p2 + p3) * u * u * u);
}

// Taking the floor also brings negative values into range: -0.25 becomes 0.75.
double Wrap(double t) { return t - std::floor(t); }

// Sprint leg over one stride: strike, stance to toe-off at 0.4, heel recovery, high knee, paw down.
const std::vector<double> SPRINT_THIGH = {32, 14, -6, -24, -38, -22, 14, 52, 78, 62};
// Read at the same index as the thigh table, so both need the same number of keys. Shin angles are
// absolute, not relative to the thigh: at key 5 the thigh is at -22 and the shin at -124, a knee
// bent by 102 degrees.
const std::vector<double> SPRINT_SHIN = {12, -2, -18, -38, -66, -124, -120, -58, -6, 24};
const std::vector<double> WALK_THIGH = {22, 14, 4, -8, -18, -16, -4, 12, 22, 24};
const std::vector<double> WALK_SHIN = {16, 8, 0, -8, -18, -40, -48, -22, 2, 14};

using Seg = BodySegment;

}  // namespace

// Thigh and shin are equally long, so hip, knee and foot form an isosceles triangle. With len 10
// and the foot 10 straight below, a is 0 and b is 60, giving thigh 60 and shin -60: the knee
// points forward. Positive dx counts as forward, so offsets for a figure facing left must be
// mirrored first.
void ReachLeg(double hx, double hy, double fx, double fy, double len, double& thigh, double& shin) {
  double dx = fx - hx, dy = fy - hy;
  // Keeps the acos argument below 1. A target out of reach gives a nearly straight leg aimed at it
  // that stops short.
  double d = std::min(std::hypot(dx, dy), 2 * len * 0.999);
  double a = std::atan2(dx, dy) / RAD;
  double b = std::acos(d / (2 * len)) / RAD;
  thigh = a + b;
  shin = a - b;
}

// The same triangle as ReachLeg with the signs exchanged, so the elbow bends backward. To meet the
// target in DrawDressed, len must be 0.16 of the figure size, as it must be 0.25 for a leg.
void ReachArm(double sx, double sy, double hx, double hy, double len, double& upper, double& fore) {
  double dx = hx - sx, dy = hy - sy;
  double d = std::min(std::hypot(dx, dy), 2 * len * 0.999);
  double a = std::atan2(dx, dy) / RAD;
  double b = std::acos(d / (2 * len)) / RAD;
  upper = a - b;
  fore = a + b;
}

Pose SprintPose(double t) {
  Pose p;
  // Two cycles in each stride, one for each leg's step; the lean runs between 14 and 18 degrees.
  p.torso = 16 + 2 * std::cos(4 * PI * t);
  p.head = -10;
  p.nearThigh = Loop(SPRINT_THIGH, Wrap(t));
  p.nearShin = Loop(SPRINT_SHIN, Wrap(t));
  p.farThigh = Loop(SPRINT_THIGH, Wrap(t + 0.5));
  p.farShin = Loop(SPRINT_SHIN, Wrap(t + 0.5));
  // Arms against the legs: the near arm forward while the near leg pushes back.
  auto arm = [](double u, double& upper, double& fore) {
    // The swing peaks at 0.4, the toe-off of the same leg: upper 74, fore 160. Half a stride later
    // they are -62 and -32.
    double c = std::cos(2 * PI * (u - 0.4));
    upper = 6 + 68 * c;
    fore = upper + 58 + 28 * c;
  };
  arm(Wrap(t), p.nearUpper, p.nearFore);
  arm(Wrap(t + 0.5), p.farUpper, p.farFore);
  return p;
}

Pose WalkPose(double t) {
  Pose p;
  p.torso = 4;
  p.head = -4;
  p.nearThigh = Loop(WALK_THIGH, Wrap(t));
  p.nearShin = Loop(WALK_SHIN, Wrap(t));
  p.farThigh = Loop(WALK_THIGH, Wrap(t + 0.5));
  p.farShin = Loop(WALK_SHIN, Wrap(t + 0.5));
  auto arm = [](double u, double& upper, double& fore) {
    double c = std::cos(2 * PI * (u - 0.5));
    upper = 2 + 22 * c;
    fore = upper + 16 + 8 * c;
  };
  arm(Wrap(t), p.nearUpper, p.nearFore);
  arm(Wrap(t + 0.5), p.farUpper, p.farFore);
  return p;
}

Hands DrawDressed(Image& im, double hx, double hy, double size, const Pose& p, const Kit& kit, const Dress& d,
                  bool facingRight) {
  double s = size, dir = facingRight ? 1.0 : -1.0;
  auto limb = [&](double x, double y, double angle, double len, double& ox, double& oy) {
    ox = x + dir * std::sin(angle * RAD) * len * s;
    oy = y + std::cos(angle * RAD) * len * s;
  };
  double nx = hx + dir * std::sin(p.torso * RAD) * 0.30 * s;
  double ny = hy - std::cos(p.torso * RAD) * 0.30 * s;
  double headX = nx + dir * std::sin((p.torso + p.head) * RAD) * 0.10 * s;
  double headY = ny - std::cos((p.torso + p.head) * RAD) * 0.10 * s;
  // The shoulders sit slightly down the spine from the neck, and both arms start from this one
  // point.
  double sx = nx - dir * std::sin(p.torso * RAD) * 0.03 * s, sy = ny + std::cos(p.torso * RAD) * 0.03 * s;
  double nk[2], nf[2], fk[2], ff[2], ne[2], nh[2], fe[2], fh[2];
  limb(hx, hy, p.nearThigh, 0.25, nk[0], nk[1]);
  limb(nk[0], nk[1], p.nearShin, 0.25, nf[0], nf[1]);
  limb(hx, hy, p.farThigh, 0.25, fk[0], fk[1]);
  limb(fk[0], fk[1], p.farShin, 0.25, ff[0], ff[1]);
  limb(sx, sy, p.nearUpper, 0.16, ne[0], ne[1]);
  limb(ne[0], ne[1], p.nearFore, 0.16, nh[0], nh[1]);
  limb(sx, sy, p.farUpper, 0.16, fe[0], fe[1]);
  limb(fe[0], fe[1], p.farFore, 0.16, fh[0], fh[1]);
  double w = s * 0.05;
  Rgb farJ = Scale(d.jacket, 0.75), farT = Scale(d.trousers, 0.75);
  // The layers run from the far limbs through the trunk to the near limbs, and the far side is
  // darkened to set it apart. Segments whose two ends coincide make round shapes, for the hands
  // and hips.
  std::vector<std::vector<Seg>> layers = {
      {{fk[0], fk[1], ff[0], ff[1], w * 0.95, w * 0.85, farT},
       {hx, hy, fk[0], fk[1], w * 1.15, w * 1.0, farT},
       {ff[0], ff[1], ff[0] + dir * w * 1.5, ff[1], w * 0.75, w * 0.65, Scale(d.shoe, 0.8)},
       {fe[0], fe[1], fh[0], fh[1], w * 0.8, w * 0.7, farJ},
       {fh[0], fh[1], fh[0], fh[1], w * 0.7, w * 0.7, Scale(kit.skin, 0.8)},
       {sx, sy, fe[0], fe[1], w * 0.9, w * 0.8, farJ}},
      {{hx, hy, nx, ny, w * 1.45, w * 1.7, d.jacket}, {hx, hy, hx, hy, w * 1.35, w * 1.35, d.trousers}},
      {{nk[0], nk[1], nf[0], nf[1], w * 1.0, w * 0.9, d.trousers},
       {hx, hy, nk[0], nk[1], w * 1.2, w * 1.05, d.trousers},
       {nf[0], nf[1], nf[0] + dir * w * 1.6, nf[1], w * 0.8, w * 0.7, d.shoe},
       {ne[0], ne[1], nh[0], nh[1], w * 0.85, w * 0.75, d.jacket},
       {nh[0], nh[1], nh[0], nh[1], w * 0.75, w * 0.75, kit.skin},
       {sx, sy, ne[0], ne[1], w * 0.95, w * 0.85, d.jacket}},
  };
  DrawBodyLayers(im, layers, headX, headY, s, kit.skin, [&] {
    if (d.hat) {
      // A peaked cap: crown over the hair, the peak toward the facing side.
      FillEllipse(im, headX, headY - s * 0.04, s * 0.075 + 1, s * 0.04 + 1, pal::INK);
      Capsule(im, headX, headY - s * 0.035, headX + dir * s * 0.11, headY - s * 0.02, 1.6, 1.2, pal::INK);
      FillEllipse(im, headX, headY - s * 0.045, s * 0.07, s * 0.035, d.hatColour);
      Capsule(im, headX, headY - s * 0.03, headX + dir * s * 0.10, headY - s * 0.02, 0.7, 0.5, Scale(d.hatColour, 0.8));
    } else {
      FillEllipse(im, headX - dir * s * 0.02, headY - s * 0.035, s * 0.06, s * 0.035, kit.hair);
    }
  });
  return {nh[0], nh[1], fh[0], fh[1]};
}

// draw receives the place of the region's top left corner inside the scratch cell. A negative
// groundRow keeps the figure where draw put it; otherwise its lowest pixel lands on groundRow -
// lift.
void PlaceFigure(Image& sheet, const Region& r, int groundRow, int lift,
                 const std::function<void(Image&, double, double)>& draw) {
  constexpr int PAD = 40;
  Image cell(r.w + 2 * PAD, r.h + 2 * PAD);
  draw(cell, PAD, PAD);
  int lowest = -1;
  for (int y = 0; y < cell.h; ++y)
    for (int x = 0; x < cell.w; ++x)
      if (cell.Opaque(x, y)) lowest = y;
  // A drawing with no opaque pixel leaves the sheet untouched.
  if (lowest < 0) return;
  // With the lowest pixel on cell row 95, region row 55, a groundRow of 60 and no lift shift the
  // figure down by 5.
  int shift = groundRow < 0 ? 0 : (groundRow - lift) - (lowest - PAD);
  int outside = 0, side[4] = {};
  for (int y = 0; y < cell.h; ++y)
    for (int x = 0; x < cell.w; ++x) {
      if (!cell.Opaque(x, y)) continue;
      int lx = x - PAD, ly = y - PAD + shift;
      if (lx < 0 || ly < 0 || lx >= r.w || ly >= r.h) {
        ++outside;
        // A pixel past a corner is counted once, under left or right first, so the four counts add
        // up to outside.
        side[lx < 0 ? 0 : lx >= r.w ? 1 : ly < 0 ? 2 : 3] += 1;
        continue;
      }
      sheet.Set(r.x + lx, r.y + ly, cell.At(x, y));
    }
  if (outside > 0) std::fprintf(stderr, "assetgen: %d: %s loses %d pixels (left %d, right %d, top %d, bottom %d)\n", r.id,
                              r.name.c_str(), outside, side[0], side[1], side[2], side[3]);
}

}  // namespace assetgen
