/*
 * Computes the rectangle the picture fills in a drawable and converts points both ways through it.
 * WindowToPicture and PictureToDrawable each call PictureRectFor afresh, so they agree as long as
 * callers pass the same drawable size and fit.
 */
#include "platform/picture_mapping.h"

#include <algorithm>
#include <cmath>

PictureRect PictureRectFor(int drawableW, int drawableH, PictureFit fit) {
  if (drawableW <= 0 || drawableH <= 0) return {0, 0, 0, 0};
  // The tighter side decides: 1000x700 gives min(4, 2) = 2, a 480x640 picture at (260, 30). A
  // result of 0 means not even 1x fits, and the code below scales fractionally.
  const int scale = std::min(drawableW / PICTURE_WIDTH, drawableH / PICTURE_HEIGHT);
  if (fit == PictureFit::WHOLE_PIXELS && scale >= 1) {
    const int w = PICTURE_WIDTH * scale, h = PICTURE_HEIGHT * scale;
    return {(drawableW - w) / 2, (drawableH - h) / 2, w, h};
  }
  // Integer arithmetic: the rectangle must be the same for drawing and for every input event.
  if (static_cast<long long>(drawableW) * PICTURE_HEIGHT <= static_cast<long long>(drawableH) * PICTURE_WIDTH) {
    // Width is the limit here: 480x800 gives height 640 and bars of 80 above and below.
    const int h = static_cast<int>(static_cast<long long>(drawableW) * PICTURE_HEIGHT / PICTURE_WIDTH);
    return {0, (drawableH - h) / 2, drawableW, h};
  }
  const int w = static_cast<int>(static_cast<long long>(drawableH) * PICTURE_WIDTH / PICTURE_HEIGHT);
  return {(drawableW - w) / 2, 0, w, drawableH};
}

namespace {

int Clamp(int v, int high) { return v < 0 ? 0 : (v >= high ? high - 1 : v); }

}  // namespace

PicturePoint WindowToPicture(double windowX, double windowY, int windowW, int windowH, int drawableW,
                             int drawableH, PictureFit fit) {
  const PictureRect rect = PictureRectFor(drawableW, drawableH, fit);
  if (windowW <= 0 || windowH <= 0 || rect.w <= 0 || rect.h <= 0) return {0, 0, false};
  // Window units become drawable pixels first, because the rectangle is in drawable pixels.
  const double drawableX = windowX * drawableW / windowW;
  const double drawableY = windowY * drawableH / windowH;
  // floor, not a cast: a cast would round -0.5 to 0 and count a point on the left bar as inside.
  const double px = std::floor((drawableX - rect.x) * PICTURE_WIDTH / rect.w);
  const double py = std::floor((drawableY - rect.y) * PICTURE_HEIGHT / rect.h);
  const bool inside = px >= 0 && py >= 0 && px < PICTURE_WIDTH && py < PICTURE_HEIGHT;
  // Clamp in double first: a wild coordinate must not overflow the int conversion.
  const double cx = px < -1 ? -1 : (px > PICTURE_WIDTH ? PICTURE_WIDTH : px);
  const double cy = py < -1 ? -1 : (py > PICTURE_HEIGHT ? PICTURE_HEIGHT : py);
  return {Clamp(static_cast<int>(cx), PICTURE_WIDTH), Clamp(static_cast<int>(cy), PICTURE_HEIGHT), inside};
}

// With rect.w = 360, picture pixel 1 starts at 1.5 and is rounded up to 2, which maps back to 1;
// drawable pixel 1 would map back to 0.
void PictureToDrawable(int pictureX, int pictureY, int drawableW, int drawableH, int* drawableX, int* drawableY,
                       PictureFit fit) {
  const PictureRect rect = PictureRectFor(drawableW, drawableH, fit);
  // Rounded up, so that the drawable pixel lies inside the picture pixel even at fractional scales.
  *drawableX = rect.x + static_cast<int>((static_cast<long long>(pictureX) * rect.w + PICTURE_WIDTH - 1) / PICTURE_WIDTH);
  *drawableY = rect.y + static_cast<int>((static_cast<long long>(pictureY) * rect.h + PICTURE_HEIGHT - 1) / PICTURE_HEIGHT);
}
