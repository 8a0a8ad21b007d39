/*
 * Shows a still picture with the credits strip keyed over it. The first input message decodes both
 * pictures and presents a first frame, then the same message goes on to be tested as a tap. Later
 * AboutFrame calls only rebuild the back buffer from the decoded pictures; they do not present it.
 */
#include "screens/about.h"

#include "gfx/blit.h"
#include "gfx/gif.h"
#include "gfx/present.h"
#include "gfx/surfaces.h"
#include "shell/screen_change.h"
#include "state/handles.h"
#include "state/screen_state.h"

uint16_t g_creditsStrip[CREDITS_WIDTH * CREDITS_HEIGHT];

namespace {

constexpr int32_t ABOUT_GIF = 150;
constexpr int32_t CREDITS_GIF = 177;
// Only the strip's top rows are ever shown; the set-up's first frame shows one row fewer.
constexpr int32_t CREDITS_FIRST_ROWS = 51;
constexpr int32_t CREDITS_ROWS = 52;

void DrawCredits(int32_t rows) {
  BlitKeyed(g_backBuffer, 0, 0, CREDITS_WIDTH, rows, SCREEN_WIDTH, SCREEN_HEIGHT, g_creditsStrip, 0, 0,
            CREDITS_WIDTH);
}

// The title music plays on.
void SetUpAbout() {
  g_frameActive = 1;
  g_screenReady = 1;
  LoadGifResource(g_hInstance, ABOUT_GIF, g_background, SCREEN_PIXELS);
  LoadGifResource(g_hInstance, CREDITS_GIF, g_creditsStrip, CREDITS_WIDTH * CREDITS_HEIGHT);
  // The background has to go down first, because copying it afterwards would wipe out the strip.
  CopyBackgroundToBackBuffer();
  DrawCredits(CREDITS_FIRST_ROWS);
  PresentFrame();
}

}  // namespace

void AboutInput(HWND, UINT message, WPARAM, LPARAM) {
  if (g_screenReady == 0) SetUpAbout();
  if (message != WM_LBUTTONDOWN) return;
  HandOverOnTap(SCREEN_TITLE);
}

void AboutFrame() {
  CopyBackgroundToBackBuffer();
  DrawCredits(CREDITS_ROWS);
}
