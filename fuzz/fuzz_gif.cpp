// GIF pictures: DecodeGifBytes with the destination the header asks for (or, now and then, a
// wrong one). The memory on either side of the destination is poisoned, so that any write past
// it is caught.
#include <sanitizer/asan_interface.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "gfx/gif.h"

namespace {

constexpr int64_t LARGEST_PICTURE = 616 * 800;
constexpr uint16_t UNTOUCHED = 0xA5C3;
constexpr int64_t GUARD_PIXELS = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int64_t pixels = 240 * 320;
  if (size >= 10) {
    const int64_t width = data[6] | (data[7] << 8);
    const int64_t height = data[8] | (data[9] << 8);
    if (width * height > 0 && width * height <= LARGEST_PICTURE) pixels = width * height;
  }
  // The last byte of a well-formed file is the trailer ';'; let a few others pick a wrong size.
  if (size > 0) {
    switch (data[size - 1] & 15) {
      case 0:
        pixels += 1;
        break;
      case 1:
        pixels = pixels > 1 ? pixels - 1 : 0;
        break;
      default:
        break;
    }
  }
  // One pool for every run, the destination at its end: the guard after it and the part before it
  // are poisoned, so a write past either end is caught as if the destination stood alone.
  static std::vector<uint16_t> pool(LARGEST_PICTURE + 1 + GUARD_PIXELS);
  static const std::vector<uint16_t> untouched(LARGEST_PICTURE + 1, UNTOUCHED);
  static const bool guarded = [] {
    ASAN_POISON_MEMORY_REGION(pool.data() + LARGEST_PICTURE + 1, GUARD_PIXELS * sizeof(uint16_t));
    return true;
  }();
  (void)guarded;
  const size_t bytes = static_cast<size_t>(pixels) * sizeof(uint16_t);
  uint16_t* dst = pool.data() + (LARGEST_PICTURE + 1 - pixels);
  ASAN_POISON_MEMORY_REGION(pool.data(), (dst - pool.data()) * sizeof(uint16_t));
  // The pool from `clean` to its end holds the untouched pattern (a refused picture was compared
  // with it and left it so): only what lies before that is filled again, as one memory block.
  static int64_t clean = LARGEST_PICTURE + 1;
  const int64_t first = dst - pool.data();
  if (first < clean) {
    std::memcpy(dst, untouched.data(), static_cast<size_t>(clean - first) * sizeof(uint16_t));
    clean = first;
  }
  // Every other input goes through the decoder of the override folder's pictures instead.
  const bool anyGif = size > 0 && (data[size - 1] & 16) != 0;
  char reason[160] = "";
  const int result = anyGif ? DecodeAnyGifBytes(data, static_cast<uint32_t>(size), pixels > 0 ? dst : nullptr,
                                                static_cast<int32_t>(pixels), reason, sizeof reason)
                            : DecodeGifBytes(data, static_cast<uint32_t>(size), pixels > 0 ? dst : nullptr,
                                             static_cast<int32_t>(pixels));
  Require(result == 0 || result == 1, "the decoders return 0 or 1");
  if (anyGif) Require((result == 0) == (reason[0] != 0), "a refused override picture has a reason");
  if (result == 0) {
    // Compared as one memory block: a per-pixel loop here would cost more than the decoding.
    Require(std::memcmp(dst, untouched.data(), bytes) == 0, "a refused picture leaves the destination unchanged");
  } else {
    clean = LARGEST_PICTURE + 1;
  }
  ASAN_UNPOISON_MEMORY_REGION(pool.data(), (dst - pool.data()) * sizeof(uint16_t));
  return 0;
}
