// What the data files and the resource files need of Windows, by UTF-8 path: reads that never
// block on a device, and replacements through an exclusive temporary, flushed and moved over the
// old file in one step (MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH). Error codes are
// Win32's; ErrorText names them.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/win/utf16.h"

namespace {

class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (valid()) CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return h_; }
  bool valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
  bool Close() {
    HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    return CloseHandle(h) != 0;
  }

 private:
  HANDLE h_;
};

bool WriteAll(HANDLE h, const uint8_t* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    size_t chunk = std::min<size_t>(size - done, 1u << 20);
    if (!ApplyWriteFaultForTests(done, &chunk)) {
      SetLastError(ERROR_DISK_FULL);
      return false;
    }
    DWORD n = 0;
    if (!WriteFile(h, data + done, static_cast<DWORD>(chunk), &n, nullptr) || n == 0) return false;
    done += n;
  }
  return true;
}

// Six letters that make this temporary's name unlikely to be taken; CREATE_NEW makes it certain.
std::string TemporarySuffix() {
  static uint32_t counter = 0;
  uint32_t v = GetCurrentProcessId() * 2654435761u ^ GetTickCount() ^ (++counter * 40503u);
  std::string suffix;
  for (int i = 0; i < 6; ++i) {
    suffix += "abcdefghijklmnopqrstuvwxyz0123456789"[v % 36];
    v = v / 36 + counter * 7919u;
  }
  return suffix;
}

// Scanners and indexers open new files for a moment; a replacement they block is tried again a few
// times before the save is given up (the game keeps the data and saves again later).
bool MoveIntoPlace(const std::wstring& from, const std::wstring& to) {
  for (int attempt = 0;; ++attempt) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    const DWORD error = GetLastError();
    if (attempt == 4 || (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION)) return false;
    Sleep(10u << attempt);
  }
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

std::string ErrorText(int error) { return Win32ErrorText(static_cast<DWORD>(error)); }

FileReadOutcome ReadRegularFile(const std::string& path, size_t maxBytes, bool truncate, std::vector<uint8_t>* bytes) {
  // Readers let others read, write and replace the file meanwhile, as on POSIX.
  Handle file(CreateFileW(WidenUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {FileReadResult::MISSING, ""};
    return {FileReadResult::UNREADABLE, Win32ErrorText(error)};
  }
  if (GetFileType(file.get()) != FILE_TYPE_DISK) return {FileReadResult::UNREADABLE, "not a regular file"};
  LARGE_INTEGER size = {};
  const size_t onDisk = GetFileSizeEx(file.get(), &size) && size.QuadPart > 0 ? static_cast<size_t>(size.QuadPart) : 0;
  if (onDisk > maxBytes && !truncate) {
    return {FileReadResult::TOO_LARGE, std::to_string(onDisk) + " bytes, more than the " + std::to_string(maxBytes) +
                                           " this file may have"};
  }
  const size_t limit = truncate ? maxBytes : maxBytes + 1;
  std::vector<uint8_t> out(std::min(onDisk + 1, limit));
  size_t done = 0;
  while (done < limit) {
    if (done == out.size()) out.resize(std::min(limit, out.size() + std::max<size_t>(out.size(), 4096)));
    DWORD n = 0;
    const DWORD want = static_cast<DWORD>(std::min<size_t>(out.size() - done, 1u << 20));
    if (!ReadFile(file.get(), out.data() + done, want, &n, nullptr)) {
      return {FileReadResult::UNREADABLE, Win32ErrorText(GetLastError())};
    }
    if (n == 0) break;
    done += n;
  }
  out.resize(done);
  if (done > maxBytes) return {FileReadResult::TOO_LARGE, "more than the " + std::to_string(maxBytes) + " bytes this file may have"};
  *bytes = std::move(out);
  return {FileReadResult::READ, ""};
}

bool PathExists(const std::string& path) {
  if (GetFileAttributesW(WidenUtf8(path).c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  const DWORD error = GetLastError();
  return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

bool FolderExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(WidenUtf8(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool MakeFolderPath(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && !IsSeparator(path[i])) continue;
    const std::string prefix = path.substr(0, i);
    // A drive ("C:") or a server share is there or not; it is never made.
    if (prefix.size() == 2 && prefix[1] == ':') continue;
    if (prefix.size() >= 2 && IsSeparator(prefix[0]) && IsSeparator(prefix[1]) &&
        prefix.find_first_of("/\\", 2) == std::string::npos) {
      continue;
    }
    CreateDirectoryW(WidenUtf8(prefix).c_str(), nullptr);
  }
  return FolderExists(path);
}

bool ReplaceFileDurably(const std::string& folder, const std::string& name, const std::string& temporaryPrefix,
                        const uint8_t* data, size_t size, ReplaceFailure* failure, int* error) {
  *failure = ReplaceFailure::NONE;
  *error = 0;
  std::wstring temporary;
  HANDLE created = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && created == INVALID_HANDLE_VALUE; ++attempt) {
    temporary = WidenUtf8(folder + temporaryPrefix + TemporarySuffix());
    created = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  Handle file(created);
  if (!file.valid()) {
    const DWORD e = GetLastError();
    *error = static_cast<int>(e);
    const bool denied = e == ERROR_ACCESS_DENIED || e == ERROR_WRITE_PROTECT;
    const bool missing = (e == ERROR_PATH_NOT_FOUND || e == ERROR_FILE_NOT_FOUND) && !FolderExists(folder);
    *failure = denied ? ReplaceFailure::FOLDER_UNWRITABLE : missing ? ReplaceFailure::FOLDER_MISSING : ReplaceFailure::OTHER;
    return false;
  }
  bool written = WriteAll(file.get(), data, size) && FlushFileBuffers(file.get());
  DWORD stepError = written ? ERROR_SUCCESS : GetLastError();
  if (!file.Close() && written) {
    written = false;
    stepError = GetLastError();
  }
  // One step: readers see the old file or the new one; WRITE_THROUGH returns once it is on disk.
  if (written && !MoveIntoPlace(temporary, WidenUtf8(folder + name))) {
    written = false;
    stepError = GetLastError();
  }
  if (!written) {
    *error = static_cast<int>(stepError);
    *failure = ReplaceFailure::OTHER;
    DeleteFileW(temporary.c_str());
    return false;
  }
  return true;
}

bool RenameNoReplace(const std::string& folder, const std::string& from, const std::string& to) {
  // Without REPLACE_EXISTING the move fails when `to` exists, so an earlier backup is never lost.
  return MoveFileExW(WidenUtf8(folder + from).c_str(), WidenUtf8(folder + to).c_str(), MOVEFILE_WRITE_THROUGH) != 0;
}

void KillThisProcessForTests() {
  TerminateProcess(GetCurrentProcess(), 9);
  std::abort();
}
