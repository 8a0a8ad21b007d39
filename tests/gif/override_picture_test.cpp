// Pictures in the override folder as the standard tools write them: GIF89a with extension
// blocks, interlaced, a local colour table, an image smaller than the screen. Each shows as giflib
// reads it; a file that still cannot be used is named once and the built-in picture shows.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "gfx/gif.h"
#include "gfx/picture_table.h"
#include "giflib_support.h"
#include "platform/resources.h"

namespace {

namespace fs = std::filesystem;

constexpr int ID = 124;  // the text atlas

// The same callback as in giflib_support.cpp, where an unnamed namespace keeps it out of reach
// from here.
int WriteToMemory(GifFileType* gif, const GifByteType* buf, int len) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), buf, buf + len);
  return len;
}

struct MemoryReader {
  const std::vector<uint8_t>* bytes;
  size_t pos;
};

// A short count at the end of the bytes tells giflib that the file is cut off.
int ReadFromMemory(GifFileType* gif, GifByteType* buf, int len) {
  auto* r = static_cast<MemoryReader*>(gif->UserData);
  const size_t n = std::min(static_cast<size_t>(len), r->bytes->size() - r->pos);
  std::memcpy(buf, r->bytes->data() + r->pos, n);
  r->pos += n;
  return static_cast<int>(n);
}

// The low bits are dropped, not rounded: (255, 0, 255) becomes 0xF81F. The loader's pixels are
// compared bit for bit, so rounding here would break the tests.
uint16_t Rgb565(const GifColorType& c) {
  return static_cast<uint16_t>(((c.Red >> 3) << 11) | ((c.Green >> 2) << 5) | (c.Blue >> 3));
}

// What giflib makes of a file covering the screen: the first image's indices in its own table.
std::vector<uint16_t> AsGiflibReadsIt(const std::vector<uint8_t>& file) {
  // Any failure leaves the result empty, which the caller notices by comparing its size with the
  // pixel count. The image's position is ignored, so this suits only images that cover the whole
  // screen.
  MemoryReader reader{&file, 0};
  int err = 0;
  GifFileType* gif = DGifOpen(&reader, ReadFromMemory, &err);
  std::vector<uint16_t> out;
  if (gif != nullptr && DGifSlurp(gif) == GIF_OK && gif->ImageCount >= 1) {
    const SavedImage& image = gif->SavedImages[0];
    // An image's own table takes the place of the global one, as the GIF format has it.
    const ColorMapObject* map = image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
    const size_t n = static_cast<size_t>(image.ImageDesc.Width) * image.ImageDesc.Height;
    for (size_t i = 0; i < n; ++i) out.push_back(Rgb565(map->Colors[image.RasterBits[i]]));
  }
  if (gif != nullptr) DGifCloseFile(gif, &err);
  return out;
}

// The test cases fill this by position, so a new or moved field changes the meaning of their lists
// unless they are changed too.
struct Shape {
  bool gif89 = false;
  bool graphicControl = false;  // with a transparent index
  bool comment = false;
  bool application = false;  // the looping block animation tools write
  bool interlaced = false;
  bool localTable = false;   // and no global one
  int colours = 256;
};

// Bytes step by 37 and wrap at 256. Seed 1 starts 11, 48, 85 and seed 5 starts 55, 92, 129; every
// byte differs by 44, so the two palettes disagree at each entry.
std::vector<uint8_t> Palette(int colours, int seed) {
  std::vector<uint8_t> palette(3 * static_cast<size_t>(colours));
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i * 37 + seed * 11);
  return palette;
}

// The caller frees the map. giflib makes maps only for powers of two, so the palette needs such a
// number of entries.
ColorMapObject* MapOf(const std::vector<uint8_t>& palette) {
  const int colours = static_cast<int>(palette.size() / 3);
  ColorMapObject* map = GifMakeMapObject(colours, nullptr);
  for (int i = 0; i < colours; ++i) map->Colors[i] = {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
  return map;
}

// A picture of the text atlas's size written by giflib's encoder, as a standard tool would.
std::vector<uint8_t> Write(const Shape& shape, int width, int height) {
  std::vector<uint8_t> out;
  int err = 0;
  GifFileType* gif = EGifOpen(&out, WriteToMemory, &err);
  // The version is part of the header, which goes out with the screen descriptor, so it has to be
  // set before that call.
  EGifSetGifVersion(gif, shape.gif89);
  const std::vector<uint8_t> global = Palette(shape.colours, 1);
  const std::vector<uint8_t> local = Palette(shape.colours, 5);
  // Exactly one of the two maps exists, so each file has either a global or a local table, never
  // both.
  ColorMapObject* globalMap = shape.localTable ? nullptr : MapOf(global);
  ColorMapObject* localMap = shape.localTable ? MapOf(local) : nullptr;
  // The number of bits needed for the colour count: 8 for 256, 4 for 16 and 1 for 2.
  const int bits = GifBitSize(shape.colours);
  bool ok = EGifPutScreenDesc(gif, width, height, bits, 0, globalMap) == GIF_OK;
  // Extension blocks belong between the screen descriptor and the image they precede, so all three
  // kinds are written here. After a failure ok stays false and the remaining writes are skipped.
  if (shape.application) {
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK &&
         EGifPutExtensionBlock(gif, 3, "\x01\x00\x00") == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
  }
  if (shape.comment) ok = ok && EGifPutComment(gif, "made by a drawing program") == GIF_OK;
  if (shape.graphicControl) {
    // The first byte switches transparency on, and the delay is stored low byte first.
    // AsGiflibReadsIt pays no heed to transparency, so pixels of index 3 must show their table
    // colour. With 2 colours, index 3 lies outside the table altogether.
    const uint8_t control[4] = {0x01, 10, 0, 3};  // transparent index 3, a delay of 10
    ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_OK;
  }
  ok = ok && EGifPutImageDesc(gif, 0, 0, width, height, shape.interlaced, localMap) == GIF_OK;
  std::vector<uint8_t> row(static_cast<size_t>(width));
  // The rows go out in the order the file stores them; giflib's reader puts them back in place.
  std::vector<int> order;
  // Interlaced rows are stored in four passes. For a height of 10 the order is 0, 8, then 4, then
  // 2, 6, then 1, 3, 5, 7, 9.
  if (shape.interlaced) {
    for (int y = 0; y < height; y += 8) order.push_back(y);
    for (int y = 4; y < height; y += 8) order.push_back(y);
    for (int y = 2; y < height; y += 4) order.push_back(y);
    for (int y = 1; y < height; y += 2) order.push_back(y);
  } else {
    for (int y = 0; y < height; ++y) order.push_back(y);
  }
  for (int y : order) {
    // The value depends on both x and y, so rows put back in the wrong place show up. At x = 7, y
    // = 2 it is 21 + 10 + 2 = 33, which is index 33 with 256 colours and 1 with 16.
    for (int x = 0; x < width; ++x) row[static_cast<size_t>(x)] = static_cast<uint8_t>((x * 3 + y * 5 + (x * y) / 7) % shape.colours);
    ok = ok && EGifPutLine(gif, row.data(), width) == GIF_OK;
  }
  // giflib copied the maps when the descriptors were written, so these are freed here whether or
  // not the writing worked.
  if (globalMap) GifFreeMapObject(globalMap);
  if (localMap) GifFreeMapObject(localMap);
  // The trailer is written on closing, so a failure here means an incomplete file and an empty
  // result.
  if (EGifCloseFile(gif, &err) != GIF_OK) ok = false;
  return ok ? out : std::vector<uint8_t>{};
}

class OverridePictures : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(VELMORA_BINARY_DIR) /
              ("override_pictures_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "gif");
    const PictureInfo* atlas = FindPicture(ID);
    width_ = atlas->width;
    height_ = atlas->height;
    pixels_ = width_ * height_;
    // The override must be off before the load below, or builtIn_ would not hold the built-in
    // picture that the last test compares with.
    SetResourceOverrideFolder(nullptr);
    builtIn_.assign(static_cast<size_t>(pixels_), 0);
    LoadGifResource(nullptr, ID, builtIn_.data(), pixels_);
  }
  void TearDown() override {
    SetResourceOverrideFolder(nullptr);
    fs::remove_all(folder_);
  }
  // Puts the file in the folder and loads the picture as the game does.
  std::vector<uint16_t> Load(const std::vector<uint8_t>& file, std::string* said) {
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before anything loads it.
    std::ofstream(folder_ / "gif" / "124.gif", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    SetResourceOverrideFolder(folder_.c_str());
    // Filled with a marker value, so a load that wrote nothing does not pass for a black picture.
    std::vector<uint16_t> dst(static_cast<size_t>(pixels_), 0x0BAD);
    // The capture spans both loads, so a message repeated on the second one appears twice in said.
    testing::internal::CaptureStderr();
    LoadGifResource(nullptr, ID, dst.data(), pixels_);
    LoadGifResource(nullptr, ID, dst.data(), pixels_);  // a second screen set-up
    *said = testing::internal::GetCapturedStderr();
    return dst;
  }
  fs::path folder_;
  int width_ = 0, height_ = 0, pixels_ = 0;
  std::vector<uint16_t> builtIn_;
};

TEST_F(OverridePictures, FilesOfTheStandardToolsLookAsGiflibReadsThem) {
  struct Case {
    const char* what;
    Shape shape;
  };
  // The flags follow the order of Shape: version 89a, graphic control, comment, looping block,
  // interlaced, local table, then the colour count.
  const Case cases[] = {
      {"GIF89a with a graphic control extension", {true, true, false, false, false, false, 256}},
      {"comment and looping blocks", {true, false, true, true, false, false, 256}},
      {"interlaced", {false, false, false, false, true, false, 256}},
      {"a local colour table only", {true, false, false, false, false, true, 256}},
      {"16 colours, interlaced, local table, every block", {true, true, true, true, true, true, 16}},
      {"2 colours", {true, true, false, false, false, false, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> file = Write(c.shape, width_, height_);
    ASSERT_FALSE(file.empty());
    // The expected pixels come from the very file the loader gets, so the test compares two
    // readers and does not depend on how the file was made.
    const std::vector<uint16_t> expected = AsGiflibReadsIt(file);
    ASSERT_EQ(expected.size(), static_cast<size_t>(pixels_));
    std::string said;
    EXPECT_TRUE(Load(file, &said) == expected) << "not as giflib reads it";
    EXPECT_EQ(said, "") << "a usable file is not mentioned";
  }
}

// An image smaller than the screen, placed in it: the rest is the screen's background colour.
TEST_F(OverridePictures, AnImageSmallerThanTheScreenSitsOnItsBackground) {
  std::vector<uint8_t> file = Write(Shape{true, false, false, false, false, false, 256}, width_, height_);
  // The same data as a 2x2 image at (3, 1) on a screen with background colour 9.
  std::vector<uint8_t> small;
  int err = 0;
  GifFileType* gif = EGifOpen(&small, WriteToMemory, &err);
  EGifSetGifVersion(gif, true);
  ColorMapObject* map = MapOf(Palette(256, 1));
  // 8 is the colour resolution in bits and 9 the index of the background colour.
  ASSERT_EQ(EGifPutScreenDesc(gif, width_, height_, 8, 9, map), GIF_OK);
  // Left 3, top 1, width 2, height 2: the image covers columns 3 and 4 of rows 1 and 2.
  ASSERT_EQ(EGifPutImageDesc(gif, 3, 1, 2, 2, false, nullptr), GIF_OK);
  uint8_t rows[2][2] = {{1, 2}, {3, 4}};
  ASSERT_EQ(EGifPutLine(gif, rows[0], 2), GIF_OK);
  ASSERT_EQ(EGifPutLine(gif, rows[1], 2), GIF_OK);
  EGifCloseFile(gif, &err);
  std::string said;
  const std::vector<uint16_t> shown = Load(small, &said);
  // The colours come from our own map, which giflib copied, so it can still be read after the file
  // is closed and is freed only after the last check.
  auto colour = [&](int i) { return Rgb565(map->Colors[i]); };
  EXPECT_EQ(shown[0], colour(9));
  // Pixels are stored row by row, so width_ + 3 is column 3 of row 1, the image's top left corner.
  EXPECT_EQ(shown[static_cast<size_t>(width_) + 3], colour(1));
  EXPECT_EQ(shown[static_cast<size_t>(width_) + 4], colour(2));
  EXPECT_EQ(shown[static_cast<size_t>(2 * width_) + 3], colour(3));
  EXPECT_EQ(shown[static_cast<size_t>(2 * width_) + 4], colour(4));
  // Column 5 is just right of the image, so it must show the background again.
  EXPECT_EQ(shown[static_cast<size_t>(2 * width_) + 5], colour(9));
  EXPECT_EQ(said, "");
  GifFreeMapObject(map);
}

TEST_F(OverridePictures, AFileThatCannotBeUsedIsNamedOnceAndTheBuiltInOneShows) {
  const std::vector<uint8_t> good = Write(Shape{true, true, false, false, true, false, 256}, width_, height_);
  std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  // 13 bytes of header and screen descriptor plus 768 of global table. The cut falls before the
  // first extension block, and the trailer added next makes a complete file without an image.
  std::vector<uint8_t> noImage(good.begin(), good.begin() + 13 + 3 * 256);
  noImage.push_back(';');
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    const char* reason;
  };
  // Each reason is a piece of the message expected on stderr, so rewording a message in the loader
  // means changing it here too.
  const Case cases[] = {
      {"another size", Write(Shape{true, false, false, false, false, false, 256}, width_, height_ - 1),
       "the picture is"},
      {"cut off half-way", truncated, "damaged image data"},
      {"no image", noImage, "no image"},
      {"not a GIF", std::vector<uint8_t>{'B', 'M', 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, "not a GIF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string said;
    EXPECT_TRUE(Load(c.file, &said) == builtIn_) << "the built-in picture shows";
    // The first and last find agree when the name occurs once, but also when it does not occur at
    // all. The next check rules that out by requiring the path.
    EXPECT_EQ(said.find("124.gif"), said.rfind("124.gif")) << "named once:\n" << said;
    EXPECT_NE(said.find("gif/124.gif"), std::string::npos) << said;
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    EXPECT_NE(said.find("built-in"), std::string::npos) << said;
  }
}

// A fuzzing find: an image of 65528x65021 on a screen of 4x2 overflowed the frame's pixel count.
TEST(OverridePictureDecoder, AnImageLargerThanItsScreenIsRefused) {
  const uint8_t file[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x04, 0x00, 0x02, 0x00, 0x81, 0x00, 0x00, 0x00, 0x5b, 0xb6, 0x2f, 0x8a, 0xe5, 0x00, 0x00, 0x09, 0xab, 0xe8, 0x43, 0x2c, 0x03, 0x00, 0x00, 0x00, 0xf8, 0xff, 0xfd, 0xfd, 0x00, 0x02, 0x04, 0xf1, 0x31, 0xa3, 0x00, 0x38, 0x3b};
  // Eight pixels match the 4x2 screen, so the size of the destination gives no ground for refusing
  // the file.
  uint16_t dst[8] = {};
  char reason[160] = "";
  // The decoder returns 0 when it refuses and puts its explanation in reason, which the next check
  // reads.
  EXPECT_EQ(DecodeAnyGifBytes(file, sizeof file, dst, 8, reason, sizeof reason), 0);
  EXPECT_NE(std::string(reason).find("outside the picture"), std::string::npos) << reason;
}

}  // namespace
