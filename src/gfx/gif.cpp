#include "gfx/gif.h"

#include "platform/resources.h"

namespace {

constexpr size_t REASON_BYTES = 160;

// An override picture goes through the decoder for any standard GIF; when it cannot be used it is
// named once and the built-in picture is put in its place in `bytes` (false then).
bool DecodeOverride(int id, ResourceBytes* bytes, uint16_t* dst, int32_t dstPixels) {
  char reason[REASON_BYTES] = "cannot be used";
  if (DecodeAnyGifBytes(bytes->data, bytes->size, dst, dstPixels, reason, sizeof reason)) return true;
  RejectResourceOverride("GIF", id, reason);
  if (!FindBuiltInResourceBytes("GIF", id, bytes)) *bytes = ResourceBytes{nullptr, 0, nullptr};
  return false;
}

}  // namespace

int LoadGifResource(HINSTANCE instance, int id, uint16_t* dst, int32_t dstPixels) {
  ResourceBytes bytes{nullptr, 0, nullptr};
  if (!FindResourceBytes(instance, "GIF", id, &bytes)) return 1;
  if (bytes.overridePath != nullptr && (dst == nullptr || DecodeOverride(id, &bytes, dst, dstPixels))) return 1;
  if (bytes.data != nullptr) DecodeGifBytes(bytes.data, bytes.size, dst, dstPixels);
  return 1;
}

int LoadGifResourceOrFill(HINSTANCE instance, int id, uint16_t* dst, int32_t dstPixels, uint16_t fill) {
  ResourceBytes bytes{nullptr, 0, nullptr};
  FindResourceBytes(instance, "GIF", id, &bytes);
  if (bytes.overridePath != nullptr && dst != nullptr && DecodeOverride(id, &bytes, dst, dstPixels)) return 1;
  return DecodeGifBytesOrFill(bytes.data, bytes.size, dst, dstPixels, fill);
}
