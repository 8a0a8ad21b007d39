// What the league reads from the game's own data files: the 616-byte records file and the
// settings file (registry export text). The server never links the game; it reads the files the
// game's headless replay leaves behind.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace league {

constexpr int EVENT_TOTAL = 0;  // the tournament total, best-5 category 0
constexpr int EVENT_COUNT = 7;
constexpr int LEVEL_COUNT = 3;
constexpr int BEST5_PLACES = 5;
constexpr int TOP_THREE_PLACES = 3;
constexpr size_t RECORDS_BYTES = 616;

struct RecordsFile {
  // Category 0 is the tournament total, 1..7 the events; best first.
  int32_t best5Value[EVENT_COUNT + 1][BEST5_PLACES] = {};
  std::string best5Date[EVENT_COUNT + 1][BEST5_PLACES];  // MMDDYY as stored (6 bytes)
  std::string topName[EVENT_COUNT][TOP_THREE_PLACES];    // 3 bytes each
  int32_t topValue[EVENT_COUNT][TOP_THREE_PLACES] = {};
};

// A short file fills only the bytes it has, the rest stays zero, as in the game.
RecordsFile ParseRecords(std::string_view bytes);
// The file the game writes on a first start, every date the given MMDDYY stamp.
RecordsFile DefaultRecords(const std::string& stamp);

// "YYYY-MM-DD" -> "MMDDYY", the game's date stamp; empty when the date is not a real one.
std::string DateStamp(std::string_view isoDate);
bool IsRealDate(std::string_view isoDate);

bool IsTimeEvent(int event);
// True when a is better than b for the event (0 = tournament total).
bool Better(int event, int64_t a, int64_t b);
// A result as a player reads it: 8"77 (seconds and hundredths), 8m46 (metres and centimetres),
// 4375 (points).
std::string FormatResult(int event, int64_t value);
const char* EventName(int event);

// Results that a replay added: every (value, date) entry of category `event` in `after` beyond
// what `before` or the game's defaults of that date already hold. A reset of the records during the
// session brings the defaults back with the session's date; those never count as results.
std::vector<int32_t> NewResults(const RecordsFile& before, const RecordsFile& after, int event,
                                const std::string& stamp);

struct GameSettings {
  bool found = false;  // the game's key and its Level value were read
  int level = 0;
  std::string name;  // the first three characters of PName
};
// Reads "Level" and "PName" from the game's key in settings text (UTF-8 or UTF-16 with a BOM).
GameSettings ParseSettings(std::string_view text);

}  // namespace league
