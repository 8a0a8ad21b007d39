// The data-folder lock on Windows: an exclusive LockFileEx range on velmora.lock, held until the
// end of the run (Windows drops it when the process dies, however it dies).
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/data_files.h"
#include "platform/data_folder_lock.h"
#include "platform/system.h"
#include "platform/win/utf16.h"

namespace {

// LockDataFolder opens the lock file in the chosen data folder, tries to lock it without waiting
// and keeps the handle in g_lock, which UnlockDataFolder closes. The folder must be chosen first,
// since an empty one is reported as success with no lock taken. Only the run that gets the lock
// clears old temporaries; one that finds it held turns saving off.
constexpr const char* LOCK_FILE_NAME = "velmora.lock";
constexpr const char* WRITTEN_FILES[] = {"vLra.dat", "settings.reg"};

HANDLE g_lock = INVALID_HANDLE_VALUE;

void RemoveLeftoverTemporaries(const std::string& folder) {
  for (const char* written : WRITTEN_FILES) {
    const std::string prefix = TemporaryDataFilePrefix(written);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(WidenUtf8(folder + prefix + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) continue;
    do {
      const std::string name = NarrowToUtf8(found.cFileName);
      // The search pattern also matches longer names, so the length is checked: settings.reg.tmp.
      // has 17 characters, and only names of 23, with the six of TemporarySuffix, are deleted.
      if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
          !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileW(WidenUtf8(folder + name).c_str());
      }
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
}

}  // namespace

bool LockDataFolder() {
  const std::string folder = DataFolder() ? DataFolder() : "";
  if (folder.empty() || g_lock != INVALID_HANDLE_VALUE) return true;
  const std::wstring path = WidenUtf8(folder + LOCK_FILE_NAME);
  constexpr DWORD SHARE = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, SHARE, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    // Reading access is enough for LockFileEx, so a lock file that exists but cannot be written
    // still shows whether another copy holds it.
    h = CreateFileW(path.c_str(), GENERIC_READ, SHARE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  if (h == INVALID_HANDLE_VALUE) return true;  // a folder we cannot lock is one we cannot write either
  OVERLAPPED whole = {};
  if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole)) {
    const DWORD error = GetLastError();
    CloseHandle(h);
    if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) return true;
    std::fprintf(stderr,
                 "velmora: another copy of the game is using the data folder '%s'; this one will not save "
                 "settings or records\n",
                 folder.c_str());
    // From here on WriteDataFile and RenameDataFileNoReplace return false before they touch the
    // disk.
    SetDataSavingAllowed(false);
    return false;
  }
  g_lock = h;
  RemoveLeftoverTemporaries(folder);
  return true;
}

void UnlockDataFolder() {
  if (g_lock == INVALID_HANDLE_VALUE) return;
  CloseHandle(g_lock);
  g_lock = INVALID_HANDLE_VALUE;
}
