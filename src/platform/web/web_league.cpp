/*
 * Writes a JSON file to an outbox folder for record news that passes the best5First test, then
 * wakes the page's sender. StartWebLeague sets the folder and the page's names before it registers
 * OnRecord, which does the writing; StopWebLeague only unregisters it, so queued files stay.
 */
#include "platform/web/web_league.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/backend.h"
#include "platform/data_files.h"
#include "platform/file_paths.h"
#include "platform/journal.h"
#include "platform/net/league_submission.h"
#include "platform/system.h"
#include "platform/web/web_backend.h"

namespace {

constexpr const char* OUTBOX_FOLDER = "league-outbox/";
constexpr const char* QUEUED_SUFFIX = ".json";
constexpr int CATEGORIES = 8;
constexpr int LEVELS = 3;

EM_JS(void, WakePageSender, (), { Module.velmoraPage.league.wake(); });
EM_JS(void, TellPageLeagueNames, (const char* namesJson), {
  Module.velmoraPage.league.setNames(JSON.parse(UTF8ToString(namesJson)));
});

std::string g_outbox;
unsigned g_queued = 0;

// The sender's words for the events and levels are the desktop's.
std::string NamesJson() {
  std::string out = "{\"categories\":[";
  for (int c = 0; c < CATEGORIES; ++c) out += (c > 0 ? "," : "") + JsonString(LeagueCategoryName(c));
  out += "],\"levels\":[";
  // Levels count from 1 but the array from 0: level 1 lands at levels[0].
  for (int l = 1; l <= LEVELS; ++l) out += (l > 1 ? "," : "") + JsonString(LeagueLevelName(l));
  return out + "]}";
}

void OnRecord(const RecordMoment& moment, const Session& session) {
  if (!moment.news.best5First) return;
  char stamp[64];
  // Zero-padded milliseconds let names sort by time; the counter, 0000 to 9999 and round again,
  // separates records queued in the same millisecond.
  std::snprintf(stamp, sizeof stamp, "%014lld-web-%04u", static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count()), g_queued++ % 10000);
  // A temporary file and a rename: the page never sends half a submission.
  if (!ReplaceFileWhole(g_outbox + stamp + QUEUED_SUFFIX, SubmissionJson(moment, session), 0644, false)) {
    SayOnPage("cannot queue the new best in the browser's store");
    return;
  }
  // With WebBackend active this has the page keep the data folder, before the sender is woken.
  if (ActiveBackend() != nullptr) ActiveBackend()->DataFilesChanged();
  WakePageSender();
}

}  // namespace

bool StartWebLeague(const std::string& url) {
  const char* folder = DataFolder();
  if (url.empty() || folder == nullptr || *folder == 0 || !DataSavingAllowed()) return false;
  g_outbox = std::string(folder) + OUTBOX_FOLDER;
  // EEXIST is fine: the folder may remain from an earlier visit.
  if (::mkdir(g_outbox.c_str(), 0700) != 0 && errno != EEXIST) return false;
  TellPageLeagueNames(NamesJson().c_str());
  SetRecordListener(OnRecord);
  return true;
}

void StopWebLeague() { SetRecordListener(nullptr); }
