/*
 * Exercises reading, writing and renaming files by bare name inside one data folder, which the
 * fixture provides along with its file helpers. A write is expected to build its bytes in a
 * temporary file and to publish them under the real name only when complete, so most tests
 * interrupt it and then look at the old file and at leftover temporaries. They interrupt it
 * through process-wide switches for faults, a mid-write hook, permission to save and the active
 * backend. A test that changes the fault, permission or backend in its own process puts it back,
 * because later writes would otherwise feel it.
 */
#include <csignal>
#include <functional>

#include "platform/backend.h"
#include "platform/data_files.h"
#include "store_test_support.h"

namespace {

using DataFilesTest = DataFolderTest;

// Byte i is seed + 7 * i, wrapped to 8 bits: seed 1 gives 1, 8, 15. Two different seeds differ at
// every index, so a file mixed from two patterns equals neither of them.
std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
  return bytes;
}

// The temporary files of writes of `name` left in the folder.
std::vector<std::filesystem::path> Temporaries(const std::filesystem::path& folder, const char* name) {
  std::vector<std::filesystem::path> found;
  const std::string prefix = TemporaryDataFilePrefix(name);
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  }
  return found;
}

TEST_F(DataFilesTest, ReadsAtMostTheCapacityAndReportsShortFiles) {
  WriteBytes(File("f.dat"), Pattern(10, 1));
  uint8_t buffer[16] = {};
  EXPECT_EQ(ReadDataFile("f.dat", buffer, 16), 10);
  EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 10), Pattern(10, 1));
  // The byte after the file's ten is still zero: a short file leaves the rest of the buffer
  // untouched.
  EXPECT_EQ(buffer[10], 0);
  // A capacity below the file's size is no error; the first 4 of 10 bytes are read and counted.
  EXPECT_EQ(ReadDataFile("f.dat", buffer, 4), 4);
  EXPECT_EQ(ReadDataFile("missing.dat", buffer, 16), -1);
}

TEST_F(DataFilesTest, RefusesNamesOutsideTheFolderAndFoldersAsFiles) {
  std::filesystem::create_directory(File("sub"));
  WriteBytes(File("sub") / "x", Pattern(4, 0));
  uint8_t buffer[4];
  EXPECT_EQ(ReadDataFile("sub", buffer, 4), DATA_FILE_UNREADABLE) << "a folder is there, but is no file";
  // This file exists, yet a name with a path separator gets the same -1 as a missing file.
  EXPECT_EQ(ReadDataFile("sub/x", buffer, 4), -1);
  EXPECT_EQ(ReadDataFile("..", buffer, 4), -1);
  EXPECT_FALSE(WriteDataFile("sub/y", buffer, 4));
  EXPECT_FALSE(std::filesystem::exists(File("sub") / "y"));
}

TEST_F(DataFilesTest, WriteReplacesTheFileAndLeavesNoTemporary) {
  WriteBytes(File("f.dat"), Pattern(100, 3));
  // Longer than the old 100 bytes, so the size must come from the new data too.
  std::vector<uint8_t> next = Pattern(616, 9);
  ASSERT_TRUE(WriteDataFile("f.dat", next.data(), 616));
  EXPECT_EQ(ReadBytes(File("f.dat")), next);
  EXPECT_TRUE(Temporaries(folder_, "f.dat").empty());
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
  // The cut is the number of bytes after which the write fails. At 615 a single byte is lacking,
  // while 616 lies at the end of the data, so the fault never strikes and the write must succeed.
  for (int32_t cut : {0, 1, 300, 615, 616}) {
    SCOPED_TRACE(cut);
    WriteBytes(File("vLra.dat"), old);
    SetDataWriteFaultForTests(DataWriteFault::FAIL, cut);
    bool written = WriteDataFile("vLra.dat", next.data(), 616);
    // Cleared before the checks, so the fault cannot reach a later write.
    SetDataWriteFaultForTests(DataWriteFault::NONE, 0);
    if (cut < 616) {
      EXPECT_FALSE(written);
      EXPECT_EQ(ReadBytes(File("vLra.dat")), old);
      EXPECT_TRUE(Temporaries(folder_, "vLra.dat").empty());
    } else {
      EXPECT_TRUE(written);
      EXPECT_EQ(ReadBytes(File("vLra.dat")), next);
    }
  }
}

TEST_F(DataFilesTest, ATemporaryThatCannotBeCreatedKeepsTheOldFile) {
  // The longest name a folder takes leaves no room for the temporary's suffix.
  const std::string name(255, 'n');
  const std::vector<uint8_t> old = Pattern(616, 5);
  WriteBytes(File(name), old);
  std::vector<uint8_t> next = Pattern(616, 1);
  // The write has to fail here instead of falling back to writing over the old file directly,
  // which could leave it half written.
  EXPECT_FALSE(WriteDataFile(name.c_str(), next.data(), 616));
  EXPECT_EQ(ReadBytes(File(name)), old);
}

TEST_F(DataFilesTest, LinksAndFilesNamedLikeTemporariesAreLeftAlone) {
  WriteBytes(File("elsewhere"), Pattern(8, 2));
  const std::string prefix = TemporaryDataFilePrefix("vLra.dat");
  // If the writer opened one of these planted names and followed the link, the 616 new bytes would
  // land in "elsewhere", whose 8 bytes are checked below.
  std::filesystem::create_symlink(File("elsewhere"), File(prefix + "AAAAAA"));
  std::filesystem::create_symlink(File("elsewhere"), File("vLra.dat.tmp"));
  WriteBytes(File(prefix + "BBBBBB"), Pattern(5, 3));
  std::vector<uint8_t> next = Pattern(616, 1);
  ASSERT_TRUE(WriteDataFile("vLra.dat", next.data(), 616));
  EXPECT_EQ(ReadBytes(File("vLra.dat")), next);
  EXPECT_EQ(ReadBytes(File("elsewhere")), Pattern(8, 2));
  EXPECT_EQ(ReadBytes(File(prefix + "BBBBBB")), Pattern(5, 3));
  EXPECT_TRUE(std::filesystem::is_symlink(File(prefix + "AAAAAA")));
}

// Two copies of the game write the same file at once: whichever finishes last wins, whole; the
// published file is never a mixture and never short.
TEST_F(DataFilesTest, InterleavedWritersNeverPublishAMixedFile) {
  const std::vector<uint8_t> first = Pattern(616, 11);
  const std::vector<uint8_t> second = Pattern(616, 99);
  for (int32_t cut : {0, 1, 308, 615}) {
    SCOPED_TRACE(cut);
    WriteBytes(File("vLra.dat"), Pattern(616, 5));
    bool secondWritten = false;
    // The hook runs a complete second write once the first has put out `cut` bytes. The second
    // therefore starts later but finishes earlier, and the first then replaces it. A temporary
    // shared by both writers would mix their bytes.
    SetDataWriteHookForTests(cut, [&] { secondWritten = WriteDataFile("vLra.dat", second.data(), 616); });
    EXPECT_TRUE(WriteDataFile("vLra.dat", first.data(), 616));
    // The flag starts false in each round, so this also proves that the hook ran.
    EXPECT_TRUE(secondWritten);
    EXPECT_EQ(ReadBytes(File("vLra.dat")), first) << "the write that finished last is the file";
    EXPECT_TRUE(Temporaries(folder_, "vLra.dat").empty());
  }
}

TEST_F(DataFilesTest, WhileSavingIsNotAllowedFilesAreReadButNeverWritten) {
  WriteBytes(File("vLra.dat"), Pattern(616, 5));
  WriteBytes(File("settings.reg"), Pattern(4, 1));
  SetDataSavingAllowed(false);
  std::vector<uint8_t> next = Pattern(616, 1);
  uint8_t buffer[616];
  EXPECT_EQ(ReadDataFile("vLra.dat", buffer, 616), 616);
  EXPECT_FALSE(WriteDataFile("vLra.dat", next.data(), 616));
  // Renaming changes the folder, so it is refused along with writing.
  EXPECT_FALSE(RenameDataFileNoReplace("settings.reg", "settings.reg.bad"));
  SetDataSavingAllowed(true);
  EXPECT_EQ(ReadBytes(File("vLra.dat")), Pattern(616, 5));
  EXPECT_TRUE(std::filesystem::exists(File("settings.reg")));
  EXPECT_TRUE(Temporaries(folder_, "vLra.dat").empty());
}

TEST_F(DataFilesTest, RenamingNeverReplacesAnExistingFile) {
  WriteBytes(File("a"), Pattern(4, 1));
  WriteBytes(File("b"), Pattern(4, 2));
  EXPECT_FALSE(RenameDataFileNoReplace("a", "b"));
  EXPECT_EQ(ReadBytes(File("b")), Pattern(4, 2));
  // Succeeds only if the refused rename above left its source in place.
  EXPECT_TRUE(RenameDataFileNoReplace("a", "c"));
  EXPECT_EQ(ReadBytes(File("c")), Pattern(4, 1));
  EXPECT_FALSE(std::filesystem::exists(File("a")));
}

// The browser's store is written back only when its backend hears that a file changed.
class ChangeCountingBackend final : public Backend {
 public:
  // Apart from DataFilesChanged, the overrides are bare stubs that let the class be created.
  void Pump(bool) override {}
  uint32_t Now() override { return 0; }
  bool OpenDisplay() override { return false; }
  GXDisplayProperties DisplayProperties() override { return {}; }
  void FrameDrawn() override {}
  void DataFilesChanged() override { ++changes; }
  int changes = 0;
};

TEST_F(DataFilesTest, TheBackendHearsOfEveryChangedFileAndOfNoFailedChange) {
  ChangeCountingBackend backend;
  SetActiveBackend(&backend);
  const std::vector<uint8_t> bytes = Pattern(616, 4);
  struct ChangeCase {
    const char* what;
    std::function<bool()> change;
    // Expected both as the result of `change` and as whether the backend is told.
    bool changes;
  };
  // The order matters, since the cases share one folder: the first creates vLra.dat, the second
  // moves it to vLra.old, and the third needs that file there to be refused.
  const ChangeCase cases[] = {
      {"a written file", [&] { return WriteDataFile("vLra.dat", bytes.data(), 616); }, true},
      {"a file renamed aside", [] { return RenameDataFileNoReplace("vLra.dat", "vLra.old"); }, true},
      {"a rename onto a file", [&] {
         // Written by the test helper, which does not notify the backend; the expected count for
         // this case stays 0.
         WriteBytes(File("a"), bytes);
         return RenameDataFileNoReplace("a", "vLra.old");
       }, false},
      {"a write outside the folder", [&] { return WriteDataFile("../x", bytes.data(), 616); }, false},
      {"a write while saving is not allowed", [&] {
         SetDataSavingAllowed(false);
         const bool done = WriteDataFile("vLra.dat", bytes.data(), 616);
         SetDataSavingAllowed(true);
         return done;
       }, false},
      {"a write that fails half way", [&] {
         SetDataWriteFaultForTests(DataWriteFault::FAIL, 100);
         const bool done = WriteDataFile("vLra.dat", bytes.data(), 616);
         SetDataWriteFaultForTests(DataWriteFault::NONE, 0);
         return done;
       }, false},
  };
  for (const ChangeCase& c : cases) {
    // Taken anew for each case, so a success must be reported exactly once, not merely at least
    // once.
    const int before = backend.changes;
    EXPECT_EQ(c.change(), c.changes) << c.what;
    EXPECT_EQ(backend.changes - before, c.changes ? 1 : 0) << c.what;
  }
  // The backend lives on this test's stack, so the global pointer has to be dropped before it goes
  // out of scope.
  SetActiveBackend(nullptr);
}

TEST_F(DataFilesTest, TextFilesAreReadWholeUpToTheLimit) {
  std::string big(3 << 20, 'x');
  // Marks the 3 MiB of 'x' with a letter every 4099 bytes, such as 'r' at 4099 and 'i' at 8198.
  // The step is no multiple of a power-of-two block size, so lost or swapped blocks would show.
  for (size_t i = 0; i < big.size(); i += 4099) big[i] = static_cast<char>('a' + i % 26);
  WriteText(File("t"), big);
  std::string read;
  ASSERT_TRUE(ReadDataFileText("t", &read, big.size()));
  EXPECT_EQ(read, big);
  // One byte over the limit fails the read, where ReadDataFile would return a shortened result.
  EXPECT_FALSE(ReadDataFileText("t", &read, big.size() - 1));
  WriteText(File("empty"), "");
  // An empty file is a successful read, not a failure.
  ASSERT_TRUE(ReadDataFileText("empty", &read, 10));
  EXPECT_EQ(read, "");
}

using DataFilesDeathTest = DataFolderTest;

// The process dies half-way through the write; the old file is whole and the next write works.
TEST_F(DataFilesDeathTest, KilledWriteKeepsTheOldFile) {
  // Forked without re-running the test, so the child writes into this test's folder.
  GTEST_FLAG_SET(death_test_style, "fast");
  const std::vector<uint8_t> old = Pattern(616, 5);
  const std::vector<uint8_t> next = Pattern(616, 77);
  WriteBytes(File("vLra.dat"), old);
  // The child sets the fault in its own copy of the memory, so the parent's later write runs
  // without it. The exit with 0 is reached only if the write survives, and that fails the
  // expectation.
  EXPECT_EXIT(
      {
        SetDataWriteFaultForTests(DataWriteFault::KILL, 308);
        WriteDataFile("vLra.dat", next.data(), 616);
        std::exit(0);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(ReadBytes(File("vLra.dat")), old);
  // SIGKILL leaves a process no chance to clean up, so one temporary with the first 308 of 616
  // bytes remains.
  const std::vector<std::filesystem::path> left = Temporaries(folder_, "vLra.dat");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(ReadBytes(left[0]).size(), 308u) << "the killed write's own temporary, never published";

  uint8_t buffer[616];
  EXPECT_EQ(ReadDataFile("vLra.dat", buffer, 616), 616);
  // The leftover temporary must not block a new write of the same name.
  ASSERT_TRUE(WriteDataFile("vLra.dat", next.data(), 616));
  EXPECT_EQ(ReadBytes(File("vLra.dat")), next);
}

}  // namespace
