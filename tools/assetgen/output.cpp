/*
 * Encodes a finished picture completely in memory and hands the bytes to WriteFile, so a failed
 * encoding leaves no file behind. WriteGif takes an indexed picture and needs an encoder that may
 * be absent at build time; the other writers take an Image and build their own headers. PNG and
 * 32-bit BMP keep transparency as alpha 0 or 255, while 24-bit BMP paints it MAGENTA. Failure is
 * reported by returning false.
 */
#include "output.h"

#include <zlib.h>

#include <cstdio>

#if __has_include("gifenc/gif_encoder.h")
#include "gifenc/gif_encoder.h"
#define ASSETGEN_HAVE_GIFENC 1
#endif

namespace assetgen {

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands first so that the file is closed even after a short write; it also reports
  // errors met while flushing the buffer.
  return std::fclose(f) == 0 && ok;
}

bool WriteGif(const std::string& path, const Indexed& pic) {
#ifdef ASSETGEN_HAVE_GIFENC
  // The encoder takes rows of three bytes, so the colours are packed as r, g, b without gaps.
  std::vector<uint8_t> pal(pic.palette.size() * 3);
  for (size_t i = 0; i < pic.palette.size(); ++i) {
    pal[i * 3] = pic.palette[i].r;
    pal[i * 3 + 1] = pic.palette[i].g;
    pal[i * 3 + 2] = pic.palette[i].b;
  }
  std::vector<uint8_t> out;
  if (!EncodeGif(pic.index.data(), pic.w, pic.h, reinterpret_cast<const uint8_t(*)[3]>(pal.data()),
                 int(pic.palette.size()), &out))
    return false;
  return WriteFile(path, out);
#else
  (void)path;
  (void)pic;
  std::fprintf(stderr, "assetgen: built without the GIF encoder\n");
  return false;
#endif
}

namespace {

// PNG stores its numbers with the highest byte first, unlike BMP.
void Put32(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(uint8_t(x >> 24));
  v.push_back(uint8_t(x >> 16));
  v.push_back(uint8_t(x >> 8));
  v.push_back(uint8_t(x));
}

// The length counts the data alone, but the checksum covers the four type letters too, hence the
// joined body.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  Put32(out, uint32_t(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  Put32(out, uint32_t(crc32(0, body.data(), uInt(body.size()))));
}

}  // namespace

bool WritePng(const std::string& path, const Image& im) {
  std::vector<uint8_t> raw;
  raw.reserve(size_t(im.w * 4 + 1) * im.h);
  for (int y = 0; y < im.h; ++y) {
    // Every PNG row begins with a filter byte; 0 means unfiltered.
    raw.push_back(0);
    for (int x = 0; x < im.w; ++x) {
      Rgb c = im.At(x, y);
      bool o = im.Opaque(x, y);
      raw.push_back(o ? c.r : 0);
      raw.push_back(o ? c.g : 0);
      raw.push_back(o ? c.b : 0);
      raw.push_back(o ? 255 : 0);
    }
  }
  // zlen goes in as the room available and comes back as the size used, to which z is then cut.
  uLongf zlen = compressBound(uLong(raw.size()));
  std::vector<uint8_t> z(zlen);
  if (compress2(z.data(), &zlen, raw.data(), uLong(raw.size()), 9) != Z_OK) return false;
  z.resize(zlen);
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> ihdr;
  Put32(ihdr, uint32_t(im.w));
  Put32(ihdr, uint32_t(im.h));
  // 8 bits per channel and colour type 6, which is RGBA, matching the four bytes pushed per pixel.
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
  Chunk(out, "IHDR", ihdr);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  return WriteFile(path, out);
}

namespace {

// File header and 40-byte info header of an uncompressed bottom-up BMP.
std::vector<uint8_t> BmpHeader(const Image& im, int bitCount, uint32_t dataSize) {
  std::vector<uint8_t> out;
  auto le16 = [&](uint32_t v) { out.push_back(uint8_t(v)); out.push_back(uint8_t(v >> 8)); };
  auto le32 = [&](uint32_t v) { le16(v & 0xffff); le16(v >> 16); };
  out.push_back('B');
  out.push_back('M');
  le32(54 + dataSize);
  le32(0);
  // Pixels start after the 14-byte file header and the 40-byte info header.
  le32(54);
  le32(40);
  le32(uint32_t(im.w));
  // A positive height means the bottom row comes first, so both writers loop from the last row up.
  le32(uint32_t(im.h));
  le16(1);
  le16(uint32_t(bitCount));
  le32(0);
  le32(dataSize);
  le32(2835);
  le32(2835);
  le32(0);
  le32(0);
  return out;
}

}  // namespace

bool WriteBmp24(const std::string& path, const Image& im) {
  // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and become 16.
  int rowBytes = (im.w * 3 + 3) & ~3;
  std::vector<uint8_t> out = BmpHeader(im, 24, uint32_t(rowBytes * im.h));
  for (int y = im.h - 1; y >= 0; --y) {
    for (int x = 0; x < im.w; ++x) {
      Rgb c = im.Opaque(x, y) ? im.At(x, y) : MAGENTA;
      out.push_back(c.b);
      out.push_back(c.g);
      out.push_back(c.r);
    }
    for (int p = im.w * 3; p < rowBytes; ++p) out.push_back(0);
  }
  return WriteFile(path, out);
}

bool WriteBmp32(const std::string& path, const Image& im) {
  // Four bytes per pixel need no row padding.
  std::vector<uint8_t> out = BmpHeader(im, 32, uint32_t(im.w * 4 * im.h));
  for (int y = im.h - 1; y >= 0; --y) {
    for (int x = 0; x < im.w; ++x) {
      const bool o = im.Opaque(x, y);
      Rgb c = o ? im.At(x, y) : Rgb{};
      out.insert(out.end(), {c.b, c.g, c.r, uint8_t(o ? 255 : 0)});
    }
  }
  return WriteFile(path, out);
}

}  // namespace assetgen
