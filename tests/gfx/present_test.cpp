/*
 * Presents a patterned back buffer on a headless display and reads the display memory back, either
 * turned upright or at raw offsets from its base. Open must come before filling and presenting,
 * and the window and harness are torn down before the next layout. Pitches are in bytes, so
 * offsets into 16-bit pixels use half of them.
 */
#include "gfx/present.h"

#include <gtest/gtest.h>

#include <vector>

#include "../shell/loop_harness.h"
#include "gfx/surfaces.h"
#include "shell/window_setup.h"

namespace {

struct LayoutCase {
  const char* name;
  int32_t xPitch, yPitch, bpp;
};

void FillBackBuffer() {
  // The factor 7 is odd, so a value repeats only after 65536 pixels and a shifted row or column
  // shows.
  for (int i = 0; i < SCREEN_PIXELS; ++i) g_backBuffer[i] = static_cast<uint16_t>(i * 7 + 3);
}

class Present : public ::testing::Test {
 protected:
  void Open(const LayoutCase& c) {
    HeadlessConfig config;
    config.display = {240, 320, c.xPitch, c.yPitch, c.bpp, 0};
    harness_ = std::make_unique<LoopHarness>(config);
    ASSERT_EQ(RegisterMainClass(PlatformModuleHandle()), 1);
    ASSERT_EQ(CreateMainWindow(PlatformModuleHandle()), 1);
  }
  void TearDown() override {
    if (g_hwnd != nullptr) DestroyPlatformWindow(g_hwnd);
    harness_.reset();
  }
  std::unique_ptr<LoopHarness> harness_;
};

TEST_F(Present, FollowsThePitchesOfAnyLayoutSoThePictureStandsUpright) {
  // With pitches 640 and -2, one step right skips 320 pixels of memory and one step down goes back
  // one.
  const LayoutCase cases[] = {
      {"portrait", 2, 480, 16},
      {"mirrored", -2, 480, 16},
      {"upside down", 2, -480, 16},
      {"rotated left", 640, -2, 16},
      {"rotated right", -640, 2, 16},
      {"padded rows", 2, 512, 16},
  };
  for (const LayoutCase& c : cases) {
    Open(c);
    FillBackBuffer();
    PresentFrame();
    std::vector<uint16_t> shown(SCREEN_PIXELS);
    ReadDisplayUpright(shown.data());
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), g_backBuffer)) << c.name;
    DestroyPlatformWindow(g_hwnd);
    harness_.reset();
  }
}

TEST_F(Present, NegativeXPitchPutsTheFirstColumnAtTheStartAndTheRestToItsLeft) {
  Open({"mirrored", -2, 480, 16});
  FillBackBuffer();
  PresentFrame();
  const uint16_t* base = FrameBufferBase();
  EXPECT_EQ(base[0], g_backBuffer[0]);
  EXPECT_EQ(base[-1], g_backBuffer[1]);
  EXPECT_EQ(base[-239], g_backBuffer[239]);
  // Row 1 starts 480 bytes, or 240 pixels, on and runs left to base[1], right beside the first
  // pixel of row 0.
  EXPECT_EQ(base[240], g_backBuffer[240]);
}

TEST_F(Present, RowCopiesOfPaddedRowsLeaveThePaddingAlone) {
  Open({"padded rows", 2, 512, 16});
  FillBackBuffer();
  PresentFrame();
  const uint16_t* base = FrameBufferBase();
  for (int i = 0; i < SCREEN_HEIGHT; ++i) {
    ASSERT_EQ(base[i * 256], g_backBuffer[i * SCREEN_WIDTH]) << "row " << i;
    ASSERT_EQ(base[i * 256 + 239], g_backBuffer[i * SCREEN_WIDTH + 239]) << "row " << i;
    // The last row is left out, so the check needs no memory behind its final pixel.
    if (i + 1 < SCREEN_HEIGHT) {
      for (int pad = 240; pad < 256; ++pad) ASSERT_EQ(base[i * 256 + pad], 0) << "row " << i << ", padding " << pad;
    }
  }
}

TEST_F(Present, OtherBitDepthsAreBegunAndEndedButNotWritten) {
  for (int32_t bpp : {8, 24, 32, 0}) {
    Open({"other depth", 2, 480, bpp});
    FillBackBuffer();
    PresentFrame();
    // Each Open builds a new harness, so the expected count stays 1 and is no running total.
    EXPECT_EQ(harness_->Backend().FramesDrawn(), 1) << bpp;
    std::vector<uint16_t> shown(SCREEN_PIXELS);
    ReadDisplayUpright(shown.data());
    for (uint16_t p : shown) ASSERT_EQ(p, 0) << bpp;
    DestroyPlatformWindow(g_hwnd);
    harness_.reset();
  }
}

}  // namespace
