// The maker's logo sharpening out of a mosaic, then the title menu.
#pragma once
#include "platform/types.h"

extern int32_t g_splashTicks;  // ticks shown so far

void SplashInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void SplashFrame();
