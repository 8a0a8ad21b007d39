// The game's window, its resources and the display and button set-up, as the window's creation
// leaves them for every subsystem.
#pragma once
#include "platform/gapi.h"
#include "platform/types.h"

extern HINSTANCE g_hInstance;
extern HWND g_hwnd;
extern GXDisplayProperties g_display;
extern GXKeyList g_keys;
