// File writers: GIF through the project's encoder, PNG for previews and the desktop icon, BMP
// for the window icon.
#pragma once
#include <string>
#include <vector>

#include "image.h"
#include "quantize.h"

namespace assetgen {

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
bool WriteGif(const std::string& path, const Indexed& pic);
// Transparent pixels are written with alpha 0.
bool WritePng(const std::string& path, const Image& im);
// 24-bit bottom-up BMP; transparent pixels become magenta.
bool WriteBmp24(const std::string& path, const Image& im);
// 32-bit bottom-up BMP with an alpha channel (0 where transparent).
bool WriteBmp32(const std::string& path, const Image& im);

}  // namespace assetgen
