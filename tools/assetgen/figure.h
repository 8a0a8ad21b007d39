// A small skeletal athlete: joint angles per pose, limbs drawn as shaded tapered capsules with
// an outline, so every figure of the front-end shares one body.
#pragma once
#include <functional>
#include <vector>

#include "image.h"

namespace assetgen {

// Angles in degrees. Limbs: 0 points straight down, positive swings toward the facing side.
// Torso: 0 upright, positive leans forward.
struct Pose {
  double torso = 0, head = 0;
  double nearThigh = 0, nearShin = 0, farThigh = 0, farShin = 0;
  double nearUpper = 0, nearFore = 0, farUpper = 0, farFore = 0;
};

struct Kit {
  Rgb skin{236, 178, 128};
  Rgb shirt{230, 40, 40};
  Rgb shorts{20, 40, 140};
  Rgb hair{60, 36, 20};
  Rgb shoe{250, 250, 250};
};

// One body part: a tapered capsule from (x0, y0) radius r0 to (x1, y1) radius r1.
struct BodySegment {
  double x0, y0, x1, y1, r0, r1;
  Rgb c;
};

// Draws the layers back to front, each outlined then shaded with the light from the upper left;
// the head (radius 0.07 s, in skin) sits on layer 1, and headDetail adds hair or a cap over it.
void DrawBodyLayers(Image& im, const std::vector<std::vector<BodySegment>>& layers, double headX, double headY,
                    double s, Rgb skin, const std::function<void()>& headDetail);

// Hip at (hx, hy); size = standing height in pixels; hands returned for props.
struct Hands {
  double nx, ny, fx, fy;
};
Hands DrawAthlete(Image& im, double hx, double hy, double size, const Pose& p, const Kit& kit, bool facingRight);

}  // namespace assetgen
