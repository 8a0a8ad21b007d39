// The best-5 background (129): a deep blue weave that scrolls sideways, so every pattern in it
// repeats across the 240 columns and the two edges meet without a seam.
#include <cmath>

#include "pictures.h"
#include "style.h"

namespace assetgen {

Image DrawBestBackground(const Manifest&) {
  constexpr double PI = 3.14159265358979323846;
  Image im(240, 320);
  const Rgb tones[5] = {{10, 18, 66}, {16, 30, 96}, {24, 46, 132}, {36, 66, 168}, {56, 92, 200}};
  for (int y = 0; y < 320; ++y)
    for (int x = 0; x < 240; ++x) {
      // Brighter in the middle rows where the table sits, darker at top and bottom.
      double v = 1.5 + 0.6 * std::sin(PI * y / 320.0);
      // Two sets of soft diagonal bands crossing, periods that divide 240.
      double a = std::sin(2 * PI * (x + y) / 40.0), b = std::sin(2 * PI * (x - y) / 60.0);
      v += 0.45 * a + 0.3 * b;
      // A slow sheen across the width.
      v += 0.35 * std::cos(2 * PI * x / 240.0 + y / 90.0);
      // A fine diagonal thread every fourth pixel.
      if ((x + 2 * y) % 8 == 0) v += 0.35;
      v = std::fmax(0.0, std::fmin(3.999, v));
      int lo = int(v);
      double frac = v - lo;
      int idx = lo + (frac > Bayer(x, y) ? 1 : 0);
      im.Set(x, y, tones[idx > 4 ? 4 : idx]);
    }
  return im;
}

}  // namespace assetgen
