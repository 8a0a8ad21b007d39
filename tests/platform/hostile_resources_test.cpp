// Files in --resources that can never be used as they are: a FIFO, the zero device, a file of
// gigabytes. The game neither hangs nor runs out of memory; it names the file and uses its own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/game_process.h"

namespace {

namespace fs = std::filesystem;

int CountOf(const std::string& text, const std::string& word) {
  int n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

enum class Kind { FIFO, ZERO_DEVICE, HUGE_FILE };

TEST(HostileResources, SpecialAndHugeFilesAreNamedAndTheBuiltInOnesUsed) {
  struct Case {
    const char* file;  // one the title screen reads: the text atlas, the title music, a menu click
    Kind kind;
    const char* reason;
  };
  const Case cases[] = {
      {"gif/124.gif", Kind::FIFO, "a FIFO"},         {"mod/159.mod", Kind::FIFO, "a FIFO"},
      {"wave/168.wav", Kind::FIFO, "a FIFO"},        {"gif/124.gif", Kind::ZERO_DEVICE, "character device"},
      {"mod/159.mod", Kind::ZERO_DEVICE, "character device"}, {"gif/124.gif", Kind::HUGE_FILE, "too large"},
      {"mod/159.mod", Kind::HUGE_FILE, "too large"}, {"wave/168.wav", Kind::HUGE_FILE, "too large"},
  };
  const fs::path dir = MakeScratchFolder("hostile_resources");
  const std::string script = (fs::path(VELMORA_SOURCE_DIR) / "tests/events/flows/sprint_race.txt").string();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.reason);
    const fs::path res = dir / std::to_string(n++);
    const fs::path file = res / c.file;
    fs::create_directories(file.parent_path());
    switch (c.kind) {
      case Kind::FIFO:
        ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
        break;
      case Kind::ZERO_DEVICE:
        fs::create_symlink("/dev/zero", file);
        break;
      case Kind::HUGE_FILE:
        // 5 GiB that take no room on the disk; as a 32-bit size it would be 1 GiB.
        std::ofstream(file).close();
        fs::resize_file(file, 5ull << 30);
        break;
    }
    const GameRun run = RunGameProcess("--headless --seed 5 --ticks 300 --data-dir " + (res / "data").string() +
                                           " --resources " + res.string() + " --input " + script,
                                       "timeout 60");
    EXPECT_EQ(run.exitCode, 0) << "124 is a hang:\n" << run.stderrText;
    EXPECT_EQ(CountOf(run.stderrText, c.file), 1) << run.stderrText;
    EXPECT_NE(run.stderrText.find(c.reason), std::string::npos) << run.stderrText;
    EXPECT_NE(run.stderrText.find("built-in"), std::string::npos) << run.stderrText;
  }
  fs::remove_all(dir);
}

}  // namespace
