// Choosing the data folder, on every system (paths are UTF-8; Windows gets them as UTF-16 in
// file_system and file_paths).
#include <cstdio>
#include <string>

#include "platform/data_folder.h"
#include "platform/data_files.h"
#include "platform/file_paths.h"
#include "platform/file_system.h"
#include "platform/system.h"

namespace {
std::string g_dataFolder;
}  // namespace

const char* DataFolder() { return g_dataFolder.c_str(); }

bool ChooseDataFolder(const std::string& requested) {
  std::string folder = requested;
  if (folder.empty()) folder = DefaultDataFolder();
  if (!folder.empty() && !IsFolderSeparator(folder.back())) folder += FolderSeparator();
  // A folder that can be read but not written still serves the stored settings and records;
  // only their saving is skipped (see WriteDataFile).
  if (folder.empty() || !MakeFolderPath(folder) || !FolderReadable(folder)) {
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
