// A whole tournament on Hard by a new player, run by the executable from one replay: every event
// passed in order, the results table, the congratulations page with its music, back to the title.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/game_process.h"

namespace {

namespace fs = std::filesystem;

// Runs one complete tournament from a replay and checks what it leaves behind: the trace of
// screens and phases, the records file and the recorded sound. Played starts the program on its
// first call and keeps the three outputs, so every test here judges the same run. The records
// tests find their values through the byte offsets below and compare them with the marks and the
// defaults, while the sound test takes its time window from the trace. A change to the replay, the
// seed or the game's timing can therefore affect several tests at once.
constexpr int32_t EVENT_COUNT = 7;
// Turns trace ticks into positions in the sound: 41 ms at 22050 samples a second is about 904
// samples per tick.
constexpr int32_t TICK_MS = 41;
constexpr int32_t WAV_RATE = 22050;
// A block holds five 4-byte values in bytes 0 to 19, then five 7-byte dates from byte 20, which
// fills 55 of its 56 bytes. Block 0 is the tournament total and blocks 1 to 7 are the events, so
// the eight blocks end at 448, where the world records begin.
constexpr size_t BEST5_AT = 0, BEST5_SIZE = 56, DATE_AT = 20, DATE_SIZE = 7;
// A row holds three 3-letter names from byte 0 and three 4-byte values from byte 12. Seven rows of
// 24 bytes after offset 448 give the file size of 616 that the tests require.
constexpr size_t TOP_THREE_AT = 448, TOP_THREE_SIZE = 24, TOP_VALUES_AT = 12;
// For the first and sixth events a lower value wins, for the others a higher one. Like the tables
// below, it is indexed by event number minus 1.
constexpr bool TIME_EVENT[EVENT_COUNT] = {true, false, false, false, false, true, false};
constexpr int32_t HARD_MARK[EVENT_COUNT] = {980, 4000, 830, 5500, 9300, 1200, 8500};
constexpr int32_t DEFAULT_BEST[EVENT_COUNT] = {1000, 2000, 750, 2000, 8000, 1300, 7500};
// The third entry is the one this replay does not beat: its 840 passes the Hard mark of 830 but
// stays behind 846.
constexpr int32_t DEFAULT_WORLD_RECORD[EVENT_COUNT] = {979, 4250, 846, 5300, 9344, 1291, 8674};
constexpr int32_t DEFAULT_BEST_TOTAL = 5000;

// Holds full copies of the outputs, so they outlive the scratch folder.
struct Tournament {
  std::string trace;
  std::string records;
  std::string wav;
};

const Tournament& Played() {
  // A static local is initialised once, so later calls return the stored run without starting the
  // program again.
  static const Tournament played = [] {
    const fs::path folder = MakeScratchFolder("tournament_flow");
    const std::string script = (fs::path(VELMORA_SOURCE_DIR) / "tests/events/flows/tournament_hard.txt").string();
    // The expected trace names exact ticks, so the seed and the replay belong together. The tick
    // limit leaves 38 ticks after the last expected change at 14462.
    const GameRun run = RunGameProcess("--headless --trace --seed 601 --date 2026-12-18 --data-dir " +
                                       (folder / "data").string() + " --input " + script + " --ticks 14500 --wav " +
                                       (folder / "out.wav").string());
    // The lambda returns a value, so ASSERT cannot be used here. A bad exit code is reported in
    // whichever test calls Played first.
    EXPECT_EQ(run.exitCode, 0);
    Tournament t{run.stderrText, ReadFileText(folder / "data/vLra.dat"), ReadFileText(folder / "out.wav")};
    // Must come after all three outputs are in memory.
    fs::remove_all(folder);
    return t;
  }();
  return played;
}

// Places count from 0: category 2, place 1 is read at 56 * 2 + 4 = 116.
int32_t Best5(const std::string& records, int32_t category, int32_t place) {
  return ReadLe32(records, BEST5_AT + BEST5_SIZE * static_cast<size_t>(category) + 4 * static_cast<size_t>(place));
}
// Each date takes 7 bytes but only the first 6 are returned, as month, day and two-digit year.
// Category 1, place 0 starts at 56 + 20 = 76.
std::string Best5Date(const std::string& records, int32_t category, int32_t place) {
  return records.substr(BEST5_AT + BEST5_SIZE * static_cast<size_t>(category) + DATE_AT +
                            DATE_SIZE * static_cast<size_t>(place), 6);
}
// Strict, so equal values are not better either way. Callers rely on this to let a result that
// equals a mark count as reaching it.
bool Better(int32_t event, int32_t a, int32_t b) { return TIME_EVENT[event - 1] ? a < b : a > b; }

// The root-mean-square level of the unsigned 8-bit output between two ticks.
double LevelBetweenTicks(const std::string& wav, int32_t from, int32_t to) {
  // The samples start 8 bytes after the chunk name: 4 for the name itself and 4 for the chunk
  // size.
  const size_t data = wav.find("data");
  if (data == std::string::npos) return 0.0;
  // One byte per sample makes the sample count a byte offset, so tick 10 starts 9040 bytes in. The
  // cast comes first because late ticks would overflow a 32-bit product: tick 14342 multiplies out
  // to nearly 13 billion.
  const size_t begin = data + 8 + static_cast<size_t>(from) * TICK_MS * WAV_RATE / 1000;
  const size_t end = std::min(wav.size(), data + 8 + static_cast<size_t>(to) * TICK_MS * WAV_RATE / 1000);
  // Covers a window beyond the end of the recording and avoids dividing by zero. The returned 0
  // then fails the caller's minimum level.
  if (begin >= end) return 0.0;
  double sum = 0.0;
  for (size_t i = begin; i < end; ++i) {
    // Silence in unsigned 8-bit sound is 128. The cast matters where char is signed, since a byte
    // of 200 would otherwise read as -56.
    const double s = static_cast<uint8_t>(wav[i]) - 128.0;
    sum += s * s;
  }
  return std::sqrt(sum / static_cast<double>(end - begin));
}

// The whole text is compared, so one shifted, missing or extra line fails. A phase keeps its value
// between events, which is why the line at tick 1088 still starts from 68, left by the sprint. A
// tick can also hold several changes, as 9478 does with 62 to 63 to 64.
TEST(TournamentFlow, EveryEventIsPassedInOrderAndTheTournamentEndsOnTheCongratulations) {
  // Options (Level Hard), START, the name, tournament mode, NEXT; then each event from its
  // instructions to its pass exit back to the selection, which opens on the next event; after the
  // hammer the results table, Main, the congratulations page and a tap back to the title.
  EXPECT_EQ(Played().trace,
            "tick 2 screen 0 -> 1\n"
            "tick 24 screen 1 -> 4\n"
            "tick 53 screen 4 -> 1\n"
            "tick 73 screen 1 -> 2\n"
            "tick 165 screen 2 -> 3\n"
            "tick 180 screen 3 -> 11\n"
            "tick 180 phase 51 -> 99\n"
            "tick 200 phase 99 -> 58\n"
            "tick 320 phase 58 -> 51\n"
            "tick 470 phase 51 -> 52\n"
            "tick 475 phase 52 -> 54\n"
            "tick 731 phase 54 -> 57\n"
            "tick 953 phase 57 -> 68\n"
            "tick 1073 screen 11 -> 3\n"
            "tick 1088 screen 3 -> 12\n"
            "tick 1088 phase 68 -> 99\n"
            "tick 1108 phase 99 -> 51\n"
            "tick 1241 phase 51 -> 52\n"
            "tick 2151 phase 52 -> 67\n"
            "tick 2152 phase 67 -> 68\n"
            "tick 2302 phase 68 -> 51\n"
            "tick 2435 phase 51 -> 52\n"
            "tick 3345 phase 52 -> 67\n"
            "tick 3346 phase 67 -> 68\n"
            "tick 3496 phase 68 -> 51\n"
            "tick 3629 phase 51 -> 52\n"
            "tick 4539 phase 52 -> 67\n"
            "tick 4639 screen 12 -> 3\n"
            "tick 4654 screen 3 -> 13\n"
            "tick 4654 phase 67 -> 99\n"
            "tick 4674 phase 99 -> 51\n"
            "tick 4807 phase 51 -> 52\n"
            "tick 4810 phase 52 -> 54\n"
            "tick 4951 phase 54 -> 56\n"
            "tick 4961 phase 56 -> 60\n"
            "tick 4973 phase 60 -> 55\n"
            "tick 5119 phase 55 -> 57\n"
            "tick 5219 phase 57 -> 68\n"
            "tick 5339 phase 68 -> 51\n"
            "tick 5472 phase 51 -> 52\n"
            "tick 5476 phase 52 -> 54\n"
            "tick 5617 phase 54 -> 56\n"
            "tick 5626 phase 56 -> 60\n"
            "tick 5636 phase 60 -> 55\n"
            "tick 5779 phase 55 -> 57\n"
            "tick 5879 phase 57 -> 68\n"
            "tick 5999 phase 68 -> 51\n"
            "tick 6132 phase 51 -> 52\n"
            "tick 6138 phase 52 -> 54\n"
            "tick 6279 phase 54 -> 56\n"
            "tick 6286 phase 56 -> 60\n"
            "tick 6297 phase 60 -> 55\n"
            "tick 6444 phase 55 -> 57\n"
            "tick 6544 phase 57 -> 73\n"
            "tick 6644 screen 13 -> 3\n"
            "tick 6659 screen 3 -> 14\n"
            "tick 6659 phase 73 -> 99\n"
            "tick 6722 phase 99 -> 51\n"
            "tick 6855 phase 51 -> 52\n"
            "tick 7313 phase 52 -> 71\n"
            "tick 7376 phase 71 -> 66\n"
            "tick 7377 phase 66 -> 68\n"
            "tick 7527 phase 68 -> 51\n"
            "tick 7660 phase 51 -> 52\n"
            "tick 8120 phase 52 -> 71\n"
            "tick 8183 phase 71 -> 66\n"
            "tick 8184 phase 66 -> 68\n"
            "tick 8334 phase 68 -> 51\n"
            "tick 8467 phase 51 -> 52\n"
            "tick 8927 phase 52 -> 71\n"
            "tick 8990 phase 71 -> 66\n"
            "tick 8991 phase 66 -> 68\n"
            "tick 9141 screen 14 -> 3\n"
            "tick 9156 screen 3 -> 15\n"
            "tick 9156 phase 68 -> 99\n"
            "tick 9178 phase 99 -> 51\n"
            "tick 9311 phase 51 -> 52\n"
            "tick 9317 phase 52 -> 54\n"
            "tick 9466 phase 54 -> 62\n"
            "tick 9478 phase 62 -> 63\n"
            "tick 9478 phase 63 -> 64\n"
            "tick 9973 phase 64 -> 65\n"
            "tick 9974 phase 65 -> 68\n"
            "tick 10094 phase 68 -> 51\n"
            "tick 10227 phase 51 -> 52\n"
            "tick 10235 phase 52 -> 54\n"
            "tick 10384 phase 54 -> 62\n"
            "tick 10396 phase 62 -> 63\n"
            "tick 10410 phase 63 -> 64\n"
            "tick 10762 phase 64 -> 65\n"
            "tick 10763 phase 65 -> 73\n"
            "tick 10863 phase 73 -> 51\n"
            "tick 10996 phase 51 -> 52\n"
            "tick 11001 phase 52 -> 54\n"
            "tick 11150 phase 54 -> 62\n"
            "tick 11162 phase 62 -> 63\n"
            "tick 11162 phase 63 -> 64\n"
            "tick 11660 phase 64 -> 65\n"
            "tick 11661 phase 65 -> 68\n"
            "tick 11781 screen 15 -> 3\n"
            "tick 11796 screen 3 -> 16\n"
            "tick 11796 phase 68 -> 99\n"
            "tick 11821 phase 99 -> 58\n"
            "tick 11941 phase 58 -> 51\n"
            "tick 12091 phase 51 -> 52\n"
            "tick 12096 phase 52 -> 54\n"
            "tick 12148 phase 54 -> 55\n"
            "tick 12160 phase 55 -> 54\n"
            "tick 12178 phase 54 -> 55\n"
            "tick 12190 phase 55 -> 54\n"
            "tick 12203 phase 54 -> 55\n"
            "tick 12215 phase 55 -> 54\n"
            "tick 12224 phase 54 -> 55\n"
            "tick 12236 phase 55 -> 54\n"
            "tick 12246 phase 54 -> 55\n"
            "tick 12258 phase 55 -> 54\n"
            "tick 12267 phase 54 -> 55\n"
            "tick 12279 phase 55 -> 54\n"
            "tick 12289 phase 54 -> 55\n"
            "tick 12301 phase 55 -> 54\n"
            "tick 12310 phase 54 -> 55\n"
            "tick 12322 phase 55 -> 54\n"
            "tick 12332 phase 54 -> 55\n"
            "tick 12344 phase 55 -> 54\n"
            "tick 12354 phase 54 -> 55\n"
            "tick 12366 phase 55 -> 54\n"
            "tick 12389 phase 54 -> 57\n"
            "tick 12623 phase 57 -> 68\n"
            "tick 12743 screen 16 -> 3\n"
            "tick 12758 screen 3 -> 17\n"
            "tick 12758 phase 68 -> 99\n"
            "tick 12783 phase 99 -> 51\n"
            "tick 12916 phase 51 -> 52\n"
            "tick 13661 phase 52 -> 65\n"
            "tick 13662 phase 65 -> 68\n"
            "tick 13782 phase 68 -> 51\n"
            "tick 13915 phase 51 -> 52\n"
            "tick 13916 phase 52 -> 53\n"
            "tick 13997 phase 53 -> 51\n"
            "tick 14130 phase 51 -> 52\n"
            "tick 14201 phase 52 -> 65\n"
            "tick 14202 phase 65 -> 73\n"
            "tick 14302 screen 17 -> 69\n"
            "tick 14342 screen 69 -> 7\n"
            "tick 14462 screen 7 -> 1\n");
}

TEST(TournamentFlow, EveryBest5HoldsThePlayersResultWithTheDay) {
  const std::string& records = Played().records;
  // Fatal, because the reads below use fixed offsets that a shorter file would not contain.
  ASSERT_EQ(records.size(), 616u);
  // Starts at 1 because category 0 is the tournament total, checked after the loop.
  for (int32_t e = 1; e <= EVENT_COUNT; ++e) {
    SCOPED_TRACE(testing::Message() << "event " << e);
    const int32_t best = Best5(records, e, 0);
    // Asks that the mark is not better than the result, so equality passes. The next check is
    // strict and needs a real improvement on the default.
    EXPECT_FALSE(Better(e, HARD_MARK[e - 1], best)) << best << " reaches the Hard mark";
    EXPECT_TRUE(Better(e, best, DEFAULT_BEST[e - 1])) << best << " beats the old best";
    EXPECT_EQ(Best5Date(records, e, 0), "121826");
    // Stays -1 unless the default best turns up in places 2 to 5, so an overwritten entry fails
    // the check after the loop.
    int32_t oldBest = -1;
    for (int32_t p = 1; p < 5; ++p) {
      // Neighbouring places may be equal; only a better value below a worse one fails.
      EXPECT_FALSE(Better(e, Best5(records, e, p), Best5(records, e, p - 1))) << "best first, place " << p + 1;
      if (Best5(records, e, p) == DEFAULT_BEST[e - 1]) oldBest = p;
    }
    EXPECT_GE(oldBest, 1) << "the old best moves down, it is not overwritten";
    RecordProperty("event" + std::to_string(e), best);
  }
  const int32_t total = Best5(records, 0, 0);
  EXPECT_GT(total, DEFAULT_BEST_TOTAL);
  // Finding the default total directly in second place shows that the tournament entered its total
  // once, not once per event.
  EXPECT_EQ(Best5(records, 0, 1), DEFAULT_BEST_TOTAL) << "one total entered, the old ones move down";
  EXPECT_EQ(Best5Date(records, 0, 0), "121826");
  RecordProperty("total", total);
}

TEST(TournamentFlow, TheWorldRecordsBeatenCarryTheNewName) {
  const std::string& records = Played().records;
  ASSERT_EQ(records.size(), 616u);
  // Six world records fall; the long jump of 8.40 m goes in behind the 8.46 m of AAA.
  const char* const holder[EVENT_COUNT] = {"VEL", "VEL", "AAA", "VEL", "VEL", "VEL", "VEL"};
  for (int32_t e = 1; e <= EVENT_COUNT; ++e) {
    SCOPED_TRACE(testing::Message() << "event " << e);
    // The sixth event, for example, has its row at 448 + 24 * 5 = 568.
    const size_t row = TOP_THREE_AT + TOP_THREE_SIZE * static_cast<size_t>(e - 1);
    const int32_t first = ReadLe32(records, row + TOP_VALUES_AT);
    EXPECT_EQ(records.substr(row, 3), holder[e - 1]);
    // Recomputes from the results whether the record fell, so the holder table and the stored
    // values must agree with each other.
    const bool beaten = Better(e, Best5(records, e, 0), DEFAULT_WORLD_RECORD[e - 1]);
    EXPECT_EQ(beaten, std::string(holder[e - 1]) == "VEL");
    EXPECT_EQ(first, beaten ? Best5(records, e, 0) : DEFAULT_WORLD_RECORD[e - 1]);
    // Wherever it stands, the best result of this game is among the world records.
    bool listed = false;
    for (size_t k = 0; k < 3; ++k) {
      // Name and value must match in the same place k. This catches the long jump, whose 840
      // stands below the leading 846.
      listed = listed || (records.substr(row + 3 * k, 3) == "VEL" &&
                          ReadLe32(records, row + TOP_VALUES_AT + 4 * k) == Best5(records, e, 0));
    }
    EXPECT_TRUE(listed);
  }
}

TEST(TournamentFlow, TheCongratulationsPagePlaysItsMusic) {
  const std::string& trace = Played().trace;
  const size_t opened = trace.find(" screen 69 -> 7\n");
  // The line break in the pattern keeps it from also matching a change to a screen such as 11 or
  // 17.
  const size_t left = trace.find(" screen 7 -> 1\n");
  ASSERT_NE(opened, std::string::npos);
  ASSERT_NE(left, std::string::npos);
  // Searches back from the match to the start of its line and skips the 5 characters of "tick ".
  // atoi stops at the next space, giving 14342 here and 14462 below, a stay of 120 ticks.
  const int32_t from = std::atoi(trace.c_str() + trace.rfind("tick ", opened) + 5);
  const int32_t to = std::atoi(trace.c_str() + trace.rfind("tick ", left) + 5);
  EXPECT_GT(to - from, 100) << "the page stays long enough to hear";
  // Leaves out the first two ticks so that sound around the page change does not count. A level of
  // 3.0 is small against the full swing of 128, but digital silence gives 0.
  EXPECT_GT(LevelBetweenTicks(Played().wav, from + 2, to), 3.0);
}

}  // namespace
