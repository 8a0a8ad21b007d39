// Decoding of the game's GIF pictures into RGB565 surfaces.
#pragma once
#include <cstdint>
#include "platform/types.h"

// Decodes GIF resource `id` into dst, which holds dstPixels pixels. A picture whose size does
// not match, or that is damaged, leaves dst unchanged. Returns 1 in every case.
int LoadGifResource(HINSTANCE instance, int id, uint16_t* dst, int32_t dstPixels);
