#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/data_folder.h"
#include "platform/system.h"

namespace {
std::string g_dataFolder;
}  // namespace

const char* DataFolder() { return g_dataFolder.c_str(); }

namespace {

bool MakeFolders(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      const std::string prefix = path.substr(0, i);
      if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
  }
  struct stat info = {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool ChooseDataFolder(const std::string& requested) {
  std::string folder = requested;
  if (folder.empty()) folder = DefaultDataFolder();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  // A folder that can be read but not written still serves the stored settings and records;
  // only their saving is skipped (see WriteDataFile).
  if (folder.empty() || !MakeFolders(folder) || access(folder.c_str(), R_OK | X_OK) != 0) {
    std::fprintf(stderr, "velmora: warning: cannot use data folder '%s'; settings and records are not saved\n",
                 folder.c_str());
    g_dataFolder.clear();
    return false;
  }
  g_dataFolder = folder;
  return true;
}

void SetDataFolderForTests(const std::string& folder) { g_dataFolder = folder; }
