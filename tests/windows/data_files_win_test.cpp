// The data files on Windows: replaced in one step through an exclusive temporary, never half
// written, with backups that never replace an earlier one, in folders with any letters.
#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/data_files.h"
#include "platform/data_folder.h"
#include "platform/file_paths.h"
#include "platform/system.h"
#include "platform/win/utf16.h"
#include "win_process.h"

namespace fs = std::filesystem;

namespace {

// Byte i is seed + 7 * i, cut to eight bits: seed 5 gives 5, 12, 19 and so on. Two patterns with
// different seeds differ at every position, so a file mixed from two writes can equal neither of
// them.
std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
  return bytes;
}

// Widening explicitly keeps the letters independent of how the library reads narrow strings on
// Windows.
fs::path Wide(const std::string& utf8) { return fs::path(WidenUtf8(utf8)); }

// A missing file reads as empty, so a match with a non-empty pattern also proves that the file
// exists.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Lists the files in the folder whose names begin with the prefix the data file code gives its
// temporaries for this name. Searching backwards from position 0 can match only at the start,
// which makes rfind a "starts with" test.
std::vector<fs::path> Temporaries(const std::string& folder, const char* name) {
  std::vector<fs::path> found;
  const std::wstring prefix = WidenUtf8(TemporaryDataFilePrefix(name));
  for (const auto& entry : fs::directory_iterator(Wide(folder))) {
    if (entry.path().filename().wstring().rfind(prefix, 0) == 0) found.push_back(entry.path());
  }
  return found;
}

class WindowsDataFilesTest : public ::testing::Test {
 protected:
  // The folder, the saving permission and the write fault are settings of the whole process, so
  // each test sets all three again. The scratch folder's name has to end in a separator, because
  // File and the tests append names straight to it.
  void SetUp() override {
    folder_ = NewScratchFolder("files");
    SetDataFolderForTests(folder_);
    SetDataSavingAllowed(true);
    SetDataWriteFaultForTests(DataWriteFault::NONE, 0);
  }
  void TearDown() override {
    SetDataWriteFaultForTests(DataWriteFault::NONE, 0);
    SetDataFolderForTests("");
    RemoveFolder(folder_);
  }
  fs::path File(const char* name) const { return Wide(folder_ + name); }

  std::string folder_;
};

// The second write is the shorter one on purpose: bytes left over from the first 616 would make
// the file longer than 100. The read buffer is larger than both, so the 100 returned is the size
// of the file and not the limit of the buffer. A missing file is told apart by -1.
TEST_F(WindowsDataFilesTest, AWriteReplacesTheFileWholeAndLeavesNoTemporary) {
  const std::vector<uint8_t> first = Pattern(616, 1);
  const std::vector<uint8_t> second = Pattern(100, 9);
  ASSERT_TRUE(WriteDataFile("vLra.dat", first.data(), 616));
  ASSERT_TRUE(WriteDataFile("vLra.dat", second.data(), 100));
  EXPECT_EQ(ReadBytes(File("vLra.dat")), second) << "a shorter file replaces a longer one whole";
  EXPECT_TRUE(Temporaries(folder_, "vLra.dat").empty());
  uint8_t buffer[700];
  EXPECT_EQ(ReadDataFile("vLra.dat", buffer, sizeof buffer), 100);
  EXPECT_EQ(ReadDataFile("missing", buffer, sizeof buffer), -1);
}

// The game's own reads close the file at once and never stop a replacement; a program that holds
// the file open (a scanner, an editor) makes the save fail cleanly after a few tries.
TEST_F(WindowsDataFilesTest, AFileHeldOpenElsewhereIsKeptAndTheSaveFailsCleanly) {
  const std::vector<uint8_t> old = Pattern(616, 3);
  const std::vector<uint8_t> next = Pattern(616, 4);
  WriteBytes(File("vLra.dat"), old);
  uint8_t buffer[616];
  ASSERT_EQ(ReadDataFile("vLra.dat", buffer, 616), 616);
  EXPECT_TRUE(WriteDataFile("vLra.dat", next.data(), 616)) << "right after the game's own read";
  EXPECT_EQ(ReadBytes(File("vLra.dat")), next);
  // Sharing only reads means that, while this handle is open, Windows refuses others the write or
  // delete access that replacing the file needs. The handle has to be closed before the last write
  // below, which is expected to succeed.
  HANDLE holding = CreateFileW(File("vLra.dat").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                               nullptr);
  ASSERT_NE(holding, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(WriteDataFile("vLra.dat", old.data(), 616)) << "a file held open elsewhere";
  CloseHandle(holding);
  EXPECT_EQ(ReadBytes(File("vLra.dat")), next) << "the file it could not replace is unchanged";
  EXPECT_TRUE(Temporaries(folder_, "vLra.dat").empty()) << "the failed save removes its temporary";
  EXPECT_TRUE(WriteDataFile("vLra.dat", old.data(), 616)) << "and the next save works";
  EXPECT_EQ(ReadBytes(File("vLra.dat")), old);
}

TEST_F(WindowsDataFilesTest, AFullDiskKeepsTheOldFile) {
  const std::vector<uint8_t> old = Pattern(616, 5);
  const std::vector<uint8_t> next = Pattern(616, 6);
  WriteBytes(File("vLra.dat"), old);
  // The cuts are before the first byte, just after it, at half of the 616 bytes and one byte short
  // of the end. The last one shows that even an almost complete temporary is not put in place.
  for (int32_t after : {0, 1, 308, 615}) {
    SetDataWriteFaultForTests(DataWriteFault::FAIL, after);
    EXPECT_FALSE(WriteDataFile("vLra.dat", next.data(), 616)) << "disk full after " << after << " bytes";
    EXPECT_EQ(ReadBytes(File("vLra.dat")), old) << "after " << after << " bytes";
    EXPECT_TRUE(Temporaries(folder_, "vLra.dat").empty()) << "after " << after << " bytes";
  }
  SetDataWriteFaultForTests(DataWriteFault::NONE, 0);
  EXPECT_TRUE(WriteDataFile("vLra.dat", next.data(), 616));
  EXPECT_EQ(ReadBytes(File("vLra.dat")), next);
}

// Another writer's turn comes between the two halves of a write: each write has a temporary of
// its own, so both end whole and the later one stands.
TEST_F(WindowsDataFilesTest, TwoWritesAtOnceNeverMix) {
  const std::vector<uint8_t> outer = Pattern(616, 7);
  const std::vector<uint8_t> inner = Pattern(616, 8);
  // The hook runs a complete second write on this same thread once the outer one has written 308
  // of its 616 bytes. The inner write is therefore in place first, and the outer one replaces it
  // when it finishes, which is why outer is expected below. The hook must not fire again inside
  // the inner write, or the calls would nest without end.
  SetDataWriteHookForTests(308, [&] { EXPECT_TRUE(WriteDataFile("vLra.dat", inner.data(), 616)); });
  EXPECT_TRUE(WriteDataFile("vLra.dat", outer.data(), 616));
  EXPECT_EQ(ReadBytes(File("vLra.dat")), outer);
  EXPECT_TRUE(Temporaries(folder_, "vLra.dat").empty());
}

// The process dies inside the write (a helper run of this program): the old file is whole, the
// killed write's temporary is never published, and the next copy of the game clears it away.
TEST_F(WindowsDataFilesTest, AKilledWriteKeepsTheOldFile) {
  const std::vector<uint8_t> old = Pattern(616, 5);
  WriteBytes(File("vLra.dat"), old);
  // The kill needs a process of its own, since it would otherwise end the test program too. The
  // child gets the folder on its command line because the data folder set in SetUp exists only in
  // this process.
  const ChildRun child = RunChild(QuotedArgument(OwnExecutable()) + " --kill-inside-write " + QuotedArgument(folder_));
  EXPECT_EQ(child.exitCode, 9u) << child.output;
  EXPECT_EQ(ReadBytes(File("vLra.dat")), old);
  const std::vector<fs::path> left = Temporaries(folder_, "vLra.dat");
  // This has to be an ASSERT: the next line reads left[0], which doesn't exist if the list is
  // empty.
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(ReadBytes(left[0]).size(), 308u) << "the killed write's own temporary";

  const ChildRun game = RunChild(QuotedArgument(GameExecutable()) + " --headless --ticks 5 --data-dir " + QuotedArgument(folder_));
  EXPECT_EQ(game.exitCode, 0u) << game.output;
  EXPECT_TRUE(Temporaries(folder_, "vLra.dat").empty()) << "the owner of the folder clears what a kill left";
  EXPECT_EQ(ReadBytes(File("vLra.dat")), old) << "and reads the old records";
}

// The two files differ in length and seed, so a swap or an overwrite would show in either one. A
// refused rename must leave both as they were, while a free name takes the content and the old
// name disappears.
TEST_F(WindowsDataFilesTest, ABackupNeverReplacesAnEarlierOne) {
  WriteBytes(File("settings.reg"), Pattern(40, 1));
  WriteBytes(File("settings.reg.bad"), Pattern(30, 2));
  EXPECT_FALSE(RenameDataFileNoReplace("settings.reg", "settings.reg.bad"));
  EXPECT_EQ(ReadBytes(File("settings.reg")), Pattern(40, 1));
  EXPECT_EQ(ReadBytes(File("settings.reg.bad")), Pattern(30, 2));
  EXPECT_TRUE(RenameDataFileNoReplace("settings.reg", "settings.reg.bad.2"));
  EXPECT_FALSE(fs::exists(File("settings.reg")));
  EXPECT_EQ(ReadBytes(File("settings.reg.bad.2")), Pattern(40, 1));
}

TEST_F(WindowsDataFilesTest, NamesThatReachOutsideTheFolderAreRefused) {
  const std::vector<uint8_t> bytes = Pattern(10, 1);
  // These are a step to the parent, both kinds of separator, a path relative to a drive, a named
  // stream of a file, the empty name and the two dot names. Reads must refuse them as well as
  // writes.
  for (const char* name : {"..\\outside", "a/b", "a\\b", "C:outside", "vLra.dat:stream", "", ".", ".."}) {
    EXPECT_FALSE(WriteDataFile(name, bytes.data(), 10)) << name;
    uint8_t buffer[10];
    EXPECT_EQ(ReadDataFile(name, buffer, 10), -1) << name;
  }
  // An empty folder also rules out the stream case, as creating a stream would create vLra.dat
  // itself. The parent needs the separate check that follows.
  EXPECT_TRUE(fs::is_empty(Wide(folder_)));
  EXPECT_FALSE(fs::exists(Wide(folder_) / ".." / "outside"));
}

TEST_F(WindowsDataFilesTest, NothingIsSavedWhenSavingIsNotAllowed) {
  const std::vector<uint8_t> bytes = Pattern(10, 1);
  SetDataSavingAllowed(false);
  EXPECT_FALSE(WriteDataFile("vLra.dat", bytes.data(), 10));
  // Saving is allowed again before the check, so the setting doesn't stay off for tests without
  // this fixture.
  SetDataSavingAllowed(true);
  EXPECT_TRUE(fs::is_empty(Wide(folder_)));
}

// A user or folder name with letters beyond ASCII: UTF-8 inside, UTF-16 on the disk.
TEST(WindowsDataFolder, AFolderNameWithAnyLettersWorks) {
  const std::string base = NewScratchFolder("letters");
  // The bytes are UTF-8, and the same letters are spelled as UTF-16 further down: C5 BD is U+017D,
  // and E3 83 87 is U+30C7. Writing both forms by hand checks the conversion of these letters
  // without using it for the expected name.
  const std::string folder = base + "\xC5\xBD" "ofie Nov\xC3\xA1kov\xC3\xA1\\Velmora \xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF";
  ASSERT_TRUE(ChooseDataFolder(folder)) << "nested folders are made";
  EXPECT_EQ(std::string(DataFolder()), folder + "\\");
  const std::vector<uint8_t> bytes = Pattern(616, 2);
  EXPECT_TRUE(WriteDataFile("vLra.dat", bytes.data(), 616));
  const std::wstring wide = WidenUtf8(base) + L"\u017Dofie Nov\u00E1kov\u00E1\\Velmora \u30C7\u30FC\u30BF\\vLra.dat";
  EXPECT_NE(GetFileAttributesW(wide.c_str()), INVALID_FILE_ATTRIBUTES) << "the name on the disk is the same letters";
  uint8_t buffer[616];
  EXPECT_EQ(ReadDataFile("vLra.dat", buffer, 616), 616);
  // This test has no fixture, so it resets the data folder itself before the scratch folder goes.
  SetDataFolderForTests("");
  RemoveFolder(base);
}

TEST(WindowsDataFolder, TheDefaultFolderIsUnderApplicationData) {
  // The wide form of the variable keeps letters that the narrow one could lose in the system's
  // code page.
  const wchar_t* appData = _wgetenv(L"APPDATA");
  ASSERT_NE(appData, nullptr);
  EXPECT_EQ(DefaultDataFolder(), NarrowToUtf8(appData) + "\\Karnex\\Velmora\\");
}

TEST(WindowsFilePaths, KindsFoldersAndFilesByUtf8Path) {
  const std::string base = NewScratchFolder("paths");
  const std::string file = base + "r\xC3\xA9sum\xC3\xA9.txt";
  std::FILE* f = OpenFileUtf8(file, "wb");
  ASSERT_NE(f, nullptr);
  // In text mode Windows would store the newline as two bytes, three in all; exactly two bytes
  // prove that "wb" was honoured.
  std::fputs("a\n", f);
  std::fclose(f);
  EXPECT_EQ(ReadBytes(fs::path(WidenUtf8(base) + L"r\u00E9sum\u00E9.txt")), (std::vector<uint8_t>{'a', '\n'}))
      << "written in binary mode, under its own letters";
  EXPECT_EQ(KindOfPath(file), PathKind::FILE);
  EXPECT_EQ(KindOfPath(base), PathKind::FOLDER);
  EXPECT_EQ(KindOfPath(base + "missing"), PathKind::MISSING);
  EXPECT_TRUE(PathWritable(base));
  EXPECT_TRUE(MakeFolder(base + "new"));
  EXPECT_TRUE(MakeFolder(base + "new")) << "a folder that is already there";
  // Cleared first so that the EEXIST checked below can't be left over from an earlier call.
  errno = 0;
  EXPECT_FALSE(MakeFolder(file)) << "a file in the way";
  EXPECT_EQ(errno, EEXIST);
  RemoveFolder(base);
}

}  // namespace
