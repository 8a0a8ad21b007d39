/*
 * Shows the title picture and turns taps on its painted buttons into screen changes. The first
 * input message loads the picture and starts the music; after that each frame only copies the
 * background. EXIT closes the window instead of handing over.
 */
#include "screens/title.h"

#include <iterator>

#include "gfx/gif.h"
#include "gfx/present.h"
#include "gfx/surfaces.h"
#include "platform/window.h"
#include "screens/menu_common.h"
#include "shell/hit_rect.h"
#include "shell/screen_change.h"
#include "sound/sound.h"
#include "state/event_state.h"
#include "state/handles.h"
#include "state/screen_state.h"

namespace {

constexpr int32_t TITLE_GIF = 138;
constexpr int32_t TITLE_MUSIC = 159;
constexpr int32_t TITLE_MUSIC_VOLUME = 50;
constexpr int32_t BUTTON_EXIT = 5;

struct TitleButton {
  HitRect rect;
  int32_t screen;
};

// Button n of TitleHitTest is entry n - 1, so the order matters: EXIT must stay at position
// BUTTON_EXIT. Its -1 is not a screen id and is never handed over.
constexpr TitleButton TITLE_BUTTONS[] = {
    {{74, 120, 164, 142}, SCREEN_START},
    {{59, 149, 181, 171}, SCREEN_OPTIONS},
    {{71, 177, 167, 199}, SCREEN_BEST5},
    {{70, 206, 167, 228}, SCREEN_ABOUT},
    {{89, 234, 151, 256}, -1},
};

void SetUpTitle() {
  g_score = 0;
  g_frameActive = 1;
  g_screenReady = 1;
  ShowLoadingScreen();
  LoadGifResource(g_hInstance, TITLE_GIF, g_background, SCREEN_PIXELS);
  CopyBackgroundToBackBuffer();
  PresentFrame();
  LoadMusic(TITLE_MUSIC);
  StartMusic();
  if (g_music != nullptr) g_music->SetMusicVolume(TITLE_MUSIC_VOLUME);
}

}  // namespace

int32_t TitleHitTest(int16_t x, int16_t y) {
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(TITLE_BUTTONS)); ++i) {
    if (TITLE_BUTTONS[i].rect.Contains(x, y)) return i + 1;
  }
  return 0;
}

void TitleInput(HWND hwnd, UINT message, WPARAM, LPARAM lParam) {
  if (g_screenReady == 0) SetUpTitle();
  if (message != WM_LBUTTONDOWN) return;
  const int32_t button = TitleHitTest(PointParamX(lParam), PointParamY(lParam));
  if (button == 0) return;
  // Must come before the hand-over below, which would otherwise set g_screen to -1.
  if (button == BUTTON_EXIT) {
    StopMusic();
    // WM_CLOSE ends up in HandleWindowMessage, which clears g_running and destroys the window.
    SendMsg(hwnd, WM_CLOSE, 0, 0);
    return;
  }
  HandOverOnTap(TITLE_BUTTONS[button - 1].screen);
}

void TitleFrame() { CopyBackgroundToBackBuffer(); }
