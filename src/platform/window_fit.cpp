/*
 * Works out which whole-number window scale fits the usable desktop area and where the window then
 * goes; it keeps no state between calls.
 */
#include "platform/window_fit.h"

#include "platform/picture_mapping.h"

namespace {

// Room for a window manager's frame and title bar around the picture.
constexpr int FRAME_WIDTH = 16;
constexpr int FRAME_HEIGHT = 48;

}  // namespace

int LargestFittingScale(const DesktopArea& usable) {
  const int byWidth = (usable.w - FRAME_WIDTH) / PICTURE_WIDTH;
  const int byHeight = (usable.h - FRAME_HEIGHT) / PICTURE_HEIGHT;
  const int scale = byWidth < byHeight ? byWidth : byHeight;
  return scale < 1 ? 1 : scale;
}

int ChooseWindowScale(int requested, const DesktopArea& usable, bool* lowered) {
  const int largest = LargestFittingScale(usable);
  *lowered = requested > largest;
  // Zero or less means the largest fit and leaves lowered false, since such a request cannot
  // exceed largest, which is at least 1.
  if (requested <= 0 || requested > largest) return largest;
  return requested;
}

void PlaceWindow(const DesktopArea& usable, int windowW, int windowH, int* x, int* y) {
  *x = usable.x + (usable.w - windowW) / 2;
  *y = usable.y + (usable.h - windowH) / 2;
  if (*x < usable.x) *x = usable.x;
  if (*y < usable.y) *y = usable.y;
}
