// Whole hammer games run by the executable from replay files, as a new player would play them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/game_process.h"

namespace {

namespace fs = std::filesystem;

// Byte 392 of the records file. The list holds five 4-byte values, first place first, so place i,
// counted from 0, is read at HAMMER_BEST5 + 4 * i.
constexpr size_t HAMMER_BEST5 = 56 * 7;           // best-5 list of the hammer
// Byte 592. Names fill the first 12 bytes and the distances follow from +12, so these 24 bytes end
// at 616, the file size the tests assert.
constexpr size_t HAMMER_TOP_THREE = 448 + 24 * 6;  // world records of the hammer

// Reads a little-endian value from its highest byte down: 4C 1D 00 00 gives 0x1D4C, 7500. The
// uint8_t cast keeps a byte above 0x7F from being sign-extended over the others. Nothing checks
// the range here, so callers assert the file size first.
int32_t Le32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  return static_cast<int32_t>(v);
}

struct Replay {
  std::string trace;
  std::string records;
};

// Plays one replay in its own data folder, so no records carry over between runs. The seed and the
// date are fixed because the traces are compared tick by tick.
Replay PlayHammer(const std::string& name, int32_t seed) {
  const fs::path folder = MakeScratchFolder("hammer_flow_" + name);
  const std::string script = (fs::path(VELMORA_SOURCE_DIR) / "tests/events/flows" / (name + ".txt")).string();
  const GameRun run = RunGameProcess("--headless --trace --seed " + std::to_string(seed) + " --date 2026-12-18 --data-dir " +
                                     (folder / "data").string() + " --input " + script + " --ticks 2400");
  // An ASSERT cannot be used in a function that returns a value; after a failure the folder is
  // still removed.
  EXPECT_EQ(run.exitCode, 0);
  Replay r{run.stderrText, ReadFileText(folder / "data/vLra.dat")};
  // Only now may the folder go: the records were read from it above.
  fs::remove_all(folder);
  return r;
}

// The part both replays share, up to the first spin. Later rounds also need 133 ticks from phase
// 51 to 52, as from 234 to 367 here.
const std::string TO_THE_HAMMER =
    "tick 90 screen 0 -> 1\n"
    "tick 97 screen 1 -> 2\n"
    "tick 170 screen 2 -> 3\n"
    "tick 209 screen 3 -> 17\n"
    "tick 209 phase 51 -> 99\n"
    "tick 234 phase 99 -> 51\n"
    "tick 367 phase 51 -> 52\n";

TEST(HammerFlow, TheFastestReleaseBeatsTheHardMarkAndBecomesTheWorldRecord) {
  const Replay r = PlayHammer("hammer_throws", 11);
  // A world record shown 120 ticks, the net 81, a short throw failed 100, then the event selection.
  EXPECT_EQ(r.trace, TO_THE_HAMMER +
                         "tick 1112 phase 52 -> 65\n"
                         "tick 1113 phase 65 -> 68\n"
                         "tick 1233 phase 68 -> 51\n"
                         "tick 1366 phase 51 -> 52\n"
                         "tick 1367 phase 52 -> 53\n"
                         "tick 1448 phase 53 -> 51\n"
                         "tick 1581 phase 51 -> 52\n"
                         "tick 1650 phase 52 -> 65\n"
                         "tick 1651 phase 65 -> 73\n"
                         "tick 1751 screen 17 -> 3\n");
  ASSERT_EQ(r.records.size(), 616u);
  const int32_t best = Le32(r.records, HAMMER_BEST5);
  EXPECT_GE(best, 8500) << "beyond the Hard mark";
  EXPECT_LE(best, 9426) << "no release is faster than the top of the spin";
  EXPECT_EQ(Le32(r.records, HAMMER_TOP_THREE + 12), best) << "the new world record";
  EXPECT_EQ(r.records.substr(HAMMER_TOP_THREE, 3), "AAA");
  EXPECT_EQ(Le32(r.records, HAMMER_TOP_THREE + 16), 8674) << "the old record moves to second place";
  // The default leader, 7500, has moved down one place.
  EXPECT_EQ(Le32(r.records, HAMMER_BEST5 + 4), 7500) << "the weak third throw stays out of the best 5";
  RecordProperty("hammerDistance", best);
}

TEST(HammerFlow, EachFoulEndsItsRoundWithoutARecord) {
  const Replay r = PlayHammer("hammer_fouls", 5);
  // Over-spin 80 ticks, the flight toward 340 degrees and its foul 100, the net 81.
  EXPECT_EQ(r.trace, TO_THE_HAMMER +
                         "tick 1017 phase 52 -> 61\n"
                         "tick 1097 phase 61 -> 51\n"
                         "tick 1230 phase 51 -> 52\n"
                         "tick 1305 phase 52 -> 65\n"
                         "tick 1306 phase 65 -> 74\n"
                         "tick 1406 phase 74 -> 51\n"
                         "tick 1539 phase 51 -> 52\n"
                         "tick 1588 phase 52 -> 53\n"
                         "tick 1669 screen 17 -> 3\n");
  ASSERT_EQ(r.records.size(), 616u);
  constexpr int32_t DEFAULT_BEST5[5] = {7500, 7000, 6500, 6000, 5500};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(Le32(r.records, HAMMER_BEST5 + 4 * i), DEFAULT_BEST5[i]) << "no foul is recorded, place " << i + 1;
  }
  EXPECT_EQ(Le32(r.records, HAMMER_TOP_THREE + 12), 8674);
  EXPECT_EQ(r.records.substr(HAMMER_TOP_THREE, 3), "AAA");
}

}  // namespace
