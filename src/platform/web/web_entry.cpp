#include "platform/web/web_entry.h"

#include <emscripten.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/data_folder.h"
#include "platform/data_folder_lock.h"
#include "platform/journal.h"
#include "platform/options.h"
#include "platform/system.h"
#include "platform/watch.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_league.h"
#include "platform/window.h"

namespace {
EM_JS(void, ShowGameEnded, (int exitCode), { Module.velmoraPage.gameEnded(exitCode); });

// The page's ?watch= session ("! reason" when the page could not get it): its seed, date and input, its starting files in a scratch folder.
bool PrepareWatch(const std::string& text, LaunchOptions* options, WebBackend* backend, std::string* folder) {
  Session session;
  std::vector<ScriptEvent> script;
  std::string error;
  // The page could not get the session; it says why.
  if (text.rfind("! ", 0) == 0) {
    SayOnPage("cannot watch: " + text.substr(2));
    return false;
  }
  if (!ParseSessionText(text, &session, &error) || !PrepareWatchSession(session, options, &script, folder, &error)) {
    SayOnPage("cannot watch this session: " + error);
    return false;
  }
  backend->StartWatching(std::move(script));
  return true;
}
}  // namespace

int RunWebApp(GameEntry game) {
  LaunchOptions options;
  options.seed = (static_cast<uint64_t>(std::random_device{}()) << 32) | std::random_device{}();
  MountWebDataFolder();
  WebBackend backend;
  std::string watchFolder;
  const std::string watch = PageWatchSession();
  if (!watch.empty() && !PrepareWatch(watch, &options, &backend, &watchFolder)) {
    ShowGameEnded(1);
    return 1;
  }
  SeedPlatformRandom(options.seed);
  if (options.hasDate) OverrideLocalDate(CalendarDate{options.dateYear, options.dateMonth, options.dateDay});
  SetCurrentLaunchOptions(options);
  SetActiveBackend(&backend);
  if (ChooseDataFolder(options.dataDir)) LockDataFolder();
  // In a league every run is kept as a session; it reads the starting files before the game does.
  const std::string league = watch.empty() ? PageLeague() : "";
  if (!league.empty() && StartJournal(VELMORA_VERSION, options.seed, FormatDate(LocalDate()))) {
    StartWebLeague(league);
  }
  const int exitCode = game();
  StopWebLeague();
  StopJournal();
  backend.DataFilesChanged();
  SetActiveBackend(nullptr);
  RemoveWatchFolder(watchFolder);
  ShowGameEnded(exitCode);
  return exitCode;
}
