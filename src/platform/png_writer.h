// Writes RGB565 pictures as 8-bit RGB PNG files (screenshots, previews).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

bool WritePngRgb565(const std::string& path, const uint16_t* pixels, int width, int height);
bool WritePngRgb888(const std::string& path, const uint8_t* rgb, int width, int height);
// Widens one RGB565 pixel to 8 bits per channel, repeating the high bits into the low ones.
void Rgb565ToRgb888(uint16_t p, uint8_t* rgb);
