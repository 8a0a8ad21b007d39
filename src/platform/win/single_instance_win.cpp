// One copy of the game per user session on Windows: a named mutex says that a copy runs, and a
// named event asks it to raise its window; it answers with its data folder in a small piece of
// named shared memory and a second event. The second copy also brings the window forward itself,
// since it is the one Windows lets take the foreground. The names carry the user's temporary
// folder, as the POSIX lock lives in the user's runtime folder: a copy started with a temporary
// folder of its own (a test's) is a session of its own.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <string>
#include <cstring>

#include "platform/sdl/single_instance.h"

namespace {

constexpr wchar_t MUTEX_NAME[] = L"Instance";
constexpr wchar_t RAISE_EVENT_NAME[] = L"Raise";
constexpr wchar_t ANSWERED_EVENT_NAME[] = L"Answered";
constexpr wchar_t ANSWER_NAME[] = L"Answer";
constexpr DWORD ANSWER_BYTES = 4096;
// The running copy answers within a tick or two; a hung one must not hold this start for long.
constexpr DWORD ANSWER_WAIT_MS = 2000;
constexpr wchar_t WINDOW_TITLE[] = L"Velmora";

// "Local\\Karnex.Velmora.<what>.<hash of the temporary folder>": Local is the user's session.
std::wstring ObjectName(const wchar_t* what) {
  wchar_t folder[MAX_PATH + 2] = {};
  const DWORD n = GetTempPathW(MAX_PATH + 2, folder);
  uint64_t hash = 14695981039346656037ull;  // FNV-1a over the folder's name, case folded
  for (DWORD i = 0; i < n && i <= MAX_PATH; ++i) {
    wchar_t c = folder[i];
    if (c == L'/') c = L'\\';
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    if (c == L'\\' && i + 1 == n) break;  // with or without its last backslash
    hash = (hash ^ static_cast<uint16_t>(c)) * 1099511628211ull;
  }
  wchar_t name[96];
  swprintf(name, 96, L"Local\\Karnex.Velmora.%ls.%016llx", what, static_cast<unsigned long long>(hash));
  return name;
}

BOOL CALLBACK RaiseIfVelmora(HWND window, LPARAM ownProcess) {
  wchar_t title[16] = {};
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == static_cast<DWORD>(ownProcess) || GetWindowTextW(window, title, 16) <= 0 ||
      lstrcmpW(title, WINDOW_TITLE) != 0 || !IsWindowVisible(window)) {
    return TRUE;
  }
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  SetForegroundWindow(window);
  return FALSE;
}

}  // namespace

SingleInstance::SingleInstance() {
  HANDLE mutex = CreateMutexW(nullptr, FALSE, ObjectName(MUTEX_NAME).c_str());
  if (mutex == nullptr) return;  // no mutex possible: run anyway rather than refuse to start
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    otherRunning_ = true;
    CloseHandle(mutex);
    return;
  }
  mutex_ = mutex;
  raiseEvent_ = CreateEventW(nullptr, FALSE, FALSE, ObjectName(RAISE_EVENT_NAME).c_str());
  answeredEvent_ = CreateEventW(nullptr, FALSE, FALSE, ObjectName(ANSWERED_EVENT_NAME).c_str());
  answer_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, ANSWER_BYTES, ObjectName(ANSWER_NAME).c_str());
}

SingleInstance::~SingleInstance() {
  for (void* h : {answer_, answeredEvent_, raiseEvent_, mutex_}) {
    if (h != nullptr) CloseHandle(static_cast<HANDLE>(h));
  }
}

bool SingleInstance::RaiseOther(std::string* otherDataFolder) const {
  otherDataFolder->clear();
  AllowSetForegroundWindow(ASFW_ANY);
  EnumWindows(RaiseIfVelmora, static_cast<LPARAM>(GetCurrentProcessId()));
  HANDLE raise = OpenEventW(EVENT_MODIFY_STATE, FALSE, ObjectName(RAISE_EVENT_NAME).c_str());
  if (raise == nullptr) return false;
  HANDLE answered = OpenEventW(SYNCHRONIZE, FALSE, ObjectName(ANSWERED_EVENT_NAME).c_str());
  SetEvent(raise);
  CloseHandle(raise);
  if (answered == nullptr) return false;
  const bool answer = WaitForSingleObject(answered, ANSWER_WAIT_MS) == WAIT_OBJECT_0;
  CloseHandle(answered);
  if (!answer) return false;
  HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, ObjectName(ANSWER_NAME).c_str());
  if (mapping == nullptr) return true;
  if (const char* text = static_cast<const char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, ANSWER_BYTES))) {
    otherDataFolder->assign(text, strnlen(text, ANSWER_BYTES - 1));
    UnmapViewOfFile(text);
  }
  CloseHandle(mapping);
  return true;
}

bool SingleInstance::TakeRaiseRequest(const std::string& dataFolder) {
  if (raiseEvent_ == nullptr || WaitForSingleObject(static_cast<HANDLE>(raiseEvent_), 0) != WAIT_OBJECT_0) {
    return false;
  }
  if (answer_ != nullptr) {
    if (char* text = static_cast<char*>(MapViewOfFile(static_cast<HANDLE>(answer_), FILE_MAP_WRITE, 0, 0, ANSWER_BYTES))) {
      const size_t n = std::min<size_t>(dataFolder.size(), ANSWER_BYTES - 1);
      std::memcpy(text, dataFolder.data(), n);
      text[n] = 0;
      UnmapViewOfFile(text);
    }
  }
  if (answeredEvent_ != nullptr) SetEvent(static_cast<HANDLE>(answeredEvent_));
  return true;
}
