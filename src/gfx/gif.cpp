#include "gfx/gif.h"

#include "platform/resources.h"

int LoadGifResource(HINSTANCE instance, int id, uint16_t* dst, int32_t dstPixels) {
  ResourceBytes bytes;
  if (FindResourceBytes(instance, "GIF", id, &bytes)) {
    DecodeGifBytes(bytes.data, bytes.size, dst, dstPixels);
  }
  return 1;
}

int LoadGifResourceOrFill(HINSTANCE instance, int id, uint16_t* dst, int32_t dstPixels, uint16_t fill) {
  ResourceBytes bytes{nullptr, 0, nullptr};
  FindResourceBytes(instance, "GIF", id, &bytes);
  return DecodeGifBytesOrFill(bytes.data, bytes.size, dst, dstPixels, fill);
}
