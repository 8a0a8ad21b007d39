// The journal: every run of the game (when asked for) kept as a session that replays it exactly:
// the seed, the date, the starting settings.reg and vLra.dat and the input as it happens, in
// tick time. A session file is itself an input script (its header lines are comments), so
//   velmora --headless --seed S --date D --input FILE --data-dir (a folder with its starting files)
// plays the run again. The file is only ever appended to, a whole line per write, so a crash can
// cut it only at a line end; nothing is flushed to the disk from the game's thread.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input_script.h"
#include "platform/system.h"

// A session: what a replay needs. "Missing" starting files are empty with hasX false.
struct Session {
  std::string version;
  uint64_t seed = 0;
  std::string date;  // YYYY-MM-DD
  bool hasSettings = false;
  std::string settings;  // the bytes of settings.reg at the start
  bool hasRecords = false;
  std::string records;  // the bytes of vLra.dat at the start
  std::string input;    // input-script lines, "<ms> <event>\n" each
};

// The session file's text: header comments, then the input.
std::string FormatSessionHeader(const Session& session);
// Reads a session file's text (header and input); false with a reason when it is not one.
bool ParseSessionText(const std::string& text, Session* session, std::string* error);

// A best-5 first place or a world record that a write of vLra.dat just made.
struct RecordNews {
  int32_t category = 0;  // 0 = tournament total, 1..7 = event
  int32_t value = 0;
  bool best5First = false;    // a new personal best (first place of the best five)
  bool worldRecord = false;   // a new first place of the event's three world records
};
// Compares two images of vLra.dat (short ones read as zeros beyond their end, as the game reads
// them) and lists the first places the new one gained by a ranked insertion.
std::vector<RecordNews> FindNewFirstPlaces(const std::string& before, const std::string& after);

// A session's date as written in its header: YYYY-MM-DD.
std::string FormatDate(const CalendarDate& d);

// Starts this run's session in the data folder's sessions/ folder and prunes old sessions to the
// newest keepRuns (the new one counted) and every session that holds a record. Reads the starting
// files now, so call it after the data folder is chosen and before the game loads them. False
// (journal off) when there is no writable data folder.
bool StartJournal(const std::string& version, uint64_t seed, const std::string& date, int keepRuns = 20);
void StopJournal();
bool JournalActive();
// The path of this run's session file, or empty.
std::string JournalPath();
// The session so far (header fields and the input up to now).
Session JournalSnapshot();
// The virtual time (the replay's clock) of the present moment: just before the next tick.
uint32_t JournalNowMs();

// Called by the backends and the loop.
void JournalInput(const ScriptEvent& event);  // event.ms in the replay's time
void JournalTickStarted();
// The headless backend's virtual clock, whenever it moves.
void JournalClockIs(uint32_t virtualMs);
// Called as a data file is about to be replaced, with its new bytes.
void JournalDataFileWrite(const char* name, const uint8_t* data, int32_t size);

// Told (on the game's thread) of every new first place, with the player's name and level of the
// moment; the session passed ends just after the record (a close follows it).
struct RecordMoment {
  RecordNews news;
  int32_t level = 0;
  std::string name;  // three characters
};
using RecordListener = void (*)(const RecordMoment& moment, const Session& session);
void SetRecordListener(RecordListener listener);
// The game's level and the player's three characters at this moment (from the game's settings).
using PlayerSource = void (*)(int32_t* level, std::string* name);
void SetJournalPlayerSource(PlayerSource source);
