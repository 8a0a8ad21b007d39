#include "gfx/surfaces.h"

#include <cstring>

uint16_t g_backBuffer[SCREEN_PIXELS];
uint16_t g_background[SCREEN_PIXELS];
uint16_t g_textAtlas[TEXT_ATLAS_WIDTH * TEXT_ATLAS_HEIGHT];
uint16_t g_dialogSheet[DIALOG_SHEET_WIDTH * DIALOG_SHEET_HEIGHT];

void CopyBackgroundToBackBuffer() { std::memcpy(g_backBuffer, g_background, sizeof(g_backBuffer)); }
