// Choosing the data folder on Windows: folders are made along the UTF-8 path, given to Windows
// as UTF-16.
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/data_files.h"
#include "platform/data_folder.h"
#include "platform/file_paths.h"
#include "platform/system.h"
#include "platform/win/utf16.h"

namespace {
std::string g_dataFolder;
}  // namespace

const char* DataFolder() { return g_dataFolder.c_str(); }

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool MakeFolders(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && !IsSeparator(path[i])) continue;
    const std::string prefix = path.substr(0, i);
    // A drive ("C:") or a server share is there or not; it is never made.
    if (prefix.size() == 2 && prefix[1] == ':') continue;
    if (prefix.size() >= 2 && IsSeparator(prefix[0]) && IsSeparator(prefix[1]) &&
        prefix.find_first_of("/\\", 2) == std::string::npos) {
      continue;
    }
    MakeFolder(prefix);
  }
  return KindOfPath(path) == PathKind::FOLDER;
}

}  // namespace

bool ChooseDataFolder(const std::string& requested) {
  std::string folder = requested;
  if (folder.empty()) folder = DefaultDataFolder();
  if (!folder.empty() && !IsSeparator(folder.back())) folder += '\\';
  if (folder.empty() || !MakeFolders(folder)) {
    std::fprintf(stderr, "velmora: warning: cannot use data folder '%s'; settings and records are not saved\n",
                 folder.c_str());
    ForgetDataFiles();
    g_dataFolder.clear();
    return false;
  }
  ForgetDataFiles();
  g_dataFolder = folder;
  return true;
}

void SetDataFolderForTests(const std::string& folder) {
  ForgetDataFiles();
  g_dataFolder = folder;
}
