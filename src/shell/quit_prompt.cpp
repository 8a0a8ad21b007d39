/*
 * Draws the quit question on a cleared screen and settles it by tap: YES goes to the title, NO
 * resumes the current screen, and other taps leave it open.
 */
#include "shell/quit_prompt.h"

#include <cstring>

#include "gfx/blit.h"
#include "gfx/surfaces.h"
#include "shell/hit_rect.h"
#include "sound/sound.h"
#include "state/screen_state.h"

namespace {

constexpr HitRect YES_RECT = {74, 145, 114, 170};
constexpr HitRect NO_RECT = {127, 145, 167, 170};

}  // namespace

void DrawQuitPrompt() {
  std::memset(g_backBuffer, 0, sizeof(g_backBuffer));
  // The dialog sheet must already be loaded; MainWndProc does that when it raises the prompt.
  BlitKeyed(g_backBuffer, 38, 100, 164, 80, SCREEN_WIDTH, SCREEN_HEIGHT, g_dialogSheet, 0, 86, DIALOG_SHEET_WIDTH);
}

void OnQuitPromptTap(int16_t x, int16_t y) {
  if (YES_RECT.Contains(x, y)) {
    if (g_screen != SCREEN_SELECT_EVENT) CloseEffects();
    g_quitPrompt = 0;
    g_screenReady = 0;
    g_screen = SCREEN_TITLE;
  } else if (NO_RECT.Contains(x, y)) {
    g_quitPrompt = 0;
  }
}
