#pragma once
#include <cstdint>

// Draws value (0..9999) in 8x12 digits of the text atlas into the back buffer, in a field of
// `digits` places (1..4) 9 pixels apart starting at (x, y).
void DrawNumber(int32_t x, int32_t y, int32_t value, int32_t digits);
