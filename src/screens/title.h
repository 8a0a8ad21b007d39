// The title menu: START, OPTIONS, BEST 5, ABOUT, EXIT.
#pragma once
#include <cstdint>
#include "platform/types.h"

void TitleInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void TitleFrame();
// The button (1..5) under a tap, or 0.
int32_t TitleHitTest(int16_t x, int16_t y);
