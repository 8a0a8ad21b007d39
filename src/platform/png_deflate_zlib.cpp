/*
 * Compresses into a buffer of zlib's worst-case size, then cuts it to the length compress2 stored
 * in packedSize.
 */
#include <zlib.h>

#include "platform/png_deflate.h"

bool DeflateForPng(const std::vector<uint8_t>& raw, std::vector<uint8_t>* packed) {
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  packed->resize(packedSize);
  if (compress2(packed->data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return false;
  packed->resize(packedSize);
  return true;
}
