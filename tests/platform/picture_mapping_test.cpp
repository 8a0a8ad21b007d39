/*
 * Checks the geometry that places a 240x320 picture in a window and turns window positions into
 * picture pixels. PictureRectFor gives the picture's rectangle in drawable pixels, WindowToPicture
 * goes from the window to the picture, and PictureToDrawable goes the other way. The two
 * directions must agree on the rectangle, or input would land beside what is drawn. Most tests use
 * the default fit, which fills one axis; the last asks for WHOLE_PIXELS.
 */
#include "platform/picture_mapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// x and y are in window units and may be fractions, while the bars are laid out in drawable
// pixels. The expected picture pixel counts even when inside is false: a point outside is moved to
// the nearest edge pixel.
struct MappingCase {
  const char* what;
  int windowW, windowH, drawableW, drawableH;
  double x, y;
  int pictureX, pictureY;
  bool inside;
};

void ExpectMapping(const MappingCase& c) {
  const PicturePoint p = WindowToPicture(c.x, c.y, c.windowW, c.windowH, c.drawableW, c.drawableH);
  // A failed check reports a line of this helper, so the message has to carry the case's name and
  // numbers.
  const std::string where = std::string(c.what) + " at (" + std::to_string(c.x) + ", " + std::to_string(c.y) +
                            ") in " + std::to_string(c.windowW) + "x" + std::to_string(c.windowH);
  EXPECT_EQ(p.inside, c.inside) << where;
  EXPECT_EQ(p.x, c.pictureX) << where;
  EXPECT_EQ(p.y, c.pictureY) << where;
}

TEST(PictureMapping, EveryWindowPixelOfAPicturePixelMapsToItAtEveryWholeScale) {
  for (int s = 1; s <= 6; ++s) {
    // Each picture pixel covers s by s window pixels. At s = 3, row 160 covers window rows 480 to
    // 482, and the left edge case takes the last, 160 * 3 + 2. At -1 the division alone would
    // truncate to 0 and look inside, so the sign matters before rounding.
    const int w = 240 * s, h = 320 * s;
    // The first and last window pixel covering a picture pixel, on every edge and inside.
    const std::vector<MappingCase> cases = {
        {"top-left corner", w, h, w, h, 0, 0, 0, 0, true},
        {"top-right corner", w, h, w, h, w - 1.0, 0, 239, 0, true},
        {"bottom-left corner", w, h, w, h, 0, h - 1.0, 0, 319, true},
        {"bottom-right corner", w, h, w, h, w - 1.0, h - 1.0, 239, 319, true},
        {"top edge", w, h, w, h, 120.0 * s, 0, 120, 0, true},
        {"left edge", w, h, w, h, 0, 160.0 * s + s - 1, 0, 160, true},
        {"last pixel of (119,159)", w, h, w, h, 120.0 * s - 1, 160.0 * s - 1, 119, 159, true},
        {"first pixel of (120,160)", w, h, w, h, 120.0 * s, 160.0 * s, 120, 160, true},
        {"past the right edge", w, h, w, h, static_cast<double>(w), 10.0 * s, 239, 10, false},
        {"past the bottom edge", w, h, w, h, 10.0 * s, static_cast<double>(h), 10, 319, false},
        {"left of the window", w, h, w, h, -1, 5.0 * s, 0, 5, false},
        {"above the window", w, h, w, h, 5.0 * s, -1, 5, 0, false},
    };
    for (const MappingCase& c : cases) ExpectMapping(c);
  }
}

TEST(PictureMapping, BarsOnEitherAxisAreOutsideAndThePictureBetweenThemIsWhole) {
  // 1920x1080: the picture is 810x1080 from x = 555; 480x1000: 480x640 from y = 180.
  const std::vector<MappingCase> cases = {
      {"left bar", 1920, 1080, 1920, 1080, 554, 500, 0, 148, false},
      {"picture's left edge", 1920, 1080, 1920, 1080, 555, 0, 0, 0, true},
      {"picture's right edge", 1920, 1080, 1920, 1080, 1364, 1079, 239, 319, true},
      {"right bar", 1920, 1080, 1920, 1080, 1365, 0, 239, 0, false},
      {"centre", 1920, 1080, 1920, 1080, 960, 540, 120, 160, true},
      {"top bar", 480, 1000, 480, 1000, 0, 179, 0, 0, false},
      {"picture's top edge", 480, 1000, 480, 1000, 0, 180, 0, 0, true},
      {"picture's bottom edge", 480, 1000, 480, 1000, 479, 819, 239, 319, true},
      {"bottom bar", 480, 1000, 480, 1000, 479, 820, 239, 319, false},
      {"far outside", 480, 1000, 480, 1000, 1e12, -1e12, 239, 0, false},
  };
  // In a 1920x1080 window, x = 1364 is 809 pixels into the picture, and 809 * 240 / 810 truncates
  // to 239. The far outside case uses 1e12, beyond a 32-bit int, so the position has to be limited
  // before it becomes one.
  for (const MappingCase& c : cases) ExpectMapping(c);
}

TEST(PictureMapping, HiDpiWindowsMapWindowUnitsThroughTheDrawablePixels) {
  // A 720x960 window drawn with 1440x1920 pixels; and one whose picture has bars in pixels.
  const std::vector<MappingCase> cases = {
      {"origin", 720, 960, 1440, 1920, 0, 0, 0, 0, true},
      {"centre", 720, 960, 1440, 1920, 360, 480, 120, 160, true},
      {"last unit", 720, 960, 1440, 1920, 719, 959, 239, 319, true},
      {"a touch at half a unit", 720, 960, 1440, 1920, 719.5, 959.5, 239, 319, true},
      {"past the end", 720, 960, 1440, 1920, 720, 960, 239, 319, false},
      {"left bar in pixels", 960, 540, 1920, 1080, 277, 270, 0, 160, false},
      {"picture's left edge", 960, 540, 1920, 1080, 277.5, 270, 0, 160, true},
      {"picture's right edge", 960, 540, 1920, 1080, 682, 539, 239, 319, true},
  };
  // In the 960x540 window each unit is two drawable pixels and the picture starts at drawable x =
  // 555. So 277 becomes 554, still in the bar, and 277.5 becomes 555, the first picture column.
  // Rounding to whole window units first would lose that difference.
  for (const MappingCase& c : cases) ExpectMapping(c);
}

TEST(PictureMapping, ThePictureRectangleKeepsTheShapeAndIsCentred) {
  struct RectCase {
    int w, h;
    PictureRect rect;
  };
  // The tighter axis sets the size: 1080 high allows 1080 * 3 / 4 = 810 wide, and half of the
  // remaining 1110 is 555. At 241 wide the odd pixel is left on the right, since 1 / 2 is 0. A
  // window with no width gives an empty rectangle.
  const std::vector<RectCase> cases = {
      {240, 320, {0, 0, 240, 320}},      {720, 960, {0, 0, 720, 960}},     {1920, 1080, {555, 0, 810, 1080}},
      {480, 1000, {0, 180, 480, 640}},   {241, 320, {0, 0, 240, 320}},     {0, 320, {0, 0, 0, 0}},
      {1080, 1920, {0, 240, 1080, 1440}},
  };
  for (const RectCase& c : cases) {
    const PictureRect r = PictureRectFor(c.w, c.h);
    EXPECT_EQ(r.x, c.rect.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.rect.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.w, c.rect.w) << c.w << "x" << c.h;
    EXPECT_EQ(r.h, c.rect.h) << c.w << "x" << c.h;
  }
}

TEST(PictureMapping, DrawingOverThePictureAndMappingBackMeetAtTheSamePixel) {
  const int sizes[][2] = {{240, 320}, {720, 960}, {1920, 1080}, {480, 1000}, {1000, 1000}};
  for (const auto& size : sizes) {
    for (const int px : {0, 1, 119, 238, 239}) {
      // Integer division keeps the row in range: px = 239 gives 318.
      const int py = px * 4 / 3;
      int dx = 0, dy = 0;
      // At 1920x1080 the scale is 3.375, so picture column 1 begins at 3.375 within the picture.
      // Drawable column 3 would map back to 0, while 4 maps back to 1, so the start has to be
      // rounded up for the round trip to hold.
      PictureToDrawable(px, py, size[0], size[1], &dx, &dy);
      const PicturePoint back = WindowToPicture(dx, dy, size[0], size[1], size[0], size[1]);
      EXPECT_TRUE(back.inside) << size[0] << "x" << size[1] << " pixel " << px;
      EXPECT_EQ(back.x, px) << size[0] << "x" << size[1];
      EXPECT_EQ(back.y, py) << size[0] << "x" << size[1];
    }
  }
}

// Full screen keeps whole pixels: the largest whole scale, centred, bars on every side it leaves.
TEST(PictureMapping, WholePixelsTakeTheLargestWholeScaleCentred) {
  struct RectCase {
    int drawableW, drawableH;
    PictureRect rect;
  };
  // The scale is the smaller of width / 240 and height / 320 in whole numbers: 1920x1080 gives 8
  // and 3, so 3. Odd space is halved downwards, as 239 / 2 = 119 for the 479 wide case. When the
  // scale would be 0, the default fit takes over: 200 wide gives 266 high.
  const RectCase rects[] = {
      {1920, 1080, {600, 60, 720, 960}},    // 3x, not the 3.375 that fills the height
      {1080, 1920, {60, 320, 960, 1280}},   // a portrait screen: 4x
      {2560, 1440, {800, 80, 960, 1280}},   // 4x
      {240, 320, {0, 0, 240, 320}},         // exactly 1x
      {479, 639, {119, 159, 240, 320}},     // just short of 2x
      {200, 300, {0, 17, 200, 266}},        // not even 1x: filled as before
  };
  for (const RectCase& c : rects) {
    const PictureRect r = PictureRectFor(c.drawableW, c.drawableH, PictureFit::WHOLE_PIXELS);
    const std::string size = std::to_string(c.drawableW) + "x" + std::to_string(c.drawableH);
    EXPECT_EQ(r.x, c.rect.x) << size;
    EXPECT_EQ(r.y, c.rect.y) << size;
    EXPECT_EQ(r.w, c.rect.w) << size;
    EXPECT_EQ(r.h, c.rect.h) << size;
  }
  // Input lands where the picture is drawn: its first and last screen pixels, and the bars.
  struct PointCase {
    double x, y;
    int pictureX, pictureY;
    bool inside;
  };
  // The picture starts at 600, 60 and each of its pixels is a 3x3 block, so 602 is still column 0
  // and 603 is column 1. In the side bars the row is still worked out: (500 - 60) / 3 truncates to
  // 146.
  const PointCase points[] = {
      {600, 60, 0, 0, true},     {1319, 1019, 239, 319, true}, {599, 500, 0, 146, false},
      {1320, 500, 239, 146, false}, {960, 59, 120, 0, false},  {602, 62, 0, 0, true},
      {603, 63, 1, 1, true},
  };
  for (const PointCase& c : points) {
    const PicturePoint p = WindowToPicture(c.x, c.y, 1920, 1080, 1920, 1080, PictureFit::WHOLE_PIXELS);
    EXPECT_EQ(p.inside, c.inside) << c.x << ", " << c.y;
    EXPECT_EQ(p.x, c.pictureX) << c.x << ", " << c.y;
    EXPECT_EQ(p.y, c.pictureY) << c.x << ", " << c.y;
  }
  int dx = 0, dy = 0;
  PictureToDrawable(239, 319, 1920, 1080, &dx, &dy, PictureFit::WHOLE_PIXELS);
  // The result is the top-left corner of the pixel's 3x3 block, 1317, 1017, not its last screen
  // pixel at 1319, 1019.
  EXPECT_EQ(dx, 600 + 239 * 3);
  EXPECT_EQ(dy, 60 + 319 * 3);
}

}  // namespace
