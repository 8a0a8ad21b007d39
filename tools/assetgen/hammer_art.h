// What the hammer's pictures share: the HUD of a distance event, the POWER and ANGLE panel, the
// field geometry and the turning thrower on the shared skeletal model.
#pragma once
#include "figure.h"
#include "image.h"
#include "manifest.h"

namespace assetgen {

// The flat colour under every digit and name the game draws on the hammer's backgrounds.
constexpr Rgb HAMMER_WELL{10, 18, 62};

// The top 72 rows: SCORE, the three rounds with their metre marks, QUALIFY and WORLD RECORD.
void DrawDistanceHud(Image& im, const char* eventName);
// The bottom panel: the POWER trough the bar fills and the ANGLE figure.
void DrawThrowControls(Image& im);
// Every plain rectangle of the picture in the well colour.
void FlattenPlains(Image& im, const Manifest& m, int id);

// The field view: a hammer that has flown d metres comes down this far from the circle.
constexpr double FIELD_CENTRE_X = 14.0;  // the ball's centre when it leaves the circle
constexpr double FIELD_CENTRE_Y = 249.0;
inline double FieldRadius(double metres) { return metres * 2.25 + 3.0; }

// The thrower in the turn: turn 0..1 is one revolution, frame n of the spin is (n - 1) / 12.
// Hip centre at (hx, hy); size as in DrawAthlete. The hammer's ball is drawn as well.
void DrawTurningThrower(Image& im, double hx, double hy, double size, double turn, const Kit& kit);
Kit HammerKit();

}  // namespace assetgen
