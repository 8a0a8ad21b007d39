// The shared RGB565 surfaces. Row length always equals the width.
#pragma once
#include <cstdint>

constexpr uint16_t KEY_COLOR = 0xF81F;

constexpr int SCREEN_WIDTH = 240;
constexpr int SCREEN_HEIGHT = 320;
constexpr int SCREEN_PIXELS = SCREEN_WIDTH * SCREEN_HEIGHT;

constexpr int TEXT_ATLAS_WIDTH = 280;
constexpr int TEXT_ATLAS_HEIGHT = 184;
constexpr int DIALOG_SHEET_WIDTH = 164;
constexpr int DIALOG_SHEET_HEIGHT = 166;

extern uint16_t g_backBuffer[SCREEN_PIXELS];
extern uint16_t g_background[SCREEN_PIXELS];
extern uint16_t g_textAtlas[TEXT_ATLAS_WIDTH * TEXT_ATLAS_HEIGHT];
extern uint16_t g_dialogSheet[DIALOG_SHEET_WIDTH * DIALOG_SHEET_HEIGHT];

// Copies g_background into g_backBuffer, the usual first step of a frame.
void CopyBackgroundToBackBuffer();
// Copies rows top..top+rows-1 of g_background into g_backBuffer shifted left by offset
// (0..239) pixels, wrapping round: the crowd bands that scroll past.
void CopyBackgroundBandWrapped(int32_t top, int32_t rows, int32_t offset);
// Copies a whole 240x320 surface.
void CopyScreen(uint16_t* dst, const uint16_t* src);
