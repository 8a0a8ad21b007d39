#include "platform/data_folder_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/data_files.h"
#include "platform/system.h"

namespace {

constexpr const char* LOCK_FILE_NAME = "velmora.lock";
// The files the game writes; a temporary of one of them is only ever in use by the lock's owner.
constexpr const char* WRITTEN_FILES[] = {"vLra.dat", "settings.reg"};

int g_lockFd = -1;  // held until the end of the run

void RemoveLeftoverTemporaries(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    for (const char* written : WRITTEN_FILES) {
      const std::string prefix = TemporaryDataFilePrefix(written);
      if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) {
        ::unlinkat(::dirfd(dir), name.c_str(), 0);
      }
    }
  }
  ::closedir(dir);
}

}  // namespace

bool LockDataFolder() {
  const std::string folder = DataFolder() ? DataFolder() : "";
  if (folder.empty() || g_lockFd >= 0) return true;
  int fd = ::open((folder + LOCK_FILE_NAME).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) fd = ::open((folder + LOCK_FILE_NAME).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return true;  // a folder we cannot lock is one we cannot write either
  int result;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    const int error = errno;
    ::close(fd);
    if (error != EWOULDBLOCK) return true;
    std::fprintf(stderr,
                 "velmora: another copy of the game is using the data folder '%s'; this one will not save "
                 "settings or records\n",
                 folder.c_str());
    SetDataSavingAllowed(false);
    return false;
  }
  g_lockFd = fd;
  RemoveLeftoverTemporaries(folder);
  return true;
}

void UnlockDataFolder() {
  if (g_lockFd < 0) return;
  ::close(g_lockFd);
  g_lockFd = -1;
}
