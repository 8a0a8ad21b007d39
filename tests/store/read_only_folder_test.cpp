// A data folder the player cannot write (a read-only mount, a shared account): the game plays
// with what is stored there, keeps quiet about it after one warning, and loses nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/game_process.h"

namespace {

namespace fs = std::filesystem;

// Stored choices a default start would not make: no instructions, Hard, the name XYZ.
constexpr const char* STORED_SETTINGS =
    "Windows Registry Editor Version 5.00\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Karnex\\Velmora]\n"
    "\"Sound\"=dword:00000002\n"
    "\"GameMode\"=dword:00000002\n"
    "\"Instruction\"=dword:00000002\n"
    "\"Level\"=dword:00000003\n"
    "\"Button A\"=dword:00000005\n"
    "\"Button B\"=dword:00000006\n"
    "\"NIndex\"=dword:00000003\n"
    "\"PName\"=hex(1):58,59,5a,00,00\n";

constexpr fs::perms READ_ONLY = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;

int CountOf(const std::string& text, const std::string& word) {
  int n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

class ReadOnlyDataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PermissionBoundPrefix(&asUser_)) GTEST_SKIP() << "running as root without setpriv: a read-only folder cannot be tried";
    dir_ = MakeScratchFolder("read_only_data");
    fs::create_directories(dir_ / "data");
    std::ofstream(dir_ / "data" / "settings.reg", std::ios::binary) << STORED_SETTINGS;
    OpenToEveryone(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) {
      fs::permissions(dir_ / "data", fs::perms::all);
      fs::remove_all(dir_);
    }
  }

  // The sprint of a new player: START, NEXT (which saves the settings), PLAY, a race whose
  // result is stored in the records file.
  GameRun PlaySprint() {
    const std::string script = (fs::path(VELMORA_SOURCE_DIR) / "tests/events/flows/sprint_race.txt").string();
    return RunGameProcess("--headless --trace --seed 5 --date 2026-12-18 --ticks 1300 --data-dir " +
                              (dir_ / "data").string() + " --input " + script,
                          asUser_);
  }

  std::string asUser_;
  fs::path dir_;
};

TEST_F(ReadOnlyDataFolder, StoredSettingsAreUsedSavingIsSkippedWithOneWarningAndNothingIsLost) {
  fs::permissions(dir_ / "data", READ_ONLY);
  const GameRun locked = PlaySprint();
  EXPECT_EQ(locked.exitCode, 0) << locked.stderrText;
  EXPECT_NE(locked.stderrText.find("tick 199 screen 3 -> 11"), std::string::npos) << locked.stderrText;
  EXPECT_NE(locked.stderrText.find("tick 199 phase 51 -> 58"), std::string::npos)
      << "the stored Instruction setting skips the instructions page:\n" << locked.stderrText;
  EXPECT_NE(locked.stderrText.find("screen 11 -> 3"), std::string::npos) << "the race ends:\n" << locked.stderrText;
  EXPECT_EQ(CountOf(locked.stderrText, "warning"), 1)
      << "the records file, the start screen and the race all try to save; one warning:\n" << locked.stderrText;
  EXPECT_NE(locked.stderrText.find("cannot be written"), std::string::npos) << locked.stderrText;
  EXPECT_EQ(ReadFileText(dir_ / "data" / "settings.reg"), STORED_SETTINGS) << "the stored file is untouched";
  EXPECT_FALSE(fs::exists(dir_ / "data" / "vLra.dat"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "data"), fs::directory_iterator()), 1) << "no stray files";

  // Writable again: the next run saves everything that was stored, and its own race as well.
  fs::permissions(dir_ / "data", fs::perms::all);
  const GameRun open = PlaySprint();
  EXPECT_EQ(open.exitCode, 0) << open.stderrText;
  EXPECT_EQ(open.stderrText.find("warning"), std::string::npos) << open.stderrText;
  const std::string settings = ReadFileText(dir_ / "data" / "settings.reg");
  for (const char* kept : {"\"Instruction\"=dword:00000002", "\"Level\"=dword:00000003", "\"Sound\"=dword:00000002",
                           "\"PName\"=hex(1):58,59,5a,00,00"}) {
    EXPECT_NE(settings.find(kept), std::string::npos) << kept << " was lost:\n" << settings;
  }
  const std::string records = ReadFileText(dir_ / "data" / "vLra.dat");
  ASSERT_EQ(records.size(), 616u);
  EXPECT_EQ(records.substr(448, 3), "XYZ") << "the sprint's new world record carries the stored name";
}

}  // namespace
