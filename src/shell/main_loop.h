// Process entry, message pump with the game tick, and message dispatch to the screens.
#pragma once
#include "platform/types.h"

int RunMainLoop(HINSTANCE instance, HINSTANCE previousInstance, const char* commandLine, int showCommand);
LRESULT MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Hands over to the next screen from outside a tap: its set-up runs at once, within this tick.
void SendScreenChangeMessage();
