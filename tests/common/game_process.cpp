// The tests' runs of the game on POSIX systems (the file helpers are game_files.cpp).
#include "common/game_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace fs = std::filesystem;

// Runs the game through the shell, optionally behind a prefix that drops root's rights, and hands
// back its exit code with the stderr text caught in a temporary file.
GameRun RunGameProcess(const std::string& args, const std::string& envPrefix) {
  static std::atomic<int> runs{0};
  // The process id keeps test programs running side by side apart; the counter separates runs
  // within one.
  const fs::path err =
      fs::temp_directory_path() / ("velmora_stderr_" + std::to_string(getpid()) + "_" + std::to_string(runs++));
  const std::string command = envPrefix + " " + VELMORA_EXE + " " + args + " >/dev/null 2>" + err.string();
  const int status = std::system(command.c_str());
  GameRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFileText(err)};
  fs::remove(err);
  return run;
}

bool PermissionBoundPrefix(std::string* prefix) {
  prefix->clear();
  if (geteuid() != 0) return true;
  // Tried once per process on the command true; later calls reuse the answer.
  static const bool canDrop = std::system("setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null") == 0;
  if (!canDrop) return false;
  *prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups";
  return true;
}

void OpenToEveryone(const fs::path& folder) {
  // The iterator below does not visit folder itself.
  fs::permissions(folder, fs::perms::all, fs::perm_options::add);
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // Folders also need the execute bit, or they cannot be entered.
    const fs::perms wanted = entry.is_directory() ? fs::perms::all : fs::perms::others_read | fs::perms::others_write;
    fs::permissions(entry.path(), wanted, fs::perm_options::add);
  }
}
