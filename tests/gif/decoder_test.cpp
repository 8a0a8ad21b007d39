// The decoder against hand-built code streams, giflib's encoder and damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "gfx/gif.h"
#include "gfx/surfaces.h"
#include "gifenc/gif_encoder.h"
#include "giflib_support.h"

namespace {

constexpr uint16_t UNTOUCHED = 0x1234;

uint16_t ToRgb565(const uint8_t* rgb) {
  return static_cast<uint16_t>(((rgb[0] >> 3) << 11) | ((rgb[1] >> 2) << 5) | (rgb[2] >> 3));
}

std::vector<uint16_t> ExpectedPixels(const std::vector<uint8_t>& indices, const std::vector<uint8_t>& palette) {
  std::vector<uint16_t> px;
  for (uint8_t i : indices) px.push_back(ToRgb565(&palette[3 * i]));
  return px;
}

// A file put together piece by piece, so each test states the codes and their widths itself.
struct GifBuilder {
  int width = 1;
  int height = 1;
  int colours = 256;
  uint8_t screenFlags = 0;  // 0 = derive from colours, global table flag set
  uint8_t imageFlags = 0;
  int minCodeSize = 8;
  size_t subBlockBytes = 255;
  std::vector<uint8_t> extraBeforeImage;
  std::vector<std::pair<int, int>> codes;  // code, width in bits

  void Code(int code, int bits) { codes.push_back({code, bits}); }

  std::vector<uint8_t> Build() const {
    std::vector<uint8_t> f = {'G', 'I', 'F', '8', '9', 'a'};
    auto u16 = [&f](int v) { f.push_back(static_cast<uint8_t>(v)); f.push_back(static_cast<uint8_t>(v >> 8)); };
    u16(width);
    u16(height);
    int bits = 0;
    while ((2 << bits) < colours) ++bits;
    f.push_back(screenFlags ? screenFlags : static_cast<uint8_t>(0x80 | (bits << 4) | bits));
    f.push_back(0);
    f.push_back(0);
    std::vector<uint8_t> pal = DistinctPalette(colours);
    f.insert(f.end(), pal.begin(), pal.end());
    f.insert(f.end(), extraBeforeImage.begin(), extraBeforeImage.end());
    f.push_back(',');
    u16(0);
    u16(0);
    u16(width);
    u16(height);
    f.push_back(imageFlags);
    f.push_back(static_cast<uint8_t>(minCodeSize));
    std::vector<uint8_t> data;
    uint32_t acc = 0;
    int accBits = 0;
    for (auto [code, w] : codes) {
      acc |= static_cast<uint32_t>(code) << accBits;
      accBits += w;
      while (accBits >= 8) {
        data.push_back(static_cast<uint8_t>(acc));
        acc >>= 8;
        accBits -= 8;
      }
    }
    if (accBits > 0) data.push_back(static_cast<uint8_t>(acc));
    for (size_t at = 0; at < data.size(); at += subBlockBytes) {
      size_t n = std::min(subBlockBytes, data.size() - at);
      f.push_back(static_cast<uint8_t>(n));
      f.insert(f.end(), data.begin() + at, data.begin() + at + n);
    }
    f.push_back(0);
    f.push_back(';');
    return f;
  }
};

// Decodes with ours into an exactly sized array (so the sanitizer sees any stray write).
bool DecodeOurs(const std::vector<uint8_t>& file, int pixels, std::vector<uint16_t>* out) {
  std::vector<uint8_t> exact(file);  // exactly sized copy: a read past the end is caught
  out->assign(static_cast<size_t>(pixels), UNTOUCHED);
  return DecodeGifBytes(exact.data(), static_cast<uint32_t>(exact.size()), out->data(), pixels) == 1;
}

std::vector<uint16_t> PixelsOf(const std::vector<uint8_t>& indices, int colours) {
  return ExpectedPixels(indices, DistinctPalette(colours));
}

// Both our decoder and giflib must give these indices.
void ExpectBothDecodeTo(const GifBuilder& b, const std::vector<uint8_t>& indices) {
  std::vector<uint8_t> file = b.Build();
  std::vector<uint16_t> ours;
  ASSERT_TRUE(DecodeOurs(file, b.width * b.height, &ours));
  EXPECT_EQ(ours, PixelsOf(indices, b.colours));
  int w = 0, h = 0;
  std::vector<uint8_t> ref, pal;
  ASSERT_TRUE(DecodeWithGiflib(file, &w, &h, &ref, &pal));
  EXPECT_EQ(ref, indices) << "the hand-built stream itself is wrong";
}

TEST(GifDecoder, StringContinuesAcrossRowEnd) {
  // 258 = "1 2" straddles the end of the first row, 259 = "2 1" fills the second.
  GifBuilder b;
  b.width = 3;
  b.height = 2;
  for (int c : {256, 1, 2, 258, 259, 257}) b.Code(c, 9);
  ExpectBothDecodeTo(b, {1, 2, 1, 2, 2, 1});
}

TEST(GifDecoder, LongStringCarriesOverSeveralRows) {
  // Each code is the one being defined, so the strings grow 1, 2, 3, 4, 5 pixels long; the
  // five pixels of 261 cover the end of row 5, all of row 6 and the start of row 7.
  GifBuilder b;
  b.width = 2;
  b.height = 8;
  for (int c : {256, 7, 258, 259, 260, 261, 3, 257}) b.Code(c, 9);
  std::vector<uint8_t> expected(15, 7);
  expected.push_back(3);
  ExpectBothDecodeTo(b, expected);
}

TEST(GifDecoder, StringRunningPastTheLastPixelIsCut) {
  GifBuilder b;
  b.width = 3;
  b.height = 1;
  for (int c : {256, 1, 2, 258, 257}) b.Code(c, 9);  // 258 = "1 2", room for one pixel only
  std::vector<uint16_t> out;
  ASSERT_TRUE(DecodeOurs(b.Build(), 3, &out));
  EXPECT_EQ(out, PixelsOf({1, 2, 1}, 256));
}

TEST(GifDecoder, KwKwKCodeIsPreviousStringPlusItsFirstPixel) {
  GifBuilder b;
  b.width = 7;
  b.height = 1;
  // After 1 and 2, 258 = "1 2" is used; 260 is then the code being defined: "1 2" + "1".
  for (int c : {256, 1, 2, 258, 260, 257}) b.Code(c, 9);
  ExpectBothDecodeTo(b, {1, 2, 1, 2, 1, 2, 1});
  GifBuilder single;
  single.width = 5;
  single.height = 1;
  for (int c : {256, 5, 258, 258, 257}) single.Code(c, 9);  // 258 = "5 5" defined by its own use
  ExpectBothDecodeTo(single, {5, 5, 5, 5, 5});
}

// A stream of single-pixel codes, with the width a decoder must expect for each one.
struct LiteralStream {
  GifBuilder b;
  std::vector<uint8_t> pixels;
  int width;
  int next;
  bool afterClear = true;
  int minCodeSize;

  explicit LiteralStream(int minSize) : width(minSize + 1), next((1 << minSize) + 2), minCodeSize(minSize) {
    b.minCodeSize = minSize;
    b.colours = 1 << minSize;
    Clear();
  }
  void Clear() {
    b.Code(1 << minCodeSize, width);
    width = minCodeSize + 1;
    next = (1 << minCodeSize) + 2;
    afterClear = true;
  }
  void Literal(int pixel) {
    b.Code(pixel, width);
    pixels.push_back(static_cast<uint8_t>(pixel));
    if (!afterClear && next < 4096) {
      ++next;
      if (next == (1 << width) && width < 12) ++width;
    }
    afterClear = false;
  }
  GifBuilder Finish() {
    b.Code((1 << minCodeSize) + 1, width);
    b.width = static_cast<int>(pixels.size());
    b.height = 1;
    return b;
  }
};

TEST(GifDecoder, ClearCodeFollowedByLiteralRestartsNineBitCodes) {
  LiteralStream s(8);
  for (int i = 0; i < 300; ++i) s.Literal(i % 251);  // past 512 entries' worth: now 10 bits
  ASSERT_EQ(s.width, 10);
  s.Clear();
  for (int i = 0; i < 40; ++i) s.Literal((i * 37) % 256);
  ASSERT_EQ(s.width, 9);
  GifBuilder b = s.Finish();
  ExpectBothDecodeTo(b, s.pixels);
}

TEST(GifDecoder, WidthGrowsToTwelveBitsAndStaysWhenTableIsFull) {
  LiteralStream s(8);
  for (int i = 0; i < 5000; ++i) s.Literal((i * 7 + i / 256) % 256);
  ASSERT_EQ(s.next, 4096);
  ASSERT_EQ(s.width, 12);
  GifBuilder b = s.Finish();
  // Entry e was made from pixels e - 258 and e - 257. Long after filling, the first and the
  // last entry still mean what they meant: nothing was created or overwritten since.
  std::vector<uint8_t> pixels = s.pixels;
  b.codes.pop_back();  // drop the end code
  for (int e : {258, 4095}) {
    b.Code(e, 12);
    pixels.push_back(s.pixels[e - 258]);
    pixels.push_back(s.pixels[e - 257]);
  }
  b.Code(257, 12);
  b.width = static_cast<int>(pixels.size());
  ExpectBothDecodeTo(b, pixels);
}

TEST(GifDecoder, HundredTwentyEightColoursUseMinimumCodeSizeSeven) {
  LiteralStream s(7);
  for (int i = 0; i < 400; ++i) s.Literal((i * 5) % 128);
  s.Clear();
  for (int i = 0; i < 20; ++i) s.Literal(127 - i);
  GifBuilder b = s.Finish();
  ASSERT_EQ(b.colours, 128);
  ExpectBothDecodeTo(b, s.pixels);
}

TEST(GifDecoder, MagentaBecomesKeyColour) {
  GifBuilder b;
  b.width = 2;
  for (int c : {256, 255, 0, 257}) b.Code(c, 9);
  std::vector<uint16_t> out;
  ASSERT_TRUE(DecodeOurs(b.Build(), 2, &out));
  EXPECT_EQ(out[0], KEY_COLOR);
  EXPECT_EQ(out[1], ToRgb565(&DistinctPalette(256)[0]));
}

TEST(GifDecoder, ReadsTheTableWhateverItsFlagAndIgnoresInterlace) {
  // Flag bit clear but size bits 7: the 256 entries are still read and used.
  GifBuilder b;
  b.width = 2;
  b.height = 3;
  b.screenFlags = 0x07;
  b.imageFlags = 0x40;  // interlaced: rows stay in the order they come
  for (int c : {256, 10, 11, 12, 13, 14, 200, 257}) b.Code(c, 9);
  std::vector<uint16_t> out;
  ASSERT_TRUE(DecodeOurs(b.Build(), 6, &out));
  EXPECT_EQ(out, PixelsOf({10, 11, 12, 13, 14, 200}, 256));
}

TEST(GifDecoder, AnySubBlockLengthReadsTheSame) {
  for (size_t blockBytes : {1, 2, 3, 7, 254, 255}) {
    SCOPED_TRACE(blockBytes);
    LiteralStream s(8);
    for (int i = 0; i < 700; ++i) s.Literal((i * 11) % 256);
    GifBuilder b = s.Finish();
    b.subBlockBytes = blockBytes;
    ExpectBothDecodeTo(b, s.pixels);
  }
}

TEST(GifDecoder, RefusesWhatItDoesNotDecodeAndLeavesDestination) {
  auto base = [] {
    GifBuilder b;
    b.width = 4;
    for (int c : {256, 1, 2, 3, 4, 257}) b.Code(c, 9);
    return b;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    int pixels;
  };
  std::vector<Case> cases;
  {
    std::vector<uint8_t> f = base().Build();
    f[1] = 'X';
    cases.push_back({"wrong signature", f, 4});
  }
  {
    GifBuilder b = base();
    b.extraBeforeImage = {'!', 0xF9, 4, 0, 0, 0, 0, 0};  // a graphic control extension
    cases.push_back({"extension block before the image", b.Build(), 4});
  }
  {
    GifBuilder b = base();
    b.imageFlags = 0x80;
    cases.push_back({"local colour table", b.Build(), 4});
  }
  cases.push_back({"destination one pixel short", base().Build(), 3});
  cases.push_back({"destination one pixel long", base().Build(), 5});
  for (int size : {0, 1, 9, 12}) {
    GifBuilder b = base();
    b.minCodeSize = size;
    cases.push_back({"minimum code size out of range", b.Build(), 4});
  }
  {
    GifBuilder b = base();
    b.codes = {{256, 9}, {1, 9}, {300, 9}, {257, 9}};
    cases.push_back({"code beyond the table", b.Build(), 4});
  }
  {
    GifBuilder b = base();
    b.codes = {{256, 9}, {1, 9}, {2, 9}, {257, 9}, {3, 9}, {4, 9}};
    cases.push_back({"end code before the picture is complete", b.Build(), 4});
  }
  {
    GifBuilder b = base();
    b.codes = {{256, 9}, {258, 9}, {1, 9}, {2, 9}};
    cases.push_back({"clear code followed by an undefined code", b.Build(), 4});
  }
  {
    GifBuilder b = base();
    b.codes = {{256, 9}, {1, 9}, {2, 9}};
    cases.push_back({"data ends before the picture is complete", b.Build(), 4});
  }
  {
    GifBuilder b = base();
    b.codes = {{258, 9}, {1, 9}, {2, 9}, {3, 9}};
    cases.push_back({"first code defines itself", b.Build(), 4});
  }
  for (const Case& c : cases) {
    std::vector<uint16_t> out;
    EXPECT_FALSE(DecodeOurs(c.file, c.pixels, &out)) << c.what;
    EXPECT_EQ(out, std::vector<uint16_t>(static_cast<size_t>(c.pixels), UNTOUCHED)) << c.what;
  }
  // The unchanged base decodes, so each refusal above comes from its one change.
  std::vector<uint16_t> out;
  EXPECT_TRUE(DecodeOurs(base().Build(), 4, &out));
  EXPECT_EQ(out, PixelsOf({1, 2, 3, 4}, 256));
}

TEST(GifDecoder, NullArgumentsDoNothing) {
  std::vector<uint8_t> file = GifBuilder{}.Build();
  uint16_t px = UNTOUCHED;
  EXPECT_EQ(DecodeGifBytes(nullptr, 100, &px, 1), 0);
  EXPECT_EQ(DecodeGifBytes(file.data(), static_cast<uint32_t>(file.size()), nullptr, 1), 0);
  EXPECT_EQ(DecodeGifBytes(file.data(), static_cast<uint32_t>(file.size()), &px, 0), 0);
  EXPECT_EQ(DecodeGifBytes(file.data(), static_cast<uint32_t>(file.size()), &px, -1), 0);
  EXPECT_EQ(px, UNTOUCHED);
}

// (a) of the cross-check: giflib writes, we read.
TEST(GifDecoder, ReadsGiflibFilesLikeGiflib) {
  for (const IndexedPicture& pic : GeneratedPictures()) {
    SCOPED_TRACE(pic.name);
    std::vector<uint8_t> file = EncodeWithGiflib(pic);
    ASSERT_FALSE(file.empty());
    const int pixels = pic.width * pic.height;
    std::vector<uint8_t> indices(static_cast<size_t>(pixels));
    uint16_t palette[256];
    ASSERT_EQ(DecodeGifIndices(file.data(), static_cast<uint32_t>(file.size()), indices.data(), pixels, palette), 1);
    EXPECT_TRUE(indices == pic.indices) << "indices differ";
    std::vector<uint16_t> rgb;
    ASSERT_TRUE(DecodeOurs(file, pixels, &rgb));
    EXPECT_TRUE(rgb == ExpectedPixels(pic.indices, pic.palette)) << "RGB565 pixels differ";
  }
}

TEST(GifDecoder, ReadsOurOwnFiles) {
  for (const IndexedPicture& pic : GeneratedPictures()) {
    SCOPED_TRACE(pic.name);
    std::vector<uint8_t> file;
    ASSERT_TRUE(EncodeGif(pic.indices.data(), pic.width, pic.height,
                          reinterpret_cast<const uint8_t(*)[3]>(pic.palette.data()), pic.colours, &file));
    std::vector<uint16_t> rgb;
    ASSERT_TRUE(DecodeOurs(file, pic.width * pic.height, &rgb));
    EXPECT_TRUE(rgb == ExpectedPixels(pic.indices, pic.palette)) << "RGB565 pixels differ";
  }
}

// Damaged files: whatever happens, only the destination is written, and either all of it
// (then with the right picture where the damage cannot change it) or none of it.
class DamagedGif : public ::testing::Test {
 protected:
  static constexpr int W = 23;
  static constexpr int H = 17;
  static constexpr size_t GUARD = 64;

  void SetUp() override {
    std::mt19937 rng(7);
    pic_.width = W;
    pic_.height = H;
    pic_.colours = 128;
    pic_.palette = DistinctPalette(128);
    for (int i = 0; i < W * H; ++i) pic_.indices.push_back(static_cast<uint8_t>(i % 9 == 0 ? rng() % 128 : i / 40));
    ASSERT_TRUE(EncodeGif(pic_.indices.data(), W, H, reinterpret_cast<const uint8_t(*)[3]>(pic_.palette.data()),
                          128, &file_));
    expected_ = ExpectedPixels(pic_.indices, pic_.palette);
  }

  // Decodes into the middle of a guarded array; returns whether it reported success.
  bool Decode(const std::vector<uint8_t>& bytes, int pixels, std::vector<uint16_t>* out) {
    std::vector<uint8_t> exact(bytes);
    std::vector<uint16_t> guarded(GUARD + static_cast<size_t>(std::max(pixels, 0)) + GUARD, UNTOUCHED);
    const bool ok = DecodeGifBytes(exact.empty() ? nullptr : exact.data(), static_cast<uint32_t>(exact.size()),
                                   guarded.data() + GUARD, pixels) == 1;
    for (size_t i = 0; i < GUARD; ++i) {
      EXPECT_EQ(guarded[i], UNTOUCHED);
      EXPECT_EQ(guarded[guarded.size() - 1 - i], UNTOUCHED);
    }
    out->assign(guarded.begin() + GUARD, guarded.end() - GUARD);
    return ok;
  }

  IndexedPicture pic_;
  std::vector<uint8_t> file_;
  std::vector<uint16_t> expected_;
};

TEST_F(DamagedGif, TruncatedAtEveryLength) {
  // The last two bytes are the block terminator and the trailer; without them the picture is
  // still complete.
  const size_t complete = file_.size() - 2;
  for (size_t len = 0; len < file_.size(); ++len) {
    SCOPED_TRACE(len);
    std::vector<uint8_t> cut(file_.begin(), file_.begin() + len);
    std::vector<uint16_t> out;
    const bool ok = Decode(cut, W * H, &out);
    if (len < complete - 1) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(out, std::vector<uint16_t>(W * H, UNTOUCHED));
    } else if (ok) {
      EXPECT_EQ(out, expected_);
    }
  }
}

TEST_F(DamagedGif, FlippedBytesNeverWriteOutside) {
  int refused = 0;
  for (size_t at = 0; at < file_.size(); ++at) {
    for (uint8_t flip : {0x01, 0x10, 0x80, 0xFF}) {
      std::vector<uint8_t> bad(file_);
      bad[at] ^= flip;
      std::vector<uint16_t> out;
      if (Decode(bad, W * H, &out)) {
        // Every pixel comes from the table, so none can stay as the marker.
        EXPECT_EQ(std::count(out.begin(), out.end(), UNTOUCHED), 0) << at;
      } else {
        ++refused;
        EXPECT_EQ(out, std::vector<uint16_t>(W * H, UNTOUCHED)) << at;
      }
    }
  }
  EXPECT_GT(refused, 0);
}

TEST_F(DamagedGif, RandomGarbageAfterTheHeader) {
  std::mt19937 rng(99);
  const size_t keep = 13 + 3 * 128 + 11;  // header, table, image descriptor
  for (int round = 0; round < 2000; ++round) {
    std::vector<uint8_t> bad(file_.begin(), file_.begin() + keep);
    const size_t extra = rng() % 700;
    for (size_t i = 0; i < extra; ++i) bad.push_back(static_cast<uint8_t>(rng()));
    std::vector<uint16_t> out;
    if (!Decode(bad, W * H, &out)) {
      EXPECT_EQ(out, std::vector<uint16_t>(W * H, UNTOUCHED));
    }
  }
}

TEST_F(DamagedGif, WrongSizesLeaveDestination) {
  for (int pixels : {0, 1, W * H - 1, W * H + 1, W * (H + 1), H * H}) {
    std::vector<uint16_t> out;
    EXPECT_FALSE(Decode(file_, pixels, &out)) << pixels;
    EXPECT_EQ(out, std::vector<uint16_t>(out.size(), UNTOUCHED)) << pixels;
  }
  // Header sizes that lie about the data behind them.
  for (auto [w, h] : {std::pair{W, H + 1}, {W + 1, H}, {1000, 1000}}) {
    std::vector<uint8_t> bad(file_);
    bad[6] = static_cast<uint8_t>(w);
    bad[7] = static_cast<uint8_t>(w >> 8);
    bad[8] = static_cast<uint8_t>(h);
    bad[9] = static_cast<uint8_t>(h >> 8);
    const int pixels = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(w) * h, 1 << 24));
    std::vector<uint16_t> out;
    EXPECT_FALSE(Decode(bad, pixels, &out)) << w << "x" << h;
    EXPECT_EQ(std::count(out.begin(), out.end(), UNTOUCHED), static_cast<long>(out.size()));
  }
}

}  // namespace

namespace {

// Decoding straight into the surface: a complete picture, or the fill colour everywhere, never
// a mix and never a pixel outside.
TEST_F(DamagedGif, DecodingOrFillingGivesThePictureOrOnlyTheFill) {
  constexpr uint16_t FILL = 0x1234;
  const size_t complete = file_.size() - 2;
  for (size_t len = 0; len <= file_.size(); len += 3) {
    SCOPED_TRACE(len);
    std::vector<uint8_t> cut(file_.begin(), file_.begin() + static_cast<long>(len));
    std::vector<uint16_t> guarded(GUARD + W * H + GUARD, UNTOUCHED);
    const int ok = DecodeGifBytesOrFill(cut.empty() ? nullptr : cut.data(), static_cast<uint32_t>(cut.size()),
                                        guarded.data() + GUARD, W * H, FILL);
    const std::vector<uint16_t> out(guarded.begin() + GUARD, guarded.end() - GUARD);
    EXPECT_EQ(std::count(guarded.begin(), guarded.begin() + GUARD, UNTOUCHED), static_cast<long>(GUARD));
    EXPECT_EQ(std::count(guarded.end() - GUARD, guarded.end(), UNTOUCHED), static_cast<long>(GUARD));
    if (ok == 1) {
      EXPECT_EQ(out, expected_);
    } else {
      EXPECT_LT(len, complete) << "a complete file must decode";
      EXPECT_EQ(out, std::vector<uint16_t>(W * H, FILL));
    }
  }
  std::vector<uint16_t> px(W * H, UNTOUCHED);
  EXPECT_EQ(DecodeGifBytesOrFill(file_.data(), static_cast<uint32_t>(file_.size()), px.data(), W * H - 1, FILL), 0);
  EXPECT_EQ(std::count(px.begin(), px.end() - 1, FILL), W * H - 1) << "a size mismatch fills what the caller gave";
}

}  // namespace
