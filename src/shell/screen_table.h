// Each screen's pair of routines, keyed by screen id. An id without routines draws nothing and
// receives nothing. The game registers its screens here; the shell knows none of them.
#pragma once
#include "platform/types.h"
#include "state/screen_state.h"

using FrameRoutine = void (*)();
using InputRoutine = void (*)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

struct ScreenRoutines {
  int32_t screen;
  FrameRoutine frame;
  InputRoutine input;
};

extern FrameRoutine g_frameRoutines[SCREEN_ID_COUNT];
extern InputRoutine g_inputRoutines[SCREEN_ID_COUNT];

// Makes these the only screens; an entry with an id outside the table is left out.
void RegisterScreens(const ScreenRoutines* screens, int32_t count);

void RunScreenFrame(int32_t screen);
void RunScreenInput(int32_t screen, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
