#include <csignal>

#include "platform/data_files.h"
#include "store_test_support.h"

namespace {

using DataFilesTest = DataFolderTest;

std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
  return bytes;
}

TEST_F(DataFilesTest, ReadsAtMostTheCapacityAndReportsShortFiles) {
  WriteBytes(File("f.dat"), Pattern(10, 1));
  uint8_t buffer[16] = {};
  EXPECT_EQ(ReadDataFile("f.dat", buffer, 16), 10);
  EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 10), Pattern(10, 1));
  EXPECT_EQ(buffer[10], 0);
  EXPECT_EQ(ReadDataFile("f.dat", buffer, 4), 4);
  EXPECT_EQ(ReadDataFile("missing.dat", buffer, 16), -1);
}

TEST_F(DataFilesTest, RefusesNamesOutsideTheFolderAndFoldersAsFiles) {
  std::filesystem::create_directory(File("sub"));
  WriteBytes(File("sub") / "x", Pattern(4, 0));
  uint8_t buffer[4];
  EXPECT_EQ(ReadDataFile("sub", buffer, 4), -1);
  EXPECT_EQ(ReadDataFile("sub/x", buffer, 4), -1);
  EXPECT_EQ(ReadDataFile("..", buffer, 4), -1);
  EXPECT_FALSE(WriteDataFile("sub/y", buffer, 4));
  EXPECT_FALSE(std::filesystem::exists(File("sub") / "y"));
}

TEST_F(DataFilesTest, WriteReplacesTheFileAndLeavesNoTemporary) {
  WriteBytes(File("f.dat"), Pattern(100, 3));
  std::vector<uint8_t> next = Pattern(616, 9);
  ASSERT_TRUE(WriteDataFile("f.dat", next.data(), 616));
  EXPECT_EQ(ReadBytes(File("f.dat")), next);
  EXPECT_FALSE(std::filesystem::exists(File(TemporaryDataFileName("f.dat"))));
}

TEST_F(DataFilesTest, WithoutAFolderReadsFindNothingAndWritesFail) {
  SetDataFolderForTests("");
  uint8_t buffer[4] = {1, 2, 3, 4};
  EXPECT_EQ(ReadDataFile("f.dat", buffer, 4), -1);
  EXPECT_FALSE(WriteDataFile("f.dat", buffer, 4));
}

// A full disk at any point of the write: the old file stays as it was, byte for byte.
TEST_F(DataFilesTest, FailedWriteAtAnyPointKeepsTheOldFile) {
  const std::vector<uint8_t> old = Pattern(616, 5);
  const std::vector<uint8_t> next = Pattern(616, 77);
  for (int32_t cut : {0, 1, 300, 615, 616}) {
    SCOPED_TRACE(cut);
    WriteBytes(File("vLra.dat"), old);
    SetDataWriteFaultForTests(DataWriteFault::FAIL, cut);
    bool written = WriteDataFile("vLra.dat", next.data(), 616);
    SetDataWriteFaultForTests(DataWriteFault::NONE, 0);
    if (cut < 616) {
      EXPECT_FALSE(written);
      EXPECT_EQ(ReadBytes(File("vLra.dat")), old);
      EXPECT_FALSE(std::filesystem::exists(File(TemporaryDataFileName("vLra.dat"))));
    } else {
      EXPECT_TRUE(written);
      EXPECT_EQ(ReadBytes(File("vLra.dat")), next);
    }
  }
}

TEST_F(DataFilesTest, UnwritableTemporaryKeepsTheOldFile) {
  const std::vector<uint8_t> old = Pattern(616, 5);
  WriteBytes(File("vLra.dat"), old);
  // A folder in the temporary file's place cannot be opened for writing, not even by root.
  std::filesystem::create_directory(File(TemporaryDataFileName("vLra.dat")));
  std::vector<uint8_t> next = Pattern(616, 1);
  EXPECT_FALSE(WriteDataFile("vLra.dat", next.data(), 616));
  EXPECT_EQ(ReadBytes(File("vLra.dat")), old);
}

TEST_F(DataFilesTest, TemporaryThatIsALinkIsNotFollowed) {
  WriteBytes(File("elsewhere"), Pattern(8, 2));
  std::filesystem::create_symlink(File("elsewhere"), File(TemporaryDataFileName("vLra.dat")));
  std::vector<uint8_t> next = Pattern(616, 1);
  EXPECT_FALSE(WriteDataFile("vLra.dat", next.data(), 616));
  EXPECT_EQ(ReadBytes(File("elsewhere")), Pattern(8, 2));
}

using DataFilesDeathTest = DataFolderTest;

// The process dies half-way through the write; the old file is whole and the next write works.
TEST_F(DataFilesDeathTest, KilledWriteKeepsTheOldFile) {
  // Forked without re-running the test, so the child writes into this test's folder.
  GTEST_FLAG_SET(death_test_style, "fast");
  const std::vector<uint8_t> old = Pattern(616, 5);
  const std::vector<uint8_t> next = Pattern(616, 77);
  WriteBytes(File("vLra.dat"), old);
  EXPECT_EXIT(
      {
        SetDataWriteFaultForTests(DataWriteFault::KILL, 308);
        WriteDataFile("vLra.dat", next.data(), 616);
        std::exit(0);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(ReadBytes(File("vLra.dat")), old);
  EXPECT_EQ(ReadBytes(File(TemporaryDataFileName("vLra.dat"))).size(), 308u);

  uint8_t buffer[616];
  EXPECT_EQ(ReadDataFile("vLra.dat", buffer, 616), 616);
  ASSERT_TRUE(WriteDataFile("vLra.dat", next.data(), 616));
  EXPECT_EQ(ReadBytes(File("vLra.dat")), next);
}

}  // namespace
