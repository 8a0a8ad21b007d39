/*
 * Runs the game between setup and teardown; the store must be mounted before a data folder is
 * chosen.
 */
#include "platform/web/web_entry.h"

#include <emscripten.h>

#include <random>

#include "platform/data_folder.h"
#include "platform/data_folder_lock.h"
#include "platform/options.h"
#include "platform/system.h"
#include "platform/web/web_backend.h"
#include "platform/window.h"

namespace {
EM_JS(void, ShowGameEnded, (int exitCode), { Module.velmoraPage.gameEnded(exitCode); });
}  // namespace

int RunWebApp(GameEntry game) {
  SeedPlatformRandom((static_cast<uint64_t>(std::random_device{}()) << 32) | std::random_device{}());
  SetCurrentLaunchOptions(LaunchOptions{});
  MountWebDataFolder();
  WebBackend backend;
  SetActiveBackend(&backend);
  // Without a chosen folder only the lock is skipped; the game still runs.
  if (ChooseDataFolder("")) LockDataFolder();
  const int exitCode = game();
  // The backend lives on this stack frame, so its pointer is cleared before returning.
  SetActiveBackend(nullptr);
  ShowGameEnded(exitCode);
  return exitCode;
}
