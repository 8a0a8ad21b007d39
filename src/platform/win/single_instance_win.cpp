// One copy of the game per user session on Windows: a named mutex says that a copy runs, and a
// named event asks it to raise its window; it answers with its data folder in a small piece of
// named shared memory and a second event. The second copy also brings the window forward itself,
// since it is the one Windows lets take the foreground.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "platform/sdl/single_instance.h"

namespace {

constexpr wchar_t MUTEX_NAME[] = L"Local\\Karnex.Velmora.Instance";
constexpr wchar_t RAISE_EVENT_NAME[] = L"Local\\Karnex.Velmora.Raise";
constexpr wchar_t ANSWERED_EVENT_NAME[] = L"Local\\Karnex.Velmora.Answered";
constexpr wchar_t ANSWER_NAME[] = L"Local\\Karnex.Velmora.Answer";
constexpr DWORD ANSWER_BYTES = 4096;
// The running copy answers within a tick or two; a hung one must not hold this start for long.
constexpr DWORD ANSWER_WAIT_MS = 2000;
constexpr wchar_t WINDOW_TITLE[] = L"Velmora";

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
  HANDLE mutex = CreateMutexW(nullptr, FALSE, MUTEX_NAME);
  if (mutex == nullptr) return;  // no mutex possible: run anyway rather than refuse to start
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    otherRunning_ = true;
    CloseHandle(mutex);
    return;
  }
  mutex_ = mutex;
  raiseEvent_ = CreateEventW(nullptr, FALSE, FALSE, RAISE_EVENT_NAME);
  answeredEvent_ = CreateEventW(nullptr, FALSE, FALSE, ANSWERED_EVENT_NAME);
  answer_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, ANSWER_BYTES, ANSWER_NAME);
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
  HANDLE raise = OpenEventW(EVENT_MODIFY_STATE, FALSE, RAISE_EVENT_NAME);
  if (raise == nullptr) return false;
  HANDLE answered = OpenEventW(SYNCHRONIZE, FALSE, ANSWERED_EVENT_NAME);
  SetEvent(raise);
  CloseHandle(raise);
  if (answered == nullptr) return false;
  const bool answer = WaitForSingleObject(answered, ANSWER_WAIT_MS) == WAIT_OBJECT_0;
  CloseHandle(answered);
  if (!answer) return false;
  HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, ANSWER_NAME);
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
