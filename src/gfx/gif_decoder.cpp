// The game's own LZW decoder for its GIF pictures: one image covering the logical screen, a
// global colour table, no extension blocks. Anything else, or any damage, leaves the
// destination as it was. Pictures of the override folder go through DecodeAnyGifBytes, which
// reads the GIF files standard tools write.
#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "gfx/gif.h"

namespace {

constexpr int GIF_HEADER_BYTES = 13;
constexpr int IMAGE_DESCRIPTOR_BYTES = 9;
constexpr uint8_t IMAGE_SEPARATOR = ',';
constexpr uint8_t LOCAL_TABLE_FLAG = 0x80;
constexpr int MAX_CODES = 4096;
constexpr int MAX_CODE_SIZE = 12;
constexpr uint32_t NO_CODE = 0xFFFF;
constexpr uint32_t READ_SLACK = 8;  // zero bytes after the joined data: one 64-bit load per code

// Decodes into colour indices (uint8_t) or straight into RGB565 pixels (uint16_t).
template <typename Pixel>
struct GifDecoder {
  // A code's string is the previous code's string plus the first pixel of the one after it, and
  // those lie side by side in the output: each code is kept as where its string was first
  // written and how long it is, and decoding it copies those pixels.
  const Pixel* stringStart[MAX_CODES];
  uint16_t stringLength[MAX_CODES];
  // The literal codes' one-pixel strings; the eight-byte groups read a little past the last.
  Pixel literal[256 + 8];
  uint32_t highestLiteral;
  uint32_t codeSize;
  uint32_t clearCode;
  uint32_t initialCodeSize;
  uint32_t firstFreeCode;
  const uint8_t* data;  // the LZW data with its sub-blocks joined, READ_SLACK zero bytes after it
  uint64_t dataBits;
};

// Joins the data sub-blocks that follow `cursor` into `out` (which has room for all bytes up to
// `end` plus READ_SLACK), up to the block terminator or the end of the resource; returns the
// number of data bytes. Codes are read least-significant bit first across sub-block boundaries.
uint32_t JoinSubBlocks(const uint8_t* cursor, const uint8_t* end, uint8_t* out) {
  uint32_t total = 0;
  while (cursor < end) {
    uint32_t n = *cursor++;
    if (n == 0) break;
    const uint32_t left = static_cast<uint32_t>(end - cursor);
    if (n > left) n = left;
    std::memcpy(out + total, cursor, n);
    cursor += n;
    total += n;
  }
  std::memset(out + total, 0, READ_SLACK);
  return total;
}

// Copies n pixels that lie wholly before `to` (or in the literal table) eight bytes at a time;
// what a group writes past n is output still to come, written again later. The caller leaves
// seven pixels of room after n.
template <typename Pixel>
inline void CopyEarlierPixels(Pixel* to, const Pixel* from, size_t n) {
  constexpr size_t GROUP = sizeof(uint64_t) / sizeof(Pixel);
  for (size_t k = 0; k < n; k += GROUP) {
    uint64_t group;
    std::memcpy(&group, from + k, sizeof group);
    std::memcpy(to + k, &group, sizeof group);
  }
}

// Runs the LZW decoder until all pixels are out. False when the data is damaged or ends early.
// The rows lie end to end in the output, so a string that runs over the end of a row carries on
// at the start of the next one, and no row length limits the width. Everything the loop touches
// lives in locals: the pixel stores would otherwise make the compiler reload the decoder's
// fields after every string.
template <typename Pixel>
bool DecodePixels(GifDecoder<Pixel>* d, Pixel* const begin, Pixel* const outEnd) {
  const Pixel** const start = d->stringStart;
  uint16_t* const length = d->stringLength;
  const uint8_t* const data = d->data;
  const uint64_t dataBits = d->dataBits;
  uint64_t bitPos = 0;
  uint32_t codeSize = d->codeSize;
  uint32_t mask = (1u << codeSize) - 1;
  // The code that makes the width grow; none once it is 12 bits.
  uint32_t limit = 1u << codeSize;
  uint32_t next = d->firstFreeCode;
  uint32_t prev = NO_CODE;
  const Pixel* prevStart = nullptr;  // where the previous code's string begins in the output
  const uint32_t clear = d->clearCode;
  const uint32_t highest = d->highestLiteral;
  Pixel* out = begin;

  auto readCode = [&](uint32_t* code) -> bool {
    if (bitPos + codeSize > dataBits) return false;
    uint64_t window;
    std::memcpy(&window, data + (bitPos >> 3), sizeof window);
    if constexpr (std::endian::native == std::endian::big) window = __builtin_bswap64(window);
    *code = static_cast<uint32_t>(window >> (bitPos & 7)) & mask;
    bitPos += codeSize;
    return true;
  };

  while (out < outEnd) {
    uint32_t c;
    if (!readCode(&c)) return false;
    if (c - clear <= 1) {
      if (c != clear) return false;  // the end code comes before the picture is complete
      codeSize = d->initialCodeSize;
      limit = 1u << codeSize;
      mask = limit - 1;
      next = d->firstFreeCode;
      do {
        if (!readCode(&c)) return false;
      } while (c == clear);
      if (c > highest) return false;  // the end code, or an entry the fresh table lacks
      prevStart = out;
      *out++ = d->literal[c];
      prev = c;
      continue;
    }
    if (c > next) return false;
    Pixel* const here = out;
    const size_t room = static_cast<size_t>(outEnd - out);
    if (c < next) {
      // A literal, or a string already in the output.
      const size_t n = length[c];
      if (n + 7 <= room) {
        CopyEarlierPixels(out, start[c], n);
        out += n;
      } else {
        const size_t cut = n < room ? n : room;
        for (size_t k = 0; k < cut; ++k) out[k] = start[c][k];
        out += cut;
      }
    } else {
      // The code being defined right now: the previous string plus its own first pixel.
      if (prev == NO_CODE) return false;
      const size_t whole = static_cast<size_t>(length[prev]) + 1;
      if (whole + 7 <= room) {
        CopyEarlierPixels(out, prevStart, whole - 1);
        out[whole - 1] = prevStart[0];
        out += whole;
      } else {
        const size_t cut = whole < room ? whole : room;
        for (size_t k = 0; k + 1 < cut; ++k) out[k] = prevStart[k];
        out[cut - 1] = cut == whole ? prevStart[0] : prevStart[cut - 1];
        out += cut;
      }
    }
    if (prev != NO_CODE && next < MAX_CODES) {
      start[next] = prevStart;
      length[next] = static_cast<uint16_t>(length[prev] + 1);
      ++next;
      if (next == limit) {
        ++codeSize;
        mask = (mask << 1) | 1;
        limit = codeSize < MAX_CODE_SIZE ? limit << 1 : NO_CODE;
      }
    }
    prev = c;
    prevStart = here;
  }
  return true;
}

// What the header, the colour table and the image descriptor say, checked.
struct GifLayout {
  uint16_t palette[256];  // converted to RGB565; entries beyond the file's table are 0
  uint32_t minCodeSize;
  const uint8_t* data;  // the first data sub-block
  const uint8_t* end;
};

bool ReadGifLayout(const uint8_t* data, uint32_t size, int32_t pixels, GifLayout* layout) {
  if (data == nullptr || pixels <= 0) return false;
  if (size < GIF_HEADER_BYTES || std::memcmp(data, "GIF", 3) != 0) return false;
  const uint8_t* end = data + size;
  const int32_t width = data[6] | (data[7] << 8);
  const int32_t height = data[8] | (data[9] << 8);
  if (static_cast<int64_t>(width) * height != pixels) return false;

  // The colour table is read whatever the header's flag says.
  const uint8_t* cursor = data + GIF_HEADER_BYTES;
  const uint32_t tableEntries = 2u << (data[10] & 7);
  if (static_cast<uint32_t>(end - cursor) < 3 * tableEntries) return false;
  for (uint32_t i = 0; i < 256; ++i) {
    if (i < tableEntries) {
      const uint8_t* rgb = cursor + 3 * i;
      layout->palette[i] = static_cast<uint16_t>(((rgb[0] >> 3) << 11) | ((rgb[1] >> 2) << 5) | (rgb[2] >> 3));
    } else {
      layout->palette[i] = 0;
    }
  }
  cursor += 3 * tableEntries;

  if (cursor == end || *cursor != IMAGE_SEPARATOR) return false;
  ++cursor;
  if (end - cursor < IMAGE_DESCRIPTOR_BYTES + 1) return false;
  // The image is taken to cover the logical screen; its position and size are not used, and
  // interlaced rows are kept in the order they come.
  const uint8_t flags = cursor[8];
  layout->minCodeSize = cursor[9];
  cursor += IMAGE_DESCRIPTOR_BYTES + 1;
  if (flags & LOCAL_TABLE_FLAG) return false;
  if (layout->minCodeSize < 2 || layout->minCodeSize > 8) return false;
  layout->data = cursor;
  layout->end = end;
  return true;
}

// Decodes the picture into out (`pixels` of them), each literal code written as literal[code].
template <typename Pixel>
bool DecodeLayout(const GifLayout& layout, const Pixel* literal, Pixel* out, int32_t pixels) {
  // Not zeroed: every table entry is written before it can be read.
  auto decoder = std::unique_ptr<GifDecoder<Pixel>>(new (std::nothrow) GifDecoder<Pixel>);
  const size_t dataBytes = static_cast<size_t>(layout.end - layout.data);
  auto joined = std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[dataBytes + READ_SLACK]);
  if (!decoder || !joined) return false;
  GifDecoder<Pixel>* d = decoder.get();
  d->clearCode = 1u << layout.minCodeSize;
  d->highestLiteral = d->clearCode - 1;
  d->firstFreeCode = d->clearCode + 2;
  d->initialCodeSize = d->codeSize = layout.minCodeSize + 1;
  std::memcpy(d->literal, literal, 256 * sizeof(Pixel));
  std::memset(d->literal + 256, 0, sizeof d->literal - 256 * sizeof(Pixel));
  for (uint32_t i = 0; i <= d->highestLiteral; ++i) {
    d->stringStart[i] = &d->literal[i];
    d->stringLength[i] = 1;
  }
  d->data = joined.get();
  d->dataBits = static_cast<uint64_t>(JoinSubBlocks(layout.data, layout.end, joined.get())) * 8;
  return DecodePixels(d, out, out + pixels);
}

constexpr struct IndexLiterals {
  uint8_t index[256];
  constexpr IndexLiterals() : index() {
    for (int i = 0; i < 256; ++i) index[i] = static_cast<uint8_t>(i);
  }
} INDEX_LITERALS;

}  // namespace

int DecodeGifIndices(const uint8_t* data, uint32_t size, uint8_t* indices, int32_t pixels,
                     uint16_t* palette) {
  if (indices == nullptr || palette == nullptr) return 0;
  GifLayout layout;
  if (!ReadGifLayout(data, size, pixels, &layout)) return 0;
  std::memcpy(palette, layout.palette, sizeof layout.palette);
  return DecodeLayout(layout, INDEX_LITERALS.index, indices, pixels) ? 1 : 0;
}

int DecodeGifBytes(const uint8_t* data, uint32_t size, uint16_t* dst, int32_t dstPixels) {
  if (dst == nullptr) return 0;
  GifLayout layout;
  if (!ReadGifLayout(data, size, dstPixels, &layout)) return 0;
  // Decoded aside and copied only when complete, so that a damaged file leaves dst as it was.
  auto pixels = std::unique_ptr<uint16_t[]>(new (std::nothrow) uint16_t[dstPixels]);
  if (!pixels || !DecodeLayout(layout, layout.palette, pixels.get(), dstPixels)) return 0;
  std::memcpy(dst, pixels.get(), static_cast<size_t>(dstPixels) * sizeof(uint16_t));
  return 1;
}

int DecodeGifBytesOrFill(const uint8_t* data, uint32_t size, uint16_t* dst, int32_t dstPixels, uint16_t fill) {
  if (dst == nullptr || dstPixels <= 0) return 0;
  GifLayout layout;
  if (ReadGifLayout(data, size, dstPixels, &layout) && DecodeLayout(layout, layout.palette, dst, dstPixels)) return 1;
  std::fill(dst, dst + dstPixels, fill);
  return 0;
}

namespace {

constexpr uint8_t EXTENSION_INTRODUCER = '!';
constexpr uint8_t TRAILER = ';';
constexpr uint8_t INTERLACE_FLAG = 0x40;

void SetReason(char* reason, size_t reasonSize, const char* text) {
  if (reason != nullptr && reasonSize > 0) std::snprintf(reason, reasonSize, "%s", text);
}

// The sub-blocks that start at cursor, skipped; null when the file ends inside them.
const uint8_t* SkipSubBlocks(const uint8_t* cursor, const uint8_t* end) {
  while (cursor < end) {
    const uint32_t n = *cursor++;
    if (n == 0) return cursor;
    if (static_cast<uint32_t>(end - cursor) < n) return nullptr;
    cursor += n;
  }
  return nullptr;
}

// A colour table of 2 << (flags & 7) entries at cursor into RGB565; null when the file is short.
const uint8_t* ReadColourTable(const uint8_t* cursor, const uint8_t* end, uint8_t flags, uint16_t* palette) {
  const uint32_t entries = 2u << (flags & 7);
  if (static_cast<uint32_t>(end - cursor) < 3 * entries) return nullptr;
  for (uint32_t i = 0; i < 256; ++i) {
    const uint8_t* rgb = cursor + 3 * i;
    palette[i] = i < entries ? static_cast<uint16_t>(((rgb[0] >> 3) << 11) | ((rgb[1] >> 2) << 5) | (rgb[2] >> 3)) : 0;
  }
  return cursor + 3 * entries;
}

// Row r of the stored order is this row of the picture: all rows of every eighth row from 0,
// then from 4, then every fourth from 2, then every second from 1.
int32_t InterlacedRow(int32_t r, int32_t height) {
  const int32_t starts[4] = {0, 4, 2, 1};
  const int32_t steps[4] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    const int32_t rows = height > starts[pass] ? (height - starts[pass] + steps[pass] - 1) / steps[pass] : 0;
    if (r < rows) return starts[pass] + r * steps[pass];
    r -= rows;
  }
  return -1;
}

}  // namespace

int DecodeAnyGifBytes(const uint8_t* data, uint32_t size, uint16_t* dst, int32_t dstPixels, char* reason,
                      size_t reasonSize) {
  if (dst == nullptr || dstPixels <= 0) {
    SetReason(reason, reasonSize, "no picture of that size is wanted");
    return 0;
  }
  if (data == nullptr || size < GIF_HEADER_BYTES || std::memcmp(data, "GIF", 3) != 0) {
    SetReason(reason, reasonSize, "not a GIF picture");
    return 0;
  }
  const uint8_t* const end = data + size;
  const int32_t width = data[6] | (data[7] << 8);
  const int32_t height = data[8] | (data[9] << 8);
  if (static_cast<int64_t>(width) * height != dstPixels) {
    char text[96];
    std::snprintf(text, sizeof text, "the picture is %dx%d, where the game needs one of %d pixels", width, height,
                  dstPixels);
    SetReason(reason, reasonSize, text);
    return 0;
  }
  const uint8_t* cursor = data + GIF_HEADER_BYTES;
  uint16_t globalPalette[256] = {};
  const bool hasGlobal = (data[10] & 0x80) != 0;
  if (hasGlobal && (cursor = ReadColourTable(cursor, end, data[10], globalPalette)) == nullptr) {
    SetReason(reason, reasonSize, "the file ends inside its colour table");
    return 0;
  }
  // Extensions (graphic control, comments, application blocks) come before the first image.
  while (cursor < end && *cursor == EXTENSION_INTRODUCER) {
    if (end - cursor < 2 || (cursor = SkipSubBlocks(cursor + 2, end)) == nullptr) {
      SetReason(reason, reasonSize, "the file ends inside an extension block");
      return 0;
    }
  }
  if (cursor == end || *cursor != IMAGE_SEPARATOR) {
    SetReason(reason, reasonSize, cursor < end && *cursor == TRAILER ? "the file holds no image" : "damaged file structure");
    return 0;
  }
  ++cursor;
  if (end - cursor < IMAGE_DESCRIPTOR_BYTES) {
    SetReason(reason, reasonSize, "the file ends inside the image descriptor");
    return 0;
  }
  const int32_t left = cursor[0] | (cursor[1] << 8);
  const int32_t top = cursor[2] | (cursor[3] << 8);
  const int32_t frameWidth = cursor[4] | (cursor[5] << 8);
  const int32_t frameHeight = cursor[6] | (cursor[7] << 8);
  const uint8_t flags = cursor[8];
  cursor += IMAGE_DESCRIPTOR_BYTES;
  GifLayout layout;
  std::memcpy(layout.palette, globalPalette, sizeof globalPalette);
  if (flags & LOCAL_TABLE_FLAG) {
    if ((cursor = ReadColourTable(cursor, end, flags, layout.palette)) == nullptr) {
      SetReason(reason, reasonSize, "the file ends inside the image's colour table");
      return 0;
    }
  } else if (!hasGlobal) {
    SetReason(reason, reasonSize, "the picture has no colour table");
    return 0;
  }
  if (frameWidth <= 0 || frameHeight <= 0) {
    SetReason(reason, reasonSize, "the image is empty");
    return 0;
  }
  // The tools write images within the screen; a larger one would only cost memory for nothing.
  if (left + frameWidth > width || top + frameHeight > height) {
    SetReason(reason, reasonSize, "the image reaches outside the picture");
    return 0;
  }
  if (cursor == end || *cursor < 2 || *cursor > 8) {
    SetReason(reason, reasonSize, "damaged image data (code size)");
    return 0;
  }
  layout.minCodeSize = *cursor++;
  layout.data = cursor;
  layout.end = end;

  const int32_t framePixels = frameWidth * frameHeight;
  auto indices = std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[framePixels]);
  if (!indices) {
    SetReason(reason, reasonSize, "out of memory");
    return 0;
  }
  if (!DecodeLayout(layout, INDEX_LITERALS.index, indices.get(), framePixels)) {
    SetReason(reason, reasonSize, "damaged image data");
    return 0;
  }
  // Made only for an image that decoded: a damaged one costs no screen-sized buffer.
  auto pixels = std::unique_ptr<uint16_t[]>(new (std::nothrow) uint16_t[dstPixels]);
  if (!pixels) {
    SetReason(reason, reasonSize, "out of memory");
    return 0;
  }
  // Outside the image, the screen's background colour; the image is cut at the screen's edges.
  std::fill(pixels.get(), pixels.get() + dstPixels, hasGlobal ? globalPalette[data[11]] : layout.palette[0]);
  const bool interlaced = (flags & INTERLACE_FLAG) != 0;
  const int32_t visible = std::min(frameWidth, width - left);
  for (int32_t r = 0; r < frameHeight; ++r) {
    const int32_t y = top + (interlaced ? InterlacedRow(r, frameHeight) : r);
    if (y < 0 || y >= height) continue;
    const uint8_t* row = indices.get() + static_cast<size_t>(r) * frameWidth;
    uint16_t* const to = pixels.get() + static_cast<size_t>(y) * width + left;
    for (int32_t x = 0; x < visible; ++x) to[x] = layout.palette[row[x]];
  }
  std::memcpy(dst, pixels.get(), static_cast<size_t>(dstPixels) * sizeof(uint16_t));
  return 1;
}
