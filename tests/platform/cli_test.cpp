// The executable's command line and its single-instance rule, run as a player or a script would.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/game_process.h"

namespace {

namespace fs = std::filesystem;

fs::path TempDir(const std::string& name) { return MakeScratchFolder("cli_" + name); }

TEST(CommandLine, MistakesExitWith2AndNameTheProblem) {
  const fs::path dir = TempDir("bad");
  std::ofstream(dir / "bad.txt") << "0 down a\n5 wiggle\n";
  struct Case {
    std::string args;
    std::string mentions;
  };
  const Case cases[] = {
      {"--frobnicate", "--frobnicate"},
      {"--headless --ticks many", "--ticks"},
      {"--headless --date 2023-02-30", "--date"},
      {"--headless --input " + (dir / "bad.txt").string(), "line 2"},
      {"--headless --input " + (dir / "missing.txt").string(), "missing.txt"},
      {"--shots " + dir.string(), "--headless"},
  };
  for (const Case& c : cases) {
    const GameRun r = RunGameProcess(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args;
    EXPECT_NE(r.stderrText.find(c.mentions), std::string::npos) << c.args << " said: " << r.stderrText;
  }
  fs::remove_all(dir);
}

TEST(CommandLine, HelpVersionAndAHeadlessRunSucceed) {
  EXPECT_EQ(RunGameProcess("--help").exitCode, 0);
  EXPECT_EQ(RunGameProcess("--version").exitCode, 0);
  const fs::path dir = TempDir("run");
  const GameRun r = RunGameProcess("--headless --ticks 100 --seed 1 --date 2026-01-02 --data-dir " + (dir / "data").string() +
                       " --shots " + (dir / "shots").string());
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_TRUE(fs::is_directory(dir / "data"));
  fs::remove_all(dir);
}

TEST(CommandLine, AnUnusableDataFolderIsOneWarningAndTheGameRunsOn) {
  const fs::path dir = TempDir("nodata");
  std::ofstream(dir / "file") << "not a folder";
  const GameRun r = RunGameProcess("--headless --ticks 10 --data-dir " + (dir / "file" / "sub").string());
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.stderrText.find("warning"), std::string::npos) << r.stderrText;
  fs::remove_all(dir);
}

TEST(CommandLine, WithoutADesktopTheWindowedGameSaysSoInsteadOfRunningUnseen) {
  const fs::path dir = TempDir("nodisplay");
  const GameRun r = RunGameProcess("--data-dir " + (dir / "data").string(),
                              "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=" + dir.string());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.stderrText.find("no desktop display"), std::string::npos) << r.stderrText;
  fs::remove_all(dir);
}

// A second start under the same user finds the first, asks it to come forward and exits with 0.
TEST(SingleInstance, SecondStartRaisesTheFirstAndExitsWithZero) {
  const fs::path dir = TempDir("single");
  const std::string env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR=" + dir.string();
  const fs::path firstErr = dir / "first.err";
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    const std::string command = "exec env " + env + " " + VELMORA_EXE + " --trace --data-dir " +
                                (dir / "data").string() + " 2>" + firstErr.string();
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  const fs::path socket = dir / ("velmora-" + std::to_string(getuid()) + ".sock");
  for (int i = 0; i < 200 && !fs::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  ASSERT_TRUE(fs::exists(socket)) << "the first copy did not start";

  const GameRun second = RunGameProcess("--data-dir " + (dir / "data").string(), env);
  EXPECT_EQ(second.exitCode, 0) << second.stderrText;

  bool raised = false;
  for (int i = 0; i < 200 && !raised; ++i) {
    raised = ReadFileText(firstErr).find("raise request") != std::string::npos;
    if (!raised) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  EXPECT_TRUE(raised);
  kill(first, SIGTERM);  // the window's close request
  int status = 0;
  waitpid(first, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  fs::remove_all(dir);
}

}  // namespace
