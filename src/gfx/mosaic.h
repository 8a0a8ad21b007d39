#pragma once
#include <cstdint>

// Draws the 240x320 picture src into dst as a mosaic whose block size shrinks by one per call,
// from 29 down to 1.
void DrawMosaic(uint16_t* dst, const uint16_t* src);
