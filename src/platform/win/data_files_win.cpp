// Files of the data folder on Windows. The same promises as on POSIX: every write goes to a
// temporary of its own, created exclusively, flushed to the disk and moved over the old file in
// one step, so a crash or a kill leaves the old file or the new one, never a mix.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "platform/data_files.h"
#include "platform/system.h"
#include "platform/win/backend_notes.h"
#include "platform/win/utf16.h"

namespace {

DataWriteFault g_fault = DataWriteFault::NONE;
int32_t g_faultAfterBytes = 0;
std::function<void()> g_writeHook;
bool g_savingAllowed = true;

std::string FolderPath() {
  const char* folder = DataFolder();
  return folder ? std::string(folder) : std::string();
}

// Bare names only: no folder part, no drive, no alternate data stream.
bool IsBareName(const char* name) {
  if (!name || !*name) return false;
  const std::string n(name);
  return n.find_first_of("/\\:") == std::string::npos && n != "." && n != "..";
}

std::optional<std::wstring> PathOf(const char* name) {
  const std::string folder = FolderPath();
  if (folder.empty() || !IsBareName(name)) return std::nullopt;
  return WidenUtf8(folder + name);
}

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

// Readers let others read, write and replace the file meanwhile, as on POSIX.
HANDLE OpenForReading(const std::wstring& path) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return h;
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    return INVALID_HANDLE_VALUE;
  }
  return h;
}

size_t ReadUpTo(HANDLE h, uint8_t* buffer, size_t capacity) {
  size_t done = 0;
  while (done < capacity) {
    DWORD n = 0;
    const DWORD want = static_cast<DWORD>(std::min<size_t>(capacity - done, 1u << 20));
    if (!ReadFile(h, buffer + done, want, &n, nullptr) || n == 0) break;
    done += n;
  }
  return done;
}

bool WriteAll(HANDLE h, const uint8_t* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    size_t chunk = size - done;
    if (g_fault != DataWriteFault::NONE) {
      const size_t limit = static_cast<size_t>(std::max<int32_t>(g_faultAfterBytes, 0));
      if (done >= limit) {
        if (g_fault == DataWriteFault::KILL) TerminateProcess(GetCurrentProcess(), 9);
        if (g_fault == DataWriteFault::HOOK) {
          std::function<void()> hook = std::move(g_writeHook);
          g_fault = DataWriteFault::NONE;
          if (hook) hook();
          continue;
        }
        SetLastError(ERROR_DISK_FULL);
        return false;
      }
      chunk = std::min(chunk, limit - done);
    }
    DWORD n = 0;
    if (!WriteFile(h, data + done, static_cast<DWORD>(std::min<size_t>(chunk, 1u << 20)), &n, nullptr) || n == 0) {
      return false;
    }
    done += n;
  }
  return true;
}

void WarnReadOnlyFolderOnce(const std::string& folder, DWORD error) {
  static bool warned = false;
  if (warned) return;
  warned = true;
  std::fprintf(stderr, "velmora: warning: the data folder '%s' cannot be written (%s); settings and records are not saved\n",
               folder.c_str(), Win32ErrorText(error).c_str());
}

void WarnSaveFailedOnce(const char* name, DWORD error) {
  static std::set<std::string> warned;
  if (!warned.insert(name).second) return;
  std::fprintf(stderr, "velmora: warning: cannot save %s in the data folder (%s); it is kept in memory only\n", name,
               Win32ErrorText(error).c_str());
}

// Six letters that make this temporary's name unlikely to be taken; CREATE_NEW makes it certain.
std::string TemporarySuffix() {
  static uint32_t counter = 0;
  uint32_t v = GetCurrentProcessId() * 2654435761u ^ GetTickCount() ^ (++counter * 40503u);
  constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix;
  for (int i = 0; i < 6; ++i) {
    suffix += LETTERS[v % 36];
    v = v / 36 + counter * 7919u;
  }
  return suffix;
}

HANDLE CreateTemporary(const std::string& folder, const char* name, std::wstring* path) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    *path = WidenUtf8(folder + TemporaryDataFilePrefix(name) + TemporarySuffix());
    HANDLE h = CreateFileW(path->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return h;
  }
  return INVALID_HANDLE_VALUE;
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

}  // namespace

int32_t ReadDataFile(const char* name, uint8_t* buffer, int32_t capacity) {
  std::optional<std::wstring> path = PathOf(name);
  if (!path) return -1;
  Handle file(OpenForReading(*path));
  if (!file.valid()) return -1;
  if (!buffer || capacity <= 0) return 0;
  return static_cast<int32_t>(ReadUpTo(file.get(), buffer, static_cast<size_t>(capacity)));
}

bool ReadDataFileText(const char* name, std::string* contents, size_t maxSize) {
  std::optional<std::wstring> path = PathOf(name);
  if (!path || !contents) return false;
  Handle file(OpenForReading(*path));
  if (!file.valid()) return false;
  std::string text;
  uint8_t chunk[16384];
  for (;;) {
    const size_t n = ReadUpTo(file.get(), chunk, sizeof chunk);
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
  std::optional<std::wstring> path = PathOf(name);
  if (!path || size < 0 || (size > 0 && !data) || !g_savingAllowed) return false;
  const std::string folder = FolderPath();
  std::wstring temporary;
  Handle file(CreateTemporary(folder, name, &temporary));
  if (!file.valid()) {
    const DWORD error = GetLastError();
    if (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT) WarnReadOnlyFolderOnce(folder, error);
    return false;
  }
  bool written = WriteAll(file.get(), data, static_cast<size_t>(size)) && FlushFileBuffers(file.get());
  DWORD error = written ? ERROR_SUCCESS : GetLastError();
  written = file.Close() && written;
  // One step: readers see the old file or the new one; WRITE_THROUGH returns once it is on disk.
  if (!written || !MoveIntoPlace(temporary, *path)) {
    if (error == ERROR_SUCCESS) error = GetLastError();
    DeleteFileW(temporary.c_str());
    WarnSaveFailedOnce(name, error);
    return false;
  }
  NoteDataFilesChangedToBackend();
  return true;
}

bool RenameDataFileNoReplace(const char* from, const char* to) {
  std::optional<std::wstring> fromPath = PathOf(from);
  std::optional<std::wstring> toPath = PathOf(to);
  if (!fromPath || !toPath || !g_savingAllowed) return false;
  // Without REPLACE_EXISTING the move fails when `to` exists, so an earlier backup is never lost.
  if (!MoveFileExW(fromPath->c_str(), toPath->c_str(), MOVEFILE_WRITE_THROUGH)) return false;
  NoteDataFilesChangedToBackend();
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
