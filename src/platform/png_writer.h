// Writes RGB565 pictures as 8-bit RGB PNG files (screenshots, previews).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rgb565.h"

bool WritePngRgb565(const std::string& path, const uint16_t* pixels, int width, int height);
bool WritePngRgb888(const std::string& path, const uint8_t* rgb, int width, int height);
