// Window and message services: one window, a message queue with peek-and-remove, synchronous
// sends to the window procedure, and the quit message.
#pragma once
#include "platform/types.h"

// The module instance handle passed to the entry; resource lookups take it.
HINSTANCE PlatformModuleHandle();

bool RegisterWindowClass(HINSTANCE instance, const char* className, WNDPROC proc);
// Creates the window and delivers WM_CREATE to the class's procedure before returning.
// Returns null when the class is unknown or the backend has no display.
HWND CreatePlatformWindow(HINSTANCE instance, const char* className, const char* title, int x, int y,
                          int width, int height);
// Delivers WM_DESTROY synchronously; the handle is invalid afterwards.
void DestroyPlatformWindow(HWND hwnd);
void ShowPlatformWindow(HWND hwnd);
void UpdatePlatformWindow(HWND hwnd);

// Single instance: a window of this class and title run by another process of this user.
// Returns a handle that only BringWindowToFront accepts, or null.
HWND FindPlatformWindow(const char* className, const char* title);
void BringWindowToFront(HWND hwnd);

bool PeekMessageRemove(MSG* msg);
void TranslateMsg(const MSG* msg);
LRESULT DispatchMsg(const MSG* msg);
LRESULT SendMsg(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMsg(int exitCode);
LRESULT DefaultWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

void BeginPaintWindow(HWND hwnd);
void EndPaintWindow(HWND hwnd);

// Full-screen request of the handheld shell; the desktop window decides for itself.
void MakeWindowFullScreen(HWND hwnd);

int ScreenMetricWidth();
int ScreenMetricHeight();

// The 16x16 icon resource; null when missing.
void* LoadIconResource(HINSTANCE instance, int id);
