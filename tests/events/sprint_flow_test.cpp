// A whole sprint run by the executable from a replay file, as a new player would play it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "common/game_process.h"

namespace {

namespace fs = std::filesystem;

TEST(SprintFlow, PressingAtTheTopBeatsTheHardMarkAndStoresTheTime) {
  const fs::path folder = MakeScratchFolder("sprint_flow");
  const std::string script = (fs::path(VELMORA_SOURCE_DIR) / "tests/events/flows/sprint_race.txt").string();
  const GameRun run = RunGameProcess("--headless --trace --seed 5 --date 2026-12-18 --data-dir " +
                                     (folder / "data").string() + " --input " + script + " --ticks 1300");
  EXPECT_EQ(run.exitCode, 0);
  const std::string& trace = run.stderrText;
  // Event selection hands over to the sprint; instructions, walk-in, set, burst, run, finish,
  // the new-record display and back to the event selection.
  EXPECT_EQ(trace,
            "tick 90 screen 0 -> 1\n"
            "tick 97 screen 1 -> 2\n"
            "tick 170 screen 2 -> 3\n"
            "tick 199 screen 3 -> 11\n"
            "tick 199 phase 51 -> 99\n"
            "tick 219 phase 99 -> 58\n"
            "tick 339 phase 58 -> 51\n"
            "tick 489 phase 51 -> 52\n"
            "tick 494 phase 52 -> 54\n"
            "tick 750 phase 54 -> 57\n"
            "tick 974 phase 57 -> 68\n"
            "tick 1094 screen 11 -> 3\n");
  const std::string records = ReadFileText(folder / "data/vLra.dat");
  ASSERT_EQ(records.size(), 616u);
  const int32_t best = ReadLe32(records, 56);  // best-5 list of the sprint, first place
  EXPECT_LE(best, 980) << "under the Hard mark";
  EXPECT_EQ(ReadLe32(records, 448 + 12), best) << "the new world record";
  EXPECT_EQ(records.substr(448, 3), "AAA");
  RecordProperty("raceTime", best);
  fs::remove_all(folder);
}

}  // namespace
