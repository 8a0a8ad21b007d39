/*
 * Defines the window handles and set-up, null or zeroed at start.
 */
#include "state/handles.h"

HINSTANCE g_hInstance = nullptr;
HWND g_hwnd = nullptr;
GXDisplayProperties g_display = {};
GXKeyList g_keys = {};
