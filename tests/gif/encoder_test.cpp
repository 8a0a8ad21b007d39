// Our encoder writes standard files of exactly the shipped kind.
#include <gtest/gtest.h>

#include "gifenc/gif_encoder.h"
#include "giflib_support.h"

namespace {

// The palette bytes are passed on as rows of three, so they must be packed red, green, blue. A
// refusal is only recorded by EXPECT, since ASSERT needs a void function, and the caller still
// gets a vector back.
std::vector<uint8_t> Encode(const IndexedPicture& pic) {
  std::vector<uint8_t> out;
  EXPECT_TRUE(EncodeGif(pic.indices.data(), pic.width, pic.height,
                        reinterpret_cast<const uint8_t(*)[3]>(pic.palette.data()), pic.colours, &out));
  return out;
}

// GIF stores 16-bit numbers low byte first: 0x40 0x01 reads as 0x0140, or 320. There is no range
// check here, so callers check the file size first.
int U16(const std::vector<uint8_t>& f, size_t at) { return f[at] | (f[at + 1] << 8); }

// Walks the file layout: header, global table, one plain image, sub-blocks, trailer.
void ExpectShippedLayout(const std::vector<uint8_t>& f, const IndexedPicture& pic) {
  // Any count other than 256 is taken as 128, so pictures with other table sizes would need this
  // line changed.
  const int bits = pic.colours == 256 ? 8 : 7;
  // 13 bytes of header and screen descriptor, the table, then 10 bytes of image descriptor and 1
  // of code size. This check keeps the fixed reads below in range.
  ASSERT_GT(f.size(), 13u + 3u * pic.colours + 11u);
  EXPECT_EQ(std::string(f.begin(), f.begin() + 3), "GIF");
  EXPECT_EQ(U16(f, 6), pic.width);
  EXPECT_EQ(U16(f, 8), pic.height);
  EXPECT_EQ(f[10] & 0x80, 0x80) << "global table flag";
  // The field holds n for a table of 2 to the power n + 1: 7 for 256 colours, 6 for 128.
  EXPECT_EQ(f[10] & 0x07, bits - 1) << "global table size";
  EXPECT_TRUE(std::equal(pic.palette.begin(), pic.palette.end(), f.begin() + 13));
  size_t at = 13 + 3 * static_cast<size_t>(pic.colours);
  ASSERT_EQ(f[at], ',') << "image follows the table directly, no extension blocks";
  EXPECT_EQ(U16(f, at + 1), 0);
  EXPECT_EQ(U16(f, at + 3), 0);
  EXPECT_EQ(U16(f, at + 5), pic.width);
  EXPECT_EQ(U16(f, at + 7), pic.height);
  EXPECT_EQ(f[at + 9], 0) << "no local table, not interlaced";
  EXPECT_EQ(f[at + 10], bits) << "minimum code size";
  at += 11;
  // The first code is a clear code.
  ASSERT_LT(at + 2, f.size());
  // Codes start one bit wider than the minimum code size and are packed low bits first. With 256
  // colours the 9-bit code 256 is 0x00 plus the lowest bit of the next byte. With 128 the mask is
  // 0 and the first byte alone must be 128.
  EXPECT_EQ(f[at + 1] | ((f[at + 2] & ((1 << (bits + 1 - 8)) - 1)) << 8), 1 << bits);
  while (at < f.size() && f[at] != 0) {
    at += 1 + f[at];  // every length byte is at most 255 by construction of a byte
  }
  ASSERT_LT(at + 1, f.size());
  EXPECT_EQ(f[at], 0) << "block terminator";
  EXPECT_EQ(f[at + 1], ';') << "trailer";
  EXPECT_EQ(at + 2, f.size()) << "nothing after the trailer";
}

TEST(GifEncoder, GiflibReadsExactlyOurIndices) {
  for (const IndexedPicture& pic : GeneratedPictures()) {
    SCOPED_TRACE(pic.name);
    std::vector<uint8_t> file = Encode(pic);
    ExpectShippedLayout(file, pic);
    int w = 0, h = 0;
    std::vector<uint8_t> indices, palette;
    ASSERT_TRUE(DecodeWithGiflib(file, &w, &h, &indices, &palette));
    EXPECT_EQ(w, pic.width);
    EXPECT_EQ(h, pic.height);
    EXPECT_EQ(palette, pic.palette);
    EXPECT_TRUE(indices == pic.indices) << "decoded indices differ";
  }
}

TEST(GifEncoder, RefusesWhatItCannotWrite) {
  const std::vector<uint8_t> palette = DistinctPalette(256);
  const auto* pal = reinterpret_cast<const uint8_t(*)[3]>(palette.data());
  const std::vector<uint8_t> pixels(16, 3);
  std::vector<uint8_t> high(16, 3);
  // 128 is the first index a table of 128 entries lacks, and it sits in the middle of the pixels
  // rather than at the start.
  high[9] = 128;
  struct Case {
    const char* what;
    const uint8_t* indices;
    int width, height, colours;
  } cases[] = {
      {"zero width", pixels.data(), 0, 4, 256},
      {"negative height", pixels.data(), 4, -1, 256},
      {"width above 65535", pixels.data(), 65536, 1, 256},
      {"palette not a power of two", pixels.data(), 4, 4, 200},
      {"palette above 256", pixels.data(), 4, 4, 512},
      {"index beyond the palette", high.data(), 4, 4, 128},
      {"no pixels", nullptr, 4, 4, 256},
  };
  for (const Case& c : cases) {
    // The output starts filled, so a refusal that cleared it or wrote part of a file would show.
    std::vector<uint8_t> out = {1, 2, 3};
    EXPECT_FALSE(EncodeGif(c.indices, c.width, c.height, pal, c.colours, &out)) << c.what;
    EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3})) << c.what;
  }
}

}  // namespace
