#include "sheet143.h"

#include "pictures.h"

namespace assetgen {

namespace {
using Painter = void (*)(Image&, const Manifest&);

// One painter per event; each draws only the rectangles its event reads.
constexpr Painter PAINTERS[] = {
    PaintSprint143,
    PaintHurdles143,
    PaintLongJump143,
    PaintJavelin143,
};
}  // namespace

Image DrawEventSheet143(const Manifest& m) {
  Image im(616, 800);
  for (Painter paint : PAINTERS) paint(im, m);
  return im;
}

}  // namespace assetgen
