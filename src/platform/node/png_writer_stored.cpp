// The PNG writer of the node build, which has no zlib: the same pictures, stored uncompressed
// (deflate's stored blocks), so a shot decodes to the very pixels the desktop build writes.
#include <cstdio>
#include <memory>

#include "platform/png_writer.h"

namespace {

// Works a byte at a time through a table that is built on the first call and kept for later ones.
uint32_t Crc32(const uint8_t* data, size_t size) {
  static const auto table = [] {
    std::vector<uint32_t> t(256);
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      // One step for each of the index's eight bits, lowest first.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Both sums are reduced at each byte, so they cannot overflow. A single byte 5 gives a = 6 and b =
// 6, and so 0x00060006.
uint32_t Adler32(const std::vector<uint8_t>& data) {
  uint32_t a = 1, b = 0;
  for (uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

void PutBigEndian32(std::vector<uint8_t>* out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the data alone, while the checksum covers type and data, which is why typeAt
// is taken after the length. type must have at least four characters.
void PutChunk(std::vector<uint8_t>* out, const char* type, const std::vector<uint8_t>& data) {
  PutBigEndian32(out, static_cast<uint32_t>(data.size()));
  const size_t typeAt = out->size();
  out->insert(out->end(), type, type + 4);
  out->insert(out->end(), data.begin(), data.end());
  PutBigEndian32(out, Crc32(out->data() + typeAt, 4 + data.size()));
}

// A zlib stream of stored blocks (at most 65535 bytes each).
std::vector<uint8_t> Stored(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> out = {0x78, 0x01};
  size_t at = 0;
  // The body runs at least once, so empty input still gets the final block that a deflate stream
  // needs.
  do {
    const size_t n = std::min<size_t>(raw.size() - at, 65535);
    const bool last = at + n == raw.size();
    // The lowest bit marks the last block; the zero bits above it mean stored.
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<uint8_t>(n & 0xFF));
    out.push_back(static_cast<uint8_t>(n >> 8));
    // The length is repeated inverted. 70000 bytes make blocks of 65535 and 4465; the second has
    // length bytes 71 11 and then 8E EE in hex.
    out.push_back(static_cast<uint8_t>(~n & 0xFF));
    out.push_back(static_cast<uint8_t>((~n >> 8) & 0xFF));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  } while (at < raw.size());
  // Taken over the raw bytes, without the block headers.
  PutBigEndian32(&out, Adler32(raw));
  return out;
}

}  // namespace

// rgb must hold 3 * width * height bytes, with no padding between rows.
bool WritePngRgb888(const std::string& path, const uint8_t* rgb, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(height) * (1 + 3 * width));
  for (int y = 0; y < height; ++y) {
    // Each row starts with its filter type, 0 for none, so a 2 by 2 picture takes 2 * (1 + 6) = 14
    // bytes.
    raw.push_back(0);
    raw.insert(raw.end(), rgb + static_cast<size_t>(y) * 3 * width, rgb + static_cast<size_t>(y + 1) * 3 * width);
  }
  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian32(&header, static_cast<uint32_t>(width));
  PutBigEndian32(&header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
  PutChunk(&file, "IHDR", header);
  PutChunk(&file, "IDAT", Stored(raw));
  PutChunk(&file, "IEND", {});
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!f) return false;
  return std::fwrite(file.data(), 1, file.size(), f.get()) == file.size();
}

// Widens the pixels to three bytes each, so both formats share one writer.
bool WritePngRgb565(const std::string& path, const uint16_t* pixels, int width, int height) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) Rgb565ToRgb888(pixels[i], &rgb[i * 3]);
  return WritePngRgb888(path, rgb.data(), width, height);
}
