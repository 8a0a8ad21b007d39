/*
 * Loads the splash picture on the first input message, draws it through the mosaic on each tick,
 * and moves on to the title after a tap or 90 ticks.
 */
#include "screens/splash.h"

#include "gfx/gif.h"
#include "gfx/mosaic.h"
#include "gfx/surfaces.h"
#include "shell/screen_change.h"
#include "state/handles.h"
#include "state/screen_state.h"

// Not reset by the game: the splash is shown once per start.
int32_t g_splashTicks = 0;

namespace {

constexpr int32_t SPLASH_GIF = 178;
constexpr int32_t SPLASH_TICKS = 90;

uint16_t g_splashPicture[SCREEN_PIXELS];

}  // namespace

void SplashInput(HWND, UINT message, WPARAM, LPARAM) {
  if (g_screenReady == 0) {
    g_frameActive = 1;
    g_screenReady = 1;
    LoadGifResource(g_hInstance, SPLASH_GIF, g_splashPicture, SCREEN_PIXELS);
  }
  if (message == WM_LBUTTONDOWN) HandOverOnTap(SCREEN_TITLE);
}

void SplashFrame() {
  DrawMosaic(g_backBuffer, g_splashPicture);
  if (++g_splashTicks == SPLASH_TICKS) {
    g_splashTicks = 0;
    // No tap is under way here, so no pen-up message would follow to set the title up.
    HandOverNow(SCREEN_TITLE);
  }
}
