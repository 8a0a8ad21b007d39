// giflib in memory, and the generated pictures both directions of the cross-check use.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct IndexedPicture {
  std::string name;
  int width = 0;
  int height = 0;
  int colours = 256;
  std::vector<uint8_t> indices;
  std::vector<uint8_t> palette;  // colours x (r, g, b)
};

// Writes the picture with giflib's encoder (one image, global table). Empty on failure.
std::vector<uint8_t> EncodeWithGiflib(const IndexedPicture& pic);

// Decodes with giflib's DGifSlurp: the first image's indices and the global table. False on error.
bool DecodeWithGiflib(const std::vector<uint8_t>& file, int* width, int* height,
                      std::vector<uint8_t>* indices, std::vector<uint8_t>* palette);

// A palette whose RGB565 forms are all different, with magenta at the last entry.
std::vector<uint8_t> DistinctPalette(int colours);

// The shapes and contents the cross-check runs over.
std::vector<IndexedPicture> GeneratedPictures();
