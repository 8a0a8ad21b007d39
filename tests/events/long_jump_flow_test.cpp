// Whole long jumps run by the executable from replay files, as a new player would play them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/game_process.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t LONG_JUMP_BEST5 = 56 * 3;        // best-5 category of event 3
constexpr size_t LONG_JUMP_TOP3 = 448 + 24 * 2;   // world-record row of event 3
constexpr int32_t HARD_MARK = 830;
constexpr int32_t NORMAL_MARK = 730;

struct Replay {
  std::string trace;
  std::string records;
};

Replay Play(const std::string& name, const std::string& file) {
  const fs::path folder = MakeScratchFolder(name);
  const std::string script = (fs::path(VELMORA_SOURCE_DIR) / "tests/events/flows" / file).string();
  const GameRun run = RunGameProcess("--headless --trace --seed 5 --date 2026-12-18 --data-dir " +
                                     (folder / "data").string() + " --input " + script + " --ticks 2600");
  EXPECT_EQ(run.exitCode, 0);
  Replay r{run.stderrText, ReadFileText(folder / "data/vLra.dat")};
  fs::remove_all(folder);
  return r;
}

TEST(LongJumpFlow, ThreeValidJumpsOneBeyondTheHardMarkAreStored) {
  const Replay r = Play("long_jump_valid", "longjump_valid.txt");
  // Selection to the long jump, instructions, then per attempt: start, ready, run, glide,
  // take-off, flight, walking off and the verdict; back to the selection after the third.
  EXPECT_EQ(r.trace,
            "tick 90 screen 0 -> 1\n"
            "tick 97 screen 1 -> 2\n"
            "tick 170 screen 2 -> 3\n"
            "tick 209 screen 3 -> 13\n"
            "tick 209 phase 51 -> 99\n"
            "tick 229 phase 99 -> 51\n"
            "tick 362 phase 51 -> 52\n"
            "tick 365 phase 52 -> 54\n"
            "tick 506 phase 54 -> 56\n"
            "tick 516 phase 56 -> 60\n"
            "tick 528 phase 60 -> 55\n"
            "tick 675 phase 55 -> 57\n"
            "tick 775 phase 57 -> 68\n"
            "tick 895 phase 68 -> 51\n"
            "tick 1028 phase 51 -> 52\n"
            "tick 1031 phase 52 -> 54\n"
            "tick 1172 phase 54 -> 56\n"
            "tick 1181 phase 56 -> 60\n"
            "tick 1191 phase 60 -> 55\n"
            "tick 1337 phase 55 -> 57\n"
            "tick 1437 phase 57 -> 68\n"
            "tick 1557 phase 68 -> 51\n"
            "tick 1690 phase 51 -> 52\n"
            "tick 1693 phase 52 -> 54\n"
            "tick 1834 phase 54 -> 56\n"
            "tick 1841 phase 56 -> 60\n"
            "tick 1852 phase 60 -> 55\n"
            "tick 1999 phase 55 -> 57\n"
            "tick 2099 phase 57 -> 72\n"
            "tick 2179 screen 13 -> 3\n");
  ASSERT_EQ(r.records.size(), 616u);
  const int32_t best = ReadLe32(r.records, LONG_JUMP_BEST5);
  const int32_t second = ReadLe32(r.records, LONG_JUMP_BEST5 + 4);
  const int32_t third = ReadLe32(r.records, LONG_JUMP_BEST5 + 8);
  EXPECT_GE(best, HARD_MARK) << "the first jump beats the Hard mark";
  EXPECT_GT(best, second);
  EXPECT_GT(second, third);
  EXPECT_GE(third, NORMAL_MARK) << "the third jump passes";
  EXPECT_EQ(ReadLe32(r.records, LONG_JUMP_BEST5 + 12), 750) << "the old best moves down behind the three jumps";
  // Both records jumps enter the world records behind the standing 8.46 m.
  EXPECT_EQ(ReadLe32(r.records, LONG_JUMP_TOP3 + 12), 846);
  EXPECT_EQ(ReadLe32(r.records, LONG_JUMP_TOP3 + 16), best);
  EXPECT_EQ(ReadLe32(r.records, LONG_JUMP_TOP3 + 20), second);
  EXPECT_EQ(r.records.substr(LONG_JUMP_TOP3, 9), "AAAAAAAAA");
  RecordProperty("bestJumpCm", best);
}

TEST(LongJumpFlow, EachFoulKindScoresNothingAndLeavesTheRecordsAlone) {
  const Replay r = Play("long_jump_fouls", "longjump_fouls.txt");
  const size_t at = r.trace.find("tick 365 ");
  ASSERT_NE(at, std::string::npos) << r.trace;
  EXPECT_EQ(r.trace.substr(at),
            "tick 365 phase 52 -> 54\n"
            // Overstep: from the glide straight to walking off.
            "tick 506 phase 54 -> 56\n"
            "tick 523 phase 56 -> 53\n"
            "tick 657 phase 53 -> 51\n"
            "tick 790 phase 51 -> 52\n"
            "tick 793 phase 52 -> 54\n"
            // Footprint beyond the board: take-off, flight, then the camera pans back.
            "tick 934 phase 54 -> 56\n"
            "tick 947 phase 56 -> 60\n"
            "tick 959 phase 60 -> 55\n"
            "tick 1107 phase 55 -> 61\n"
            "tick 1219 phase 61 -> 51\n"
            "tick 1352 phase 51 -> 52\n"
            "tick 1355 phase 52 -> 54\n"
            // Too slow: the flat jump at once, no distance, walking off.
            "tick 1660 phase 54 -> 56\n"
            "tick 1661 phase 56 -> 55\n"
            "tick 1708 phase 55 -> 53\n"
            "tick 1818 screen 13 -> 3\n");
  ASSERT_EQ(r.records.size(), 616u);
  const int32_t defaults[5] = {750, 700, 650, 600, 550};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ReadLe32(r.records, LONG_JUMP_BEST5 + 4 * i), defaults[i]) << "place " << i + 1;
  EXPECT_EQ(ReadLe32(r.records, LONG_JUMP_TOP3 + 12), 846);
  EXPECT_EQ(ReadLe32(r.records, LONG_JUMP_TOP3 + 16), 785);
  EXPECT_EQ(ReadLe32(r.records, LONG_JUMP_TOP3 + 20), 736);
}

}  // namespace
