#include "shell/main_loop.h"

#include "gfx/gif.h"
#include "gfx/present.h"
#include "gfx/surfaces.h"
#include "platform/loop_hooks.h"
#include "platform/system.h"
#include "platform/window.h"
#include "shell/quit_prompt.h"
#include "shell/screen_table.h"
#include "shell/window_setup.h"
#include "state/event_state.h"
#include "state/screen_state.h"

constexpr uint32_t TICK_INTERVAL_MS = 40;
constexpr int32_t SCREEN_TICKS_LIMIT = 100;
constexpr int QUIT_DIALOG_GIF = 154;

namespace {

// The quit key raises the prompt over event selection, congratulations, the events and results.
bool QuitKeyRaisesPrompt() { return g_screen > SCREEN_ABOUT || g_screen == SCREEN_SELECT_EVENT; }

}  // namespace

LRESULT MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  HandleWindowMessage(hwnd, message, wParam, lParam);

  if (message == WM_KEYDOWN && static_cast<int16_t>(wParam & 0xFFFFu) == g_keys.vkC && QuitKeyRaisesPrompt()) {
    LoadGifResource(g_hInstance, QUIT_DIALOG_GIF, g_dialogSheet, DIALOG_SHEET_WIDTH * DIALOG_SHEET_HEIGHT);
    g_quitPrompt = 1;
    return DefaultWindowProc(hwnd, message, wParam, lParam);
  }

  if (g_quitPrompt == 0) {
    RunScreenInput(g_screen, hwnd, message, wParam, lParam);
  } else if (message == WM_LBUTTONDOWN) {
    OnQuitPromptTap(PointParamX(lParam), PointParamY(lParam));
  }
  return DefaultWindowProc(hwnd, message, wParam, lParam);
}

void SendScreenChangeMessage() { SendMsg(g_hwnd, WM_LBUTTONUP, 0, 0); }

int RunMainLoop(HINSTANCE instance, HINSTANCE previousInstance, const char*, int) {
  if (FindPlatformWindow(WINDOW_CLASS_NAME, WINDOW_TITLE) != nullptr) {
    BringWindowToFront(FindPlatformWindow(WINDOW_CLASS_NAME, WINDOW_TITLE));
    return 0;
  }
  g_screen = SCREEN_SPLASH;
  if (previousInstance == nullptr && RegisterMainClass(instance) == 0) return 0;
  if (CreateMainWindow(instance) == 0) return 0;

  g_running = 1;
  g_screenTicks = 0;
  bool tickClockStarted = false;
  MSG msg = {};
  while (g_running == 1) {
    if (PeekMessageRemove(&msg)) {
      TranslateMsg(&msg);
      DispatchMsg(&msg);
      NoteGameState(g_screen, g_eventPhase);
      continue;
    }
    if (g_frameActive == 0) continue;
    if (!tickClockStarted) {
      g_lastTickTime = TickCount();
      tickClockStarted = true;
    }
    if (TickCount() - g_lastTickTime <= TICK_INTERVAL_MS) continue;
    if (g_screenTicks <= SCREEN_TICKS_LIMIT) ++g_screenTicks;
    // Measured from the start of this tick's work, so a late tick is never caught up.
    g_lastTickTime = TickCount();
    NoteTickStart();
    if (g_quitPrompt == 1) {
      DrawQuitPrompt();
    } else {
      RunScreenFrame(g_screen);
    }
    PresentFrame();
    NoteTickEnd();
    NoteGameState(g_screen, g_eventPhase);
  }
  // The loop stops inside the close request, before the quit message that the window's
  // destruction posted is retrieved; its code, not the last input's parameter, is the exit code.
  while (msg.message != WM_QUIT && PeekMessageRemove(&msg)) {
  }
  return msg.message == WM_QUIT ? static_cast<int>(msg.wParam) : 0;
}
