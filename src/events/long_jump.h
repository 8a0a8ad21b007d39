// The Long Jump: three attempts of run-up, glide, take-off with a rising angle, flight and landing.
#pragma once
#include "platform/types.h"

void LongJumpInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void LongJumpFrame();
