// Whole javelin events run by the executable from replay files, as a new player would play them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/game_process.h"

namespace {

namespace fs = std::filesystem;

// Byte 280. Blocks of 56 bytes are indexed here by the event number itself, while the world
// records after them count from event 1, hence 5 in this line and 4 in the next.
constexpr size_t JAVELIN_BEST5 = 56 * 5;          // best-5 list of event 5
// Byte 544. A row takes 24 bytes: nine letters, three for each place, and the three values as
// 32-bit numbers at offsets 12, 16 and 20.
constexpr size_t JAVELIN_TOP_THREE = 448 + 24 * 4;  // world records of event 5

// Goes from the highest byte down, shifting the earlier ones up: 54 24 00 00 (hex) becomes 0x24,
// then 0x2454, which is 9300. The cast to uint8_t keeps a byte above 0x7F from being sign-extended
// and spoiling the upper bits. There is no bounds check, so callers assert the file size first.
int32_t Le32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  return static_cast<int32_t>(v);
}

// The front end up to the javelin's first READY, the same in every replay.
const std::string TO_THE_FIRST_RUN =
    "tick 90 screen 0 -> 1\n"
    "tick 97 screen 1 -> 2\n"
    "tick 170 screen 2 -> 3\n"
    "tick 209 screen 3 -> 15\n"
    "tick 209 phase 51 -> 99\n"
    "tick 231 phase 99 -> 51\n"
    "tick 364 phase 51 -> 52\n"
    "tick 370 phase 52 -> 54\n";

// The member order matters, as Play fills the struct by position.
struct Replay {
  std::string records;
  std::string trace;
};

// Runs one replay in a scratch folder of its own, so that the records of one test can't reach
// another. The fixed seed and date make the run repeatable, which is what lets the tests compare
// exact tick numbers. The limit of 3200 ticks leaves room after the latest expected line, tick
// 2831.
Replay Play(const std::string& name) {
  const fs::path folder = MakeScratchFolder("javelin_" + name);
  const std::string script = (fs::path(VELMORA_SOURCE_DIR) / "tests/events/flows" / (name + ".txt")).string();
  const GameRun run = RunGameProcess("--headless --trace --seed 5 --date 2026-12-18 --data-dir " +
                                     (folder / "data").string() + " --input " + script + " --ticks 3200");
  // EXPECT and not ASSERT, because ASSERT needs a function returning void. After a failed run the
  // size checks in the tests stop the reading of records.
  EXPECT_EQ(run.exitCode, 0);
  // The records have to be read before the folder is removed on the next line.
  Replay r{ReadFileText(folder / "data/vLra.dat"), run.stderrText};
  fs::remove_all(folder);
  return r;
}

// The two kinds of release show in the gap between phases 63 and 64. The first and third throws
// leave on the tick the wind-up ends (531 and 2215), while the second stays in the hand for 14
// more ticks, 1449 to 1463, as the angle climbs to 71. A record holds its panel for 120 ticks, the
// other verdict for 100, and the third attempt leaves the screen instead of returning to phase 51.
TEST(JavelinFlow, ThrowsFromTheLineBeatTheHardMarkAndBecomeTheWorldRecords) {
  const Replay r = Play("javelin_throw");
  // Run-up, wind-up, release at its end, flight, landing, the record panel; then the throw held
  // to 71 degrees falls short of the mark; the third throw is a record again.
  EXPECT_EQ(r.trace, TO_THE_FIRST_RUN +
                         "tick 519 phase 54 -> 62\n"
                         "tick 531 phase 62 -> 63\n"
                         "tick 531 phase 63 -> 64\n"
                         "tick 1028 phase 64 -> 65\n"
                         "tick 1029 phase 65 -> 68\n"
                         "tick 1149 phase 68 -> 51\n"
                         "tick 1282 phase 51 -> 52\n"
                         "tick 1288 phase 52 -> 54\n"
                         "tick 1437 phase 54 -> 62\n"
                         "tick 1449 phase 62 -> 63\n"
                         "tick 1463 phase 63 -> 64\n"
                         "tick 1814 phase 64 -> 65\n"
                         "tick 1815 phase 65 -> 73\n"
                         "tick 1915 phase 73 -> 51\n"
                         "tick 2048 phase 51 -> 52\n"
                         "tick 2054 phase 52 -> 54\n"
                         "tick 2203 phase 54 -> 62\n"
                         "tick 2215 phase 62 -> 63\n"
                         "tick 2215 phase 63 -> 64\n"
                         "tick 2710 phase 64 -> 65\n"
                         "tick 2711 phase 65 -> 68\n"
                         "tick 2831 screen 15 -> 3\n");
  // Stops the test before Le32 could read past the end of a short or absent file.
  ASSERT_EQ(r.records.size(), 616u);
  const int32_t best = Le32(r.records, JAVELIN_BEST5);
  EXPECT_GE(best, 9300) << "beyond the Hard mark";
  EXPECT_LE(best, 10000) << "no throw goes past 100 m";
  EXPECT_EQ(Le32(r.records, JAVELIN_TOP_THREE + 12), best) << "the new world record";
  EXPECT_EQ(r.records.substr(JAVELIN_TOP_THREE, 6), "AAAAAA") << "the player holds the first two places";
  // Offset 16 is the fifth and last value of the list. It is 6000 in a fresh file, so a larger
  // number shows that the list has been pushed down.
  const int32_t held = Le32(r.records, JAVELIN_BEST5 + 16);
  EXPECT_LT(held, 8500) << "the throw at 71 degrees misses the Normal mark";
  EXPECT_GT(held, 6000);
  RecordProperty("bestThrow", best);
}

// No result of a foul is submitted: the file keeps its defaults.
void ExpectDefaultJavelinRecords(const std::string& records) {
  // A failed ASSERT leaves this helper but not the calling test, which is why both tests call it
  // last.
  ASSERT_EQ(records.size(), 616u);
  EXPECT_EQ(Le32(records, JAVELIN_BEST5), 8000);
  EXPECT_EQ(Le32(records, JAVELIN_BEST5 + 16), 6000);
  EXPECT_EQ(records.substr(JAVELIN_TOP_THREE, 9), "AAABBBCCC");
  EXPECT_EQ(Le32(records, JAVELIN_TOP_THREE + 12), 9344);
}

// The foul changes what follows the landing, not the flight: 496 ticks here (534 to 1030) against
// 497 for the first valid throw. Phase 65 then leads straight to 51, without the verdict phases 68
// or 73 in between.
TEST(JavelinFlow, ThrowsFromPastTheLineFlyLandAndCountForNothing) {
  const Replay r = Play("javelin_line_foul");
  // Each throw flies its whole flight; FOUL stays 50 ticks after the landing.
  EXPECT_EQ(r.trace, TO_THE_FIRST_RUN +
                         "tick 522 phase 54 -> 62\n"
                         "tick 534 phase 62 -> 63\n"
                         "tick 534 phase 63 -> 64\n"
                         "tick 1030 phase 64 -> 65\n"
                         "tick 1080 phase 65 -> 51\n"
                         "tick 1213 phase 51 -> 52\n"
                         "tick 1219 phase 52 -> 54\n"
                         "tick 1371 phase 54 -> 62\n"
                         "tick 1383 phase 62 -> 63\n"
                         "tick 1383 phase 63 -> 64\n"
                         "tick 1878 phase 64 -> 65\n"
                         "tick 1928 phase 65 -> 51\n"
                         "tick 2061 phase 51 -> 52\n"
                         "tick 2067 phase 52 -> 54\n"
                         "tick 2219 phase 54 -> 62\n"
                         "tick 2231 phase 62 -> 63\n"
                         "tick 2231 phase 63 -> 64\n"
                         "tick 2727 phase 64 -> 65\n"
                         "tick 2777 screen 15 -> 3\n");
  ExpectDefaultJavelinRecords(r.records);
}

// With no throw the run takes 162 ticks to the foul in each round, 370 to 532 for the first. Phase
// 53 then lasts 80 ticks, and after the third round the screen changes in place of a new start.
TEST(JavelinFlow, RunningOverTheLineEndsEachRoundAfterEightyTicksOfFoul) {
  const Replay r = Play("javelin_overrun");
  EXPECT_EQ(r.trace, TO_THE_FIRST_RUN +
                         "tick 532 phase 54 -> 53\n"
                         "tick 612 phase 53 -> 51\n"
                         "tick 745 phase 51 -> 52\n"
                         "tick 751 phase 52 -> 54\n"
                         "tick 913 phase 54 -> 53\n"
                         "tick 993 phase 53 -> 51\n"
                         "tick 1126 phase 51 -> 52\n"
                         "tick 1132 phase 52 -> 54\n"
                         "tick 1294 phase 54 -> 53\n"
                         "tick 1374 screen 15 -> 3\n");
  ExpectDefaultJavelinRecords(r.records);
}

}  // namespace
