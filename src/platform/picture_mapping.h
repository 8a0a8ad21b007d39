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

// The largest upright 3:4 rectangle centred in a drawable of this size, bars on the long side.
PictureRect PictureRectFor(int drawableW, int drawableH);

// A point in window coordinates (what mouse events report; HiDPI windows may have more drawable
// pixels than window units) to the picture pixel under it.
PicturePoint WindowToPicture(double windowX, double windowY, int windowW, int windowH, int drawableW,
                             int drawableH);

// The drawable pixel where picture pixel (x, y) starts: where to draw over the scaled picture.
void PictureToDrawable(int pictureX, int pictureY, int drawableW, int drawableH, int* drawableX, int* drawableY);
