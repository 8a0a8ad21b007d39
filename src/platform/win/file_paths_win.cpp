// The file-system calls outside the data folder, with UTF-16 paths for Windows.
#include <windows.h>

#include <cerrno>
#include <ctime>

#include "platform/file_paths.h"
#include "platform/win/utf16.h"

std::FILE* OpenFileUtf8(const std::string& path, const char* mode) {
  return _wfopen(WidenUtf8(path).c_str(), WidenUtf8(mode).c_str());
}

PathKind KindOfPath(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(WidenUtf8(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    errno = ErrnoOfWin32Error(error);
    return errno == ENOENT ? PathKind::MISSING : PathKind::UNREACHABLE;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PathKind::FOLDER;
  return attributes & FILE_ATTRIBUTE_DEVICE ? PathKind::OTHER : PathKind::FILE;
}

bool PathWritable(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(WidenUtf8(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    errno = ErrnoOfWin32Error(GetLastError());
    return false;
  }
  // The read-only attribute of a folder does not stop new files; access lists are checked when
  // the file is created, where the error is reported.
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) && (attributes & FILE_ATTRIBUTE_READONLY)) {
    errno = EACCES;
    return false;
  }
  return true;
}

bool MakeFolder(const std::string& path) {
  if (CreateDirectoryW(WidenUtf8(path).c_str(), nullptr)) return true;
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS) {
    if (KindOfPath(path) == PathKind::FOLDER) return true;
    errno = EEXIST;
    return false;
  }
  errno = ErrnoOfWin32Error(error);
  return false;
}

bool LocalTimeOf(std::time_t when, std::tm* out) { return localtime_s(out, &when) == 0; }
