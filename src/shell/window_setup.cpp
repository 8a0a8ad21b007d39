/*
 * Creates the full-screen window, opens the display and buttons, and handles the window messages
 * that concern the whole program. RunMainLoop calls RegisterMainClass before CreateMainWindow, and
 * a 0 from either ends the program. Creating the window triggers OnCreate, which loads the
 * settings, records and text atlas before any screen runs.
 */
#include "shell/window_setup.h"

#include "gfx/gif.h"
#include "gfx/present.h"
#include "gfx/surfaces.h"
#include "platform/system.h"
#include "platform/window.h"
#include "shell/main_loop.h"
#include "state/event_state.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"

void* g_hIcon = nullptr;

namespace {

bool EqualsIgnoringCase(const char* a, const char* b) {
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  for (; *a != 0 && *b != 0; ++a, ++b) {
    if (lower(*a) != lower(*b)) return false;
  }
  // True only if both strings end together, so a mere prefix does not match.
  return *a == *b;
}

}  // namespace

int RegisterMainClass(HINSTANCE instance) {
  return RegisterWindowClass(instance, WINDOW_CLASS_NAME, MainWndProc) ? 1 : 0;
}

int CreateMainWindow(HINSTANCE instance) {
  // Must be set before the window is created, because OnCreate loads its resources through it.
  g_hInstance = instance;
  const int width = ScreenMetricWidth();
  const int height = ScreenMetricHeight();
  // WM_CREATE runs inside this call.
  HWND hwnd = CreatePlatformWindow(instance, WINDOW_CLASS_NAME, WINDOW_TITLE, 0, 0, width, height);
  if (hwnd == nullptr) return 0;
  g_hwnd = hwnd;
  ShowPlatformWindow(hwnd);
  UpdatePlatformWindow(hwnd);
  if (GXOpenDisplay(hwnd, GX_FULLSCREEN) == 0) return 0;

  char oem[256] = {};
  if (ReadOemInfo(oem, sizeof(oem)) && EqualsIgnoringCase(oem, JORNADA_540_OEM)) {
    // That device takes no button input and its display record is left zero.
    return 1;
  }
  GXOpenInput();
  g_display = GXGetDisplayProperties();
  g_keys = GXGetDefaultKeys(GX_NORMALKEYS);
  return 1;
}

namespace {

void OnCreate(HWND hwnd) {
  // Creation messages reach the procedure before CreatePlatformWindow returns the handle.
  g_hwnd = hwnd;
  g_hIcon = LoadIconResource(g_hInstance, ICON_ID);
  if (g_hIcon != nullptr) SendMsg(hwnd, WM_SETICON, ICON_SMALL, 0);
  g_quitPrompt = 0;
  LoadGifResource(g_hInstance, TEXT_ATLAS_GIF, g_textAtlas, TEXT_ATLAS_WIDTH * TEXT_ATLAS_HEIGHT);
  MakeWindowFullScreen(hwnd);
  LoadSettings();
  LoadRecords();
  // Leaves the first screen to set itself up on its first input message; no tick runs until it
  // does.
  g_screenReady = 0;
  g_frameActive = 0;
  g_eventPhase = PHASE_START;
  g_newRecord = 0;
  g_selectedEvent = 1;
}

}  // namespace

void HandleWindowMessage(HWND hwnd, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_CREATE:
      OnCreate(hwnd);
      break;
    case WM_DESTROY:
      GXCloseInput();
      GXCloseDisplay();
      PostQuitMsg(0);
      break;
    case WM_SETFOCUS:
      // Display access is resumed and suspended along with the focus.
      GXResume();
      break;
    case WM_KILLFOCUS:
      GXSuspend();
      break;
    case WM_PAINT:
      BeginPaintWindow(hwnd);
      PresentFrame();
      EndPaintWindow(hwnd);
      break;
    case WM_CLOSE:
      // Ends the main loop once this message has been handled. Destroying the window then brings
      // WM_DESTROY, which closes input and display and posts the quit message with exit code 0.
      g_running = 0;
      DestroyPlatformWindow(hwnd);
      break;
    default:
      break;
  }
}
