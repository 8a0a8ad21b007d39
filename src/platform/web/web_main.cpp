// The entry of the browser edition: the page's store as the data folder, the web backend, and
// the game's own main loop, which sleeps through Asyncify whenever it is idle.
#include <emscripten.h>

#include <random>

#include "platform/data_folder.h"
#include "platform/data_folder_lock.h"
#include "platform/options.h"
#include "platform/system.h"
#include "platform/web/web_backend.h"
#include "platform/window.h"
#include "shell/main_loop.h"

namespace {
EM_JS(void, ShowGameEnded, (int exitCode), { Module.velmoraPage.gameEnded(exitCode); });
}  // namespace

int main() {
  SeedPlatformRandom((static_cast<uint64_t>(std::random_device{}()) << 32) | std::random_device{}());
  SetCurrentLaunchOptions(LaunchOptions{});
  MountWebDataFolder();
  WebBackend backend;
  SetActiveBackend(&backend);
  if (ChooseDataFolder("")) LockDataFolder();
  const int exitCode = RunMainLoop(PlatformModuleHandle(), nullptr, "", 1);
  SetActiveBackend(nullptr);
  ShowGameEnded(exitCode);
  return exitCode;
}
