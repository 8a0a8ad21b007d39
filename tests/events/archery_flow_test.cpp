// Whole archery events run by the executable from replay files, as a new player would play them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/game_process.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t ARCHERY_BEST5 = 2 * 56;          // best-5 list of event 2
// The 616 bytes are 8 lists of 56, then 7 record entries of 24: 448 + 168. Lists are indexed by
// the event number itself and records by the number less one, so event 2 lies at bytes 112 and
// 472. In an entry, nine bytes of names come first and three values start at offset 12.
constexpr size_t ARCHERY_RECORDS = 448 + 24 * 1;  // world records of event 2

int32_t Le32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  return static_cast<int32_t>(v);
}

struct Flow {
  std::string trace;
  std::string records;
};

// The fresh folder makes the game start from its default records, and the fixed seed and date let
// the same replay give the same trace. The 4000 ticks only bound the run: the longest expected
// trace ends at tick 3801. The records must be read before the folder is removed.
Flow RunArchery(const char* name, const char* replay) {
  const fs::path folder = MakeScratchFolder(name);
  const std::string script = (fs::path(VELMORA_SOURCE_DIR) / "tests/events/flows" / replay).string();
  const GameRun run = RunGameProcess("--headless --trace --seed 3 --date 2026-12-18 --data-dir " +
                                     (folder / "data").string() + " --input " + script + " --ticks 4000");
  EXPECT_EQ(run.exitCode, 0);
  Flow f{run.stderrText, ReadFileText(folder / "data/vLra.dat")};
  fs::remove_all(folder);
  return f;
}

// Both replays share this way in. Phase 51 is the start sequence, here 352 - 219 = 133 ticks as
// before the later tries, and 52 is the ten passes.
const std::string FRONT =
    "tick 90 screen 0 -> 1\n"
    "tick 97 screen 1 -> 2\n"
    "tick 170 screen 2 -> 3\n"
    "tick 199 screen 3 -> 12\n"
    "tick 199 phase 51 -> 99\n"
    "tick 219 phase 99 -> 51\n"
    "tick 352 phase 51 -> 52\n";

TEST(ArcheryFlow, ThreeTriesOverTheHardMarkEachSetAWorldRecord) {
  const Flow f = RunArchery("archery_flow_marks", "archery_hard_marks.txt");
  // Ten passes (910 ticks), the judgement's first tick, the record panel (150), the start sequence
  // (133) of the next try; after the third the event selection.
  EXPECT_EQ(f.trace, FRONT +
                         "tick 1262 phase 52 -> 67\n"
                         "tick 1263 phase 67 -> 68\n"
                         "tick 1413 phase 68 -> 51\n"
                         "tick 1546 phase 51 -> 52\n"
                         "tick 2456 phase 52 -> 67\n"
                         "tick 2457 phase 67 -> 68\n"
                         "tick 2607 phase 68 -> 51\n"
                         "tick 2740 phase 51 -> 52\n"
                         "tick 3650 phase 52 -> 67\n"
                         "tick 3651 phase 67 -> 68\n"
                         "tick 3801 screen 12 -> 3\n");
  ASSERT_EQ(f.records.size(), 616u);
  // The list is kept best first and each try beats the one before, so try 1 ends third, at offset
  // 8, and try 3 first, at offset 0.
  const int32_t tries[3] = {Le32(f.records, ARCHERY_BEST5 + 8), Le32(f.records, ARCHERY_BEST5 + 4),
                            Le32(f.records, ARCHERY_BEST5)};
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_GT(tries[i], 4000) << "try " << i + 1 << " beats the Hard mark";
    EXPECT_EQ(Le32(f.records, ARCHERY_RECORDS + 12 + 4 * static_cast<size_t>(2 - i)), tries[i]) << "world record";
  }
  EXPECT_LT(tries[0], tries[1]);
  EXPECT_LT(tries[1], tries[2]);
  EXPECT_EQ(Le32(f.records, ARCHERY_BEST5 + 12), 2000) << "the default list moves down";
  // The default leader is called AAA too, so the names alone do not prove the defaults are gone;
  // the values compared above do.
  EXPECT_EQ(f.records.substr(ARCHERY_RECORDS, 9), "AAAAAAAAA");
  RecordProperty("try1", tries[0]);
  RecordProperty("try2", tries[1]);
  RecordProperty("try3", tries[2]);
}

// From one judgement to the next takes 100 + 133 + 910 = 1143 ticks, as from 1262 to 2405.
TEST(ArcheryFlow, TriesWithoutAHitFailAndLeaveTheRecordsAsTheyWere) {
  const Flow f = RunArchery("archery_flow_no_hit", "archery_no_hit.txt");
  // Each judgement shows for 100 ticks, without a record panel.
  EXPECT_EQ(f.trace, FRONT +
                         "tick 1262 phase 52 -> 67\n"
                         "tick 1362 phase 67 -> 51\n"
                         "tick 1495 phase 51 -> 52\n"
                         "tick 2405 phase 52 -> 67\n"
                         "tick 2505 phase 67 -> 51\n"
                         "tick 2638 phase 51 -> 52\n"
                         "tick 3548 phase 52 -> 67\n"
                         "tick 3648 screen 12 -> 3\n");
  ASSERT_EQ(f.records.size(), 616u);
  const int32_t defaults[5] = {2000, 1600, 1200, 800, 400};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Le32(f.records, ARCHERY_BEST5 + 4 * i), defaults[i]);
  EXPECT_EQ(f.records.substr(ARCHERY_RECORDS, 9), "AAABBBCCC");
  EXPECT_EQ(Le32(f.records, ARCHERY_RECORDS + 12), 4250);
}

}  // namespace
