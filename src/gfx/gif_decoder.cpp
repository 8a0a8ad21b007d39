// The game's own LZW decoder for its GIF pictures: one image covering the logical screen, a
// global colour table, no extension blocks. Anything else, or any damage, leaves the
// destination as it was.
#include <bit>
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
constexpr int BLOCK_BUFFER_BYTES = 300;
constexpr uint32_t NO_CODE = 0xFFFF;

struct GifDecoder {
  uint8_t blockBuffer[BLOCK_BUFFER_BYTES];
  uint32_t bitPosition;
  uint32_t bytePosition;
  uint32_t bytesInBuffer;
  uint32_t codeMask;
  // A code's string is the previous code's string plus the first pixel of the one after it, and
  // those lie side by side in the output: each code is kept as where its string was first
  // written and how long it is, and decoding it copies those pixels.
  const uint8_t* stringStart[MAX_CODES];
  uint16_t stringLength[MAX_CODES];
  uint32_t highestLiteral;
  uint32_t codeSize;
  uint32_t clearCode;
  uint32_t codeLimit;
  uint32_t initialCodeSize;
  uint32_t firstFreeCode;
  uint32_t nextFreeCode;
  uint32_t previousCode;
  const uint8_t* cursor;
  const uint8_t* end;
  bool dataEnded;  // the block terminator or the end of the resource was reached
};

// Keeps at least three unread bytes in the block buffer while sub-blocks remain, so that any
// code of up to 12 bits at any bit position can be taken from one 32-bit window.
void RefillBlockBuffer(GifDecoder* d) {
  uint32_t unread = d->bytesInBuffer - d->bytePosition;
  std::memmove(d->blockBuffer, d->blockBuffer + d->bytePosition, unread);
  d->bytePosition = 0;
  while (unread < 3 && !d->dataEnded) {
    if (d->cursor == d->end) {
      d->dataEnded = true;
      break;
    }
    uint32_t n = *d->cursor++;
    if (n == 0) {
      d->dataEnded = true;
      break;
    }
    uint32_t left = static_cast<uint32_t>(d->end - d->cursor);
    if (n > left) {
      n = left;
      d->dataEnded = true;
    }
    std::memcpy(d->blockBuffer + unread, d->cursor, n);
    d->cursor += n;
    unread += n;
  }
  d->bytesInBuffer = unread;
}

// Where the literal codes' one-pixel strings are copied from; the eight-pixel groups read up to
// seven bytes past the last one.
constexpr struct LiteralPixels {
  uint8_t pixel[256 + 8];
  constexpr LiteralPixels() : pixel() {
    for (int i = 0; i < 256; ++i) pixel[i] = static_cast<uint8_t>(i);
  }
} LITERALS;

// Copies n pixels that lie wholly before `to` (or in LITERALS) eight at a time; what a group
// writes past n is output still to come, written again later. The caller leaves seven bytes of
// room after n.
inline void CopyEarlierPixels(uint8_t* to, const uint8_t* from, size_t n) {
  for (size_t k = 0; k < n; k += 8) {
    uint64_t group;
    std::memcpy(&group, from + k, sizeof group);
    std::memcpy(to + k, &group, sizeof group);
  }
}

// Runs the LZW decoder until all indices are out. False when the data is damaged or ends
// early. The rows lie end to end in the index buffer, so a string that runs over the end of a
// row carries on at the start of the next one, and no row length limits the width.
// Everything the loop touches lives in locals: the index stores are byte stores, which would
// otherwise make the compiler reload the decoder's fields after every pixel.
bool DecodeIndices(GifDecoder* d, uint8_t* const begin, uint8_t* const outEnd) {
  uint8_t* const buf = d->blockBuffer;
  const uint8_t** const start = d->stringStart;
  uint16_t* const length = d->stringLength;
  uint32_t bytePos = d->bytePosition;
  uint32_t bitPos = d->bitPosition;
  uint32_t bytesInBuffer = d->bytesInBuffer;
  uint32_t codeSize = d->codeSize;
  uint32_t mask = d->codeMask;
  uint32_t limit = d->codeLimit;
  uint32_t next = d->nextFreeCode;
  uint32_t prev = d->previousCode;
  const uint8_t* prevStart = nullptr;  // where the previous code's string begins in the output
  const uint32_t clear = d->clearCode;
  const uint32_t highest = d->highestLiteral;
  uint8_t* out = begin;

  auto readCode = [&](uint32_t* code) -> bool {
    if (bytesInBuffer - bytePos < 3) {
      d->bytePosition = bytePos;
      d->bytesInBuffer = bytesInBuffer;
      RefillBlockBuffer(d);
      bytePos = 0;
      bytesInBuffer = d->bytesInBuffer;
      if (((bitPos + codeSize + 7) >> 3) > bytesInBuffer) return false;
    }
    uint32_t window;
    std::memcpy(&window, buf + bytePos, sizeof window);
    if constexpr (std::endian::native == std::endian::big) window = __builtin_bswap32(window);
    *code = (window >> bitPos) & mask;
    bitPos += codeSize;
    bytePos += bitPos >> 3;
    bitPos &= 7;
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
      *out++ = static_cast<uint8_t>(c);
      prev = c;
      continue;
    }
    if (c > next) return false;
    uint8_t* const here = out;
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
      const size_t cut = whole < room ? whole : room;
      for (size_t k = 0; k + 1 < cut; ++k) out[k] = prevStart[k];
      out[cut - 1] = cut == whole ? prevStart[0] : prevStart[cut - 1];
      out += cut;
    }
    if (prev != NO_CODE && next < MAX_CODES) {
      start[next] = prevStart;
      length[next] = static_cast<uint16_t>(length[prev] + 1);
      ++next;
      if (next == limit && codeSize < MAX_CODE_SIZE) {
        ++codeSize;
        limit <<= 1;
        mask = limit - 1;
      }
    }
    prev = c;
    prevStart = here;
  }
  return true;
}

}  // namespace

int DecodeGifIndices(const uint8_t* data, uint32_t size, uint8_t* indices, int32_t pixels,
                     uint16_t* palette) {
  if (data == nullptr || indices == nullptr || palette == nullptr || pixels <= 0) return 0;
  if (size < GIF_HEADER_BYTES || std::memcmp(data, "GIF", 3) != 0) return 0;
  const uint8_t* end = data + size;
  const int32_t width = data[6] | (data[7] << 8);
  const int32_t height = data[8] | (data[9] << 8);
  if (static_cast<int64_t>(width) * height != pixels) return 0;

  // The colour table is read whatever the header's flag says.
  const uint8_t* cursor = data + GIF_HEADER_BYTES;
  const uint32_t tableEntries = 2u << (data[10] & 7);
  if (static_cast<uint32_t>(end - cursor) < 3 * tableEntries) return 0;
  for (uint32_t i = 0; i < 256; ++i) {
    if (i < tableEntries) {
      const uint8_t* rgb = cursor + 3 * i;
      palette[i] = static_cast<uint16_t>(((rgb[0] >> 3) << 11) | ((rgb[1] >> 2) << 5) | (rgb[2] >> 3));
    } else {
      palette[i] = 0;
    }
  }
  cursor += 3 * tableEntries;

  if (cursor == end || *cursor != IMAGE_SEPARATOR) return 0;
  ++cursor;
  if (end - cursor < IMAGE_DESCRIPTOR_BYTES + 1) return 0;
  // The image is taken to cover the logical screen; its position and size are not used, and
  // interlaced rows are kept in the order they come.
  const uint8_t flags = cursor[8];
  const uint32_t minCodeSize = cursor[9];
  cursor += IMAGE_DESCRIPTOR_BYTES + 1;
  if (flags & LOCAL_TABLE_FLAG) return 0;
  if (minCodeSize < 2 || minCodeSize > 8) return 0;

  // Not zeroed: every table entry is written before it can be read.
  auto decoder = std::unique_ptr<GifDecoder>(new (std::nothrow) GifDecoder);
  if (!decoder) return 0;
  GifDecoder* d = decoder.get();
  d->clearCode = 1u << minCodeSize;
  d->highestLiteral = d->clearCode - 1;
  d->firstFreeCode = d->nextFreeCode = d->clearCode + 2;
  d->initialCodeSize = d->codeSize = minCodeSize + 1;
  d->codeLimit = 1u << d->codeSize;
  d->codeMask = d->codeLimit - 1;
  d->previousCode = NO_CODE;
  d->bitPosition = 0;
  d->bytePosition = 0;
  d->bytesInBuffer = 0;
  d->dataEnded = false;
  // A code's 32-bit window may reach a byte past the last one filled.
  std::memset(d->blockBuffer, 0, sizeof d->blockBuffer);
  for (uint32_t i = 0; i <= d->highestLiteral; ++i) {
    d->stringStart[i] = &LITERALS.pixel[i];
    d->stringLength[i] = 1;
  }
  d->cursor = cursor;
  d->end = end;
  RefillBlockBuffer(d);
  return DecodeIndices(d, indices, indices + pixels) ? 1 : 0;
}

int DecodeGifBytes(const uint8_t* data, uint32_t size, uint16_t* dst, int32_t dstPixels) {
  if (dst == nullptr || dstPixels <= 0) return 0;
  auto indices = std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[dstPixels]);
  if (!indices) return 0;
  uint16_t palette[256];
  if (!DecodeGifIndices(data, size, indices.get(), dstPixels, palette)) return 0;
  // Eight indices per load; the lookups themselves cannot be vectorised.
  const uint8_t* idx = indices.get();
  int32_t i = 0;
  for (; i + 8 <= dstPixels; i += 8) {
    uint64_t group;
    std::memcpy(&group, idx + i, sizeof group);
    for (int32_t k = 0; k < 8; ++k) dst[i + k] = palette[(group >> (8 * k)) & 0xFF];
  }
  for (; i < dstPixels; ++i) dst[i] = palette[idx[i]];
  return 1;
}
