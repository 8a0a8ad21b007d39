// The PNG writer's zlib stream in the node build, which has no zlib: the same pictures, stored
// uncompressed (deflate's stored blocks), so a shot decodes to the very pixels the desktop writes.
#include <algorithm>
#include <cstddef>

#include "platform/png_deflate.h"

namespace {

uint32_t Adler32(const std::vector<uint8_t>& data) {
  uint32_t a = 1, b = 0;
  for (uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

}  // namespace

// Stored blocks of at most 65535 bytes each.
bool DeflateForPng(const std::vector<uint8_t>& raw, std::vector<uint8_t>* packed) {
  std::vector<uint8_t>& out = *packed;
  out = {0x78, 0x01};
  size_t at = 0;
  do {
    const size_t n = std::min<size_t>(raw.size() - at, 65535);
    const bool last = at + n == raw.size();
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<uint8_t>(n & 0xFF));
    out.push_back(static_cast<uint8_t>(n >> 8));
    out.push_back(static_cast<uint8_t>(~n & 0xFF));
    out.push_back(static_cast<uint8_t>((~n >> 8) & 0xFF));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  } while (at < raw.size());
  PutBigEndian32(&out, Adler32(raw));
  return true;
}
