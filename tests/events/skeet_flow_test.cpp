// Skeet Shooting played by the executable from replay files, as a new player would play it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/game_process.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t SKEET_BEST5 = 56 * 4;               // best-5 category of event 4
constexpr size_t SKEET_TOP_THREE = 448 + 24 * 3;     // top-three row of event 4
constexpr int32_t HARD_MARK = 5500;
// Title, start game, the event selection to skeet, the instructions (a tap stays, Button A
// leaves) and the first start sequence.
constexpr const char* TO_FIRST_ROUND =
    "tick 90 screen 0 -> 1\n"
    "tick 97 screen 1 -> 2\n"
    "tick 170 screen 2 -> 3\n"
    "tick 229 screen 3 -> 14\n"
    "tick 229 phase 51 -> 99\n"
    "tick 292 phase 99 -> 51\n"
    "tick 425 phase 51 -> 52\n";

int32_t Le32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  return static_cast<int32_t>(v);
}

struct Played {
  std::string trace;
  std::string records;
};

Played Play(const std::string& replay, const std::string& folderName) {
  const fs::path folder = MakeScratchFolder(folderName);
  const std::string script = (fs::path(VELMORA_SOURCE_DIR) / "tests/events/flows" / replay).string();
  const GameRun run = RunGameProcess("--headless --trace --seed 5 --date 2026-12-18 --data-dir " +
                                     (folder / "data").string() + " --input " + script + " --ticks 3300");
  EXPECT_EQ(run.exitCode, 0);
  Played p{run.stderrText, ReadFileText(folder / "data/vLra.dat")};
  fs::remove_all(folder);
  return p;
}

TEST(SkeetFlow, ThreeRoundsWithoutAMissBeatTheHardMarkAndHoldTheWorldRecords) {
  const Played p = Play("skeet_three_rounds.txt", "skeet_flow_three");
  // Three times: shooting, the bird after the thirtieth hit, judging, the new-record display and
  // the next start sequence; then back to the selection.
  EXPECT_EQ(p.trace, std::string(TO_FIRST_ROUND) +
            "tick 883 phase 52 -> 71\n"
            "tick 946 phase 71 -> 66\n"
            "tick 947 phase 66 -> 68\n"
            "tick 1097 phase 68 -> 51\n"
            "tick 1230 phase 51 -> 52\n"
            "tick 1690 phase 52 -> 71\n"
            "tick 1753 phase 71 -> 66\n"
            "tick 1754 phase 66 -> 68\n"
            "tick 1904 phase 68 -> 51\n"
            "tick 2037 phase 51 -> 52\n"
            "tick 2497 phase 52 -> 71\n"
            "tick 2560 phase 71 -> 66\n"
            "tick 2561 phase 66 -> 68\n"
            "tick 2711 screen 14 -> 3\n");
  ASSERT_EQ(p.records.size(), 616u);
  for (int k = 0; k < 3; ++k) {
    const int32_t points = Le32(p.records, SKEET_BEST5 + 4 * static_cast<size_t>(k));
    EXPECT_GE(points, HARD_MARK) << "round in best-5 place " << k + 1;
    EXPECT_EQ(Le32(p.records, SKEET_TOP_THREE + 12 + 4 * static_cast<size_t>(k)), points) << "world record " << k + 1;
    EXPECT_EQ(p.records.substr(SKEET_TOP_THREE + 3 * static_cast<size_t>(k), 3), "AAA") << "world record " << k + 1;
    RecordProperty("round" + std::to_string(k + 1), points);
  }
  EXPECT_EQ(Le32(p.records, SKEET_BEST5 + 12), 2000) << "the old best moves down";
}

TEST(SkeetFlow, ARoundOutOfShellsStillRunsAllItsClays) {
  const Played p = Play("skeet_out_of_shells.txt", "skeet_flow_empty");
  // The emptied round takes as long as the rounds not shot at: the clays keep coming.
  EXPECT_EQ(p.trace, std::string(TO_FIRST_ROUND) +
            "tick 1102 phase 52 -> 66\n"
            "tick 1103 phase 66 -> 73\n"
            "tick 1203 phase 73 -> 51\n"
            "tick 1336 phase 51 -> 52\n"
            "tick 2013 phase 52 -> 66\n"
            "tick 2014 phase 66 -> 73\n"
            "tick 2114 phase 73 -> 51\n"
            "tick 2247 phase 51 -> 52\n"
            "tick 2924 phase 52 -> 66\n"
            "tick 2925 phase 66 -> 73\n"
            "tick 3025 screen 14 -> 3\n");
  ASSERT_EQ(p.records.size(), 616u);
  const int32_t points = Le32(p.records, SKEET_BEST5 + 16);
  EXPECT_EQ(points, 600) << "six hits before the shells ran out, the last of the best five";
  EXPECT_EQ(Le32(p.records, SKEET_BEST5 + 12), 800);
  EXPECT_EQ(Le32(p.records, SKEET_TOP_THREE + 12), 5300) << "the world records stand";
  RecordProperty("round1", points);
}

}  // namespace
