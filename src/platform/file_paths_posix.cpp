/*
 * Wraps POSIX calls so that most failures come back as false, -1 or an enum value, with errno left
 * by the failing call. The functions share no state; the append calls pass a bare descriptor that
 * the caller must hand to CloseAppendFile. Reads and writes loop, because one call may move fewer
 * bytes than asked or be interrupted by a signal.
 */
#include "platform/file_paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

std::FILE* OpenFileUtf8(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

// stat follows symbolic links, so a link to a folder counts as FOLDER and a dangling link as
// MISSING.
PathKind KindOfPath(const std::string& path) {
  struct stat info = {};
  if (stat(path.c_str(), &info) != 0) return errno == ENOENT ? PathKind::MISSING : PathKind::UNREACHABLE;
  if (S_ISDIR(info.st_mode)) return PathKind::FOLDER;
  return S_ISREG(info.st_mode) ? PathKind::FILE : PathKind::OTHER;
}

bool PathWritable(const std::string& path) {
  // Creating entries in a folder takes the search right as well as the write right; a file needs
  // only the latter.
  const bool folder = KindOfPath(path) == PathKind::FOLDER;
  return access(path.c_str(), folder ? W_OK | X_OK : W_OK) == 0;
}

bool MakeFolder(const std::string& path, int posixMode) {
  if (mkdir(path.c_str(), static_cast<mode_t>(posixMode)) == 0) return true;
  if (errno != EEXIST) return false;
  // KindOfPath may overwrite errno, so the comma expression puts EEXIST back before yielding
  // false.
  return KindOfPath(path) == PathKind::FOLDER || (errno = EEXIST, false);
}

bool IsFolderSeparator(char c) { return c == '/'; }

char FolderSeparator() { return '/'; }

bool FolderReadable(const std::string& path) { return access(path.c_str(), R_OK | X_OK) == 0; }

bool LocalTimeOf(std::time_t when, std::tm* out) { return localtime_r(&when, out) != nullptr; }

// Names are appended in the order readdir gives them, unsorted; what the vector already holds
// stays.
bool ListFolder(const std::string& path, std::vector<std::string>* names) {
  DIR* dir = opendir(path.c_str());
  if (dir == nullptr) return false;
  while (const dirent* e = readdir(dir)) {
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names->push_back(e->d_name);
  }
  closedir(dir);
  return true;
}

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

bool RemoveEmptyFolder(const std::string& path) { return rmdir(path.c_str()) == 0; }

bool RenameReplacing(const std::string& from, const std::string& to) { return rename(from.c_str(), to.c_str()) == 0; }

bool ReadWholeFile(const std::string& path, std::string* out, size_t maxSize) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string text;
  char chunk[16384];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    // The limit is tested before the chunk is appended, so exactly maxSize bytes pass: with 20000,
    // a chunk of 16384 and then one of 3616 is accepted, one of 3617 is not. *out is untouched on
    // failure.
    if (n < 0 || text.size() + static_cast<size_t>(n) > maxSize) {
      close(fd);
      return false;
    }
    if (n == 0) break;
    text.append(chunk, static_cast<size_t>(n));
  }
  close(fd);
  *out = std::move(text);
  return true;
}

bool ReplaceFileWhole(const std::string& path, const std::string& bytes, int posixMode, bool sync) {
  std::string temporary = path + ".tmp.XXXXXX";
  // The temporary sits beside path because rename works only within one file system.
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // mkostemp creates the file with mode 0600; fchmod sets the wanted mode regardless of the umask.
  fchmod(fd, static_cast<mode_t>(posixMode));
  size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  if (ok && sync) ok = fsync(fd) == 0;
  // close stands first so that it runs even after a failed write, and its own error still blocks
  // the rename.
  ok = close(fd) == 0 && ok;
  if (!ok || rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

void SyncFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

int CreateAppendFile(const std::string& path) {
  // O_EXCL makes an existing name fail with EEXIST; O_APPEND puts each write at the current end of
  // the file.
  return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0644);
}

bool TouchFile(const std::string& path) {
  // Without O_TRUNC an existing file keeps its contents.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  close(fd);
  return true;
}

bool AppendToFile(int file, const char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = write(file, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

void CloseAppendFile(int file) { close(file); }

// mkdtemp replaces the Xs inside the caller's string, which then holds the new folder's name.
bool MakeUniqueFolder(std::string* pattern) { return mkdtemp(pattern->data()) != nullptr; }

std::string ScratchFolderBase() {
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  return tmp != nullptr && *tmp != 0 ? tmp : "/tmp";
}

bool UtcTimeOf(std::time_t when, std::tm* out) { return gmtime_r(&when, out) != nullptr; }

int ThisProcessId() { return static_cast<int>(getpid()); }
