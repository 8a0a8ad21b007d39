// Where the 240x320 picture sits in a window of any size, and which picture pixel a point of the
// window falls on. The one place that knows the letterboxing, so drawing and input always agree.
#pragma once

constexpr int PICTURE_WIDTH = 240;
constexpr int PICTURE_HEIGHT = 320;

struct PictureRect {
  int x, y, w, h;  // in drawable pixels
};

struct PicturePoint {
  int x, y;      // picture pixel, clamped to the picture
  bool inside;   // false on the bars and outside the window
};

// FILL: the largest upright 3:4 rectangle, at any scale. WHOLE_PIXELS: the largest whole-number
// scale, so every picture pixel is the same number of screen pixels (FILL when even 1x does not fit).
enum class PictureFit { FILL, WHOLE_PIXELS };

// The picture's rectangle centred in a drawable of this size, with bars around it.
PictureRect PictureRectFor(int drawableW, int drawableH, PictureFit fit = PictureFit::FILL);

// A point in window coordinates (what mouse events report; HiDPI windows may have more drawable
// pixels than window units) to the picture pixel under it.
PicturePoint WindowToPicture(double windowX, double windowY, int windowW, int windowH, int drawableW,
                             int drawableH, PictureFit fit = PictureFit::FILL);

// The drawable pixel where picture pixel (x, y) starts: where to draw over the scaled picture.
void PictureToDrawable(int pictureX, int pictureY, int drawableW, int drawableH, int* drawableX, int* drawableY,
                       PictureFit fit = PictureFit::FILL);
