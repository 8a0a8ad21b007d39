/*
 * Runs the game executable through the shell and returns its exit code and error text, with
 * helpers for the files such runs use. Each run sends stderr to a file of its own, named by
 * process id and a counter, then reads and removes it. When the permission prefix drops root,
 * OpenToEveryone must first open the folders the run uses.
 */
#include "common/game_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

std::string ReadFileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int32_t ReadLe32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  return static_cast<int32_t>(v);
}

fs::path MakeScratchFolder(const std::string& name) {
  const fs::path folder = fs::temp_directory_path() / ("velmora_" + name + "_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

GameRun RunGameProcess(const std::string& args, const std::string& envPrefix) {
  static std::atomic<int> runs{0};
  const fs::path err =
      fs::temp_directory_path() / ("velmora_stderr_" + std::to_string(getpid()) + "_" + std::to_string(runs++));
  // The shell splits args and envPrefix into words, so the caller quotes whatever must stay
  // together.
  const std::string command = envPrefix + " " + VELMORA_EXE + " " + args + " >/dev/null 2>" + err.string();
  const int status = std::system(command.c_str());
  GameRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFileText(err)};
  fs::remove(err);
  return run;
}

bool PermissionBoundPrefix(std::string* prefix) {
  prefix->clear();
  if (geteuid() != 0) return true;
  // Tried once per process, on a command that does nothing; later calls reuse the answer.
  static const bool canDrop = std::system("setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null") == 0;
  if (!canDrop) return false;
  *prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups";
  return true;
}

void OpenToEveryone(const fs::path& folder) {
  fs::permissions(folder, fs::perms::all, fs::perm_options::add);
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // Folders also need the search right, or the files inside stay out of reach.
    const fs::perms wanted = entry.is_directory() ? fs::perms::all : fs::perms::others_read | fs::perms::others_write;
    fs::permissions(entry.path(), wanted, fs::perm_options::add);
  }
}
