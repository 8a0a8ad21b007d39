// The file-system calls outside the data folder, with UTF-16 paths for Windows.
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <cwchar>
#include <algorithm>

#include "platform/file_paths.h"
#include "platform/win/utf16.h"

// Paths come in as UTF-8 and are widened for Win32 or the C runtime; the only state kept is the
// counters that make temporary names differ. Many failures are turned from GetLastError into errno
// through ErrnoOfWin32Error, while ReadWholeFile and ReplaceFileWhole give just false. An append
// file goes from CreateAppendFile through AppendToFile to CloseAppendFile, its descriptor held by
// the caller in between.
std::FILE* OpenFileUtf8(const std::string& path, const char* mode) {
  return _wfopen(WidenUtf8(path).c_str(), WidenUtf8(mode).c_str());
}

PathKind KindOfPath(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(WidenUtf8(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    errno = ErrnoOfWin32Error(error);
    // MISSING is given only when the error maps to ENOENT; a path that fails for another reason
    // may still exist, so it is UNREACHABLE.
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

// Makes the last folder of the path only, so the parent must exist, and counts a folder already
// there as success. The int is ignored.
bool MakeFolder(const std::string& path, int) {
  if (CreateDirectoryW(WidenUtf8(path).c_str(), nullptr)) return true;
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS) {
    if (KindOfPath(path) == PathKind::FOLDER) return true;
    // Something other than a folder holds the name. errno is set after KindOfPath, which may have
    // changed it.
    errno = EEXIST;
    return false;
  }
  errno = ErrnoOfWin32Error(error);
  return false;
}

bool IsFolderSeparator(char c) { return c == '/' || c == '\\'; }

char FolderSeparator() { return '\\'; }

bool FolderReadable(const std::string&) { return true; }

// Microsoft's localtime_s takes the result first and the time second, the reverse of the C
// standard's, and returns zero on success.
bool LocalTimeOf(std::time_t when, std::tm* out) { return localtime_s(out, &when) == 0; }

// Adds bare names to whatever `names` already holds, in the order Windows gives them.
bool ListFolder(const std::string& path, std::vector<std::string>* names) {
  std::wstring pattern = WidenUtf8(path);
  if (!pattern.empty() && pattern.back() != L'/' && pattern.back() != L'\\') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW found;
  const HANDLE find = FindFirstFileW(pattern.c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    errno = ErrnoOfWin32Error(error);
    return error == ERROR_FILE_NOT_FOUND;  // a folder with nothing in it (not even "." at a root)
  }
  do {
    if (std::wcscmp(found.cFileName, L".") != 0 && std::wcscmp(found.cFileName, L"..") != 0) {
      names->push_back(NarrowToUtf8(found.cFileName));
    }
  } while (FindNextFileW(find, &found));
  FindClose(find);
  return true;
}

bool RemoveFile(const std::string& path) {
  if (DeleteFileW(WidenUtf8(path).c_str())) return true;
  errno = ErrnoOfWin32Error(GetLastError());
  return false;
}

bool RemoveEmptyFolder(const std::string& path) {
  if (RemoveDirectoryW(WidenUtf8(path).c_str())) return true;
  errno = ErrnoOfWin32Error(GetLastError());
  return false;
}

bool RenameReplacing(const std::string& from, const std::string& to) {
  if (MoveFileExW(WidenUtf8(from).c_str(), WidenUtf8(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  errno = ErrnoOfWin32Error(GetLastError());
  return false;
}

bool ReadWholeFile(const std::string& path, std::string* out, size_t maxSize) {
  const HANDLE file = CreateFileW(WidenUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::string text;
  char chunk[16384];
  bool ok = true;
  for (;;) {
    DWORD n = 0;
    // The size is checked before the append: with a maxSize of 20000, a first chunk of 16384
    // leaves room for 3616 bytes, and one more makes the read fail. `out` then keeps its old
    // contents.
    if (!ReadFile(file, chunk, sizeof chunk, &n, nullptr) || text.size() + n > maxSize) {
      ok = false;
      break;
    }
    if (n == 0) break;
    text.append(chunk, n);
  }
  CloseHandle(file);
  if (ok) *out = std::move(text);
  return ok;
}

// Writes beside the target and moves the result over it, so the move stays in one folder and the
// old file is intact until then. `sync` adds a flush before the move; the int is ignored.
bool ReplaceFileWhole(const std::string& path, const std::string& bytes, int, bool sync) {
  // A temporary of this write's own: created exclusively under a name no other write uses.
  static LONG counter = 0;
  HANDLE file = INVALID_HANDLE_VALUE;
  std::wstring temporary;
  for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
    temporary = WidenUtf8(path + ".tmp." + std::to_string(GetCurrentProcessId()) + "-" +
                          std::to_string(InterlockedIncrement(&counter)));
    file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Only a name already taken is worth another try with the next counter value.
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return false;
  }
  if (file == INVALID_HANDLE_VALUE) return false;
  size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    DWORD n = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
    ok = WriteFile(file, bytes.data() + done, chunk, &n, nullptr) && n > 0;
    done += n;
  }
  if (ok && sync) ok = FlushFileBuffers(file);
  // CloseHandle stands first so that it runs after a failed write too. The handle was opened with
  // no sharing, so the move and the delete below would fail while it was open.
  ok = CloseHandle(file) && ok;
  if (!ok || !MoveFileExW(temporary.c_str(), WidenUtf8(path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(temporary.c_str());
    return false;
  }
  return true;
}

void SyncFile(const std::string& path) {
  // FlushFileBuffers needs a handle that may write.
  const HANDLE file = CreateFileW(WidenUtf8(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  FlushFileBuffers(file);
  CloseHandle(file);
}

// NTFS journals a folder's entries itself, and the moves above are made with MOVEFILE_WRITE_THROUGH.
void SyncFolder(const std::string&) {}

// Returns -1 when the file already exists, because of _O_EXCL. _O_BINARY keeps line endings as the
// caller wrote them.
int CreateAppendFile(const std::string& path) {
  return _wopen(WidenUtf8(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_APPEND | _O_BINARY | _O_NOINHERIT,
                _S_IREAD | _S_IWRITE);
}

// An existing file keeps its contents, as _O_TRUNC is not given.
bool TouchFile(const std::string& path) {
  const int fd = _wopen(WidenUtf8(path).c_str(), _O_WRONLY | _O_CREAT | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
  if (fd < 0) return false;
  _close(fd);
  return true;
}

bool AppendToFile(int file, const char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const unsigned chunk = static_cast<unsigned>(std::min<size_t>(size - done, 1u << 20));
    const int n = _write(file, data + done, chunk);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

void CloseAppendFile(int file) { _close(file); }

bool MakeUniqueFolder(std::string* pattern) {
  const size_t n = pattern->size();
  if (n < 6 || pattern->compare(n - 6, 6, "XXXXXX") != 0) {
    errno = EINVAL;
    return false;
  }
  static LONG counter = 0;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    unsigned v = static_cast<unsigned>(GetCurrentProcessId()) * 2654435761u +
                 static_cast<unsigned>(InterlockedIncrement(&counter)) * 40503u + GetTickCount();
    // Writes v in base 36 over the six X's, lowest digit first: v = 37 gives "bbaaaa". The
    // caller's string is changed in place, so on success it holds the name of the new folder.
    for (size_t i = 0; i < 6; ++i, v /= 36) (*pattern)[n - 6 + i] = "abcdefghijklmnopqrstuvwxyz0123456789"[v % 36];
    if (CreateDirectoryW(WidenUtf8(*pattern).c_str(), nullptr)) return true;
    const DWORD error = GetLastError();
    if (error != ERROR_ALREADY_EXISTS) {
      errno = ErrnoOfWin32Error(error);
      return false;
    }
  }
  errno = EEXIST;
  return false;
}

std::string ScratchFolderBase() {
  wchar_t buffer[MAX_PATH + 2];
  const DWORD n = GetTempPathW(MAX_PATH + 2, buffer);
  // On success n leaves out the closing zero and is at most MAX_PATH + 1; a larger n is the size
  // Windows would need, and the buffer then holds no usable path.
  std::string base = n > 0 && n <= MAX_PATH + 1 ? NarrowToUtf8(std::wstring(buffer, n)) : std::string(".");
  while (base.size() > 1 && (base.back() == '\\' || base.back() == '/')) base.pop_back();
  return base;
}

bool UtcTimeOf(std::time_t when, std::tm* out) { return gmtime_s(out, &when) == 0; }

int ThisProcessId() { return static_cast<int>(GetCurrentProcessId()); }
