// Whole flows through the front-end screens, run by the executable as a player would.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/game_process.h"

namespace {

namespace fs = std::filesystem;

// What one run leaves behind. The folder outlives the run so that a test can read the saved data,
// and each test removes it as its last step.
struct FlowRun {
  int exitCode;
  std::string trace;
  fs::path folder;
};

// The script goes to input.txt and the game's data to a subfolder beside it. Seed and date are
// fixed because the tests compare the trace text exactly. `extra` comes last on the command line
// and carries the tick limit.
FlowRun RunFlow(const std::string& name, const std::string& script, const std::string& extra = "") {
  const fs::path folder = MakeScratchFolder("flow_" + name);
  std::ofstream(folder / "input.txt") << script;
  const GameRun run = RunGameProcess("--headless --trace --seed 5 --date 2026-12-18 --data-dir " +
                                     (folder / "data").string() + " --input " + (folder / "input.txt").string() + " " +
                                     extra);
  return {run.exitCode, run.stderrText, folder};
}

TEST(Flow, NewPlayerFromTheSplashToAnEvent) {
  const FlowRun r = RunFlow("new_player", ReadFileText(fs::path(VELMORA_SOURCE_DIR) / "tests/screens/flows/new_player.txt"),
                        "--ticks 220");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.trace,
            "tick 90 screen 0 -> 1\n"
            "tick 97 screen 1 -> 2\n"
            "tick 170 screen 2 -> 3\n"
            "tick 199 screen 3 -> 12\n"
            "tick 199 phase 51 -> 99\n");
  const std::string settings = ReadFileText(r.folder / "data/settings.reg");
  // The name is stored as ASCII bytes: 42, 4f, 42 spell BOB, and zero bytes follow it.
  EXPECT_NE(settings.find("\"PName\"=hex(1):42,4f,42,00,00"), std::string::npos) << settings;
  EXPECT_NE(settings.find("\"NIndex\"=dword:00000003"), std::string::npos) << settings;
  // file_size throws if the records file was never written, so this also checks that it exists.
  EXPECT_EQ(fs::file_size(r.folder / "data/vLra.dat"), 616u);
  fs::remove_all(r.folder);
}

TEST(Flow, ATapSkipsTheRestOfTheSplash) {
  // Script time runs at 50 units a tick: the tap at 200 shows in the trace at tick 4, and the one
  // at 100 in the exit flow at tick 2.
  const FlowRun r = RunFlow("skip", "200 tap 100 100\n", "--ticks 20");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.trace, "tick 4 screen 0 -> 1\n");
  fs::remove_all(r.folder);
}

TEST(Flow, ExitEndsTheGame) {
  const FlowRun r = RunFlow("exit", "100 tap 100 100\n300 tap 120 245\n", "--ticks 3000");
  EXPECT_EQ(r.exitCode, 0);
  // Exit leaves from the title without a screen change, so the trace keeps its single line.
  EXPECT_EQ(r.trace, "tick 2 screen 0 -> 1\n");
  fs::remove_all(r.folder);
}

TEST(Flow, TheSideMenusLeadBackToTheTitle) {
  const FlowRun r = RunFlow("side_menus", ReadFileText(fs::path(VELMORA_SOURCE_DIR) / "tests/screens/flows/side_menus.txt"),
                        "--ticks 200");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.trace,
            "tick 2 screen 0 -> 1\n"
            "tick 24 screen 1 -> 4\n"
            "tick 53 screen 4 -> 1\n"
            "tick 73 screen 1 -> 5\n"
            "tick 97 screen 5 -> 1\n"
            "tick 121 screen 1 -> 6\n"
            "tick 146 screen 6 -> 1\n");
  const std::string settings = ReadFileText(r.folder / "data/settings.reg");
  EXPECT_NE(settings.find("\"Level\"=dword:00000003"), std::string::npos) << "Apply stored Hard\n" << settings;
  fs::remove_all(r.folder);
}

TEST(Flow, ATournamentLostInTheSprintEndsOnTheResultsTableAndMainLeadsToTheTitle) {
  const FlowRun r = RunFlow("failed_tournament",
                            ReadFileText(fs::path(VELMORA_SOURCE_DIR) / "tests/screens/flows/failed_tournament.txt"),
                            "--ticks 1800");
  EXPECT_EQ(r.exitCode, 0);
  // Only the order of the screens is compared here. Lines about phases are skipped, and the ticks
  // are dropped except for the two that the delay check needs.
  std::istringstream lines(r.trace);
  std::string screens;
  int resultsTick = 0, titleTick = 0;
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find(" screen ");
    if (at == std::string::npos) continue;
    screens += line.substr(at + 1) + "\n";
    // Skips the five characters of "tick "; atoi then stops at the blank after the number.
    const int tick = std::atoi(line.c_str() + 5);
    if (line.ends_with("-> 69")) resultsTick = tick;
    if (line.ends_with("69 -> 1")) titleTick = tick;
  }
  // A change that did not happen would leave its tick at 0; the exact list below catches that
  // case.
  EXPECT_GT(titleTick - resultsTick, 10) << "the first tap on Main comes within the table's tap delay";
  EXPECT_EQ(screens,
            "screen 0 -> 1\n"
            "screen 1 -> 2\n"
            "screen 2 -> 3\n"
            "screen 3 -> 11\n"
            "screen 11 -> 69\n"
            "screen 69 -> 1\n")
      << r.trace;
  fs::remove_all(r.folder);
}

}  // namespace
