// Preview sheets: each picture at 3x with its named rectangles outlined and labelled, and a
// contact sheet of every sprite.
#pragma once
#include <string>
#include <vector>

#include "image.h"
#include "manifest.h"

namespace assetgen {

struct PreviewPicture {
  int id;
  std::string what;
  Image image;
};

bool WriteZoomedPng(const std::string& path, const Image& im, int zoom);
bool WritePreviews(const std::string& dir, const std::vector<PreviewPicture>& pics, const Manifest& m);

}  // namespace assetgen
