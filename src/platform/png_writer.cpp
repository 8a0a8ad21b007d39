/*
 * Builds a complete PNG in memory and writes it with one call, so the file is not opened until
 * compression has succeeded. RGB565 pictures are first widened to RGB888 and then take the same
 * path: rows are gathered into raw, DeflateForPng packs them, and PutChunk frames the result
 * between the header and end chunks.
 */
#include "platform/png_writer.h"

#include <cstdio>
#include <memory>

#include "platform/file_paths.h"
#include "platform/png_deflate.h"

namespace {

// CRC-32 of PNG chunks (the polynomial zlib's crc32 uses), without needing zlib.
uint32_t Crc32(const uint8_t* data, size_t size) {
  // Built on the first call and kept for later ones.
  static const auto table = [] {
    std::vector<uint32_t> t(256);
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void PutChunk(std::vector<uint8_t>* out, const char* type, const std::vector<uint8_t>& data) {
  PutBigEndian32(out, static_cast<uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so its start is noted after the
  // length is written.
  const size_t typeAt = out->size();
  out->insert(out->end(), type, type + 4);
  out->insert(out->end(), data.begin(), data.end());
  PutBigEndian32(out, Crc32(out->data() + typeAt, 4 + data.size()));
}

}  // namespace

// Most significant byte first, as PNG stores its numbers: 320 becomes 00 00 01 40.
void PutBigEndian32(std::vector<uint8_t>* out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<uint8_t>(v >> shift));
}

bool WritePngRgb888(const std::string& path, const uint8_t* rgb, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(height) * (1 + 3 * width));
  for (int y = 0; y < height; ++y) {
    // Each row starts with its filter type, 0 for unfiltered; a 240x320 picture thus takes 320 *
    // (1 + 720) = 230720 bytes.
    raw.push_back(0);
    raw.insert(raw.end(), rgb + static_cast<size_t>(y) * 3 * width, rgb + static_cast<size_t>(y + 1) * 3 * width);
  }
  std::vector<uint8_t> packed;
  if (!DeflateForPng(raw, &packed)) return false;

  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian32(&header, static_cast<uint32_t>(width));
  PutBigEndian32(&header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
  PutChunk(&file, "IHDR", header);
  PutChunk(&file, "IDAT", packed);
  PutChunk(&file, "IEND", {});

  // Closes the file on either return; a null pointer is not passed to fclose.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(OpenFileUtf8(path, "wb"), std::fclose);
  if (!f) return false;
  return std::fwrite(file.data(), 1, file.size(), f.get()) == file.size();
}

bool WritePngRgb565(const std::string& path, const uint16_t* pixels, int width, int height) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) Rgb565ToRgb888(pixels[i], &rgb[i * 3]);
  return WritePngRgb888(path, rgb.data(), width, height);
}
