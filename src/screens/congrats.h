// The congratulations picture after a completed tournament, with its own music.
#pragma once
#include "platform/types.h"

void CongratsInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void CongratsFrame();
