#pragma once
#include <cstdint>

constexpr int32_t MOSAIC_FIRST_BLOCK = 29;
// The block size of the last call; each call first lowers it by one, down to 1.
extern int32_t g_mosaicBlock;

// Draws the 240x320 picture src into dst as a mosaic whose block size shrinks by one per call,
// from 29 down to 1.
void DrawMosaic(uint16_t* dst, const uint16_t* src);
