// Reading the game's records and settings files, and which records a replay added.
#include <gtest/gtest.h>

#include <cstring>

#include "game_files.h"

using namespace league;

namespace {

void PutInt(std::string* bytes, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) (*bytes)[at + i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}

// A records file with one best-5 category set, every other byte zero; dates[i] is entry i's
// date, or all of them take dates[0] when only one is given.
std::string FileWith(int category, const int32_t (&values)[5], std::vector<const char*> dates) {
  std::string bytes(RECORDS_BYTES, '\0');
  for (int i = 0; i < 5; ++i) {
    PutInt(&bytes, 56 * category + 4 * i, values[i]);
    std::memcpy(&bytes[56 * category + 20 + 7 * i], dates.size() == 5 ? dates[i] : dates[0], 6);
  }
  return bytes;
}

TEST(Records, TheLayoutIsReadAsTheGameWritesIt) {
  std::string bytes = FileWith(3, {840, 786, 776, 750, 700}, {"121826"});
  std::memcpy(&bytes[448 + 24 * 2], "AAAVELVEL", 9);
  PutInt(&bytes, 448 + 24 * 2 + 12, 846);
  PutInt(&bytes, 448 + 24 * 2 + 20, -5);
  const RecordsFile r = ParseRecords(bytes);
  EXPECT_EQ(r.best5Value[3][0], 840);
  EXPECT_EQ(r.best5Value[3][4], 700);
  EXPECT_EQ(r.best5Date[3][2], "121826");
  EXPECT_EQ(r.topName[2][1], "VEL");
  EXPECT_EQ(r.topValue[2][0], 846);
  EXPECT_EQ(r.topValue[2][2], -5);
  // A short file fills only what it has.
  const RecordsFile shortFile = ParseRecords(bytes.substr(0, 3 * 56));
  EXPECT_EQ(shortFile.best5Value[3][0], 0);
  EXPECT_EQ(ParseRecords("").topValue[6][2], 0);
}

TEST(Records, NewResultsAreWhatTheReplayAddedBeyondTheStartAndTheDefaults) {
  const int32_t start[5] = {877, 1000, 1100, 1200, 1300};
  const RecordsFile before = ParseRecords(FileWith(1, start, {"010526"}));
  const char* OLD = "010526";
  const char* NOW = "121826";
  struct Case {
    const char* what;
    int32_t after[5];
    std::vector<const char*> dates;
    std::vector<int32_t> added;
  };
  const std::vector<Case> cases = {
      {"one time entered", {860, 877, 1000, 1100, 1200}, {NOW, OLD, OLD, OLD, OLD}, {860}},
      {"a tie is placed ahead and counts", {877, 877, 1000, 1100, 1200}, {NOW, OLD, OLD, OLD, OLD}, {877}},
      {"two times", {850, 877, 870, 1000, 1100}, {NOW, OLD, NOW, OLD, OLD}, {850, 870}},
      {"nothing changed", {877, 1000, 1100, 1200, 1300}, {OLD}, {}},
      // Clear Records brings the defaults back with the session's date: not results.
      {"a reset", {1000, 1100, 1200, 1300, 1400}, {NOW}, {}},
      {"a reset, then a time", {990, 1000, 1100, 1200, 1300}, {NOW}, {990}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RecordsFile after = ParseRecords(FileWith(1, c.after, c.dates));
    EXPECT_EQ(NewResults(before, after, 1, "121826"), c.added);
  }
  // Entries of another date never count: only the session's date is written by its replay.
  const int32_t later[5] = {700, 877, 1000, 1100, 1200};
  EXPECT_TRUE(NewResults(before, ParseRecords(FileWith(1, later, {"121926"})), 1, "121826").empty());
  // Several results of one event, best first by the event's rule.
  const int32_t jumps[5] = {840, 786, 776, 750, 700};
  const RecordsFile defaults = DefaultRecords("121826");
  EXPECT_EQ(NewResults(defaults, ParseRecords(FileWith(3, jumps, {"121826"})), 3, "121826"),
            (std::vector<int32_t>{840, 786, 776}));
}

TEST(Records, ResultsAreShownInTheEventsUnit) {
  EXPECT_EQ(FormatResult(1, 877), "8\"77");
  EXPECT_EQ(FormatResult(6, 1205), "12\"05");
  EXPECT_EQ(FormatResult(3, 846), "8m46");
  EXPECT_EQ(FormatResult(7, 9406), "94m06");
  EXPECT_EQ(FormatResult(2, 4375), "4375");
  EXPECT_EQ(FormatResult(0, 166518), "166518");
  EXPECT_EQ(FormatResult(5, -1), "-0m01");
  EXPECT_TRUE(Better(1, 876, 877));
  EXPECT_TRUE(Better(3, 847, 846));
  EXPECT_FALSE(Better(0, 1, 2));
}

TEST(Dates, OnlyRealDatesMakeAStamp) {
  EXPECT_EQ(DateStamp("2026-12-18"), "121826");
  EXPECT_EQ(DateStamp("2024-02-29"), "022924");
  for (const char* bad : {"2026-02-29", "2026-13-01", "2026-00-10", "2026-1-18", "20261218xx", "", "2026-12-32",
                          "0000-01-01", "2026/12/18"}) {
    EXPECT_EQ(DateStamp(bad), "") << bad;
  }
}

TEST(Settings, LevelAndNameComeFromTheGamesKey) {
  const std::string text =
      "Windows Registry Editor Version 5.00\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Other]\r\n\"Level\"=dword:00000001\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Karnex\\Velmora]\r\n"
      "\"Level\"=dword:00000003\r\n\"PName\"=hex(1):56,45,4c,00,00\r\n";
  GameSettings s = ParseSettings(text);
  EXPECT_TRUE(s.found);
  EXPECT_EQ(s.level, 3);
  EXPECT_EQ(s.name, "VEL");
  // The same in UTF-16 with its mark, as a file edited on Windows would be.
  std::string wide = "\xFF\xFE";
  for (char c : text) wide += {c, '\0'};
  s = ParseSettings(wide);
  EXPECT_EQ(s.level, 3);
  EXPECT_EQ(s.name, "VEL");
  EXPECT_FALSE(ParseSettings("garbage\n\"Level\"=dword:00000002").found);
  EXPECT_FALSE(ParseSettings("[HKEY_CURRENT_USER\\Software\\Karnex\\Velmora]\n\"Level\"=dword:zz").found);
}

}  // namespace
