/*
 * Keeps a replayable log of one run and spots new first places in the records file. StartJournal
 * prunes old sessions, copies the starting files and writes the header; from then on JournalInput
 * adds events both to the session in memory and to the file. JournalTickStarted and JournalClockIs
 * feed the time that JournalNowMs works out. When JournalDataFileWrite sees a records image that
 * gained a first place, it marks the session as kept and tells the listener. All of this shares
 * g_journal, which has no lock, so calls must not overlap between threads.
 */
#include "platform/journal.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/base64.h"
#include "platform/data_files.h"
#include "platform/file_paths.h"
#include "platform/file_system.h"
#include "platform/system.h"

namespace {

constexpr const char* SESSIONS_FOLDER = "sessions";
constexpr const char* SESSION_SUFFIX = ".session";
// A session that made a record is kept for good: it has a mark file beside it.
constexpr const char* KEEP_SUFFIX = ".keep";
constexpr const char* RECORDS_NAME = "vLra.dat";
constexpr const char* SETTINGS_NAME = "settings.reg";
// The records image is 8 best-five blocks of 56 bytes (448) followed by 7 world-record rows of 24
// bytes (168), 616 in all.
constexpr size_t RECORDS_BYTES = 616;
// A block holds five 4-byte values at offset 0 and five 7-byte dates at offset 20; its last byte
// is not compared here.
constexpr size_t BEST5_CATEGORY_BYTES = 56;
constexpr size_t BEST5_TABLE_BYTES = 448;
// A row holds three 3-byte names at offset 0 and three 4-byte values at offset 12.
constexpr size_t TOP_THREE_ROW_BYTES = 24;
constexpr int32_t CATEGORIES = 8;
constexpr int32_t EVENTS = 7;
constexpr size_t DATE_BYTES = 7;
constexpr size_t NAME_BYTES = 3;
// Starting files larger than this are not the game's (settings.reg is a few hundred bytes).
constexpr int32_t MAX_START_FILE_BYTES = 64 * 1024;
// JournalNowMs takes ticks to be 41 ms apart. The gap below has to stay one less than this, so
// that adding it to one tick's time stops just short of the next.
constexpr uint32_t TICK_SPACING_MS = 41;
constexpr uint32_t LONGEST_GAP_MS = 40;

struct Journal {
  bool active = false;
  // -1 while no file is open. A failed write also sets it back to -1 but leaves active true, so
  // the session in memory keeps growing and the listener still gets the whole input.
  int fd = -1;
  std::string path;      // the session file
  std::string keepPath;  // its mark file
  bool kept = false;
  Session session;
  std::string lastRecords;  // vLra.dat as last written (or as found at the start)
  bool recordsKnown = false;
  int64_t ticks = 0;
  uint32_t lastMs = 0;
  uint32_t virtualNow = 0;  // the headless clock; the window's runs keep to the tick grid
  bool virtualClock = false;
  RecordListener listener = nullptr;
};
Journal g_journal;

// In these two categories the smaller value wins.
bool IsTimeEvent(int32_t category) { return category == 1 || category == 6; }

// Builds the value from the lowest byte up, whatever the host's byte order: 10 27 00 00 (hex)
// gives 10000. The caller must make sure that four bytes exist from at on.
int32_t Le32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (size_t k = 0; k < 4; ++k) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + k])) << (8 * k);
  return static_cast<int32_t>(v);
}

// Strict on purpose of the callers' test: an equal value is no gain, so an unchanged table never
// counts as news.
bool Better(int32_t category, int32_t a, int32_t b) { return IsTimeEvent(category) ? a < b : a > b; }

// A ranked insertion at the top moves every entry one place down with its date or name.
bool Best5GainedFirst(const std::string& o, const std::string& n, int32_t c) {
  // o is the old image, n the new one. If the old values are 50 40 30 20 10 and 60 comes in, n
  // must read 60 50 40 30 20: places 2 to 5 repeat the old places 1 to 4, dates included, and only
  // then is the top compared. A table that was replaced instead of shifted fails in the loop.
  const size_t base = BEST5_CATEGORY_BYTES * static_cast<size_t>(c);
  for (size_t i = 1; i < 5; ++i) {
    if (Le32(n, base + 4 * i) != Le32(o, base + 4 * (i - 1))) return false;
    if (n.compare(base + 20 + DATE_BYTES * i, DATE_BYTES, o, base + 20 + DATE_BYTES * (i - 1), DATE_BYTES) != 0) return false;
  }
  return Better(c, Le32(n, base), Le32(o, base));
}

bool WorldRecordGained(const std::string& o, const std::string& n, int32_t event) {
  // Events count from 1: event 3 has its row at 448 + 2 * 24 = 496 and its values from 508 on.
  const size_t base = BEST5_TABLE_BYTES + TOP_THREE_ROW_BYTES * static_cast<size_t>(event - 1);
  for (size_t i = 1; i < 3; ++i) {
    if (Le32(n, base + 12 + 4 * i) != Le32(o, base + 12 + 4 * (i - 1))) return false;
    if (n.compare(base + NAME_BYTES * i, NAME_BYTES, o, base + NAME_BYTES * (i - 1), NAME_BYTES) != 0) return false;
  }
  return Better(event, Le32(n, base + 12), Le32(o, base + 12));
}

bool WriteLine(const std::string& line) {
  if (g_journal.fd < 0) return false;
  // One write per line: a kill never leaves half a line behind (the kernel holds what was written).
  if (!AppendToFile(g_journal.fd, line.data(), line.size())) {
    // A full disk stops the journal; the game goes on.
    CloseAppendFile(g_journal.fd);
    g_journal.fd = -1;
    return false;
  }
  return true;
}

bool HasSuffix(const std::string& s, const char* suffix) {
  const size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Oldest first by name: names begin with the UTC time of the start.
void PruneSessions(const std::string& folder, size_t keepOthers) {
  std::vector<std::string> names;
  if (!ListFolder(folder, &names)) return;
  std::vector<std::string> plain;
  std::vector<std::string> marks;
  for (const std::string& name : names) {
    // A mark is named like its session with ".keep" added, so it does not end in ".session" and
    // cannot be taken for a session here. Sessions with a mark stay out of plain and do not count
    // towards the limit.
    if (HasSuffix(name, SESSION_SUFFIX)) {
      if (!PathExists(folder + name + KEEP_SUFFIX)) plain.push_back(name);
    } else if (HasSuffix(name, KEEP_SUFFIX)) {
      marks.push_back(name);
    }
  }
  std::sort(plain.begin(), plain.end());
  // With 25 unmarked sessions and keepOthers 19 this removes the first 6. The sum on the left
  // avoids a subtraction that would wrap when there are fewer files than keepOthers.
  for (size_t i = 0; i + keepOthers < plain.size(); ++i) RemoveFile(folder + plain[i]);
  // A mark whose session is gone (removed by hand) is of no use.
  for (const std::string& mark : marks) {
    const std::string session = mark.substr(0, mark.size() - std::strlen(KEEP_SUFFIX));
    if (!PathExists(folder + session)) RemoveFile(folder + mark);
  }
}

std::string SessionStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc = {};
  UtcTimeOf(now, &utc);
  char text[48];
  // The zero-padded fields make the order of names the order of start times, which PruneSessions
  // relies on. The process id separates games started in the same second.
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d-%d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec, ThisProcessId());
  return text;
}

bool ReadStartFile(const char* name, std::string* bytes) {
  std::string buffer(static_cast<size_t>(MAX_START_FILE_BYTES), '\0');
  const int32_t n = ReadDataFile(name, reinterpret_cast<uint8_t*>(buffer.data()), MAX_START_FILE_BYTES);
  if (n < 0) return false;
  buffer.resize(static_cast<size_t>(n));
  *bytes = std::move(buffer);
  return true;
}

void MarkKept() {
  // kept takes the result of TouchFile, so if the mark could not be made the next record tries
  // again.
  if (g_journal.kept || g_journal.keepPath.empty()) return;
  g_journal.kept = TouchFile(g_journal.keepPath);
}

PlayerSource g_playerSource = nullptr;

}  // namespace

std::string FormatSessionHeader(const Session& s) {
  // Each header line starts with "# ", so the script parser skips it while ParseSessionText can
  // find its key. A missing starting file is written as "-", which reads back as hasSettings or
  // hasRecords false.
  const std::string seed = std::to_string(s.seed);
  return "# velmora session\n# version " + s.version + "\n# seed " + seed + "\n# date " + s.date +
         "\n# settings " + (s.hasSettings ? EncodeBase64(s.settings) : "-") +
         "\n# records " + (s.hasRecords ? EncodeBase64(s.records) : "-") +
         "\n# replay: velmora --headless --seed " + seed + " --date " + s.date +
         " --input THIS_FILE --data-dir (a new folder holding the starting files)\n";
}

bool ParseSessionText(const std::string& text, Session* session, std::string* error) {
  // Filled apart from *session, which changes only once the whole text has passed.
  Session s;
  bool seenMagic = false, seenSeed = false, seenDate = false;
  for (const std::string& line : SplitLines(text)) {
    if (line.rfind("# ", 0) != 0) {
      // Everything that is not a header line is input (the script parser judges it).
      if (!line.empty()) s.input += line + "\n";
      continue;
    }
    // Keys without a branch below, such as "record" and "replay:", are passed over. When a key
    // appears twice, the later line wins.
    const std::vector<std::string> words = SplitWords(line.substr(2));
    const std::string key = words.size() > 0 ? words[0] : "";
    const std::string value = words.size() > 1 ? words[1] : "";
    if (key == "velmora" && value == "session") {
      seenMagic = true;
    } else if (key == "version") {
      s.version = value;
    } else if (key == "seed") {
      char* end = nullptr;
      errno = 0;
      s.seed = std::strtoull(value.c_str(), &end, 10);
      // strtoull accepts a minus sign and wraps the value round, so "-1" would become a huge seed
      // without the test for '-'.
      if (value.empty() || value[0] == '-' || errno != 0 || *end != 0) {
        *error = "the seed '" + value + "' is not a number";
        return false;
      }
      seenSeed = true;
    } else if (key == "date") {
      s.date = value;
      // Only the length is checked here, not the digits or the dashes.
      seenDate = value.size() == 10;
    } else if (key == "settings" || key == "records") {
      std::string bytes;
      const bool present = value != "-";
      if (present && !DecodeBase64(value, &bytes)) {
        *error = "the starting " + key + " are not base64";
        return false;
      }
      if (key == "settings") {
        s.hasSettings = present;
        s.settings = bytes;
      } else {
        s.hasRecords = present;
        s.records = bytes;
      }
    }
  }
  if (!seenMagic || !seenSeed || !seenDate) {
    *error = "not a velmora session (no '# velmora session' header with seed and date)";
    return false;
  }
  *session = std::move(s);
  return true;
}

std::vector<RecordNews> FindNewFirstPlaces(const std::string& beforeIn, const std::string& afterIn) {
  // Both images are cut or padded to exactly 616 bytes, so the fixed offsets used by the
  // comparisons stay inside them.
  std::string before = beforeIn.substr(0, std::min(beforeIn.size(), RECORDS_BYTES));
  std::string after = afterIn.substr(0, std::min(afterIn.size(), RECORDS_BYTES));
  before.resize(RECORDS_BYTES, '\0');
  after.resize(RECORDS_BYTES, '\0');
  std::vector<RecordNews> news;
  for (int32_t c = 0; c < CATEGORIES; ++c) {
    RecordNews n;
    n.category = c;
    n.value = Le32(after, BEST5_CATEGORY_BYTES * static_cast<size_t>(c));
    n.best5First = Best5GainedFirst(before, after, c);
    // Category 0, the tournament total, has no world-record row; without this test event - 1 would
    // go below zero.
    if (c >= 1 && c <= EVENTS) {
      n.worldRecord = WorldRecordGained(before, after, c);
      if (n.worldRecord && !n.best5First) {
        // When only the world record was gained, the best-five top is an old value, so the row's
        // first value is reported instead.
        n.value = Le32(after, BEST5_TABLE_BYTES + TOP_THREE_ROW_BYTES * static_cast<size_t>(c - 1) + 12);
      }
    }
    if (n.best5First || n.worldRecord) news.push_back(n);
  }
  return news;
}

std::string FormatDate(const CalendarDate& d) {
  char text[16];
  std::snprintf(text, sizeof(text), "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

bool StartJournal(const std::string& version, uint64_t seed, const std::string& date, int keepRuns) {
  // Closes a session that is still open and resets fd to -1, which the search for a free name
  // below starts from.
  StopJournal();
  const std::string data = DataFolder() != nullptr ? DataFolder() : "";
  if (data.empty() || !DataSavingAllowed()) return false;
  const std::string folder = data + SESSIONS_FOLDER + "/";
  if (!MakeFolder(folder)) return false;
  // The new session is one of keepRuns: 20 leaves 19 older unmarked ones, and 0 or less counts as
  // 1 and leaves none.
  PruneSessions(folder, static_cast<size_t>(std::max(keepRuns, 1) - 1));

  Journal& j = g_journal;
  j.session = Session{};
  j.session.version = version;
  j.session.seed = seed;
  j.session.date = date;
  j.session.hasSettings = ReadStartFile(SETTINGS_NAME, &j.session.settings);
  j.session.hasRecords = ReadStartFile(RECORDS_NAME, &j.session.records);
  // The starting image is what the first write of the records file is compared with.
  j.lastRecords = j.session.records;
  j.recordsKnown = j.session.hasRecords;

  const std::string stamp = SessionStamp();
  // The exclusive name comes from trying: if the file exists, "-2", "-3" and so on are added to
  // the stamp. Another error would hit the next name as well, so it ends the search.
  for (int attempt = 1; attempt <= 50 && j.fd < 0; ++attempt) {
    j.path = folder + stamp + (attempt > 1 ? "-" + std::to_string(attempt) : "") + SESSION_SUFFIX;
    j.fd = CreateAppendFile(j.path);
    if (j.fd < 0 && errno != EEXIST) break;
  }
  if (j.fd < 0) {
    j.path.clear();
    return false;
  }
  j.keepPath = j.path + KEEP_SUFFIX;
  j.kept = false;
  j.ticks = 0;
  j.lastMs = 0;
  j.active = WriteLine(FormatSessionHeader(j.session));
  return j.active;
}

void StopJournal() {
  Journal& j = g_journal;
  if (j.fd >= 0) CloseAppendFile(j.fd);
  // The listener and the virtual clock are set from outside the session and must outlive it;
  // StartJournal calls this too and would otherwise lose them.
  const RecordListener listener = j.listener;
  const bool virtualClock = j.virtualClock;
  const uint32_t virtualNow = j.virtualNow;
  j = Journal{};
  j.listener = listener;
  j.virtualClock = virtualClock;
  j.virtualNow = virtualNow;
}

bool JournalActive() { return g_journal.active; }
std::string JournalPath() { return g_journal.path; }
Session JournalSnapshot() { return g_journal.session; }

uint32_t JournalNowMs() {
  // After 10 ticks this is 410 + 40 = 450, one millisecond before the next multiple of 41.
  const uint32_t gapEnd = static_cast<uint32_t>(g_journal.ticks * TICK_SPACING_MS) + LONGEST_GAP_MS;
  // After a tick at the present moment: an input event at the same time would go before it.
  const uint32_t clock = g_journal.virtualClock ? g_journal.virtualNow + 1 : 0;
  // Taking lastMs into account keeps a closing event from being earlier than the last input, which
  // ParseInputScript would refuse as time going backwards.
  return std::max({gapEnd, g_journal.lastMs, clock});
}

void JournalClockIs(uint32_t virtualMs) {
  g_journal.virtualNow = virtualMs;
  g_journal.virtualClock = true;
}

void JournalInput(const ScriptEvent& event) {
  if (!g_journal.active) return;
  const std::string line = FormatScriptEvent(event) + "\n";
  // Memory comes first and does not depend on the write, so JournalSnapshot stays complete after
  // the file has been given up.
  g_journal.session.input += line;
  g_journal.lastMs = std::max(g_journal.lastMs, event.ms);
  WriteLine(line);
}

void JournalTickStarted() {
  if (g_journal.active) ++g_journal.ticks;
}

void JournalDataFileWrite(const char* name, const uint8_t* data, int32_t size) {
  Journal& j = g_journal;
  if (!j.active || name == nullptr || std::strcmp(name, RECORDS_NAME) != 0 || size < 0) return;
  const std::string after(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
  // The first write after a start without a records file holds the defaults, not a record.
  const std::vector<RecordNews> news = j.recordsKnown ? FindNewFirstPlaces(j.lastRecords, after) : std::vector<RecordNews>{};
  // The new image becomes the baseline even without news, so each write is compared with the one
  // before it. Leaving this until after the return below would report changes against an outdated
  // image.
  j.lastRecords = after;
  j.recordsKnown = true;
  if (news.empty()) return;
  MarkKept();
  RecordMoment moment;
  // Three blanks stand in for the name when no player source is set.
  moment.name = "   ";
  if (g_playerSource != nullptr) g_playerSource(&moment.level, &moment.name);
  for (const RecordNews& n : news) {
    char line[160];
    std::snprintf(line, sizeof line, "# record category %d value %d level %d best5 %d world %d name %s\n",
                  n.category, n.value, moment.level, n.best5First ? 1 : 0, n.worldRecord ? 1 : 0, moment.name.c_str());
    // These lines go to the file only, not into session.input, and being comments they do not
    // alter a replay.
    WriteLine(line);
  }
  if (j.listener == nullptr) return;
  // The replay of what the listener gets ends right after this moment.
  Session upToNow = j.session;
  ScriptEvent close;
  close.ms = JournalNowMs();
  close.kind = ScriptEventKind::CLOSE;
  upToNow.input += FormatScriptEvent(close) + "\n";
  for (const RecordNews& n : news) {
    moment.news = n;
    j.listener(moment, upToNow);
  }
}

void SetRecordListener(RecordListener listener) { g_journal.listener = listener; }
void SetJournalPlayerSource(PlayerSource source) { g_playerSource = source; }
