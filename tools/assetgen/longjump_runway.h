// The long-jump runway as both the stadium picture and the runway pieces of the sheet draw it, so
// that the pieces sit on the background without a seam.
#pragma once
#include "figure.h"
#include "image.h"

namespace assetgen {

constexpr int RUNWAY_TOP = 17;     // rows below the top of a runway piece (screen row 233)
constexpr int RUNWAY_BOTTOM = 39;  // the near white line

// Runway rows RUNWAY_TOP..RUNWAY_BOTTOM for columns x0..x1-1, the piece's top row at y.
void DrawRunwayRows(Image& im, int x0, int x1, int y);
// Infield grass in row y (mown bands counted from the screen's top).
Rgb InfieldGrass(int screenRow);

// The jump in the sheet's five flight frames (0 take-off .. 4 reaching for the sand), for the
// instructions' picture.
constexpr int JUMP_FRAMES = 5;
Pose JumpPose(int k);

}  // namespace assetgen
