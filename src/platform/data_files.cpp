#include "platform/data_files.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/system.h"

namespace {

DataWriteFault g_fault = DataWriteFault::NONE;
int32_t g_faultAfterBytes = 0;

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

// Makes the rename itself durable; a failure here does not undo the replaced file.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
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
  std::string text(maxSize + 1, '\0');
  size_t n = ReadUpTo(file.get(), reinterpret_cast<uint8_t*>(text.data()), text.size());
  if (n > maxSize) return false;
  text.resize(n);
  *contents = std::move(text);
  return true;
}

std::string TemporaryDataFileName(const char* name) { return std::string(name ? name : "") + ".tmp"; }

bool WriteDataFile(const char* name, const uint8_t* data, int32_t size) {
  std::optional<std::string> path = PathOf(name);
  if (!path || size < 0 || (size > 0 && !data)) return false;
  std::string folder = FolderPath();
  std::string temporary = folder + TemporaryDataFileName(name);

  FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!file.valid()) {
    if (errno == EACCES || errno == EPERM || errno == EROFS) WarnReadOnlyFolderOnce(folder);
    return false;
  }
  bool written = WriteAll(file.get(), data, static_cast<size_t>(size)) && ::fsync(file.get()) == 0;
  written = file.Close() && written;
  if (!written || ::rename(temporary.c_str(), path->c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

bool RenameDataFile(const char* from, const char* to) {
  std::optional<std::string> fromPath = PathOf(from);
  std::optional<std::string> toPath = PathOf(to);
  if (!fromPath || !toPath) return false;
  if (::rename(fromPath->c_str(), toPath->c_str()) != 0) return false;
  SyncFolder(FolderPath());
  return true;
}

void SetDataWriteFaultForTests(DataWriteFault fault, int32_t faultAfterBytes) {
  g_fault = fault;
  g_faultAfterBytes = faultAfterBytes;
}
