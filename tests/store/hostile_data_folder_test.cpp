// The game itself on a data folder whose files misbehave: it never hangs, never overwrites what
// it could not read, and keeps every result through a save that fails.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/game_process.h"

namespace {

namespace fs = std::filesystem;

// A hang ends the run with 124 rather than blocking the test.
constexpr const char* TIME_LIMIT = "timeout 60";

int CountOf(const std::string& text, const std::string& word) {
  int n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

std::string SprintArgs(const fs::path& data) {
  const std::string script = (fs::path(VELMORA_SOURCE_DIR) / "tests/events/flows/sprint_race.txt").string();
  return "--headless --seed 5 --date 2026-12-18 --ticks 1300 --data-dir " + data.string() + " --input " + script;
}

bool AnyBackup(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".bad") != std::string::npos) return true;
  }
  return false;
}

class HostileDataFolder : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = MakeScratchFolder("hostile_data"); }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(dir_, fs::perms::all, fs::perm_options::add, ignored);
    for (const auto& entry : fs::recursive_directory_iterator(dir_, ignored)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow, ignored);
    }
    fs::remove_all(dir_, ignored);
  }
  fs::path dir_;
};

// Made unopenable (mode 000) for a user whom permissions bind: the file and its contents stay.
TEST_F(HostileDataFolder, AFileThatCannotBeOpenedIsKeptByteForByte) {
  std::string asUser;
  if (!PermissionBoundPrefix(&asUser)) GTEST_SKIP() << "running as root without setpriv";
  for (const char* name : {"settings.reg", "vLra.dat"}) {
    SCOPED_TRACE(name);
    const fs::path data = dir_ / name / "data";
    fs::create_directories(data);
    OpenToEveryone(dir_);
    // A first run leaves both files with a result and the stored name.
    const GameRun first = RunGameProcess(SprintArgs(data), asUser);
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    const std::string stored = ReadFileText(data / name);
    ASSERT_FALSE(stored.empty());
    fs::permissions(data / name, fs::perms::none);

    const GameRun run = RunGameProcess(SprintArgs(data), std::string(TIME_LIMIT) + " " + asUser);
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(CountOf(run.stderrText, name), 1) << run.stderrText;
    EXPECT_NE(run.stderrText.find("Permission denied"), std::string::npos) << run.stderrText;
    fs::permissions(data / name, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadFileText(data / name), stored) << "the file that could not be opened is as it was";
    EXPECT_FALSE(AnyBackup(data));
  }
}

// Special files in the place of the data files: a FIFO would block an ordinary open for ever,
// the zero device never ends.
TEST_F(HostileDataFolder, SpecialFilesNeitherHangNorGetReplaced) {
  struct Case {
    const char* name;
    bool fifo;  // otherwise a link to the zero device
  };
  const Case cases[] = {{"settings.reg", true}, {"vLra.dat", true}, {"settings.reg", false}, {"vLra.dat", false}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.fifo ? " as a FIFO" : " as a link to /dev/zero"));
    const fs::path data = dir_ / std::to_string(n++);
    fs::create_directories(data);
    if (c.fifo) {
      ASSERT_EQ(mkfifo((data / c.name).c_str(), 0644), 0);
    } else {
      fs::create_symlink("/dev/zero", data / c.name);
    }
    const GameRun run = RunGameProcess(SprintArgs(data), TIME_LIMIT);
    EXPECT_EQ(run.exitCode, 0) << "124 is a hang:\n" << run.stderrText;
    EXPECT_EQ(CountOf(run.stderrText, c.name), 1) << run.stderrText;
    if (c.fifo) {
      EXPECT_TRUE(fs::is_fifo(fs::symlink_status(data / c.name)));
    } else {
      EXPECT_TRUE(fs::is_symlink(fs::symlink_status(data / c.name)));
    }
    EXPECT_FALSE(AnyBackup(data));
  }
}

// The whole tournament with the sixth rename failing (the sprint's records): the warning says the
// result is kept in memory, and the later saves write it.
TEST_F(HostileDataFolder, ARenameThatFailsOnceLosesNoResult) {
  if (std::system("strace -f -o /dev/null true >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace cannot trace here";
  const fs::path data = dir_ / "data";
  const std::string script = (fs::path(VELMORA_SOURCE_DIR) / "tests/events/flows/tournament_hard.txt").string();
  const GameRun run = RunGameProcess(
      "--headless --seed 601 --date 2026-12-18 --ticks 14500 --input " + script + " --data-dir " + data.string(),
      // LeakSanitizer cannot run under ptrace; the other sanitizers still do.
      "env ASAN_OPTIONS=detect_leaks=0 strace -f -o /dev/null -e trace=rename -e inject=rename:error=ENOSPC:when=6");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_NE(run.stderrText.find("kept in memory only"), std::string::npos) << "the injected failure happened";
  const std::string records = ReadFileText(data / "vLra.dat");
  ASSERT_EQ(records.size(), 616u);
  EXPECT_EQ(records.substr(448, 3), "VEL") << "the sprint's world record";
  EXPECT_EQ(ReadLe32(records, 56), ReadLe32(records, 448 + 12)) << "and its best-5 entry";
  EXPECT_LT(ReadLe32(records, 56), 1000) << "a time better than the defaults";
}

}  // namespace
