// Every event's passing replay in a single-event game, run by the executable: the pass exit opens
// the event selection on the event just played (PLAY starts it again), its best 5 takes the new
// result and no tournament total is entered.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/game_process.h"

namespace {

namespace fs = std::filesystem;

struct SingleEvent {
  const char* replay;
  int32_t seed;
  int32_t event;
  bool timed;          // lower is better
  int32_t defaultBest;  // first place of the best 5 on a new records file
};

constexpr SingleEvent SINGLE_EVENTS[] = {
    {"sprint_race.txt", 5, 1, true, 1000},          {"archery_hard_marks.txt", 3, 2, false, 2000},
    {"longjump_valid.txt", 5, 3, false, 750},       {"skeet_three_rounds.txt", 5, 4, false, 2000},
    {"javelin_throw.txt", 5, 5, false, 8000},       {"hurdles_clean.txt", 5, 6, true, 1300},
    {"hammer_throws.txt", 11, 7, false, 7500},
};

constexpr int32_t TICK_MS = 41;
constexpr int32_t MENU_WAIT_TICKS = 15;  // past the selection's ten ticks without taps

GameRun Play(const fs::path& folder, const std::string& input, int32_t seed) {
  const fs::path script = folder / "input.txt";
  std::ofstream(script) << input;
  fs::remove_all(folder / "data");
  return RunGameProcess("--headless --trace --seed " + std::to_string(seed) + " --date 2026-12-18 --data-dir " +
                        (folder / "data").string() + " --input " + script.string() + " --ticks 9000");
}

// The tick of the first trace line that ends with this change, or -1.
int32_t TickOf(const std::string& trace, const std::string& change) {
  const size_t at = trace.find(change + "\n");
  if (at == std::string::npos) return -1;
  return std::atoi(trace.c_str() + trace.rfind("tick ", at) + 5);
}

TEST(SingleEventFlow, EachPassReturnsToTheSelectionOnItselfAndStoresTheResult) {
  for (const SingleEvent& c : SINGLE_EVENTS) {
    SCOPED_TRACE(c.replay);
    const fs::path folder = MakeScratchFolder(std::string("single_") + std::to_string(c.event));
    const std::string screen = std::to_string(10 + c.event);
    const std::string input = ReadFileText(fs::path(VELMORA_SOURCE_DIR) / "tests/events/flows" / c.replay);
    const GameRun first = Play(folder, input, c.seed);
    const int32_t back = TickOf(first.stderrText, "screen " + screen + " -> 3");
    ASSERT_GT(back, 0) << first.stderrText;

    // PLAY once the selection takes taps: in a single-event game it starts the centre event.
    const std::string again = input + "\n" + std::to_string((back + MENU_WAIT_TICKS) * TICK_MS + 5) + " tap 190 300\n";
    const GameRun second = Play(folder, again, c.seed);
    EXPECT_EQ(second.exitCode, 0);
    const std::string& trace = second.stderrText;
    const size_t left = trace.find("screen " + screen + " -> 3\n");
    ASSERT_NE(left, std::string::npos);
    EXPECT_EQ(trace.find(" screen ", left + 1), trace.find("screen 3 -> " + screen + "\n", left + 1) - 1)
        << "the next screen change starts the same event again\n" << trace;
    EXPECT_EQ(trace.find("-> 69"), std::string::npos) << "a single event never shows the results table";

    const std::string records = ReadFileText(folder / "data/vLra.dat");
    ASSERT_EQ(records.size(), 616u);
    const int32_t best = ReadLe32(records, 56 * static_cast<size_t>(c.event));
    EXPECT_TRUE(c.timed ? best < c.defaultBest : best > c.defaultBest) << best;
    EXPECT_EQ(records.substr(56 * static_cast<size_t>(c.event) + 20, 6), "121826");
    EXPECT_EQ(ReadLe32(records, 0), 5000) << "no tournament total";
    fs::remove_all(folder);
  }
}

}  // namespace
