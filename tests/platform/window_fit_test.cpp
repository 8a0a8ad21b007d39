#include "platform/window_fit.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowFit, TheScaleIsTheLargestThatFitsAndARequestAboveItIsLowered) {
  struct ScaleCase {
    DesktopArea usable;
    int requested;
    int scale;
    bool lowered;
  };
  const ScaleCase cases[] = {
      {{0, 0, 1920, 1080}, 0, 3, false},   // a full HD desktop: 960 + frame fits, 1280 does not
      {{0, 0, 1920, 1080}, 2, 2, false},
      {{0, 0, 1920, 1080}, 3, 3, false},
      {{0, 0, 1920, 1080}, 4, 3, true},
      {{0, 0, 1920, 1080}, 99, 3, true},
      {{0, 40, 1920, 1000}, 3, 2, true},   // a panel leaves 1000 rows: 960 + frame does not fit
      {{0, 0, 3840, 2160}, 0, 6, false},
      {{0, 0, 3840, 2160}, 6, 6, false},
      {{0, 0, 800, 600}, 0, 1, false},
      {{0, 0, 200, 200}, 0, 1, false},     // smaller than the picture: still one
      {{0, 0, 200, 200}, 2, 1, true},
  };
  for (const ScaleCase& c : cases) {
    bool lowered = !c.lowered;
    EXPECT_EQ(ChooseWindowScale(c.requested, c.usable, &lowered), c.scale)
        << c.usable.w << "x" << c.usable.h << " asked " << c.requested;
    EXPECT_EQ(lowered, c.lowered) << c.usable.w << "x" << c.usable.h << " asked " << c.requested;
  }
}

TEST(WindowFit, TheWindowIsCentredInTheUsableAreaAndNeverStartsOutsideIt) {
  struct PlaceCase {
    DesktopArea usable;
    int w, h;
    int x, y;
  };
  const PlaceCase cases[] = {
      {{0, 0, 1920, 1080}, 720, 960, 600, 60},
      {{0, 27, 1920, 1053}, 720, 960, 600, 73},
      {{1920, 0, 1280, 1024}, 480, 640, 2320, 192},  // a second monitor to the right
      {{0, 0, 200, 200}, 240, 320, 0, 0},            // larger than the area: its corner stays on it
      {{100, 50, 200, 200}, 240, 320, 100, 50},
  };
  for (const PlaceCase& c : cases) {
    int x = -1, y = -1;
    PlaceWindow(c.usable, c.w, c.h, &x, &y);
    EXPECT_EQ(x, c.x) << c.usable.x << "," << c.usable.y << " " << c.usable.w << "x" << c.usable.h;
    EXPECT_EQ(y, c.y) << c.usable.x << "," << c.usable.y << " " << c.usable.w << "x" << c.usable.h;
  }
}

}  // namespace
