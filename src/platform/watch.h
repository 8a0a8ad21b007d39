// Watching a session: its input is handed to the game in real time, each event in the gap between
// the same two ticks as when it was recorded, from the session's own starting files in a scratch
// data folder (the player's own settings and records are never touched).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input_script.h"
#include "platform/journal.h"
#include "platform/options.h"

// Reads a session file; false with a reason.
bool ReadSessionFile(const std::string& path, Session* session, std::string* error);

// A new folder under the temporary folder holding the session's starting files.
bool MakeWatchFolder(const Session& session, std::string* folder, std::string* error);
// Everything a watch needs from a session: its input checked, its seed and date in the options,
// its starting files in a new scratch folder (also set as the options' data folder).
bool PrepareWatchSession(const Session& session, LaunchOptions* options, std::vector<ScriptEvent>* script,
                         std::string* folder, std::string* error);
// Removes that folder and what the run wrote into it.
void RemoveWatchFolder(const std::string& folder);

// Decides, from the ticks run and the milliseconds since the last one started, which events are
// due, and holds the clock back so that no tick starts before its gap's events are in.
class WatchFeeder {
 public:
  explicit WatchFeeder(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

  // The events due now (ticks run so far, ms since the last tick started, or since the start).
  void TakeDue(int64_t ticks, uint32_t sinceTick, std::vector<ScriptEvent>* out);
  // True while events of the gap after `ticks` ticks are still to come: the next tick must wait.
  bool HoldsNextTick(int64_t ticks) const;
  // The clock to hand the loop: the next tick may not start before the events of this gap are in,
  // so while they are still to come the clock stops at the gap's end (its start + the longest gap).
  uint32_t HeldClock(uint32_t now, int64_t ticks, uint32_t gapStartMs) const;
  bool Finished() const { return next_ >= events_.size(); }

  // The gap (ticks run before it) an event at virtual time ms falls in, and its place in the gap.
  static int64_t GapOf(uint32_t ms);
  static uint32_t OffsetInGap(uint32_t ms);

 private:
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
};
