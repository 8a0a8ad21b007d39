// The best-5 records: one category at a time with rank, value and date; Clear Records after a
// confirmation; Main back to the title menu.
#pragma once
#include <cstdint>
#include "platform/types.h"

extern int32_t g_best5Category;  // 0 = Total Score, 1..7 = the events
// The confirmation panel is up; the same flag as the start screen's name warning (each screen
// clears it at its set-up).
extern int32_t g_confirmOpen;
extern int32_t g_best5Scroll;  // 0..239, how far the background has run to the left

void Best5Input(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void Best5Frame();
