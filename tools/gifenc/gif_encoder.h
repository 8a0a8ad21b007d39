// Writes indexed pictures as the kind of GIF file the game ships: one image covering the logical
// screen at 0, 0, a global colour table, no local table, no interlace, no extension blocks.
#pragma once
#include <cstdint>
#include <vector>

// Encodes width x height colour indices (row-major, top row first) with the given palette.
// paletteSize is a power of two from 2 to 256; the shipped pictures use 256 (minimum code size 8)
// or 128 (minimum code size 7). Every index must be below paletteSize. The file replaces *out.
// Returns false, leaving *out untouched, for a size outside 1..65535, a bad palette size or an
// index out of range.
bool EncodeGif(const uint8_t* indices, int width, int height, const uint8_t (*palette)[3],
               int paletteSize, std::vector<uint8_t>* out);
