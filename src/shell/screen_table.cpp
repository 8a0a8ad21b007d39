/*
 * Keeps the frame and input routines in two arrays indexed by screen id and calls them for the
 * current screen, ignoring ids that are out of range or empty.
 */
#include "shell/screen_table.h"

FrameRoutine g_frameRoutines[SCREEN_ID_COUNT];
InputRoutine g_inputRoutines[SCREEN_ID_COUNT];

void RegisterScreens(const ScreenRoutines* screens, int32_t count) {
  // Cleared first, so nothing from an earlier registration survives.
  for (int32_t i = 0; i < SCREEN_ID_COUNT; ++i) {
    g_frameRoutines[i] = nullptr;
    g_inputRoutines[i] = nullptr;
  }
  for (int32_t i = 0; i < count; ++i) {
    const ScreenRoutines& s = screens[i];
    if (s.screen < 0 || s.screen >= SCREEN_ID_COUNT) continue;
    // If an id appears twice, the later entry wins.
    g_frameRoutines[s.screen] = s.frame;
    g_inputRoutines[s.screen] = s.input;
  }
}

void RunScreenFrame(int32_t screen) {
  if (screen < 0 || screen >= SCREEN_ID_COUNT || g_frameRoutines[screen] == nullptr) return;
  g_frameRoutines[screen]();
}

void RunScreenInput(int32_t screen, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (screen < 0 || screen >= SCREEN_ID_COUNT || g_inputRoutines[screen] == nullptr) return;
  g_inputRoutines[screen](hwnd, message, wParam, lParam);
}
