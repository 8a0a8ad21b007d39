// The game's own LZW decoder for its GIF pictures: one image covering the logical screen, a
// global colour table, no extension blocks. Anything else, or any damage, leaves the
// destination as it was.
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
  uint8_t suffix[MAX_CODES];
  uint16_t prefix[MAX_CODES];
  uint16_t stringLength[MAX_CODES];  // pixels in each code's string
  uint8_t pixelStack[MAX_CODES];
  uint32_t highestLiteral;
  uint32_t codeSize;
  uint32_t clearCode;
  uint32_t codeLimit;
  uint32_t initialCodeSize;
  uint32_t firstFreeCode;
  uint32_t nextFreeCode;
  uint32_t firstPixel;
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

// Runs the LZW decoder until all indices are out. False when the data is damaged or ends
// early. The rows lie end to end in the index buffer, so a string that runs over the end of a
// row carries on at the start of the next one, and no row length limits the width.
// Everything the loop touches lives in locals: the index stores are byte stores, which would
// otherwise make the compiler reload the decoder's fields after every pixel.
bool DecodeIndices(GifDecoder* d, uint8_t* out, uint8_t* const outEnd) {
  uint8_t* const buf = d->blockBuffer;
  uint8_t* const suffix = d->suffix;
  uint16_t* const prefix = d->prefix;
  uint16_t* const length = d->stringLength;
  uint8_t* const stack = d->pixelStack;
  uint8_t* const stackEnd = d->pixelStack + MAX_CODES;
  uint32_t bytePos = d->bytePosition;
  uint32_t bitPos = d->bitPosition;
  uint32_t bytesInBuffer = d->bytesInBuffer;
  uint32_t codeSize = d->codeSize;
  uint32_t mask = d->codeMask;
  uint32_t limit = d->codeLimit;
  uint32_t next = d->nextFreeCode;
  uint32_t prev = d->previousCode;
  uint32_t first = d->firstPixel;
  const uint32_t clear = d->clearCode;
  const uint32_t endCode = clear + 1;
  const uint32_t highest = d->highestLiteral;

  auto readCode = [&](uint32_t* code) -> bool {
    if (bytesInBuffer - bytePos < 3) {
      d->bytePosition = bytePos;
      d->bytesInBuffer = bytesInBuffer;
      RefillBlockBuffer(d);
      bytePos = 0;
      bytesInBuffer = d->bytesInBuffer;
      if (((bitPos + codeSize + 7) >> 3) > bytesInBuffer) return false;
    }
    const uint8_t* p = buf + bytePos;
    uint32_t window = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
    *code = (window >> bitPos) & mask;
    bitPos += codeSize;
    bytePos += bitPos >> 3;
    bitPos &= 7;
    return true;
  };

  while (out < outEnd) {
    uint32_t c;
    if (!readCode(&c)) return false;
    if (c == clear) {
      codeSize = d->initialCodeSize;
      limit = 1u << codeSize;
      mask = limit - 1;
      next = d->firstFreeCode;
      do {
        if (!readCode(&c)) return false;
      } while (c == clear);
      if (c > highest) return false;  // the end code, or an entry the fresh table lacks
      *out++ = static_cast<uint8_t>(c);
      prev = first = c;
      continue;
    }
    if (c > next || c == endCode) return false;
    const uint32_t incoming = c;
    const size_t room = static_cast<size_t>(outEnd - out);
    if (c <= highest) {
      first = c;
      *out++ = static_cast<uint8_t>(c);
    } else if (c < next && length[c] <= room) {
      // The whole string fits: write it back to front straight into place.
      uint8_t* p = out + length[c] - 1;
      out += length[c];
      do {
        *p-- = suffix[c];
        c = prefix[c];
      } while (c > highest);
      *p = static_cast<uint8_t>(c);
      first = c;
    } else {
      // The code being defined right now (the previous string plus its own first pixel), or a
      // string that runs past the last pixel: go through the pixel stack, last pixel first.
      uint8_t* sp = stack;
      if (c == next) {
        if (prev == NO_CODE) return false;
        *sp++ = static_cast<uint8_t>(first);
        c = prev;
      }
      while (c > highest) {
        if (sp == stackEnd) return false;
        *sp++ = suffix[c];
        c = prefix[c];
      }
      first = c;
      *out++ = static_cast<uint8_t>(c);
      size_t n = static_cast<size_t>(sp - stack);
      if (n > room - 1) n = room - 1;
      while (n-- > 0) *out++ = *--sp;
    }
    if (prev != NO_CODE && next < MAX_CODES) {
      prefix[next] = static_cast<uint16_t>(prev);
      suffix[next] = static_cast<uint8_t>(first);
      length[next] = static_cast<uint16_t>(length[prev] + 1);
      ++next;
      if (next == limit && codeSize < MAX_CODE_SIZE) {
        ++codeSize;
        limit <<= 1;
        mask = limit - 1;
      }
    }
    prev = incoming;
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

  auto decoder = std::unique_ptr<GifDecoder>(new (std::nothrow) GifDecoder{});
  if (!decoder) return 0;
  GifDecoder* d = decoder.get();
  d->clearCode = 1u << minCodeSize;
  d->highestLiteral = d->clearCode - 1;
  d->firstFreeCode = d->nextFreeCode = d->clearCode + 2;
  d->initialCodeSize = d->codeSize = minCodeSize + 1;
  d->codeLimit = 1u << d->codeSize;
  d->codeMask = d->codeLimit - 1;
  d->previousCode = NO_CODE;
  for (uint32_t i = 0; i <= d->highestLiteral; ++i) d->stringLength[i] = 1;
  d->cursor = cursor;
  d->end = end;
  RefillBlockBuffer(d);
  return DecodeIndices(d, indices, indices + pixels) ? 1 : 0;
}

int DecodeGifBytes(const uint8_t* data, uint32_t size, uint16_t* dst, int32_t dstPixels) {
  if (dst == nullptr || dstPixels <= 0) return 0;
  // A picture of another size is refused before a buffer for it is made.
  if (data == nullptr || size < GIF_HEADER_BYTES) return 0;
  if (static_cast<int64_t>(data[6] | (data[7] << 8)) * (data[8] | (data[9] << 8)) != dstPixels) return 0;
  auto indices = std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[dstPixels]);
  if (!indices) return 0;
  uint16_t palette[256];
  if (!DecodeGifIndices(data, size, indices.get(), dstPixels, palette)) return 0;
  const uint8_t* idx = indices.get();
  for (int32_t i = 0; i < dstPixels; ++i) dst[i] = palette[idx[i]];
  return 1;
}
