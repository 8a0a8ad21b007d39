// The race athletes' poses on the shared skeletal model, and the clothed figures of the track
// (officials, photographers) built on the same skeleton.
#pragma once
#include <functional>

#include "figure.h"
#include "manifest.h"

namespace assetgen {

// Joint angles of one leg (or arm) for the hip (shoulder) and a target for the foot (hand);
// knees bend forward, elbows backward.
void ReachLeg(double hx, double hy, double fx, double fy, double len, double& thigh, double& shin);
void ReachArm(double sx, double sy, double hx, double hy, double len, double& upper, double& fore);

// One stride of a sprint (t in [0, 1), the near foot strikes at 0) and one of a walk.
Pose SprintPose(double t);
Pose WalkPose(double t);

// Clothing over the skeleton: sleeves and trousers instead of bare arms and legs.
struct Dress {
  Rgb jacket, trousers, shoe;
  bool hat = false;
  Rgb hatColour{250, 250, 250};
};
Hands DrawDressed(Image& im, double hx, double hy, double size, const Pose& p, const Kit& kit, const Dress& d,
                  bool facingRight);

// Draws a figure into a cell with room around it, then places it in the sheet's rectangle so
// that its lowest pixel stands on groundRow - lift (groundRow < 0 keeps the drawn height).
// Pixels that would fall outside the rectangle are reported on stderr.
void PlaceFigure(Image& sheet, const Region& r, int groundRow, int lift, const std::function<void(Image&, double ox, double oy)>& draw);

// The sheets of the two sprinters share this layout of running, walking and crouch frames.
struct RunnerLayout {
  int id;
  int walkFrames;       // frames of the walking cycle
  bool separateStand;   // the player has a standing frame of its own
};
void DrawRunnerFrames(Image& im, const Manifest& m, const RunnerLayout& layout, const Kit& kit);
Kit PlayerRaceKit();
Kit CpuRaceKit();

}  // namespace assetgen
