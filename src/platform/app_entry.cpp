#include "platform/app_entry.h"

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <random>

#include "platform/data_files.h"
#include "platform/data_folder.h"
#include "platform/data_folder_lock.h"
#include "platform/headless/headless_backend.h"
#include "platform/journal.h"
#include "platform/launch_paths.h"
#include "platform/net/league_client.h"
#include "platform/options.h"
#include "platform/resources.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/system.h"
#include "platform/watch.h"
#include "platform/window.h"
#ifdef _WIN32
#include "platform/win/console.h"
#endif

namespace {

constexpr int EXIT_USAGE = 2;

// Names and lines quoted from the command line or a file may hold any byte: control bytes are
// shown escaped, so a message never stops at a zero byte or moves the terminal's cursor.
std::string Escaped(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

int UsageError(const std::string& message) {
  std::fprintf(stderr, "velmora: %s\nTry 'velmora --help' for the options.\n", Escaped(message).c_str());
  return EXIT_USAGE;
}

// A session to watch: read or fetched, its input checked, its starting files in a scratch folder.
bool PrepareWatch(LaunchOptions* options, std::vector<ScriptEvent>* script, std::string* folder, std::string* error) {
  Session session;
  const std::string& source = options->watchSource;
  const bool read = source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0 ? FetchLeagueReplay(source, &session, error)
                                                    : ReadSessionFile(source, &session, error);
  if (!read) return false;
  return PrepareWatchSession(session, options, script, folder, error);
}

}  // namespace

int RunDesktopApp(int argc, char** argv, GameEntry game) {
#ifdef _WIN32
  // A window program: messages go to the console that started it, if any. main() is the game's
  // own (no SDL_main), and its arguments are taken again from the UTF-16 command line.
  AttachParentConsole();
  SDL_SetMainReady();
  Utf8Arguments utf8(&argc, &argv);
#endif
  LaunchOptions options;
  std::string error;
  if (!ParseLaunchOptions(argc, argv, &options, &error)) return UsageError(error);
  if (options.help) {
    std::fputs(LaunchUsage(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("velmora %s\n", VELMORA_VERSION);
    return 0;
  }

  std::vector<ScriptEvent> script;
  if (!options.inputFile.empty() && !ReadInputScript(options.inputFile, &script, &error)) return UsageError(error);
  if (!CheckLaunchPaths(options, &error)) return UsageError(error);
  std::vector<ScriptEvent> watchScript;
  std::string watchFolder;
  if (!options.watchSource.empty() && !PrepareWatch(&options, &watchScript, &watchFolder, &error)) {
    return UsageError("--watch: " + error);
  }

  if (!options.hasSeed) {
    options.seed = (static_cast<uint64_t>(std::random_device{}()) << 32) | std::random_device{}();
  }
  SeedPlatformRandom(options.seed);
  if (options.hasDate) OverrideLocalDate(CalendarDate{options.dateYear, options.dateMonth, options.dateDay});
  SetCurrentLaunchOptions(options);
  if (!options.resourcesDir.empty()) SetResourceOverrideFolder(options.resourcesDir.c_str());

  std::unique_ptr<Backend> backend;
  if (options.headless) {
    HeadlessConfig config;
    config.script = std::move(script);
    config.tickLimit = options.ticks;
    config.shotsDir = options.shotsDir;
    config.shotTicks = options.shotTicks;
    config.trace = options.trace;
    backend = std::make_unique<HeadlessBackend>(std::move(config));
  } else {
    SdlConfig config;
    config.scale = options.scale;
    config.fullscreen = options.fullscreen;
    config.stretch = options.stretch;
    config.trace = options.trace;
    config.recordFile = options.recordFile;
    config.seed = options.seed;
    config.date = FormatDate(LocalDate());
    config.watching = !options.watchSource.empty();
    config.watchScript = std::move(watchScript);
    auto sdl = std::make_unique<SdlBackend>(std::move(config));
    if (!sdl->Start()) return 1;
    backend = std::move(sdl);
  }
  SetActiveBackend(backend.get());
  if (!backend->OtherInstanceRunning() && ChooseDataFolder(options.dataDir)) LockDataFolder();
  // Both read the data folder's files as they are before the game loads them.
  const std::string league = options.watchSource.empty() ? ChooseLeague(options.leagueUrl) : "";
  if (options.journal || !league.empty()) {
    if (!StartJournal(VELMORA_VERSION, options.seed, FormatDate(LocalDate()))) {
      std::fprintf(stderr, "velmora: warning: cannot keep this run's session in the data folder\n");
    }
  }
  if (!league.empty() && JournalActive()) {
    LeagueConfig config;
    config.url = league;
    config.folder = DataFolder();
    StartLeague(config);
  }

  // Saves are written, flushed and renamed on their own thread, so a tick never waits for the disk.
  StartDataFileWriter();

  const int exitCode = game();
  StopLeague();
  StopJournal();
  StopDataFileWriter();
  SetActiveBackend(nullptr);
  backend.reset();
  SDL_Quit();
  UnlockDataFolder();
  RemoveWatchFolder(watchFolder);
  return exitCode;
}
