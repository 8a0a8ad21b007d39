/*
 * Turns a row-major index picture into GIF bytes: EncodeGif checks its arguments, builds the whole
 * file in a local vector and swaps it into *out as the last step. Its LZW loop looks up growing
 * pixel runs in StringTable and hands codes to CodeWriter, which packs them into the same vector
 * as length-prefixed blocks. The table, nextFree and codeSize start over together at a clear code,
 * because a decoder rebuilds the same state from the codes alone. Finish has to run before the
 * trailer is appended, or the last bits stay behind.
 */
#include "gifenc/gif_encoder.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

constexpr int MAX_CODES = 4096;
constexpr int MAX_CODE_BITS = 12;
constexpr int SUB_BLOCK_BYTES = 255;

// Collects codes least-significant bit first and cuts them into data sub-blocks.
class CodeWriter {
 public:
  explicit CodeWriter(std::vector<uint8_t>* out) : out_(out) {}

  // Up to 7 bits wait between calls and a code adds at most 12, so the accumulator holds 19 at the
  // most. Put(256, 9) writes byte 0 and keeps a single 1 bit; Put(5, 9) then makes the next byte
  // (5 << 1) | 1 = 11.
  void Put(int code, int bits) {
    acc_ |= static_cast<uint32_t>(code) << accBits_;
    accBits_ += bits;
    while (accBits_ >= 8) {
      PutByte(static_cast<uint8_t>(acc_));
      acc_ >>= 8;
      accBits_ -= 8;
    }
  }

  void Finish() {
    if (accBits_ > 0) PutByte(static_cast<uint8_t>(acc_));
    acc_ = 0;
    accBits_ = 0;
    FlushBlock();
    out_->push_back(0);  // block terminator
  }

 private:
  void PutByte(uint8_t b) {
    block_[blockLen_++] = b;
    if (blockLen_ == SUB_BLOCK_BYTES) FlushBlock();
  }
  void FlushBlock() {
    // A zero length byte would end the image data, so an empty block must not be written.
    if (blockLen_ == 0) return;
    out_->push_back(static_cast<uint8_t>(blockLen_));
    out_->insert(out_->end(), block_.begin(), block_.begin() + blockLen_);
    blockLen_ = 0;
  }

  std::vector<uint8_t>* out_;
  std::array<uint8_t, SUB_BLOCK_BYTES> block_{};
  int blockLen_ = 0;
  uint32_t acc_ = 0;
  int accBits_ = 0;
};

// String table as an open-addressing hash of (prefix code, pixel) -> code.
class StringTable {
 public:
  // Resetting the keys is enough, since codes_ is read only behind a matching key.
  void Clear() { std::fill(keys_.begin(), keys_.end(), EMPTY); }

  int Find(int prefix, int pixel) const {
    uint32_t key = Key(prefix, pixel);
    // Linear probing needs an empty slot to stop at; at most 4090 entries ever share the 16384
    // slots.
    for (uint32_t slot = Hash(key);; slot = (slot + 1) & MASK) {
      if (keys_[slot] == key) return codes_[slot];
      if (keys_[slot] == EMPTY) return -1;
    }
  }

  void Add(int prefix, int pixel, int code) {
    uint32_t key = Key(prefix, pixel);
    uint32_t slot = Hash(key);
    while (keys_[slot] != EMPTY) slot = (slot + 1) & MASK;
    keys_[slot] = key;
    codes_[slot] = static_cast<uint16_t>(code);
  }

 private:
  static constexpr uint32_t SIZE = 1u << 14;  // at most 4096 entries: the table stays sparse
  static constexpr uint32_t MASK = SIZE - 1;
  static constexpr uint32_t EMPTY = 0xFFFFFFFFu;
  // The pixel takes the low 8 bits and the prefix the 12 above, so no key can equal EMPTY.
  static uint32_t Key(int prefix, int pixel) { return (static_cast<uint32_t>(prefix) << 8) | static_cast<uint32_t>(pixel); }
  static uint32_t Hash(uint32_t key) { return (key * 2654435761u) >> (32 - 14); }

  std::array<uint32_t, SIZE> keys_;
  std::array<uint16_t, SIZE> codes_;
};

void PutU16(std::vector<uint8_t>* out, int v) {
  out->push_back(static_cast<uint8_t>(v & 0xFF));
  out->push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

}  // namespace

bool EncodeGif(const uint8_t* indices, int width, int height, const uint8_t (*palette)[3],
               int paletteSize, std::vector<uint8_t>* out) {
  if (indices == nullptr || palette == nullptr || out == nullptr) return false;
  if (width < 1 || width > 65535 || height < 1 || height > 65535) return false;
  int tableBits = 1;
  while ((1 << tableBits) < paletteSize) ++tableBits;
  if (paletteSize < 2 || paletteSize > 256 || (1 << tableBits) != paletteSize) return false;
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  for (size_t i = 0; i < pixels; ++i) {
    if (indices[i] >= paletteSize) return false;
  }

  std::vector<uint8_t> file;
  file.reserve(pixels / 2 + 3 * 256 + 64);
  const char* signature = "GIF87a";  // no extension blocks, so the 87a format suffices
  file.insert(file.end(), signature, signature + 6);
  PutU16(&file, width);
  PutU16(&file, height);
  // Global table present, colour resolution and table size both tableBits.
  file.push_back(static_cast<uint8_t>(0x80 | ((tableBits - 1) << 4) | (tableBits - 1)));
  file.push_back(0);  // background index
  file.push_back(0);  // aspect ratio not given
  for (int i = 0; i < paletteSize; ++i) file.insert(file.end(), palette[i], palette[i] + 3);

  file.push_back(',');
  PutU16(&file, 0);
  PutU16(&file, 0);
  PutU16(&file, width);
  PutU16(&file, height);
  file.push_back(0);  // no local table, not interlaced
  // Two colours need one bit, but GIF codes start from a size of 2: clear is then 4, end 5 and the
  // first free code 6.
  const int minCodeSize = std::max(2, tableBits);
  file.push_back(static_cast<uint8_t>(minCodeSize));

  const int clearCode = 1 << minCodeSize;
  const int endCode = clearCode + 1;
  const int firstFree = clearCode + 2;
  auto table = std::make_unique_for_overwrite<StringTable>();
  table->Clear();
  CodeWriter writer(&file);
  int codeSize = minCodeSize + 1;
  int nextFree = firstFree;

  // A decoder defines each entry one code later than we do, so the width grows once the code
  // just written leaves the decoder's next free entry at the width's limit.
  auto emit = [&](int code) {
    writer.Put(code, codeSize);
    // With minimum size 2 the codes start 3 bits wide; the code written while nextFree is 8 is the
    // last of that width, and the next takes 4 bits.
    if (nextFree >= (1 << codeSize) && codeSize < MAX_CODE_BITS) ++codeSize;
  };

  writer.Put(clearCode, codeSize);
  int current = indices[0];
  for (size_t i = 1; i < pixels; ++i) {
    const int pixel = indices[i];
    const int found = table->Find(current, pixel);
    if (found >= 0) {
      current = found;
      continue;
    }
    emit(current);
    table->Add(current, pixel, nextFree);
    ++nextFree;
    if (nextFree == MAX_CODES) {
      // The clear code still goes out at the old width, as the decoder has not reset yet.
      writer.Put(clearCode, codeSize);
      codeSize = minCodeSize + 1;
      nextFree = firstFree;
      table->Clear();
    }
    current = pixel;
  }
  emit(current);
  writer.Put(endCode, codeSize);
  writer.Finish();
  file.push_back(';');  // trailer

  out->swap(file);
  return true;
}
