// Whole hurdles races run by the executable from replay files, as a new player would play them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/game_process.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t HURDLES_BEST5_AT = 6 * 56;           // the best-5 list of event 6, first place first
constexpr size_t HURDLES_TOP_THREE_AT = 448 + 5 * 24;  // its world records: three names, then the values
constexpr int32_t HARD_MARK = 1200;

int32_t Le32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  return static_cast<int32_t>(v);
}

struct RaceRun {
  std::string trace;
  std::string records;
};

RaceRun RunReplay(const std::string& name) {
  const fs::path folder = MakeScratchFolder("hurdles_flow_" + name);
  const std::string script = (fs::path(VELMORA_SOURCE_DIR) / "tests/events/flows" / (name + ".txt")).string();
  const GameRun run = RunGameProcess("--headless --trace --seed 5 --date 2026-12-18 --data-dir " +
                                     (folder / "data").string() + " --input " + script + " --ticks 1400");
  EXPECT_EQ(run.exitCode, 0);
  RaceRun r{run.stderrText, ReadFileText(folder / "data/vLra.dat")};
  fs::remove_all(folder);
  return r;
}

// The front end to the hurdles, the instructions, the walk-in, the set position and the start.
const std::string TO_THE_START =
    "tick 90 screen 0 -> 1\n"
    "tick 97 screen 1 -> 2\n"
    "tick 170 screen 2 -> 3\n"
    "tick 243 screen 3 -> 16\n"
    "tick 243 phase 51 -> 99\n"
    "tick 268 phase 99 -> 58\n"
    "tick 388 phase 58 -> 51\n"
    "tick 538 phase 51 -> 52\n"
    "tick 543 phase 52 -> 54\n";

TEST(HurdlesFlow, ClearingAllTenHurdlesBeatsTheHardMark) {
  const RaceRun r = RunReplay("hurdles_clean");
  // Ten jumps of 12 ticks each, no fall; the line, a new world record and back to the selection.
  EXPECT_EQ(r.trace, TO_THE_START +
                         "tick 595 phase 54 -> 55\ntick 607 phase 55 -> 54\n"
                         "tick 625 phase 54 -> 55\ntick 637 phase 55 -> 54\n"
                         "tick 650 phase 54 -> 55\ntick 662 phase 55 -> 54\n"
                         "tick 671 phase 54 -> 55\ntick 683 phase 55 -> 54\n"
                         "tick 693 phase 54 -> 55\ntick 705 phase 55 -> 54\n"
                         "tick 714 phase 54 -> 55\ntick 726 phase 55 -> 54\n"
                         "tick 736 phase 54 -> 55\ntick 748 phase 55 -> 54\n"
                         "tick 757 phase 54 -> 55\ntick 769 phase 55 -> 54\n"
                         "tick 779 phase 54 -> 55\ntick 791 phase 55 -> 54\n"
                         "tick 801 phase 54 -> 55\ntick 813 phase 55 -> 54\n"
                         "tick 836 phase 54 -> 57\n"
                         "tick 1088 phase 57 -> 68\n"
                         "tick 1208 screen 16 -> 3\n");
  ASSERT_EQ(r.records.size(), 616u);
  const int32_t best = Le32(r.records, HURDLES_BEST5_AT);
  EXPECT_LE(best, HARD_MARK) << "under the Hard mark";
  EXPECT_EQ(r.records.substr(HURDLES_TOP_THREE_AT, 3), "AAA");
  EXPECT_EQ(Le32(r.records, HURDLES_TOP_THREE_AT + 12), best) << "the new world record";
  RecordProperty("raceTime", best);
}

TEST(HurdlesFlow, AFallAndAKnockDownStillReachTheLine) {
  const RaceRun clean = RunReplay("hurdles_clean");
  const RaceRun r = RunReplay("hurdles_mishaps");
  // Nine jumps (the fourth starts early and comes down on its hurdle, knocking it over), one fall
  // at the sixth hurdle with nine ticks on the track before Button A, then the line.
  EXPECT_EQ(r.trace, TO_THE_START +
                         "tick 595 phase 54 -> 55\ntick 607 phase 55 -> 54\n"
                         "tick 625 phase 54 -> 55\ntick 637 phase 55 -> 54\n"
                         "tick 650 phase 54 -> 55\ntick 662 phase 55 -> 54\n"
                         "tick 668 phase 54 -> 55\ntick 680 phase 55 -> 54\n"
                         "tick 696 phase 54 -> 55\ntick 708 phase 55 -> 54\n"
                         "tick 725 phase 54 -> 59\ntick 734 phase 59 -> 54\n"
                         "tick 765 phase 54 -> 55\ntick 777 phase 55 -> 54\n"
                         "tick 794 phase 54 -> 55\ntick 806 phase 55 -> 54\n"
                         "tick 816 phase 54 -> 55\ntick 828 phase 55 -> 54\n"
                         "tick 837 phase 54 -> 55\ntick 849 phase 55 -> 54\n"
                         "tick 872 phase 54 -> 57\n"
                         "tick 1086 phase 57 -> 68\n"
                         "tick 1206 screen 16 -> 3\n");
  ASSERT_EQ(r.records.size(), 616u);
  const int32_t time = Le32(r.records, HURDLES_BEST5_AT);
  EXPECT_GT(time, Le32(clean.records, HURDLES_BEST5_AT)) << "the mishaps cost time";
  EXPECT_LT(time, 1291) << "still a world record";
  RecordProperty("raceTime", time);
}

}  // namespace
