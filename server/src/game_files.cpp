/*
 * Turns the game's records and settings files into plain structures and works out which results a
 * replay added. ParseRecords and DefaultRecords fill the same RecordsFile, one from bytes and one
 * from the tables below, so NewResults can compare a file before and after a replay entry by
 * entry. The stamp from DateStamp ties an entry to its session, and IsTimeEvent decides the
 * direction of each ranking. The functions keep no state between calls, and malformed input gives
 * empty, zero or partial values instead of an error.
 */
#include "game_files.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace league {
namespace {

// Indexed by category, with the total in row 0. Rows 1 and 6 rise because a lower time is better
// there.
constexpr int32_t DEFAULT_BEST5[EVENT_COUNT + 1][BEST5_PLACES] = {
    {5000, 4000, 3000, 2000, 1000}, {1000, 1100, 1200, 1300, 1400}, {2000, 1600, 1200, 800, 400},
    {750, 700, 650, 600, 550},      {2000, 1600, 1200, 800, 400},   {8000, 7500, 7000, 6500, 6000},
    {1300, 1400, 1500, 1600, 1700}, {7500, 7000, 6500, 6000, 5500},
};
// No row for the total here: row 0 belongs to event 1, so the rising time rows are 0 and 5.
constexpr int32_t DEFAULT_TOP[EVENT_COUNT][TOP_THREE_PLACES] = {
    {979, 1032, 1097}, {4250, 3650, 3050}, {846, 785, 736},    {5300, 4900, 4200},
    {9344, 8995, 8524}, {1291, 1335, 1484}, {8674, 8231, 7975},
};
constexpr const char* DEFAULT_NAMES[TOP_THREE_PLACES] = {"AAA", "BBB", "CCC"};

// Little-endian. The bytes are widened to unsigned first, so a top byte of 0x80 or more does not
// shift into the sign of an int.
int32_t ReadInt(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int Digit(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

}  // namespace

RecordsFile ParseRecords(std::string_view bytes) {
  uint8_t raw[RECORDS_BYTES] = {};
  // Bytes past 616 are ignored, and the zeroed buffer stands in for those a short file lacks.
  std::memcpy(raw, bytes.data(), std::min(bytes.size(), RECORDS_BYTES));
  RecordsFile r;
  for (int c = 0; c <= EVENT_COUNT; ++c) {
    // A category takes 56 bytes: five 4-byte values (20), five 7-byte date slots (35) and one
    // spare byte. Six bytes of a date slot are read.
    const uint8_t* cat = raw + 56 * c;
    for (int i = 0; i < BEST5_PLACES; ++i) {
      r.best5Value[c][i] = ReadInt(cat + 4 * i);
      r.best5Date[c][i] = std::string(reinterpret_cast<const char*>(cat + 20 + 7 * i), 6);
    }
  }
  for (int e = 0; e < EVENT_COUNT; ++e) {
    // The eight categories end at 8 * 56 = 448. Each 24-byte row holds nine name bytes, three
    // unused ones and three values from offset 12, and seven rows end at 448 + 168 = 616.
    const uint8_t* row = raw + 448 + 24 * e;
    for (int i = 0; i < TOP_THREE_PLACES; ++i) {
      r.topName[e][i] = std::string(reinterpret_cast<const char*>(row + 3 * i), 3);
      r.topValue[e][i] = ReadInt(row + 12 + 4 * i);
    }
  }
  return r;
}

RecordsFile DefaultRecords(const std::string& stamp) {
  RecordsFile r;
  for (int c = 0; c <= EVENT_COUNT; ++c) {
    for (int i = 0; i < BEST5_PLACES; ++i) {
      r.best5Value[c][i] = DEFAULT_BEST5[c][i];
      r.best5Date[c][i] = stamp;
    }
  }
  for (int e = 0; e < EVENT_COUNT; ++e) {
    for (int i = 0; i < TOP_THREE_PLACES; ++i) {
      r.topName[e][i] = DEFAULT_NAMES[i];
      r.topValue[e][i] = DEFAULT_TOP[e][i];
    }
  }
  return r;
}

bool IsRealDate(std::string_view d) {
  if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
  // Digit gives -1 for a non-digit, so this check must come before the sums below.
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (Digit(d[i]) < 0) return false;
  }
  const int y = Digit(d[0]) * 1000 + Digit(d[1]) * 100 + Digit(d[2]) * 10 + Digit(d[3]);
  const int m = Digit(d[5]) * 10 + Digit(d[6]);
  const int day = Digit(d[8]) * 10 + Digit(d[9]);
  constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month range has to be settled before DAYS is indexed with m - 1.
  if (y < 1 || m < 1 || m > 12 || day < 1) return false;
  // 2024-02-29 passes with 28 + 1 days, while 2023-02-29 fails against 28.
  return day <= DAYS[m - 1] + ((m == 2 && IsLeap(y)) ? 1 : 0);
}

std::string DateStamp(std::string_view d) {
  if (!IsRealDate(d)) return "";
  // 2024-03-09 becomes 030924: month, day, then the last two digits of the year.
  return std::string{d[5], d[6], d[8], d[9], d[2], d[3]};
}

bool IsTimeEvent(int event) { return event == 1 || event == 6; }

bool Better(int event, int64_t a, int64_t b) { return IsTimeEvent(event) ? a < b : a > b; }

std::string FormatResult(int event, int64_t value) {
  const bool negative = value < 0;
  // Negating in unsigned arithmetic also works for the lowest int64_t, whose positive value does
  // not fit the signed type.
  const uint64_t v = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string sign = negative ? "-" : "";
  char rest[4];
  // Two digits are kept, so 805 in a time event reads 8"05 and not 8"5.
  std::snprintf(rest, sizeof rest, "%02u", static_cast<unsigned>(v % 100));
  if (IsTimeEvent(event)) return sign + std::to_string(v / 100) + "\"" + rest;
  if (event == 3 || event == 5 || event == 7) return sign + std::to_string(v / 100) + "m" + rest;
  return sign + std::to_string(v);
}

const char* EventName(int event) {
  static const char* const NAMES[] = {"Tournament total", "100m Sprint",    "Archery",
                                      "Long Jump",        "Skeet Shooting", "Javelin Throw",
                                      "110m Hurdles",     "Hammer Throw"};
  return event >= 0 && event <= EVENT_COUNT ? NAMES[event] : "?";
}

std::vector<int32_t> NewResults(const RecordsFile& before, const RecordsFile& after, int event,
                                const std::string& stamp) {
  using Entry = std::pair<int32_t, std::string>;
  // Counts per (value, date) pair, because the same result can stand in a category more than once.
  std::map<Entry, int> had, defaults, now;
  const RecordsFile reset = DefaultRecords(stamp);
  for (int i = 0; i < BEST5_PLACES; ++i) {
    ++had[{before.best5Value[event][i], before.best5Date[event][i]}];
    ++defaults[{reset.best5Value[event][i], reset.best5Date[event][i]}];
    ++now[{after.best5Value[event][i], after.best5Date[event][i]}];
  }
  std::vector<int32_t> added;
  for (const auto& [entry, count] : now) {
    // Only this session's date can be on an entry the replay made.
    if (entry.second != stamp) continue;
    // The larger count is taken, not the sum. With one 760 of this date before and two after, the
    // baseline is 1 and one 760 is added. A value equal to a default needs a second copy to count.
    const int baseline = std::max(had[entry], defaults[entry]);
    for (int k = baseline; k < count; ++k) added.push_back(entry.first);
  }
  std::sort(added.begin(), added.end(), [event](int32_t a, int32_t b) { return Better(event, a, b); });
  return added;
}

namespace {

// UTF-16LE with a BOM becomes bytes (the file's characters are ASCII where it matters).
std::string Narrow(std::string_view text) {
  if (text.size() >= 2 && static_cast<uint8_t>(text[0]) == 0xFF && static_cast<uint8_t>(text[1]) == 0xFE) {
    std::string out;
    // A high byte other than zero becomes '?', and an odd last byte is dropped.
    for (size_t i = 2; i + 1 < text.size(); i += 2) {
      out.push_back(text[i + 1] == 0 ? text[i] : '?');
    }
    return out;
  }
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") return std::string(text.substr(3));
  return std::string(text);
}

std::string Lower(std::string s) {
  for (char& c : s) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return s;
}

// Removing '\r' as well lets files with CRLF line ends match the exact comparisons in
// ParseSettings.
std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Walks the text line by line and reads values only while inside the game's key. A repeated value
// replaces the earlier one, and found depends on Level alone, so a name without a level leaves it
// false.
GameSettings ParseSettings(std::string_view raw) {
  GameSettings s;
  const std::string text = Narrow(raw);
  bool inKey = false, haveLevel = false;
  std::string name;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    // Continuation lines of a long hex value are not used by the two values read here.
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      // Any other section header turns reading off again.
      inKey = Lower(line) == "[hkey_current_user\\software\\karnex\\velmora]";
      continue;
    }
    if (!inKey) continue;
    const std::string lower = Lower(line);
    if (lower.rfind("\"level\"=dword:", 0) == 0) {
      const std::string hex = line.substr(14);
      // Exactly eight digits are accepted: 00000002 gives 2, and ffffffff gives -1 through the
      // signed cast.
      if (hex.size() != 8) continue;
      uint32_t v = 0;
      bool ok = true;
      for (char c : hex) {
        const int h = Hex(c);
        ok = ok && h >= 0;
        v = v * 16 + static_cast<uint32_t>(h < 0 ? 0 : h);
      }
      if (ok) {
        s.level = static_cast<int>(static_cast<int32_t>(v));
        haveLevel = true;
      }
    } else if (lower.rfind("\"pname\"=hex(1):", 0) == 0) {
      name.clear();
      const std::string bytes = line.substr(15);
      // Each step skips two digits and a comma, so 41,42,43 gives ABC. A bad digit ends the name
      // but keeps the characters already read.
      for (size_t i = 0; i + 1 < bytes.size() + 1 && name.size() < 3; i += 3) {
        if (i + 1 >= bytes.size()) break;
        const int hi = Hex(bytes[i]), lo = Hex(bytes[i + 1]);
        if (hi < 0 || lo < 0) break;
        name.push_back(static_cast<char>(hi * 16 + lo));
      }
    }
  }
  s.found = haveLevel;
  s.name = name;
  return s;
}

}  // namespace league
