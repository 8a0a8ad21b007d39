/*
 * Shows one still picture with its own music until a left-button press, more than nine ticks after
 * set-up, stops the music and hands over to the title.
 */
#include "screens/congrats.h"

#include "gfx/gif.h"
#include "gfx/present.h"
#include "gfx/surfaces.h"
#include "shell/screen_change.h"
#include "sound/sound.h"
#include "state/handles.h"
#include "state/screen_state.h"

namespace {

constexpr int32_t CONGRATS_GIF = 209;
constexpr int32_t CONGRATS_MUSIC = 208;
// The tap that left the results table must not also leave this screen.
constexpr int32_t TAP_DELAY_TICKS = 9;

void SetUpCongrats() {
  // The first message runs this set-up, so even if that message is a tap it finds the count just
  // restarted and is ignored.
  g_screenTicks = 0;
  g_frameActive = 1;
  g_screenReady = 1;
  LoadGifResource(g_hInstance, CONGRATS_GIF, g_background, SCREEN_PIXELS);
  CopyBackgroundToBackBuffer();
  PresentFrame();
  LoadMusic(CONGRATS_MUSIC);
  StartMusic();
}

}  // namespace

void CongratsInput(HWND, UINT message, WPARAM, LPARAM) {
  if (g_screenReady == 0) SetUpCongrats();
  if (message != WM_LBUTTONDOWN || g_screenTicks <= TAP_DELAY_TICKS) return;
  StopMusic();
  HandOverOnTap(SCREEN_TITLE);
}

void CongratsFrame() { CopyBackgroundToBackBuffer(); }
