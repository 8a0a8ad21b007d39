/*
 * Checks the quit prompt by passing messages straight to MainWndProc, with no loop running, and by
 * drawing it into the back buffer. A message is either taken by the prompt or reaches the logging
 * screen, so g_quitPrompt together with the number of logged entries tells which way it went.
 */
#include "shell/quit_prompt.h"

#include <gtest/gtest.h>

#include "gfx/surfaces.h"
#include "loop_harness.h"
#include "shell/window_setup.h"

namespace {

// Drives MainWndProc directly with a logging screen on every id.
class QuitKey : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_ = std::make_unique<LoopHarness>(HeadlessConfig{});
    for (int32_t id : ALL_SCREENS) harness_->AddLoggingScreen(id);
    // The harness does not set g_keys, so known codes are loaded here before the tests send vkC
    // and vkA.
    g_keys = GXGetDefaultKeys(GX_NORMALKEYS);
    // The logging screens take themselves as set up and leave the flags alone, so a 0 found later
    // comes from an answer to the prompt.
    g_screenReady = 1;
  }
  void TearDown() override {
    g_quitPrompt = 0;
    harness_.reset();
  }
  size_t MessagesSeen() const { return harness_->entries.size(); }

  // AddLoggingScreen indexes the tables with these ids unchecked, so each must stay below
  // SCREEN_ID_COUNT.
  static constexpr int32_t ALL_SCREENS[] = {0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17, 69};
  std::unique_ptr<LoopHarness> harness_;
};

TEST_F(QuitKey, RaisesThePromptOnlyOverSelectionCongratulationsEventsAndResults) {
  for (int32_t screen : ALL_SCREENS) {
    const bool raises = screen == 3 || screen == 7 || (screen >= 11 && screen <= 17) || screen == 69;
    g_screen = screen;
    g_quitPrompt = 0;
    // The log grows over the whole loop, so each screen is judged by the difference: none for a
    // key the prompt took, one for a key passed on.
    const size_t before = MessagesSeen();
    MainWndProc(nullptr, WM_KEYDOWN, static_cast<uint16_t>(g_keys.vkC), 0);
    EXPECT_EQ(g_quitPrompt, raises ? 1 : 0) << "screen " << screen;
    EXPECT_EQ(MessagesSeen() - before, raises ? 0u : 1u) << "screen " << screen << " sees the key";
  }
}

TEST_F(QuitKey, OtherKeysNeverRaiseThePrompt) {
  g_screen = SCREEN_SPRINT;
  MainWndProc(nullptr, WM_KEYDOWN, static_cast<uint16_t>(g_keys.vkA), 0);
  // Releasing the quit key does not raise the prompt; only pressing it can. Both messages here go
  // to the screen.
  MainWndProc(nullptr, WM_KEYUP, static_cast<uint16_t>(g_keys.vkC), 0);
  EXPECT_EQ(g_quitPrompt, 0);
  EXPECT_EQ(MessagesSeen(), 2u);
}

TEST_F(QuitKey, WhileThePromptIsUpTheScreenReceivesNothing) {
  g_screen = SCREEN_SPRINT;
  g_quitPrompt = 1;
  for (UINT message : {WM_KEYDOWN, WM_KEYUP, WM_LBUTTONUP, WM_PAINT}) MainWndProc(nullptr, message, 0, 0);
  MainWndProc(nullptr, WM_LBUTTONDOWN, 1, MakePointParam(5, 5));  // outside both answers
  EXPECT_EQ(MessagesSeen(), 0u);
  EXPECT_EQ(g_quitPrompt, 1);
}

struct TapCase {
  int x, y;
  int32_t screenAfter;
  int32_t promptAfter;
  int32_t readyAfter;
};

// Yes covers x 74 to 113 and No x 127 to 166, both y 145 to 169. Yes switches to the title with
// g_screenReady at 0, so the title sets itself up on its next message; No only lowers the prompt,
// and a miss leaves it up.
TEST_F(QuitKey, AnswersByTheTwoRectangles) {
  const TapCase cases[] = {
      {74, 145, SCREEN_TITLE, 0, 0},      // Yes, top-left corner
      {113, 169, SCREEN_TITLE, 0, 0},     // Yes, bottom-right corner
      {114, 150, SCREEN_HAMMER, 1, 1},    // between the answers
      {73, 150, SCREEN_HAMMER, 1, 1},     // left of Yes
      {100, 170, SCREEN_HAMMER, 1, 1},    // below Yes
      {127, 145, SCREEN_HAMMER, 0, 1},    // No keeps the screen
      {166, 169, SCREEN_HAMMER, 0, 1},
      {167, 160, SCREEN_HAMMER, 1, 1},    // right of No
  };
  for (const TapCase& c : cases) {
    g_screen = SCREEN_HAMMER;
    g_screenReady = 1;
    g_quitPrompt = 1;
    MainWndProc(nullptr, WM_LBUTTONDOWN, 1, MakePointParam(c.x, c.y));
    EXPECT_EQ(g_screen, c.screenAfter) << c.x << "," << c.y;
    EXPECT_EQ(g_quitPrompt, c.promptAfter) << c.x << "," << c.y;
    EXPECT_EQ(g_screenReady, c.readyAfter) << c.x << "," << c.y;
  }
  // The tap that answers is used up as well, so the screen underneath never acts on it.
  EXPECT_EQ(MessagesSeen(), 0u);
}

TEST(QuitPromptDrawing, BlackScreenWithTheLowerDialogAt38x100) {
  // Values run from 1 to 5000 and are never 0, so a copied pixel cannot pass for the black fill.
  for (int i = 0; i < DIALOG_SHEET_WIDTH * DIALOG_SHEET_HEIGHT; ++i) g_dialogSheet[i] = static_cast<uint16_t>(i % 5000 + 1);
  g_dialogSheet[86 * DIALOG_SHEET_WIDTH + 1] = KEY_COLOR;
  for (auto& p : g_backBuffer) p = 0x1234;
  DrawQuitPrompt();
  // Sheet row 86 lands on screen row 100. The far corner, sheet (163, 165), lands on (201, 179),
  // which makes the dialog 164 wide and 80 high.
  EXPECT_EQ(g_backBuffer[100 * 240 + 38], g_dialogSheet[86 * DIALOG_SHEET_WIDTH]);
  EXPECT_EQ(g_backBuffer[100 * 240 + 39], 0) << "a keyed pixel shows the black fill";
  EXPECT_EQ(g_backBuffer[179 * 240 + 201], g_dialogSheet[165 * DIALOG_SHEET_WIDTH + 163]);
  EXPECT_EQ(g_backBuffer[99 * 240 + 38], 0);
  EXPECT_EQ(g_backBuffer[180 * 240 + 38], 0);
  EXPECT_EQ(g_backBuffer[100 * 240 + 202], 0);
  EXPECT_EQ(g_backBuffer[0], 0);
}

}  // namespace
