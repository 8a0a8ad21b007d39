// A small skeletal athlete: joint angles per pose, limbs drawn as shaded tapered capsules with
// an outline, so every figure of the front-end shares one body.
#pragma once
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

// Hip at (hx, hy); size = standing height in pixels; hands returned for props.
struct Hands {
  double nx, ny, fx, fy;
};
Hands DrawAthlete(Image& im, double hx, double hy, double size, const Pose& p, const Kit& kit, bool facingRight);

}  // namespace assetgen
