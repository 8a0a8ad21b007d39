#include "pictures.h"

namespace assetgen {

const std::vector<PictureDef>& Pictures() {
  static const std::vector<PictureDef> defs = {
      {124, 280, 184, 256, "text atlas", DrawTextAtlas},
  };
  return defs;
}

Image DrawIcon(int size) {
  Image im(size, size);
  return im;
}

}  // namespace assetgen
