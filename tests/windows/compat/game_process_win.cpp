// The shared tests' runs of the game on Windows: the game started with CreateProcess (its
// stderr kept). The file helpers are common/game_files.cpp.
#include <windows.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/game_process.h"
#include "windows/win_process.h"

namespace fs = std::filesystem;

namespace {

// "env A=1 B=2" as the POSIX tests write it: the variables are set for the child only.
std::vector<std::pair<std::string, std::string>> EnvAssignments(const std::string& prefix) {
  std::vector<std::pair<std::string, std::string>> out;
  std::istringstream words(prefix);
  std::string word;
  while (words >> word) {
    const size_t eq = word.find('=');
    if (eq != std::string::npos) out.emplace_back(word.substr(0, eq), word.substr(eq + 1));
  }
  return out;
}

}  // namespace

GameRun RunGameProcess(const std::string& args, const std::string& envPrefix) {
  const auto assignments = EnvAssignments(envPrefix);
  std::vector<std::pair<std::string, std::string>> saved;
  for (const auto& [name, value] : assignments) {
    const char* old = std::getenv(name.c_str());
    saved.emplace_back(name, old ? old : "");
    _putenv_s(name.c_str(), value.c_str());
  }
  const ChildRun child = RunChild(QuotedArgument(GameExecutable()) + " " + args);
  for (const auto& [name, value] : saved) _putenv_s(name.c_str(), value.c_str());
  return GameRun{child.exitCode == 0xFFFFFFFFul ? -1 : static_cast<int>(child.exitCode), child.output};
}

// Windows has no switch to a user whom file permissions bind: the tests that need one skip.
bool PermissionBoundPrefix(std::string* prefix) {
  prefix->clear();
  return false;
}

void OpenToEveryone(const fs::path&) {}
