// Mock-ups of the screens that use the generated pictures, composed from the same rectangles
// and positions the game uses, to judge the art in place before the screens exist.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "image.h"
#include "manifest.h"

namespace assetgen {

// pics: picture id -> the quantised picture. Returns (name, 240x320 image) pairs.
std::vector<std::pair<std::string, Image>> ComposeMockups(const std::map<int, Image>& pics, const Manifest& m);

}  // namespace assetgen
