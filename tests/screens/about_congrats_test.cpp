/*
 * Drives the about and congratulations screens with taps, keys and ticks and checks the shared
 * screen state afterwards. Both screens lead back to the title and clear the ready and active
 * flags on the way. They differ in two points: the about screen leaves at once and keeps the
 * title's music, the congratulations screen first ignores taps for a while and stops its own
 * music.
 */
#include <algorithm>

#include "gfx/surfaces.h"
#include "screen_test_support.h"
#include "screens/about.h"
#include "shell/window_setup.h"
#include "sound/sound.h"
#include "state/screen_state.h"

namespace {

class AboutCongrats : public ScreenTest {};

TEST_F(AboutCongrats, AboutLeavesOnTheFirstTapWithTheTitleMusicStillPlaying) {
  Enter(SCREEN_TITLE);
  Tap(119, 217);  // ABOUT, whose set-up runs on the release
  ASSERT_EQ(g_screen, SCREEN_ABOUT);
  EXPECT_EQ(g_screenReady, 1);
  EXPECT_EQ(g_frameActive, 1);
  SoundEngine* titleMusic = g_music;
  ASSERT_NE(titleMusic, nullptr);
  Key(g_keys.vkA);
  Key(g_keys.vkC);
  EXPECT_EQ(g_screen, SCREEN_ABOUT) << "keys do nothing here, not even the quit key";
  Press(5, 5);
  EXPECT_EQ(g_screen, SCREEN_TITLE) << "no tap delay";
  EXPECT_EQ(g_screenReady, 0);
  EXPECT_EQ(g_frameActive, 0);
  EXPECT_EQ(g_music, titleMusic) << "the title music plays on until the title restarts it";
}

TEST_F(AboutCongrats, OnlyTheTopRowsOfTheCreditsStripAreShown) {
  Enter(SCREEN_ABOUT);
  constexpr uint16_t BACKGROUND = 0x1234, STRIP = 0x4321;
  std::fill(std::begin(g_background), std::end(g_background), BACKGROUND);
  std::fill(std::begin(g_creditsStrip), std::end(g_creditsStrip), STRIP);
  Ticks(1);
  // The last pixel of row 51 and the first of row 52 are neighbours in the buffer, so the strip's
  // end is checked exactly.
  EXPECT_EQ(g_backBuffer[51 * SCREEN_WIDTH + 239], STRIP);
  EXPECT_EQ(g_backBuffer[52 * SCREEN_WIDTH], BACKGROUND);
  EXPECT_EQ(g_backBuffer[104 * SCREEN_WIDTH + 100], BACKGROUND);
}

TEST_F(AboutCongrats, CongratulationsIgnoreTapsForTenTicksAndStopTheirMusicOnLeaving) {
  // A stale count above the delay; if entering did not reset it, the first tap would already
  // leave.
  g_screenTicks = 101;
  Enter(SCREEN_CONGRATS);
  EXPECT_EQ(g_screenTicks, 0);
  EXPECT_EQ(g_frameActive, 1);
  ASSERT_NE(g_music, nullptr);
  // Taps after ticks 1 to 9 must do nothing; the press after the tenth leaves.
  for (int tick = 0; tick < 9; ++tick) {
    Ticks(1);
    Tap(120, 160);
    EXPECT_EQ(g_screen, SCREEN_CONGRATS) << "after " << tick + 1 << " ticks";
  }
  Ticks(1);
  Press(120, 160);
  EXPECT_EQ(g_screen, SCREEN_TITLE);
  EXPECT_EQ(g_screenReady, 0);
  EXPECT_EQ(g_frameActive, 0);
  EXPECT_EQ(g_music, nullptr);
}

}  // namespace
