/*
 * Loads a recorded session, sets up a scratch data folder and launch options from it, and then
 * releases its input events in step with the game's ticks. PrepareWatchSession checks the parsed
 * session and creates the folder, which RemoveWatchFolder later deletes. WatchFeeder keeps one
 * position in the event list: TakeDue moves it forward, while HoldsNextTick and HeldClock only
 * read it to stop the clock until the current gap's events are out.
 */
#include "platform/watch.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/file_paths.h"

namespace {

constexpr uint32_t TICK_SPACING_MS = 41;
constexpr uint32_t LONGEST_GAP_MS = 40;
constexpr size_t MAX_SESSION_BYTES = 64 * 1024 * 1024;

}  // namespace

bool ReadSessionFile(const std::string& path, Session* session, std::string* error) {
  std::FILE* in = OpenFileUtf8(path, "rb");
  if (in == nullptr) {
    *error = "cannot read the session '" + path + "'";
    return false;
  }
  std::string text;
  char chunk[65536];
  size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0) {
    text.append(chunk, n);
    // Checked after each chunk, so an oversized file is dropped at most one chunk past the limit.
    if (text.size() > MAX_SESSION_BYTES) {
      std::fclose(in);
      *error = "the session '" + path + "' is too large";
      return false;
    }
  }
  std::fclose(in);
  if (!ParseSessionText(text, session, error)) {
    *error = "'" + path + "': " + *error;
    return false;
  }
  return true;
}

// On success the caller owns the folder and must pass it to RemoveWatchFolder; the path ends in
// '/', which file names are appended to directly.
bool MakeWatchFolder(const Session& session, std::string* folder, std::string* error) {
  std::string pattern = ScratchFolderBase() + "/velmora-watch-XXXXXX";
  if (!MakeUniqueFolder(&pattern)) {
    *error = "cannot make a scratch data folder for watching (" + std::string(std::strerror(errno)) + ")";
    return false;
  }
  *folder = pattern + "/";
  if ((session.hasSettings && !ReplaceFileWhole(*folder + "settings.reg", session.settings, 0644, false)) ||
      (session.hasRecords && !ReplaceFileWhole(*folder + "vLra.dat", session.records, 0644, false))) {
    *error = "cannot write the session's starting files into " + *folder;
    RemoveWatchFolder(*folder);
    return false;
  }
  return true;
}

bool PrepareWatchSession(const Session& session, LaunchOptions* options, std::vector<ScriptEvent>* script,
                         std::string* folder, std::string* error) {
  if (!ParseInputScript(session.input, script, error)) {
    *error = "the session's input: " + *error;
    return false;
  }
  // The date goes through the command line's own parser into a separate object, so a bad date
  // leaves the caller's options untouched.
  LaunchOptions dated;
  std::string dateError;
  const char* args[] = {"velmora", "--date", session.date.c_str()};
  if (!ParseLaunchOptions(3, args, &dated, &dateError)) {
    *error = "the session's date '" + session.date + "' is not a date";
    return false;
  }
  // Made last, so that bad input or a bad date leaves no folder behind.
  if (!MakeWatchFolder(session, folder, error)) return false;
  options->hasSeed = true;
  options->seed = session.seed;
  options->hasDate = true;
  options->dateYear = dated.dateYear;
  options->dateMonth = dated.dateMonth;
  options->dateDay = dated.dateDay;
  options->dataDir = *folder;
  return true;
}

void RemoveWatchFolder(const std::string& folder) {
  // With an empty name the loop would work on "screenshots/" in the current directory.
  if (folder.empty()) return;
  // The game writes only plain files into its data folder (and its screenshots folder).
  for (const std::string& sub : {std::string("screenshots/"), std::string()}) {
    const std::string path = folder + sub;
    std::vector<std::string> names;
    if (!ListFolder(path, &names)) continue;
    for (const std::string& name : names) RemoveFile(path + name);
    RemoveEmptyFolder(path);
  }
}

// Gap 0 covers 0 to 41 ms and gap 1 covers 42 to 82; subtracting one keeps 41 in gap 0.
int64_t WatchFeeder::GapOf(uint32_t ms) { return ms == 0 ? 0 : (ms - 1) / TICK_SPACING_MS; }

uint32_t WatchFeeder::OffsetInGap(uint32_t ms) {
  // An event at the very tick time of the gap's end still goes before that tick.
  return std::min(ms - static_cast<uint32_t>(GapOf(ms) * TICK_SPACING_MS), LONGEST_GAP_MS);
}

void WatchFeeder::TakeDue(int64_t ticks, uint32_t sinceTick, std::vector<ScriptEvent>* out) {
  while (next_ < events_.size()) {
    const ScriptEvent& e = events_[next_];
    const int64_t gap = GapOf(e.ms);
    // Events of earlier gaps go out at once. One at 100 ms has gap 2 and offset 18, so after two
    // ticks it waits for sinceTick 18. Stopping at the first event not yet due relies on the list
    // being in time order.
    if (gap > ticks || (gap == ticks && sinceTick < OffsetInGap(e.ms))) break;
    out->push_back(e);
    ++next_;
  }
}

bool WatchFeeder::HoldsNextTick(int64_t ticks) const {
  return next_ < events_.size() && GapOf(events_[next_].ms) <= ticks;
}

uint32_t WatchFeeder::HeldClock(uint32_t now, int64_t ticks, uint32_t gapStartMs) const {
  if (!HoldsNextTick(ticks)) return now;
  const uint32_t latest = gapStartMs + LONGEST_GAP_MS;
  // The signed difference keeps the comparison right when the 32-bit clock wraps.
  return static_cast<int32_t>(now - latest) > 0 ? latest : now;
}
