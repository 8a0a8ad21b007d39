// The game's window and the display and button set-up.
#pragma once
#include "platform/types.h"
#include "state/handles.h"

extern void* g_hIcon;

constexpr const char* WINDOW_CLASS_NAME = "Velmora";
constexpr const char* WINDOW_TITLE = "Velmora";
constexpr int ICON_ID = 123;
constexpr int TEXT_ATLAS_GIF = 124;
constexpr const char* JORNADA_540_OEM = "HP,Jornada 540";

int RegisterMainClass(HINSTANCE instance);
int CreateMainWindow(HINSTANCE instance);
// The window's own handling of WM_CREATE, WM_DESTROY, WM_SETFOCUS, WM_KILLFOCUS, WM_PAINT, WM_CLOSE.
void HandleWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
