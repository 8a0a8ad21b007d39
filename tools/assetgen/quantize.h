// Reduction of a picture to its colour table. Index 0 is always exact magenta, the transparent
// colour; no other entry may turn into the transparent 0xF81F after the RGB565 conversion.
#pragma once
#include <cstdint>
#include <vector>

#include "image.h"

namespace assetgen {

struct Indexed {
  int w = 0, h = 0;
  std::vector<uint8_t> index;
  std::vector<Rgb> palette;  // exactly the table size (unused entries black)
};

// True when the colour would decode to the transparent colour.
bool LandsOnKey(Rgb c);
// Moves a colour off the transparent one by the smallest change (green up to 4).
Rgb AwayFromKey(Rgb c);
Indexed Quantize(const Image& im, int tableSize);

}  // namespace assetgen
