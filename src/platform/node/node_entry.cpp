/*
 * Runs the game once without a window, from command line to exit code. RunNodeApp first checks the
 * options, the input script and the paths, and only then sets the global state the game reads:
 * seed, date, resource folder and backend. Both the backend and the data folder are in place
 * before game() is called.
 */
#include "platform/node/node_entry.h"

#include <cstdio>
#include <memory>

#include "platform/data_folder.h"
#include "platform/data_folder_lock.h"
#include "platform/headless/headless_backend.h"
#include "platform/journal.h"
#include "platform/launch_paths.h"
#include "platform/options.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "platform/wave_out_backend.h"
#include "platform/window.h"

namespace {

// Its result becomes the exit code of RunNodeApp, which returns it before the game starts.
int UsageError(const std::string& message) {
  std::fprintf(stderr, "velmora_node: %s\n", message.c_str());
  return 2;
}

}  // namespace

// Node has no per-user folder and no sound device: --data-dir names the folder, and the output
// is the headless one (--wav), which is all a comparison needs.
std::string DefaultDataFolder() { return ""; }
std::unique_ptr<PlatformWaveOut> OpenDeviceWaveOut() { return OpenHeadlessWaveOut(); }

int RunNodeApp(int argc, char** argv, GameEntry game) {
  LaunchOptions options;
  std::string error;
  if (!ParseLaunchOptions(argc, argv, &options, &error)) return UsageError(error);
  // A seed is required because two runs can be compared only when they draw the same random
  // numbers.
  if (!options.headless || !options.hasSeed || !options.leagueUrl.empty()) {
    return UsageError("runs only --headless, with --seed, and without --league");
  }
  std::vector<ScriptEvent> script;
  if (!options.inputFile.empty() && !ReadInputScript(options.inputFile, &script, &error)) return UsageError(error);
  if (!CheckLaunchPaths(options, &error)) return UsageError(error);
  SeedPlatformRandom(options.seed);
  if (options.hasDate) OverrideLocalDate(CalendarDate{options.dateYear, options.dateMonth, options.dateDay});
  SetCurrentLaunchOptions(options);
  if (!options.resourcesDir.empty()) SetResourceOverrideFolder(options.resourcesDir.c_str());

  HeadlessConfig config;
  config.script = std::move(script);
  config.tickLimit = options.ticks;
  config.shotsDir = options.shotsDir;
  config.shotTicks = options.shotTicks;
  config.trace = options.trace;
  auto backend = std::make_unique<HeadlessBackend>(std::move(config));
  // The platform gets a bare pointer while this function keeps ownership, so the backend must be
  // unset before it is destroyed on return.
  SetActiveBackend(backend.get());
  if (ChooseDataFolder(options.dataDir)) LockDataFolder();
  const int exitCode = game();
  SetActiveBackend(nullptr);
  return exitCode;
}
