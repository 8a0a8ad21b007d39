/*
 * Answers questions about paths with direct POSIX calls; PathWritable and MakeFolder build on
 * KindOfPath, which follows symbolic links.
 */
#include "platform/file_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

std::FILE* OpenFileUtf8(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

PathKind KindOfPath(const std::string& path) {
  struct stat info = {};
  if (stat(path.c_str(), &info) != 0) return errno == ENOENT ? PathKind::MISSING : PathKind::UNREACHABLE;
  if (S_ISDIR(info.st_mode)) return PathKind::FOLDER;
  return S_ISREG(info.st_mode) ? PathKind::FILE : PathKind::OTHER;
}

bool PathWritable(const std::string& path) {
  const bool folder = KindOfPath(path) == PathKind::FOLDER;
  // Creating a file in a folder takes search permission as well as write permission, hence X_OK.
  return access(path.c_str(), folder ? W_OK | X_OK : W_OK) == 0;
}

bool MakeFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0755) == 0) return true;
  if (errno != EEXIST) return false;
  // The stat in KindOfPath may change errno, so the comma expression restores EEXIST before giving
  // false.
  return KindOfPath(path) == PathKind::FOLDER || (errno = EEXIST, false);
}

bool LocalTimeOf(std::time_t when, std::tm* out) { return localtime_r(&when, out) != nullptr; }
