/*
 * Checks the screenshot writer by decoding its PNG files again and comparing them, channel by
 * channel, with the 16-bit picture it was given. ReadPng walks the file's chunks with BigEndian32
 * and unpacks the rows, while TestPicture supplies the 240 x 320 input. The other tests cover the
 * file names when a stamp repeats, folders that cannot be made, and the text of the stamp. Each
 * test that writes asks for a scratch folder under its own name, because the names chosen depend
 * on the files already there.
 */
#include "platform/screenshot.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "common/game_process.h"
#include "platform/png_writer.h"

namespace fs = std::filesystem;

namespace {

// PNG stores its integers high byte first. Going through uint8_t keeps a byte of 0x80 or more from
// being sign-extended into the bits above it. The caller must make sure that at + 3 lies inside
// the string.
uint32_t BigEndian32(const std::string& s, size_t at) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(s[at])) << 24) |
         (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 8) | static_cast<uint8_t>(s[at + 3]);
}

// Reads back an 8-bit RGB PNG without filters, as our writer makes it; every chunk's CRC must be
// the one zlib computes.
bool ReadPng(const fs::path& path, int* width, int* height, std::vector<uint8_t>* rgb) {
  const std::string file = ReadFileText(path);
  // The 8-byte signature and the whole IHDR chunk (4 length, 4 type, 13 data, 4 CRC) make 33
  // bytes, so the size fields at 16 and 20 can be read.
  if (file.size() < 33 || file.compare(1, 3, "PNG") != 0) return false;
  *width = static_cast<int>(BigEndian32(file, 16));
  *height = static_cast<int>(BigEndian32(file, 20));
  std::string packed;
  for (size_t at = 8; at + 8 <= file.size();) {
    const uint32_t length = BigEndian32(file, at);
    if (at + 12 + length > file.size()) return false;
    const auto* typeAndData = reinterpret_cast<const Bytef*>(file.data() + at + 4);
    // The CRC covers the type and the data but not the length field, hence 4 + length bytes from
    // at + 4.
    if (crc32(0, typeAndData, 4 + length) != BigEndian32(file, at + 8 + length)) return false;
    // One zlib stream may be spread over several IDAT chunks, so they are joined in file order
    // before unpacking.
    if (file.compare(at + 4, 4, "IDAT") == 0) packed += file.substr(at + 8, length);
    at += 12 + length;
  }
  // A filter byte precedes each row: at width 240 a row takes 1 + 720 = 721 bytes.
  std::vector<uint8_t> raw(static_cast<size_t>(*height) * (1 + 3 * *width));
  uLongf rawSize = raw.size();
  if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(packed.data()), packed.size()) != Z_OK) {
    return false;
  }
  rgb->clear();
  for (int y = 0; y < *height; ++y) {
    if (raw[static_cast<size_t>(y) * (1 + 3 * *width)] != 0) return false;
    const auto row = raw.begin() + static_cast<long>(y) * (1 + 3 * *width) + 1;
    rgb->insert(rgb->end(), row, row + 3 * *width);
  }
  return true;
}

// The sum is cut to 16 bits: the last pixel, (239, 319), gives 96176 and is stored as 30640.
// Horizontal neighbours always differ, so a column shifted by one shows up.
std::vector<uint16_t> TestPicture() {
  std::vector<uint16_t> picture(240 * 320);
  for (int y = 0; y < 320; ++y) {
    for (int x = 0; x < 240; ++x) picture[y * 240 + x] = static_cast<uint16_t>(x * 271 + y * 97 + (x ^ y));
  }
  return picture;
}

TEST(Screenshot, WritesThePictureAndAThreeTimesCopyWithSharpPixels) {
  const fs::path folder = MakeScratchFolder("screenshot") / "screenshots";
  const std::vector<uint16_t> picture = TestPicture();
  std::vector<std::string> written;
  ASSERT_TRUE(WriteScreenshots(folder.string(), "20261218-201502", picture.data(), &written));
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(fs::path(written[0]).filename(), "velmora-20261218-201502.png");
  EXPECT_EQ(fs::path(written[1]).filename(), "velmora-20261218-201502-3x.png");

  int w = 0, h = 0;
  std::vector<uint8_t> small, large;
  ASSERT_TRUE(ReadPng(written[0], &w, &h, &small));
  ASSERT_EQ(w, 240);
  ASSERT_EQ(h, 320);
  ASSERT_TRUE(ReadPng(written[1], &w, &h, &large));
  ASSERT_EQ(w, 720);
  ASSERT_EQ(h, 960);
  int wrong = 0;
  for (int y = 0; y < 960; ++y) {
    for (int x = 0; x < 720; ++x) {
      uint8_t expected[3];
      // Each source pixel must fill a 3 x 3 block: (719, 959) in the large copy comes from (239,
      // 319).
      Rgb565ToRgb888(picture[(y / 3) * 240 + x / 3], expected);
      for (int c = 0; c < 3; ++c) {
        wrong += large[(static_cast<size_t>(y) * 720 + x) * 3 + c] != expected[c];
        if (y % 3 == 0 && x % 3 == 0) wrong += small[(static_cast<size_t>(y / 3) * 240 + x / 3) * 3 + c] != expected[c];
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "channels that differ from the picture";
}

// The number goes before the size suffix, so "-3.png" is the third shot while "-3x.png" is the
// first shot's large copy. The trailing slash in the second call must lead to the same folder, and
// six files at the end mean that no shot replaced another.
TEST(Screenshot, ASecondShotInTheSameSecondKeepsTheFirst) {
  const fs::path folder = MakeScratchFolder("screenshot_twice");
  const std::vector<uint16_t> picture = TestPicture();
  std::vector<std::string> first, second, third;
  ASSERT_TRUE(WriteScreenshots(folder.string(), "20261218-201502", picture.data(), &first));
  ASSERT_TRUE(WriteScreenshots(folder.string() + "/", "20261218-201502", picture.data(), &second));
  ASSERT_TRUE(WriteScreenshots(folder.string(), "20261218-201502", picture.data(), &third));
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(fs::path(second[0]).filename(), "velmora-20261218-201502-2.png");
  EXPECT_EQ(fs::path(second[1]).filename(), "velmora-20261218-201502-2-3x.png");
  EXPECT_EQ(fs::path(third[0]).filename(), "velmora-20261218-201502-3.png");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 6);
}

TEST(Screenshot, AFolderThatCannotBeMadeIsAFailure) {
  const fs::path scratch = MakeScratchFolder("screenshot_blocked");
  { std::ofstream(scratch / "file") << "x"; }
  const std::vector<uint16_t> picture = TestPicture();
  std::vector<std::string> written;
  EXPECT_FALSE(WriteScreenshots((scratch / "file" / "screenshots").string(), "20261218-201502", picture.data(), &written));
  EXPECT_TRUE(written.empty());
  EXPECT_FALSE(WriteScreenshots("", "20261218-201502", picture.data(), &written));
}

TEST(Screenshot, TheStampIsTheLocalDateAndTime) {
  std::tm when = {};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 11;
  when.tm_mday = 18;
  when.tm_hour = 9;
  when.tm_min = 5;
  when.tm_sec = 7;
  // A negative value lets mktime work out whether daylight saving time applies on that date.
  when.tm_isdst = -1;
  EXPECT_EQ(ScreenshotStamp(std::mktime(&when)), "20261218-090507");
}

}  // namespace
