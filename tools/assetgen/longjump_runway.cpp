/*
 * Colours grass and runway by row alone, so pieces drawn separately join without a seam at any
 * column.
 */
#include "longjump_runway.h"

namespace assetgen {

Rgb InfieldGrass(int screenRow) { return (screenRow / 6) % 2 ? Rgb{70, 170, 60} : Rgb{84, 186, 70}; }

// y is the piece's top, RUNWAY_TOP rows above the runway's first row; column x1 is excluded.
void DrawRunwayRows(Image& im, int x0, int x1, int y) {
  for (int j = RUNWAY_TOP; j <= RUNWAY_BOTTOM; ++j) {
    double t = double(j - RUNWAY_TOP) / (RUNWAY_BOTTOM - RUNWAY_TOP);
    Rgb c = Mix({196, 92, 62}, {218, 106, 72}, t);
    if (j == RUNWAY_TOP || j == RUNWAY_BOTTOM) c = {240, 240, 234};
    if (j == RUNWAY_TOP + 1) c = {170, 78, 54};
    // Rows 4, 10, 16 and so on below the top edge come out slightly darker.
    for (int x = x0; x < x1; ++x) im.Set(x, y + j, (j - RUNWAY_TOP) % 6 == 4 ? Scale(c, 0.95) : c);
  }
}

}  // namespace assetgen
