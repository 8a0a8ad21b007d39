// LoadGifResource finds pictures by id through the resource layer and always returns 1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "gfx/gif.h"
#include "gfx/picture_table.h"
#include "gifenc/gif_encoder.h"
#include "giflib_support.h"
#include "platform/resources.h"

namespace {

// As RGB565 this has a red of 1, while the reds of DistinctPalette become multiples of 4 or 31. No
// decoded pixel can therefore be mistaken for an untouched one.
constexpr uint16_t UNTOUCHED = 0x0BAD;

// A resource folder of its own, with a text atlas and a damaged dialog sheet in it.
class GifResources : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test, since ctest may run the tests side by side.
    folder_ = std::filesystem::path(VELMORA_BINARY_DIR) /
              (std::string("gif_resources_") + std::to_string(getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "gif");
    // The size comes from the picture table, so the file written below fits what the loader
    // expects for this id.
    const PictureInfo* atlas = FindPicture(124);
    pixels_ = atlas->width * atlas->height;
    std::vector<uint8_t> indices(static_cast<size_t>(pixels_));
    // Each index fills 7 pixels in a row, and the sequence starts again after 7 * 256 = 1792
    // pixels.
    for (int i = 0; i < pixels_; ++i) indices[i] = static_cast<uint8_t>((i / 7) % 256);
    palette_ = DistinctPalette(256);
    std::vector<uint8_t> file;
    ASSERT_TRUE(EncodeGif(indices.data(), atlas->width, atlas->height,
                          reinterpret_cast<const uint8_t(*)[3]>(palette_.data()), 256, &file));
    Write("124.gif", file);
    // The first half of the same file goes under id 154: it begins like a proper GIF but its end
    // is gone.
    file.resize(file.size() / 2);
    Write("154.gif", file);
    for (int i = 0; i < pixels_; ++i) {
      const uint8_t* rgb = &palette_[3 * indices[i]];
      // RGB565 keeps the top 5, 6 and 5 bits. Entry 77 is (160, 32, 72), which becomes 20, 8 and
      // 9, packed as 0xA109.
      expected_.push_back(static_cast<uint16_t>(((rgb[0] >> 3) << 11) | ((rgb[1] >> 2) << 5) | (rgb[2] >> 3)));
    }
    SetResourceOverrideFolder(folder_.c_str());
  }

  void TearDown() override {
    // gtest calls this even when SetUp stopped early. The override is switched off before its
    // folder goes, so later tests do not look there.
    SetResourceOverrideFolder(nullptr);
    std::filesystem::remove_all(folder_);
  }

  void Write(const char* name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(folder_ / "gif" / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  std::filesystem::path folder_;
  int pixels_ = 0;
  std::vector<uint8_t> palette_;
  std::vector<uint16_t> expected_;
};

TEST_F(GifResources, DecodesAPictureFoundById) {
  std::vector<uint16_t> dst(static_cast<size_t>(pixels_), UNTOUCHED);
  // The return value is 1 on failure too, so only the pixels on the next line show that the
  // picture was decoded.
  EXPECT_EQ(LoadGifResource(nullptr, 124, dst.data(), pixels_), 1);
  EXPECT_TRUE(dst == expected_);
}

TEST_F(GifResources, MissingDamagedOrMismatchedLeavesDestination) {
  struct Case {
    const char* what;
    int id;
    int pixels;
  } cases[] = {
      {"no such id", 999, pixels_},
      {"damaged file", 154, pixels_},
      {"destination too small", 124, pixels_ - 1},
      {"destination too large", 124, pixels_ + 1},
  };
  for (const Case& c : cases) {
    // The buffer has exactly the size the loader is told, so the two wrong sizes are wrong only
    // against the picture, by a single pixel each way.
    std::vector<uint16_t> dst(static_cast<size_t>(c.pixels), UNTOUCHED);
    EXPECT_EQ(LoadGifResource(nullptr, c.id, dst.data(), c.pixels), 1) << c.what;
    // A full count means not one pixel was written, so a picture decoded part of the way would
    // fail too.
    EXPECT_EQ(std::count(dst.begin(), dst.end(), UNTOUCHED), c.pixels) << c.what;
  }
  // A null destination must be survived as well, even with a good file and the right pixel count.
  EXPECT_EQ(LoadGifResource(nullptr, 124, nullptr, pixels_), 1);
}

}  // namespace
