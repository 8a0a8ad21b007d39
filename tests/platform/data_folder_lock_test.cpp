// Two copies of the game on one data folder: the one holding the folder's lock saves, the other
// reads and says it will not save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/game_process.h"

namespace fs = std::filesystem;

namespace {

// The flow that sets the Level to Hard in the options and applies it.
std::string SideMenusRun(const fs::path& data) {
  return "--headless --ticks 400 --date 2026-12-18 --input " +
         (fs::path(VELMORA_SOURCE_DIR) / "tests/screens/flows/side_menus.txt").string() + " --data-dir " +
         data.string();
}

class FolderLock {
 public:
  explicit FolderLock(const fs::path& folder)
      : fd_(open((folder / "velmora.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {}
  ~FolderLock() {
    if (fd_ >= 0) close(fd_);
  }
  bool Take() { return fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) == 0; }

 private:
  int fd_;
};

TEST(DataFolderLock, ASecondCopyReadsTheFolderButNeverSaves) {
  const fs::path data = MakeScratchFolder("lock_second");
  // The first copy's files, and its lock held for its whole run.
  const GameRun first = RunGameProcess(SideMenusRun(data));
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  const std::string settings = ReadFileText(data / "settings.reg");
  ASSERT_NE(settings.find("\"Level\"=dword:00000003"), std::string::npos) << settings;
  // The first copy has since gone back to Easy; the second one's Apply would store Hard again.
  std::string easy = settings;
  easy.replace(easy.find("\"Level\"=dword:00000003"), 22, "\"Level\"=dword:00000001");
  std::ofstream(data / "settings.reg", std::ios::trunc) << easy;
  const std::string held = ReadFileText(data / "settings.reg");
  const std::string records = ReadFileText(data / "vLra.dat");
  FolderLock lock(data);
  ASSERT_TRUE(lock.Take());

  const GameRun second = RunGameProcess(SideMenusRun(data));
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_NE(second.stderrText.find("another copy of the game is using the data folder"), std::string::npos)
      << second.stderrText;
  EXPECT_EQ(ReadFileText(data / "settings.reg"), held) << "the second copy saved its settings";
  EXPECT_EQ(ReadFileText(data / "vLra.dat"), records);
  for (const auto& entry : fs::directory_iterator(data)) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
  }
  fs::remove_all(data);
}

TEST(DataFolderLock, TheOwnerClearsTemporariesThatKilledWritesLeft) {
  const fs::path data = MakeScratchFolder("lock_leftovers");
  std::ofstream(data / "vLra.dat.tmp.Ab3dE9") << "half a table";
  std::ofstream(data / "settings.reg.tmp.zzzzzz") << "half a file";
  std::ofstream(data / "notes.tmp.abcdef") << "not ours";
  const GameRun run = RunGameProcess("--headless --ticks 5 --data-dir " + data.string());
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_FALSE(fs::exists(data / "vLra.dat.tmp.Ab3dE9"));
  EXPECT_FALSE(fs::exists(data / "settings.reg.tmp.zzzzzz"));
  EXPECT_TRUE(fs::exists(data / "notes.tmp.abcdef"));
  EXPECT_EQ(run.stderrText.find("another copy"), std::string::npos) << run.stderrText;
  fs::remove_all(data);
}

}  // namespace
