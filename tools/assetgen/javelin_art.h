// What the javelin's background (136) and its sheet pieces (143) share: the ground rows, so that
// the scrolling field and foul-line tiles join the runway of the background without a seam.
#pragma once
#include "image.h"

namespace assetgen {

constexpr int JAVELIN_GROUND_TOP = 220;     // first screen row of the ground and of the tiles
constexpr int JAVELIN_GROUND_ROWS = 72;
constexpr int JAVELIN_RUNWAY_TOP = 249;     // the runway, and the landing sector beyond the line
constexpr int JAVELIN_RUNWAY_BOTTOM = 275;

// The background's colour of a ground row (far grass, runway, near grass), screen row y.
Rgb JavelinGroundRow(int y);
// The landing sector's mown grass at a world column, screen row y.
Rgb JavelinSectorGrass(int worldX, int y);

}  // namespace assetgen
