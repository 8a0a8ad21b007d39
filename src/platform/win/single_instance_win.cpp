// One copy of the game per user session on Windows: a named mutex says that a copy runs, and a
// named event asks it to raise its window. The second copy also brings the window forward itself,
// since it is the one Windows lets take the foreground.
#include <windows.h>

#include "platform/sdl/single_instance.h"

namespace {

constexpr wchar_t MUTEX_NAME[] = L"Local\\Karnex.Velmora.Instance";
constexpr wchar_t RAISE_EVENT_NAME[] = L"Local\\Karnex.Velmora.Raise";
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
}

SingleInstance::~SingleInstance() {
  if (raiseEvent_ != nullptr) CloseHandle(static_cast<HANDLE>(raiseEvent_));
  if (mutex_ != nullptr) CloseHandle(static_cast<HANDLE>(mutex_));
}

void SingleInstance::RaiseOther() const {
  AllowSetForegroundWindow(ASFW_ANY);
  EnumWindows(RaiseIfVelmora, static_cast<LPARAM>(GetCurrentProcessId()));
  HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, RAISE_EVENT_NAME);
  if (event == nullptr) return;
  SetEvent(event);
  CloseHandle(event);
}

bool SingleInstance::TakeRaiseRequest() {
  return raiseEvent_ != nullptr && WaitForSingleObject(static_cast<HANDLE>(raiseEvent_), 0) == WAIT_OBJECT_0;
}
