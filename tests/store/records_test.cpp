/*
 * Checks the record tables in memory and, byte for byte, the 616-byte file behind them.
 * RecordsTest starts from a freshly created default file, and Submit selects the event through the
 * global screen number. Expected images come from DefaultImage, which spells out the layout by
 * hand, so a changed offset or padding shows up as a mismatch. Tables, score, date and effects are
 * shared state, so the date has to be set before the call that stamps it. The last test runs the
 * built program and checks only the files it leaves.
 */
#include <cstdlib>
#include <random>

#include "events/event_state.h"
#include "platform/data_files.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"
#include "store_test_support.h"

namespace {

// Stores v as four little-endian bytes; the caller keeps at + 3 inside the image. Shifting the
// unsigned value avoids sign extension. 5000 is 0x1388 and becomes 88 13 00 00.
void PutInt(std::vector<uint8_t>* image, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) (*image)[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

int32_t GetInt(const std::vector<uint8_t>& image, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(image[at + i]) << (8 * i);
  return static_cast<int32_t>(v);
}

// The default file, built from the layout rather than from the game's tables.
std::vector<uint8_t> DefaultImage(const char* date) {
  // Row 0 holds the tournament totals and rows 1 to 7 the events. Rows 1 and 6 rise because those
  // events are timed and the lowest value ranks first.
  const int32_t best5[8][5] = {{5000, 4000, 3000, 2000, 1000}, {1000, 1100, 1200, 1300, 1400},
                               {2000, 1600, 1200, 800, 400},   {750, 700, 650, 600, 550},
                               {2000, 1600, 1200, 800, 400},   {8000, 7500, 7000, 6500, 6000},
                               {1300, 1400, 1500, 1600, 1700}, {7500, 7000, 6500, 6000, 5500}};
  const int32_t top[7][3] = {{979, 1032, 1097},  {4250, 3650, 3050}, {846, 785, 736},   {5300, 4900, 4200},
                             {9344, 8995, 8524}, {1291, 1335, 1484}, {8674, 8231, 7975}};
  // 8 categories of 56 bytes and 7 events of 24 bytes make 448 + 168 = 616. The zeros also supply
  // the date terminators and the padding, which the loops skip.
  std::vector<uint8_t> image(616, 0);
  for (int c = 0; c < 8; ++c) {
    for (int i = 0; i < 5; ++i) {
      PutInt(&image, 56 * c + 4 * i, best5[c][i]);
      // Dates follow the five values, 7 bytes apart, and only six are written so that the last
      // stays a zero terminator. Five dates end at offset 55, which leaves one padding byte before
      // the next category.
      for (int k = 0; k < 6; ++k) image[56 * c + 20 + 7 * i + k] = static_cast<uint8_t>(date[k]);
    }
  }
  for (int r = 0; r < 7; ++r) {
    for (int i = 0; i < 3; ++i) {
      // Three names of three letters fill bytes 0 to 8 without terminators, and 9 to 11 are
      // padding. For event 3 (r = 2) the names start at 496 and the values at 508.
      for (int k = 0; k < 3; ++k) image[448 + 24 * r + 3 * i + k] = static_cast<uint8_t>("ABC"[i]);
      PutInt(&image, 448 + 24 * r + 12 + 4 * i, top[r][i]);
    }
  }
  return image;
}

std::vector<int32_t> Best5(int32_t category) {
  return std::vector<int32_t>(g_best5[category].value, g_best5[category].value + 5);
}
std::string Best5Date(int32_t category, int32_t place) {
  return std::string(reinterpret_cast<const char*>(g_best5[category].date[place].digits), 7);
}
std::vector<int32_t> TopThree(int32_t event) {
  return std::vector<int32_t>(g_topThree[event - 1].value, g_topThree[event - 1].value + 3);
}
std::string TopThreeNames(int32_t event) {
  return std::string(reinterpret_cast<const char*>(g_topThree[event - 1].name), 9);
}

class RecordsTest : public DataFolderTest {
 protected:
  // The order matters: the file is removed so that LoadRecords takes the first-start path, and the
  // effects are cleared last so that a test sees only its own. The name XYZ differs from the
  // default AAA, BBB and CCC, which makes an inserted record visible.
  void SetUp() override {
    DataFolderTest::SetUp();
    g_level = 2;
    g_score = 0;
    g_screen = 0;
    const uint8_t name[5] = {'X', 'Y', 'Z', 0, 0};
    for (int i = 0; i < 5; ++i) g_playerName[i] = name[i];
    for (int32_t& r : g_gameResults) r = RESULT_NOT_PLAYED;
    g_newRecord = 0;
    g_newRecordRank = 0;
    std::filesystem::remove(File("vLra.dat"));
    LoadRecords();
    RequestedEffects().clear();
  }
  // Events 1 to 7 belong to screens 11 to 17; SubmitEventResult gets no event argument and depends
  // on g_screen being set first.
  void Submit(int32_t event, int32_t value) {
    g_screen = 10 + event;
    SubmitEventResult(value);
  }
  std::vector<uint8_t> FileBytes() { return ReadBytes(File("vLra.dat")); }
};

TEST_F(RecordsTest, FirstStartCreatesTheDefaultFile) {
  EXPECT_EQ(FileBytes(), DefaultImage("121826"));
  // Rows are levels 1 to 3, columns events 1 to 7. The mark falls with the level for the timed
  // events 1 and 6 and rises for the others.
  const int32_t marks[3][7] = {{1300, 2500, 630, 3300, 7500, 1700, 6500},
                               {1150, 3000, 730, 4200, 8500, 1500, 7500},
                               {980, 4000, 830, 5500, 9300, 1200, 8500}};
  for (int l = 0; l < 3; ++l) {
    for (int e = 0; e < 7; ++e) EXPECT_EQ(g_qualifyMark[l][e], marks[l][e]) << l << " " << e;
  }
}

TEST_F(RecordsTest, DateStampIsMonthDayYear) {
  const struct {
    int32_t year, month, day;
    const char* digits;
  } cases[] = {{2009, 3, 7, "030709"}, {2100, 12, 31, "123100"}, {1999, 10, 1, "100199"}};
  // Only the last two digits of the year are kept, so 2100 gives 00 and 1999 gives 99.
  for (const auto& c : cases) {
    SetTestDate(c.year, c.month, c.day);
    ResetBest5();
    EXPECT_EQ(Best5Date(0, 0), std::string(c.digits, 6) + '\0');
    EXPECT_EQ(Best5Date(7, 4), std::string(c.digits, 6) + '\0');
  }
}

struct SubmitCase {
  const char* what;
  int32_t level;
  int32_t event;
  int32_t value;
  std::vector<int32_t> best5;     // the event's list afterwards
  int32_t best5Place;             // where the new value went, -1 = nowhere
  std::vector<int32_t> topThree;  // the event's world records afterwards
  std::string names;
  int32_t rank;  // 0 = no new record
  std::vector<std::pair<int32_t, int32_t>> effects;
  int32_t bonus;
};

// "sprint tie with second (level 2, event 1, result 1100)".
void PrintTo(const SubmitCase& c, std::ostream* os) {
  std::string words = c.what;
  for (char& ch : words) ch = ch == '_' ? ' ' : ch;
  *os << words << " (level " << c.level << ", event " << c.event << ", result " << c.value << ")";
}

class SubmitEventResultTest : public RecordsTest, public ::testing::WithParamInterface<SubmitCase> {};

TEST_P(SubmitEventResultTest, RanksAndRewards) {
  const SubmitCase& c = GetParam();
  g_level = c.level;
  // The 100 shows that the bonus is added rather than assigned, and the rank of 9 that a
  // submission without a record leaves g_newRecordRank alone. The 2027 date tells the new entry
  // from those stamped 121826.
  g_score = 100;
  g_newRecordRank = 9;
  SetTestDate(2027, 1, 5);
  Submit(c.event, c.value);

  EXPECT_EQ(Best5(c.event), c.best5);
  for (int i = 0; i < 5; ++i) {
    // The date proves where an entry went when values tie. After 1100 in the sprint the list holds
    // 1100 twice, and only place 1 may carry 010527, so a tie goes ahead of the older entry. The
    // length of 7 keeps the terminator in the comparison.
    EXPECT_EQ(Best5Date(c.event, i), i == c.best5Place ? std::string("010527\0", 7) : std::string("121826\0", 7)) << i;
  }
  EXPECT_EQ(TopThree(c.event), c.topThree);
  EXPECT_EQ(TopThreeNames(c.event), c.names);
  EXPECT_EQ(g_newRecord, c.rank ? 1 : 0);
  EXPECT_EQ(g_newRecordRank, c.rank ? c.rank : 9);
  EXPECT_EQ(RequestedEffects(), c.effects);
  EXPECT_EQ(g_score, 100 + c.bonus);
  EXPECT_EQ(g_gameResults[c.event - 1], c.value);

  // The file holds what memory holds.
  std::vector<uint8_t> image = FileBytes();
  ASSERT_EQ(image.size(), 616u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(GetInt(image, 56 * c.event + 4 * i), c.best5[i]);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(GetInt(image, 448 + 24 * (c.event - 1) + 12 + 4 * i), c.topThree[i]);
  EXPECT_EQ(std::string(image.begin() + 448 + 24 * (c.event - 1), image.begin() + 448 + 24 * (c.event - 1) + 9), c.names);
}

using E = std::vector<std::pair<int32_t, int32_t>>;
// Effects are compared in the order requested, so {7, 0} has to come before {4, 0}. A record
// replaces the pass effect: skeet 4200 both reaches the mark and ties third, and expects RECORD
// alone.
const E RECORD = {{7, 0}, {4, 0}};
const E PASS = {{8, 0}};
const E FAIL = {{9, 0}};

// The bonus is 5000, 3000 or 1000 for world record rank 1, 2 or 3, and 500 otherwise, even on a
// fail. Javelin 7200 takes third place in the best five although it misses the mark of 8500. Long
// jump 800 falls between 846 and 785, so 736 drops out and the names shift to AAAXYZBBB. In
// sprint_fifth_place the values stay as they were, and only the date shows the replacement.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubmitEventResultTest,
    ::testing::Values(
        SubmitCase{"sprint_tie_with_second", 2, 1, 1100, {1000, 1100, 1100, 1200, 1300}, 1, {979, 1032, 1097}, "AAABBBCCC", 0, PASS, 500},
        SubmitCase{"sprint_1500_misses_everything", 2, 1, 1500, {1000, 1100, 1200, 1300, 1400}, -1, {979, 1032, 1097}, "AAABBBCCC", 0, FAIL, 500},
        SubmitCase{"sprint_fifth_place", 2, 1, 1400, {1000, 1100, 1200, 1300, 1400}, 4, {979, 1032, 1097}, "AAABBBCCC", 0, FAIL, 500},
        SubmitCase{"sprint_at_the_mark_passes", 2, 1, 1150, {1000, 1100, 1150, 1200, 1300}, 2, {979, 1032, 1097}, "AAABBBCCC", 0, PASS, 500},
        SubmitCase{"sprint_easy_mark", 1, 1, 1300, {1000, 1100, 1200, 1300, 1300}, 3, {979, 1032, 1097}, "AAABBBCCC", 0, PASS, 500},
        SubmitCase{"sprint_hard_mark", 3, 1, 1150, {1000, 1100, 1150, 1200, 1300}, 2, {979, 1032, 1097}, "AAABBBCCC", 0, FAIL, 500},
        SubmitCase{"sprint_ties_the_world_record", 2, 1, 979, {979, 1000, 1100, 1200, 1300}, 0, {979, 979, 1032}, "XYZAAABBB", 1, RECORD, 5000},
        SubmitCase{"long_jump_800", 2, 3, 800, {800, 750, 700, 650, 600}, 0, {846, 800, 785}, "AAAXYZBBB", 2, RECORD, 3000},
        SubmitCase{"long_jump_at_the_mark", 2, 3, 730, {750, 730, 700, 650, 600}, 1, {846, 785, 736}, "AAABBBCCC", 0, PASS, 500},
        SubmitCase{"archery_ties_third", 2, 2, 3050, {3050, 2000, 1600, 1200, 800}, 0, {4250, 3650, 3050}, "AAABBBXYZ", 3, RECORD, 1000},
        SubmitCase{"archery_below_everything", 2, 2, 300, {2000, 1600, 1200, 800, 400}, -1, {4250, 3650, 3050}, "AAABBBCCC", 0, FAIL, 500},
        SubmitCase{"archery_last_place_tie", 2, 2, 400, {2000, 1600, 1200, 800, 400}, 4, {4250, 3650, 3050}, "AAABBBCCC", 0, FAIL, 500},
        SubmitCase{"skeet_at_the_mark", 2, 4, 4200, {4200, 2000, 1600, 1200, 800}, 0, {5300, 4900, 4200}, "AAABBBXYZ", 3, RECORD, 1000},
        SubmitCase{"javelin_between", 2, 5, 7200, {8000, 7500, 7200, 7000, 6500}, 2, {9344, 8995, 8524}, "AAABBBCCC", 0, FAIL, 500},
        SubmitCase{"hurdles_beats_all", 2, 6, 1200, {1200, 1300, 1400, 1500, 1600}, 0, {1200, 1291, 1335}, "XYZAAABBB", 1, RECORD, 5000},
        SubmitCase{"hurdles_slow", 2, 6, 1600, {1300, 1400, 1500, 1600, 1600}, 3, {1291, 1335, 1484}, "AAABBBCCC", 0, FAIL, 500},
        SubmitCase{"hammer_second", 2, 7, 8231, {8231, 7500, 7000, 6500, 6000}, 0, {8674, 8231, 8231}, "AAAXYZBBB", 2, RECORD, 3000}),
    [](const ::testing::TestParamInfo<SubmitCase>& info) { return std::string(info.param.what); });

// In event 5 a lower later result is ignored; in event 1 the latest result stands, better or
// worse.
TEST_F(RecordsTest, GameResultKeepsTheBestDistanceAndTheLastTime) {
  Submit(5, 7000);
  Submit(5, 6000);
  EXPECT_EQ(g_gameResults[4], 7000);
  Submit(5, 8000);
  EXPECT_EQ(g_gameResults[4], 8000);
  Submit(1, 1000);
  Submit(1, 1500);  // slower, and still the one that stands
  EXPECT_EQ(g_gameResults[0], 1500);
  Submit(1, 1200);
  EXPECT_EQ(g_gameResults[0], 1200);
  Submit(3, 0);  // a foul replaces "not played"
  EXPECT_EQ(g_gameResults[2], 0);
  for (int e : {2, 4, 6, 7}) EXPECT_EQ(g_gameResults[e - 1], RESULT_NOT_PLAYED);
}

// The table moves between calls: the first 900 makes it 900, 846, 785 and the second makes it 900,
// 900, 846. The bonuses add up as 5000 + 500 + 5000.
TEST_F(RecordsTest, BonusFollowsEachSubmissionOnItsOwn) {
  Submit(3, 900);  // first place
  EXPECT_EQ(g_score, 5000);
  EXPECT_EQ(g_newRecordRank, 1);
  Submit(3, 100);  // nothing: 500, and the earlier rank is not counted again
  EXPECT_EQ(g_score, 5500);
  EXPECT_EQ(g_newRecord, 0);
  Submit(3, 900);  // ties the new first place and goes ahead of it
  EXPECT_EQ(g_score, 10500);
  EXPECT_EQ(TopThreeNames(3), "XYZXYZAAA");
}

TEST_F(RecordsTest, OnlyEventScreensSubmit) {
  const std::vector<uint8_t> before = FileBytes();
  // 10 and 18 are the nearest values outside the event screens. A result of 100 would earn at
  // least 500 points if one of these were accepted.
  for (int32_t screen : {0, 3, 10, 18, 69, -5}) {
    g_screen = screen;
    SubmitEventResult(100);
  }
  EXPECT_EQ(g_score, 0);
  EXPECT_TRUE(RequestedEffects().empty());
  EXPECT_EQ(FileBytes(), before);
}

TEST_F(RecordsTest, TournamentTotals) {
  const struct {
    int32_t score;
    std::vector<int32_t> totals;
    int32_t place;
  } cases[] = {
      {4000, {5000, 4000, 4000, 3000, 2000}, 1},  // a tie goes ahead
      {999, {5000, 4000, 3000, 2000, 1000}, -1},
      {1000, {5000, 4000, 3000, 2000, 1000}, 4},
      {90000, {90000, 5000, 4000, 3000, 2000}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    // Each case needs the default totals back with their stamps at 121826, which is why the loop
    // ends by restoring the date before the next reset.
    ResetBest5();
    SetTestDate(2027, 2, 3);
    g_score = c.score;
    SubmitTournamentTotal();
    EXPECT_EQ(Best5(0), c.totals);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(Best5Date(0, i), i == c.place ? std::string("020327\0", 7) : std::string("121826\0", 7)) << i;
    }
    EXPECT_EQ(g_gameResults[GAME_RESULT_TOTAL], c.score);
    EXPECT_EQ(GetInt(FileBytes(), 4), c.totals[1]);
    SetTestDate(2026, 12, 18);
  }
}

TEST_F(RecordsTest, ResetBest5KeepsTheWorldRecordsAndResetAllRestoresBoth) {
  Submit(3, 800);
  Submit(1, 900);
  g_score = 20000;
  SubmitTournamentTotal();
  const std::vector<uint8_t> changed = FileBytes();
  SetTestDate(2028, 6, 9);

  ResetBest5();
  std::vector<uint8_t> image = FileBytes();
  std::vector<uint8_t> expected = DefaultImage("060928");
  // The first 448 bytes are the best five with their dates, stamped anew by the reset; the rest
  // are the world records, which carry no date.
  EXPECT_TRUE(std::equal(image.begin(), image.begin() + 448, expected.begin()));
  EXPECT_TRUE(std::equal(image.begin() + 448, image.end(), changed.begin() + 448));
  EXPECT_EQ(TopThreeNames(3), "AAAXYZBBB");

  ResetAllRecords();
  EXPECT_EQ(FileBytes(), DefaultImage("060928"));
  EXPECT_EQ(TopThreeNames(3), "AAABBBCCC");
}

// A short file fills what it has; the rest of the tables keep what they held, and the file itself
// is not touched by loading.
TEST_F(RecordsTest, ShortFilesFillOnlyTheirBytes) {
  const std::vector<uint8_t> defaults = FileBytes();
  std::mt19937 random(7);
  // 447, 448 and 449 lie around the border between the two tables, and 1 and 3 end inside the
  // first integer. An empty file counts as short, not as a first start: it stays empty after
  // loading.
  for (size_t size : {0u, 1u, 3u, 100u, 447u, 448u, 449u, 615u}) {
    SCOPED_TRACE(size);
    // Puts the defaults back into memory, because the bytes past the end of the short file have to
    // come from there.
    ResetAllRecords();
    std::vector<uint8_t> shortFile(size);
    for (uint8_t& b : shortFile) b = static_cast<uint8_t>(random());
    WriteBytes(File("vLra.dat"), shortFile);
    LoadRecords();
    EXPECT_EQ(FileBytes(), shortFile);
    WriteRecordsFile();
    std::vector<uint8_t> expected = defaults;
    std::copy(shortFile.begin(), shortFile.end(), expected.begin());
    EXPECT_EQ(FileBytes(), expected);
  }
}

TEST_F(RecordsTest, OversizedFileGivesItsFirst616Bytes) {
  std::vector<uint8_t> big(5000);
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 13 + 1);
  WriteBytes(File("vLra.dat"), big);
  LoadRecords();
  EXPECT_EQ(FileBytes(), big);
  WriteRecordsFile();
  EXPECT_EQ(FileBytes(), std::vector<uint8_t>(big.begin(), big.begin() + 616));
}

// Garbage is kept exactly as it is (nothing is clamped on loading), and playing on it is safe.
TEST_F(RecordsTest, GarbageIsKeptAsItIsAndStaysPlayable) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::vector<uint8_t> garbage(616);
    for (uint8_t& b : garbage) b = static_cast<uint8_t>(random());
    WriteBytes(File("vLra.dat"), garbage);
    LoadRecords();
    WriteRecordsFile();
    EXPECT_EQ(FileBytes(), garbage);
    for (int32_t e = 1; e <= 7; ++e) {
      Submit(e, static_cast<int32_t>(random()));
      EXPECT_EQ(RequestedEffects().empty(), false);
    }
    g_score = static_cast<int32_t>(random() % 1000000);
    SubmitTournamentTotal();
    EXPECT_EQ(FileBytes().size(), 616u);
  }
}

TEST_F(RecordsTest, UnreadableFileIsAFirstStartAndIsLeftAlone) {
  std::filesystem::remove(File("vLra.dat"));
  // A directory under this name cannot be read or replaced as a file. The file from SetUp has to
  // go first to free the name.
  std::filesystem::create_directory(File("vLra.dat"));
  ResetBest5();
  g_best5[3].value[0] = 12345;
  LoadRecords();
  EXPECT_EQ(Best5(3), (std::vector<int32_t>{750, 700, 650, 600, 550}));
  EXPECT_TRUE(std::filesystem::is_directory(File("vLra.dat")));
  Submit(3, 800);
  EXPECT_EQ(Best5(3)[0], 800);
}

TEST_F(RecordsTest, WithoutAFolderTheTablesLiveInMemory) {
  std::filesystem::remove(File("vLra.dat"));
  SetDataFolderForTests("");
  g_best5[3].value[0] = 12345;
  LoadRecords();
  EXPECT_EQ(Best5(3)[0], 750);
  Submit(3, 800);
  EXPECT_EQ(Best5(3)[0], 800);
  EXPECT_EQ(g_newRecordRank, 2);
  EXPECT_FALSE(std::filesystem::exists(File("vLra.dat")));
}

// A full disk in the middle of a submission: memory moves on, the file stays the previous one,
// and a later load keeps what memory holds (the reset) rather than the older file.
TEST_F(RecordsTest, FailedWriteLeavesThePreviousFile) {
  Submit(1, 1250);
  const std::vector<uint8_t> before = FileBytes();
  // The fault stays on for three saves: the event result, the total and the reset. It is lifted
  // later so that the final save goes through.
  SetDataWriteFaultForTests(DataWriteFault::FAIL, 300);
  Submit(3, 800);
  g_score = 9000;
  SubmitTournamentTotal();
  ResetAllRecords();
  SetDataWriteFaultForTests(DataWriteFault::NONE, 0);
  EXPECT_EQ(FileBytes(), before);
  LoadRecords();
  // The older file still contains 1250 in this list; its absence here shows that the load did not
  // take that file.
  EXPECT_EQ(Best5(1), (std::vector<int32_t>{1000, 1100, 1200, 1300, 1400}));
  WriteRecordsFile();
  EXPECT_NE(FileBytes(), before) << "the next save writes what memory held";
}

// The game itself, started on an empty folder, leaves both files with their defaults.
TEST_F(DataFolderTest, HeadlessRunOnAnEmptyFolderCreatesBothFiles) {
  const std::filesystem::path data = folder_ / "new" / "data";
  const std::string command = std::string(VELMORA_EXE) + " --headless --ticks 3 --date 2027-03-04 --data-dir '" +
                              data.string() + "' 2>/dev/null";
  // The program runs in its own process, so only its files can be checked, and a failed start ends
  // the test before they are read.
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadBytes(data / "vLra.dat"), DefaultImage("030427"));
  EXPECT_EQ(ReadText(data / "settings.reg"),
            "Windows Registry Editor Version 5.00\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Karnex\\Velmora]\n"
            "\"Sound\"=dword:00000001\n"
            "\"GameMode\"=dword:00000002\n"
            "\"Instruction\"=dword:00000001\n"
            "\"Level\"=dword:00000002\n"
            "\"Button A\"=dword:00000005\n"
            "\"Button B\"=dword:00000006\n"
            "\"NIndex\"=dword:00000003\n"
            "\"PName\"=hex(1):41,41,41,00,00\n");
}

}  // namespace
