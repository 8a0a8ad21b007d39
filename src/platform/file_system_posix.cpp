// The POSIX side of the data and resource files.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <algorithm>
#include <cstring>

#include "platform/file_system.h"

namespace {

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

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

FileReadOutcome Unreadable(std::string reason) { return {FileReadResult::UNREADABLE, std::move(reason)}; }

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    size_t chunk = size - done;
    if (!ApplyWriteFaultForTests(done, &chunk)) {
      errno = ENOSPC;
      return false;
    }
    if (chunk == 0) continue;
    ssize_t n = ::write(fd, data + done, chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Makes a rename durable; a failure here does not undo the replaced file.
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

}  // namespace

std::string ErrorText(int error) { return std::strerror(error); }

FileReadOutcome ReadRegularFile(const std::string& path, size_t maxBytes, bool truncate, std::vector<uint8_t>* bytes) {
  int fd;
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer that never comes.
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno == ENOENT) return {FileReadResult::MISSING, ""};
    return Unreadable(ErrorText(errno));
  }
  FileDescriptor file(fd);
  struct stat info;
  if (::fstat(fd, &info) != 0) return Unreadable(ErrorText(errno));
  if (!S_ISREG(info.st_mode)) return Unreadable(KindOf(info.st_mode));
  const size_t onDisk = info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
  if (onDisk > maxBytes && !truncate) {
    return {FileReadResult::TOO_LARGE, std::to_string(onDisk) + " bytes, more than the " + std::to_string(maxBytes) +
                                           " this file may have"};
  }
  // One byte more than allowed tells a file that grew since fstat; the size is only a hint, so
  // the buffer starts at it (and a byte more, to see the end in the same read) and grows if need be.
  const size_t limit = truncate ? maxBytes : maxBytes + 1;
  std::vector<uint8_t> out;
  out.resize(std::min(onDisk + 1, limit));
  size_t done = 0;
  while (done < limit) {
    if (done == out.size()) out.resize(std::min(limit, out.size() + std::max<size_t>(out.size(), 4096)));
    ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Unreadable(ErrorText(errno));
    if (n == 0) break;
    done += static_cast<size_t>(n);
    // Short of the buffer's end right at the size fstat gave: the end of the file, without one
    // more read to be told so.
    if (done == onDisk && done < out.size()) break;
  }
  out.resize(done);
  if (done > maxBytes) return {FileReadResult::TOO_LARGE, "more than the " + std::to_string(maxBytes) + " bytes this file may have"};
  *bytes = std::move(out);
  return {FileReadResult::READ, ""};
}

bool PathExists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

bool FolderExists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool MakeFolderPath(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      const std::string prefix = path.substr(0, i);
      if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
  }
  return FolderExists(path);
}

bool ReplaceFileDurably(const std::string& folder, const std::string& name, const std::string& temporaryPrefix,
                        const uint8_t* data, size_t size, ReplaceFailure* failure, int* error) {
  *failure = ReplaceFailure::NONE;
  *error = 0;
  // A temporary file of this write's own, created exclusively: another copy of the game writing
  // the same file at the same moment can never truncate it or rename it into place half-written.
  std::string temporary;
  temporary.reserve(folder.size() + temporaryPrefix.size() + 6);
  ((temporary += folder) += temporaryPrefix) += "XXXXXX";
  FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (!file.valid()) {
    *error = errno;
    const bool denied = errno == EACCES || errno == EPERM || errno == EROFS;
    const bool missing = (errno == ENOENT || errno == ENOTDIR) && !FolderExists(folder);
    *failure = denied ? ReplaceFailure::FOLDER_UNWRITABLE : missing ? ReplaceFailure::FOLDER_MISSING : ReplaceFailure::OTHER;
    return false;
  }
  ::fchmod(file.get(), 0644);
  bool written = WriteAll(file.get(), data, size) && ::fsync(file.get()) == 0;
  int stepError = written ? 0 : errno;
  if (!file.Close() && written) {
    written = false;
    stepError = errno;
  }
  if (written && ::rename(temporary.c_str(), (folder + name).c_str()) != 0) {
    written = false;
    stepError = errno;
  }
  if (!written) {
    *error = stepError;
    *failure = ReplaceFailure::OTHER;
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

bool RenameNoReplace(const std::string& folder, const std::string& from, const std::string& to) {
  const std::string fromPath = folder + from;
  const std::string toPath = folder + to;
  // link() never replaces an existing file, so an earlier backup is never lost.
  if (::link(fromPath.c_str(), toPath.c_str()) == 0) {
    ::unlink(fromPath.c_str());
  } else if (LinksUnsupported(errno)) {
    // Without hard links (FAT, the browser's store) only the check before the rename guards
    // the backup; a data folder has one writer at a time, so nothing comes in between.
    struct stat info;
    if (::lstat(toPath.c_str(), &info) == 0 || errno != ENOENT) return false;
    if (::rename(fromPath.c_str(), toPath.c_str()) != 0) return false;
  } else {
    return false;
  }
  SyncFolder(folder);
  return true;
}

void KillThisProcessForTests() {
  ::kill(::getpid(), SIGKILL);
  std::abort();
}
