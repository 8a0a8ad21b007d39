// Each screen's pair of routines, keyed by screen id. An id without routines draws nothing and
// receives nothing.
#pragma once
#include "platform/types.h"
#include "shell/screen_state.h"

using FrameRoutine = void (*)();
using InputRoutine = void (*)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

extern FrameRoutine g_frameRoutines[SCREEN_ID_COUNT];
extern InputRoutine g_inputRoutines[SCREEN_ID_COUNT];

// Puts every screen's own routines back (tests replace entries).
void RestoreScreenRoutines();

void RunScreenFrame(int32_t screen);
void RunScreenInput(int32_t screen, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
