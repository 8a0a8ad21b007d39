// A data folder that misbehaves while the game runs: files that exist but cannot be read, saves
// that fail, the folder itself removed. Nothing the player did is lost, nothing is overwritten
// that could not be read, and each problem is said once, naming the file.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "state/event_state.h"
#include "platform/data_files.h"
#include "platform/registry.h"
#include "state/screen_state.h"
#include "shell/window_setup.h"
#include "store/records.h"
#include "store/settings.h"
#include "store_test_support.h"

namespace {

namespace fs = std::filesystem;

// Things in a file's place that exist but give no bytes; each can be made without root's rights
// and stops root too (a mode-000 file does not: see the process tests).
enum class Unreadable { FOLDER, FIFO, ZERO_DEVICE, LINK_LOOP };

// The text in what only labels a failing round. The text in reason must occur word for word in the
// captured warning, so a change to the warnings' wording has to be made here too.
struct UnreadableCase {
  Unreadable kind;
  const char* what;
  const char* reason;  // in the warning
};

// The tests below take these rows in turn through the same steps; kind decides both what
// MakeUnreadable puts there and what Untouched expects to find afterwards. The last reason is part
// of the usual Linux text for ELOOP, "Too many levels of symbolic links".
const UnreadableCase UNREADABLE_CASES[] = {
    {Unreadable::FOLDER, "a folder", "a folder"},
    {Unreadable::FIFO, "a FIFO, which would block an ordinary open", "a FIFO"},
    {Unreadable::ZERO_DEVICE, "a link to the zero device", "character device"},
    {Unreadable::LINK_LOOP, "a link to itself", "symbolic links"},
};

// Nothing may exist at path yet: mkfifo and create_symlink both fail on an existing entry. The
// ASSERT leaves only this helper, so the calling test runs on after a failure here.
void MakeUnreadable(const fs::path& path, Unreadable kind) {
  switch (kind) {
    case Unreadable::FOLDER:
      fs::create_directory(path);
      break;
    case Unreadable::FIFO:
      ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
      break;
    case Unreadable::ZERO_DEVICE:
      fs::create_symlink("/dev/zero", path);
      break;
    case Unreadable::LINK_LOOP:
      // The target is the bare file name, which resolves inside the link's own folder and so leads
      // back to the link itself.
      fs::create_symlink(path.filename(), path);
      break;
  }
}

// Still the very thing that was put there.
bool Untouched(const fs::path& path, Unreadable kind) {
  // symlink_status looks at the link and not at its target. Following it would report a character
  // device for /dev/zero and fail on the loop.
  const fs::file_status status = fs::symlink_status(path);
  switch (kind) {
    case Unreadable::FOLDER:
      // Being empty matters as well: a save must not have left a temporary or finished file inside
      // the folder that stands in the file's place.
      return fs::is_directory(status) && fs::is_empty(path);
    case Unreadable::FIFO:
      return fs::is_fifo(status);
    case Unreadable::ZERO_DEVICE:
      return fs::is_symlink(status) && fs::read_symlink(path) == "/dev/zero";
    case Unreadable::LINK_LOOP:
      return fs::is_symlink(status) && fs::read_symlink(path) == path.filename();
  }
  // Reached only by a value outside the enumerators, since each case above returns.
  return false;
}

// Matches ".bad" anywhere in a name, so a backup with a number after it counts too. The iterator
// throws if the folder itself is missing.
bool AnyBackup(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".bad") != std::string::npos) return true;
  }
  return false;
}

// The search resumes one character after each hit, so overlapping hits count: "aa" is found twice
// in "aaa".
int CountOf(const std::string& text, const std::string& word) {
  int n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

// Level 3 loads as LEVEL_HARD, GameMode 1 as MODE_TOURNAMENT, and the bytes 56,45,4c spell VEL.
// Instruction starts at 1 so that a later save of 2 can be seen in the file.
const std::string STORED_SETTINGS =
    "Windows Registry Editor Version 5.00\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Karnex\\Velmora]\n"
    "\"Sound\"=dword:00000001\n"
    "\"GameMode\"=dword:00000001\n"
    "\"Instruction\"=dword:00000001\n"
    "\"Level\"=dword:00000003\n"
    "\"Button A\"=dword:00000005\n"
    "\"Button B\"=dword:00000006\n"
    "\"NIndex\"=dword:00000003\n"
    "\"PName\"=hex(1):56,45,4c,00,00\n";

class MisbehavingFolder : public DataFolderTest {
 public:
  // The base goes first, so the name set here stands whatever the base prepares. It differs from
  // the VEL in STORED_SETTINGS, which lets a test tell the two apart.
  void SetUp() override {
    DataFolderTest::SetUp();
    const uint8_t name[5] = {'X', 'Y', 'Z', 0, 0};
    for (int i = 0; i < 5; ++i) g_playerName[i] = name[i];
  }
  // SubmitEventResult is given only the value; the event reaches it through g_screen, which
  // therefore has to be set first.
  void Submit(int32_t event, int32_t value) {
    g_screen = 10 + event;
    SubmitEventResult(value);
  }
  std::vector<uint8_t> RecordsOnDisk() { return ReadBytes(File(RECORDS_FILE_NAME)); }
};

// Builds the value from the highest byte down: 84 03 00 00 becomes 0x384, which is 900. The shifts
// are done unsigned, and at + 3 must lie inside bytes because the index is not checked.
int32_t Le32(const std::vector<uint8_t>& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | bytes[at + static_cast<size_t>(i)];
  return static_cast<int32_t>(v);
}

// A records file of the defaults with the long jump's best raised to 999, as an older run left it.
std::vector<uint8_t> StoredRecords() {
  // The game's own writer makes the bytes, so they have the layout LoadRecords expects. The file
  // is then removed and the data file state forgotten, so a test starts without either. g_best5
  // still holds 999 on return; a test that wants defaults has to load first.
  ResetAllRecords();
  g_best5[EVENT_LONG_JUMP].value[0] = 999;
  WriteRecordsFile();
  std::vector<uint8_t> bytes = ReadBytes(fs::path(DataFolder()) / RECORDS_FILE_NAME);
  fs::remove(fs::path(DataFolder()) / RECORDS_FILE_NAME);
  ForgetDataFiles();
  return bytes;
}

TEST_F(MisbehavingFolder, AnUnreadableSettingsFileIsLeftAloneAndNamedOnce) {
  for (const UnreadableCase& c : UNREADABLE_CASES) {
    SCOPED_TRACE(c.what);
    // The round before leaves a regular file here, which would stop MakeUnreadable. Forgetting the
    // data files gives each round its own first warning; otherwise the count of one below could
    // come out as none.
    fs::remove_all(File(REGISTRY_FILE_NAME));
    ForgetDataFiles();
    MakeUnreadable(File(REGISTRY_FILE_NAME), c.kind);
    testing::internal::CaptureStderr();
    LoadSettings();
    EXPECT_EQ(g_level, LEVEL_NORMAL) << "the game plays on the defaults";
    // Three levels tell the sources apart: NORMAL is the default, HARD is what gets saved, and
    // EASY is only in the global. Getting HARD back proves that the load used the saved value and
    // neither of the others.
    g_level = LEVEL_HARD;
    SaveSettings();
    g_level = LEVEL_EASY;
    LoadSettings();
    EXPECT_EQ(g_level, LEVEL_HARD) << "what this run saved is held in memory while the file cannot be read";
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Untouched(File(REGISTRY_FILE_NAME), c.kind)) << "never replaced, never moved aside";
    EXPECT_FALSE(AnyBackup(folder_));
    // Two loads and a save all ran into the entry, yet the file name may appear just once in
    // everything they printed.
    EXPECT_EQ(CountOf(said, "settings.reg"), 1) << said;
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;

    // Readable again: the file wins over the defaults this run played on, and saving resumes.
    fs::remove(File(REGISTRY_FILE_NAME));
    // ForgetDataFiles is deliberately absent here: the next load has to notice by itself that the
    // file can be read again.
    WriteText(File(REGISTRY_FILE_NAME), STORED_SETTINGS);
    LoadSettings();
    EXPECT_EQ(g_level, LEVEL_HARD);
    EXPECT_EQ(g_gameMode, MODE_TOURNAMENT);
    // LEVEL_HARD was already held in memory, so the level alone would not show that the file was
    // read. In the first round the name was still the XYZ from SetUp.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_playerName), 3), "VEL");
    g_instructionMode = INSTRUCTIONS_SKIP;
    SaveSettings();
    EXPECT_NE(ReadText(File(REGISTRY_FILE_NAME)).find("\"Instruction\"=dword:00000002"), std::string::npos);
  }
}

TEST_F(MisbehavingFolder, AnUnreadableRecordsFileIsLeftAloneUntilItCanBeRead) {
  const std::vector<uint8_t> stored = StoredRecords();
  for (const UnreadableCase& c : UNREADABLE_CASES) {
    SCOPED_TRACE(c.what);
    fs::remove_all(File(RECORDS_FILE_NAME));
    ForgetDataFiles();
    MakeUnreadable(File(RECORDS_FILE_NAME), c.kind);
    testing::internal::CaptureStderr();
    LoadRecords();
    EXPECT_EQ(g_best5[EVENT_LONG_JUMP].value[0], 750) << "the game plays on the defaults";
    // The long jump values name their source: 750 is the default, 800 this run's result and 999
    // the stored file. 800 beats the default, so it takes first place.
    Submit(EVENT_LONG_JUMP, 800);
    g_score = 12000;
    SubmitTournamentTotal();
    LoadRecords();
    EXPECT_EQ(g_best5[EVENT_LONG_JUMP].value[0], 800) << "the event selection's load keeps this run's results";
    EXPECT_EQ(g_best5[BEST5_TOTAL].value[0], 12000);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Untouched(File(RECORDS_FILE_NAME), c.kind)) << "no save replaces what could not be read";
    EXPECT_EQ(CountOf(said, "vLra.dat"), 1) << said;
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    EXPECT_NE(said.find("left as it is"), std::string::npos) << said;

    // Readable again: its records come back, and the next result is saved with them.
    fs::remove(File(RECORDS_FILE_NAME));
    WriteBytes(File(RECORDS_FILE_NAME), stored);
    LoadRecords();
    EXPECT_EQ(g_best5[EVENT_LONG_JUMP].value[0], 999);
    // A lower sprint time is better, so 900 takes first place from the default 1000. The save it
    // causes must carry the 999 just read from the file.
    Submit(EVENT_SPRINT, 900);
    const std::vector<uint8_t> saved = RecordsOnDisk();
    // An assertion and not an expectation, because Le32 would index past the end of a shorter
    // file. Each event takes 56 bytes and its best value comes first, hence the offsets 56 *
    // event.
    ASSERT_EQ(saved.size(), 616u);
    EXPECT_EQ(Le32(saved, 56 * EVENT_LONG_JUMP), 999);
    EXPECT_EQ(Le32(saved, 56 * EVENT_SPRINT), 900);
  }
}

// One save fails; the event selection's load comes next, then later saves succeed: the result of
// the failed save is still in them.
TEST_F(MisbehavingFolder, AResultWhoseSaveFailedIsWrittenByTheNextSave) {
  struct Case {
    const char* what;
    int32_t failAfterBytes;
  };
  // A whole records file has 616 bytes, so stopping after 615 tests that even one missing byte
  // keeps the new data from replacing the old file.
  const Case cases[] = {{"no byte written", 0}, {"half of the file written", 300}, {"all but the last byte", 615}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(File(RECORDS_FILE_NAME));
    ForgetDataFiles();
    // With no file present this load also leaves one holding the defaults; that is the file in
    // which the sprint is still 1000 after the failed save.
    LoadRecords();
    SetDataWriteFaultForTests(DataWriteFault::FAIL, c.failAfterBytes);
    testing::internal::CaptureStderr();
    Submit(EVENT_SPRINT, 900);
    // Cleared right after the one submit, so exactly this save fails and the later one can
    // succeed.
    SetDataWriteFaultForTests(DataWriteFault::NONE, 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("kept in memory only"), std::string::npos);
    EXPECT_EQ(Le32(RecordsOnDisk(), 56 * EVENT_SPRINT), 1000) << "the file missed the sprint";
    LoadRecords();
    EXPECT_EQ(g_best5[EVENT_SPRINT].value[0], 900) << "the load does not put the older file over memory";
    Submit(EVENT_LONG_JUMP, 800);
    const std::vector<uint8_t> saved = RecordsOnDisk();
    EXPECT_EQ(Le32(saved, 56 * EVENT_SPRINT), 900) << "the next save writes the sprint too";
    EXPECT_EQ(Le32(saved, 56 * EVENT_LONG_JUMP), 800);
  }
}

TEST_F(MisbehavingFolder, SettingsWhoseSaveFailedAreKeptByTheOptionsLoad) {
  LoadSettings();
  g_level = LEVEL_HARD;
  SetDataWriteFaultForTests(DataWriteFault::FAIL, 10);
  testing::internal::CaptureStderr();
  SaveSettings();
  SetDataWriteFaultForTests(DataWriteFault::NONE, 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("settings.reg"), std::string::npos);
  // Neither the saved value nor a leftover: if the load did nothing, EASY would remain and the
  // check would fail.
  g_level = LEVEL_EASY;
  LoadSettings();
  EXPECT_EQ(g_level, LEVEL_HARD) << "the options screen starts from what was saved last, not the older file";
  SaveSettings();
  EXPECT_NE(ReadText(File(REGISTRY_FILE_NAME)).find("\"Level\"=dword:00000003"), std::string::npos);
}

// The data folder is removed while the game runs, before a load or before a save.
TEST_F(MisbehavingFolder, ARemovedFolderIsMadeAgainWithEverythingThisRunKnows) {
  struct Case {
    const char* what;
    // The lambdas reach the fixture through a base class pointer, which is why Submit has to be
    // public: protected access from the derived test class would not compile.
    std::function<void(MisbehavingFolder*)> afterRemoval;
  };
  const Case cases[] = {
      {"then a result", [](MisbehavingFolder* t) { t->Submit(EVENT_LONG_JUMP, 800); }},
      {"then the event selection's load and a result", [](MisbehavingFolder* t) {
         // Both loads meet the missing folder before anything is saved. They must not fall back to
         // defaults, or the 900 and LEVEL_HARD from before the removal would be gone from the
         // files written next.
         LoadRecords();
         LoadSettings();
         t->Submit(EVENT_LONG_JUMP, 800);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Makes sure that each round starts with a folder; it does nothing if one is there.
    fs::create_directories(folder_);
    ForgetDataFiles();
    LoadSettings();
    g_level = LEVEL_HARD;
    SaveSettings();
    LoadRecords();
    Submit(EVENT_SPRINT, 900);
    fs::remove_all(folder_);
    testing::internal::CaptureStderr();
    c.afterRemoval(this);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountOf(said, "made again"), 1) << said;
    const std::vector<uint8_t> saved = RecordsOnDisk();
    ASSERT_EQ(saved.size(), 616u);
    EXPECT_EQ(Le32(saved, 56 * EVENT_SPRINT), 900) << "the result before the removal";
    EXPECT_EQ(Le32(saved, 56 * EVENT_LONG_JUMP), 800) << "and the one after";
    EXPECT_NE(ReadText(File(REGISTRY_FILE_NAME)).find("\"Level\"=dword:00000003"), std::string::npos)
        << "the settings go back too";
  }
}

TEST_F(MisbehavingFolder, AFolderThatCannotBeMadeAgainIsSaidOnce) {
  LoadRecords();
  fs::remove_all(folder_);
  // A regular file under the folder's name makes creating the folder fail, for root as well.
  WriteText(folder_, "a file where the folder was");
  testing::internal::CaptureStderr();
  Submit(EVENT_SPRINT, 900);
  Submit(EVENT_LONG_JUMP, 800);
  // The output is taken before the folder is put back, so the counts cover just the two failed
  // saves.
  const std::string said = testing::internal::GetCapturedStderr();
  fs::remove(folder_);
  fs::create_directories(folder_);
  EXPECT_EQ(CountOf(said, "cannot be made again"), 1) << said;
  EXPECT_EQ(CountOf(said, "warning"), 1) << "one message, not one per save:\n" << said;
  EXPECT_EQ(g_best5[EVENT_LONG_JUMP].value[0], 800) << "the game plays on from memory";
  // The folder is back but empty. The load must keep the 900 from memory and not treat the missing
  // file as a reason for defaults.
  LoadRecords();
  EXPECT_EQ(g_best5[EVENT_SPRINT].value[0], 900);
}

// The read side of the data files: what each kind of entry gives, without ever blocking.
TEST_F(MisbehavingFolder, ReadsTellMissingFromUnreadable) {
  uint8_t buffer[16];
  EXPECT_EQ(ReadDataFile("nothing.dat", buffer, 16), DATA_FILE_MISSING);
  for (const UnreadableCase& c : UNREADABLE_CASES) {
    SCOPED_TRACE(c.what);
    // Each kind gets its own name, entry0 to entry3, so the rounds need no removal and no warning
    // is held back because of an earlier one.
    const std::string name = std::string("entry") + std::to_string(static_cast<int>(c.kind));
    MakeUnreadable(File(name), c.kind);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReadDataFile(name.c_str(), buffer, 16), DATA_FILE_UNREADABLE);
    std::string text;
    // Starts as READ, a value that would be wrong here, so UNREADABLE must have been set by the
    // call.
    DataFileStatus status = DataFileStatus::READ;
    EXPECT_FALSE(ReadDataFileText(name.c_str(), &text, 100, &status));
    EXPECT_EQ(status, DataFileStatus::UNREADABLE);
    // Existing means that an entry is there, not that it can be opened: even the link to itself
    // counts.
    EXPECT_TRUE(DataFileExists(name.c_str()));
    const uint8_t bytes[3] = {1, 2, 3};
    EXPECT_FALSE(WriteDataFile(name.c_str(), bytes, 3)) << "never written over";
    // Covers the reads, the existence check and the refused write together: one warning for the
    // name, not one per call.
    EXPECT_EQ(CountOf(testing::internal::GetCapturedStderr(), name), 1);
    EXPECT_TRUE(Untouched(File(name), c.kind));
  }
}

}  // namespace
