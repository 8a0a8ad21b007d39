/*
 * Expands 5- and 6-bit channels to 8 bits so that zero stays 0 and the largest value becomes
 * exactly 255.
 */
#include "platform/rgb565.h"

void Rgb565ToRgb888(uint16_t p, uint8_t* rgb) {
  const uint8_t r = (p >> 11) & 0x1F, g = (p >> 5) & 0x3F, b = p & 0x1F;
  // For example 16 gives 128 | 4 = 132, and 31 gives 248 | 7 = 255.
  rgb[0] = static_cast<uint8_t>((r << 3) | (r >> 2));
  rgb[1] = static_cast<uint8_t>((g << 2) | (g >> 4));
  rgb[2] = static_cast<uint8_t>((b << 3) | (b >> 2));
}

void Rgb565ToRgba(const uint16_t* pixels, int count, uint8_t* rgba) {
  for (int i = 0; i < count; ++i) {
    Rgb565ToRgb888(pixels[i], rgba + 4 * i);
    rgba[4 * i + 3] = 255;
  }
}
