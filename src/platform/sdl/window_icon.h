// The window's icon from the embedded resources.
#pragma once
#include <SDL.h>

// Resource ICON 124: 64x64 with transparency, large enough for task bars and window switchers.
constexpr int WINDOW_ICON_ID = 124;
// The handheld's own 16x16 icon, used when the larger one is missing.
constexpr int SMALL_ICON_ID = 123;

// The icon as a surface (the caller frees it); null when neither resource loads.
SDL_Surface* LoadWindowIcon();
// Gives the window its icon; does nothing when there is none.
void SetWindowIconFromResources(SDL_Window* window);
