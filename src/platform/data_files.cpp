#include "platform/data_files.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <set>

#include "platform/backend.h"
#include "platform/journal.h"
#include "platform/system.h"

namespace {

DataWriteFault g_fault = DataWriteFault::NONE;
int32_t g_faultAfterBytes = 0;
std::function<void()> g_writeHook;
bool g_savingAllowed = true;

// Empty when there is no usable folder: reads then find nothing and writes fail.
std::string FolderPath() {
  const char* folder = DataFolder();
  return folder ? std::string(folder) : std::string();
}

// Bare names only: a name that could reach outside the folder is refused.
bool IsBareName(const char* name) {
  if (!name || !*name) return false;
  std::string n(name);
  return n.find('/') == std::string::npos && n != "." && n != "..";
}

std::optional<std::string> PathOf(const char* name) {
  std::string folder = FolderPath();
  if (folder.empty() || !IsBareName(name)) return std::nullopt;
  return folder + name;
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now so that a failing close (a late write error on some file systems) is seen.
  bool Close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

int OpenForReading(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Reads until capacity bytes or the end; a read error ends it like the end of the file.
size_t ReadUpTo(int fd, uint8_t* buffer, size_t capacity) {
  size_t done = 0;
  while (done < capacity) {
    ssize_t n = ::read(fd, buffer + done, capacity - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    size_t chunk = size - done;
    if (g_fault != DataWriteFault::NONE) {
      size_t limit = static_cast<size_t>(std::max<int32_t>(g_faultAfterBytes, 0));
      if (done >= limit) {
        if (g_fault == DataWriteFault::KILL) ::kill(::getpid(), SIGKILL);
        if (g_fault == DataWriteFault::HOOK) {
          // Runs once, between two halves of this write (another writer's turn).
          std::function<void()> hook = std::move(g_writeHook);
          g_fault = DataWriteFault::NONE;
          if (hook) hook();
          continue;
        }
        errno = ENOSPC;
        return false;
      }
      chunk = std::min(chunk, limit - done);
    }
    ssize_t n = ::write(fd, data + done, chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The game carries on with what it read; the player hears once why nothing is being kept.
// Each later save tries again, so a folder made writable again gets everything held in memory.
void WarnReadOnlyFolderOnce(const std::string& folder) {
  static bool warned = false;
  if (warned) return;
  warned = true;
  std::fprintf(stderr, "velmora: warning: the data folder '%s' cannot be written (%s); settings and records are not saved\n",
               folder.c_str(), std::strerror(errno));
}

// A file that cannot be replaced (a folder in its place, a full disk) is named once; the game goes
// on with what it holds in memory and tries again at the next save.
void WarnSaveFailedOnce(const char* name, int error) {
  static std::set<std::string> warned;
  if (!warned.insert(name).second) return;
  std::fprintf(stderr, "velmora: warning: cannot save %s in the data folder (%s); it is kept in memory only\n", name,
               std::strerror(error));
}

// Makes the rename itself durable; a failure here does not undo the replaced file.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// What link() reports where a folder cannot hold hard links (the browser's store says EMLINK).
bool LinksUnsupported(int error) {
  return error == EPERM || error == ENOSYS || error == EOPNOTSUPP || error == EMLINK;
}

// The browser's store is kept only when told; the desktop backends need nothing.
void NoteDataFilesChanged() {
  if (ActiveBackend() != nullptr) ActiveBackend()->DataFilesChanged();
}

}  // namespace

int32_t ReadDataFile(const char* name, uint8_t* buffer, int32_t capacity) {
  std::optional<std::string> path = PathOf(name);
  if (!path) return -1;
  FileDescriptor file(OpenForReading(*path));
  if (!file.valid()) return -1;
  if (!buffer || capacity <= 0) return 0;
  return static_cast<int32_t>(ReadUpTo(file.get(), buffer, static_cast<size_t>(capacity)));
}

bool ReadDataFileText(const char* name, std::string* contents, size_t maxSize) {
  std::optional<std::string> path = PathOf(name);
  if (!path || !contents) return false;
  FileDescriptor file(OpenForReading(*path));
  if (!file.valid()) return false;
  // The buffer grows with what is there; the size on disk is only a hint (the file may change).
  struct stat info;
  size_t hint = ::fstat(file.get(), &info) == 0 && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
  std::string text;
  text.reserve(std::min(hint, maxSize) + 1);
  uint8_t chunk[16384];
  for (;;) {
    size_t n = ReadUpTo(file.get(), chunk, sizeof chunk);
    if (text.size() + n > maxSize) return false;
    text.append(reinterpret_cast<const char*>(chunk), n);
    if (n < sizeof chunk) break;
  }
  *contents = std::move(text);
  return true;
}

std::string TemporaryDataFilePrefix(const char* name) { return std::string(name ? name : "") + ".tmp."; }

void SetDataSavingAllowed(bool allowed) { g_savingAllowed = allowed; }
bool DataSavingAllowed() { return g_savingAllowed; }

bool WriteDataFile(const char* name, const uint8_t* data, int32_t size) {
  std::optional<std::string> path = PathOf(name);
  if (!path || size < 0 || (size > 0 && !data) || !g_savingAllowed) return false;
  // Told first, so that a kill in the middle of the save cannot lose what the journal keeps.
  JournalDataFileWrite(name, data, size);
  std::string folder = FolderPath();
  // A temporary file of this write's own, created exclusively: another copy of the game writing
  // the same file at the same moment can never truncate it or rename it into place half-written.
  std::string temporary = folder + TemporaryDataFilePrefix(name) + "XXXXXX";
  FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (!file.valid()) {
    if (errno == EACCES || errno == EPERM || errno == EROFS) WarnReadOnlyFolderOnce(folder);
    return false;
  }
  ::fchmod(file.get(), 0644);
  bool written = WriteAll(file.get(), data, static_cast<size_t>(size)) && ::fsync(file.get()) == 0;
  written = file.Close() && written;
  if (!written || ::rename(temporary.c_str(), path->c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    WarnSaveFailedOnce(name, error);
    return false;
  }
  SyncFolder(folder);
  NoteDataFilesChanged();
  return true;
}

bool RenameDataFileNoReplace(const char* from, const char* to) {
  std::optional<std::string> fromPath = PathOf(from);
  std::optional<std::string> toPath = PathOf(to);
  if (!fromPath || !toPath || !g_savingAllowed) return false;
  // link() never replaces an existing file, so an earlier backup is never lost.
  if (::link(fromPath->c_str(), toPath->c_str()) == 0) {
    ::unlink(fromPath->c_str());
  } else if (LinksUnsupported(errno)) {
    // Without hard links (FAT, the browser's store) only the check before the rename guards
    // the backup; a data folder has one writer at a time, so nothing comes in between.
    struct stat info;
    if (::lstat(toPath->c_str(), &info) == 0 || errno != ENOENT) return false;
    if (::rename(fromPath->c_str(), toPath->c_str()) != 0) return false;
  } else {
    return false;
  }
  SyncFolder(FolderPath());
  NoteDataFilesChanged();
  return true;
}

void SetDataWriteFaultForTests(DataWriteFault fault, int32_t faultAfterBytes) {
  g_fault = fault;
  g_faultAfterBytes = faultAfterBytes;
}

void SetDataWriteHookForTests(int32_t afterBytes, std::function<void()> hook) {
  g_fault = DataWriteFault::HOOK;
  g_faultAfterBytes = afterBytes;
  g_writeHook = std::move(hook);
}
