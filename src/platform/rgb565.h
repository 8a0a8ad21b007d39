// How an RGB565 pixel becomes 8 bits per channel: the same for screenshots and the browser canvas.
#pragma once
#include <cstdint>

// Widens one RGB565 pixel to 8 bits per channel, repeating the high bits into the low ones.
void Rgb565ToRgb888(uint16_t p, uint8_t* rgb);
// Widens count pixels to RGBA with full alpha (what a canvas takes).
void Rgb565ToRgba(const uint16_t* pixels, int count, uint8_t* rgba);
