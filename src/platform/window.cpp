/*
 * Runs a message-driven window on top of a replaceable backend. Input events and quit requests go
 * into one queue; PeekMessageRemove lets the backend pump, then hands out the oldest message, and
 * DispatchMsg passes it to the window procedure. SendMsg skips the queue and calls that procedure
 * directly. A class must be registered and a backend set before a window can be created. The state
 * is global and has no locking, so calls must not overlap between threads.
 */
#include "platform/window.h"

#include <deque>
#include <string>

#include "platform/backend.h"
#include "platform/input_script.h"
#include "platform/resources.h"

struct PlatformWindow {
  std::string className;
  std::string title;
  WNDPROC proc = nullptr;
};

struct PlatformModule {};

namespace {

Backend* g_activeBackend = nullptr;
std::deque<MSG> g_messageQueue;
PlatformModule g_module;
PlatformWindow g_window;
// Tells whether g_window is in use. The object is static and its address never changes, so an old
// handle can be judged only by this flag.
bool g_windowAlive = false;
std::string g_registeredClass;
WNDPROC g_registeredProc = nullptr;
// Stands for a window of another process; only BringWindowToFront accepts it.
PlatformWindow g_otherInstanceWindow;
// Icons are resource bytes; WM_SETICON attaches the one loaded last.
void* g_lastLoadedIcon = nullptr;

}  // namespace

Backend* ActiveBackend() { return g_activeBackend; }
void SetActiveBackend(Backend* backend) { g_activeBackend = backend; }

void PostToQueue(const MSG& msg) { g_messageQueue.push_back(msg); }

void PostInputEvent(const ScriptEvent& e) {
  // This is null when no window is alive; DispatchMsg then picks the window that is current at
  // dispatch time.
  const HWND hwnd = CurrentWindow();
  switch (e.kind) {
    case ScriptEventKind::KEY_DOWN:
      // Going through uint16_t keeps a negative code from being sign-extended: -1 arrives as
      // 65535.
      PostToQueue(MSG{hwnd, WM_KEYDOWN, static_cast<WPARAM>(static_cast<uint16_t>(e.keyCode)), 0});
      break;
    case ScriptEventKind::KEY_UP:
      PostToQueue(MSG{hwnd, WM_KEYUP, static_cast<WPARAM>(static_cast<uint16_t>(e.keyCode)), 0});
      break;
    case ScriptEventKind::PRESS:
      PostToQueue(MSG{hwnd, WM_LBUTTONDOWN, 1, MakePointParam(e.x, e.y)});
      break;
    case ScriptEventKind::RELEASE:
      PostToQueue(MSG{hwnd, WM_LBUTTONUP, 0, MakePointParam(e.x, e.y)});
      break;
    case ScriptEventKind::TAP:
      // A tap becomes a press and a release at the same point, queued in that order, so the
      // procedure needs no separate tap case.
      PostToQueue(MSG{hwnd, WM_LBUTTONDOWN, 1, MakePointParam(e.x, e.y)});
      PostToQueue(MSG{hwnd, WM_LBUTTONUP, 0, MakePointParam(e.x, e.y)});
      break;
    case ScriptEventKind::CLOSE:
      PostToQueue(MSG{hwnd, WM_CLOSE, 0, 0});
      break;
  }
}
void ClearQueue() { g_messageQueue.clear(); }
bool QueueEmpty() { return g_messageQueue.empty(); }
HWND CurrentWindow() { return g_windowAlive ? &g_window : nullptr; }

HINSTANCE PlatformModuleHandle() { return &g_module; }

bool RegisterWindowClass(HINSTANCE, const char* className, WNDPROC proc) {
  if (className == nullptr || proc == nullptr) return false;
  // One class is remembered, and a later registration replaces it. An existing window keeps the
  // procedure it copied when it was created.
  g_registeredClass = className;
  g_registeredProc = proc;
  return true;
}

HWND CreatePlatformWindow(HINSTANCE, const char* className, const char* title, int, int, int, int) {
  if (g_activeBackend == nullptr || g_registeredProc == nullptr || className == nullptr ||
      g_registeredClass != className || g_windowAlive) {
    return nullptr;
  }
  g_window.className = className;
  g_window.title = title != nullptr ? title : "";
  g_window.proc = g_registeredProc;
  // Set before WM_CREATE so that the procedure can already use CurrentWindow and SendMsg. It may
  // also destroy the window in that call, which is why the flag is tested again for the return
  // value.
  g_windowAlive = true;
  g_window.proc(&g_window, WM_CREATE, 0, 0);
  return g_windowAlive ? &g_window : nullptr;
}

void DestroyPlatformWindow(HWND hwnd) {
  if (hwnd != &g_window || !g_windowAlive) return;
  // The window still counts as alive during WM_DESTROY, so messages the procedure sends to it are
  // delivered. The backend hears of the end only afterwards.
  g_window.proc(hwnd, WM_DESTROY, 0, 0);
  g_windowAlive = false;
  if (g_activeBackend != nullptr) g_activeBackend->WindowDestroyed();
}

void ShowPlatformWindow(HWND) {}
void UpdatePlatformWindow(HWND) {}

HWND FindPlatformWindow(const char*, const char*) {
  if (g_activeBackend != nullptr && g_activeBackend->OtherInstanceRunning()) return &g_otherInstanceWindow;
  return nullptr;
}

void BringWindowToFront(HWND hwnd) {
  if (hwnd == &g_otherInstanceWindow && g_activeBackend != nullptr) g_activeBackend->RaiseOtherInstance();
}

bool PeekMessageRemove(MSG* msg) {
  // The backend pumps before the emptiness test, so messages it posts now can be returned by this
  // same call. The argument tells it whether nothing was waiting.
  if (g_activeBackend != nullptr) g_activeBackend->Pump(g_messageQueue.empty());
  if (g_messageQueue.empty()) return false;
  *msg = g_messageQueue.front();
  g_messageQueue.pop_front();
  return true;
}

void TranslateMsg(const MSG*) {}

LRESULT DispatchMsg(const MSG* msg) {
  // The quit message never reaches the procedure; the loop that calls PeekMessageRemove has to
  // recognise it.
  if (msg->message == WM_QUIT) return 0;
  HWND target = msg->hwnd != nullptr ? msg->hwnd : CurrentWindow();
  // Messages still queued when their window is destroyed are dropped here with result 0.
  if (target != &g_window || !g_windowAlive) return 0;
  return g_window.proc(target, msg->message, msg->wParam, msg->lParam);
}

LRESULT SendMsg(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd != &g_window || !g_windowAlive) return 0;
  // The backend gets the icon before the procedure sees the message, and the icon handle in the
  // parameters is not consulted.
  if (message == WM_SETICON && g_activeBackend != nullptr) g_activeBackend->IconSet(g_lastLoadedIcon);
  return g_window.proc(hwnd, message, wParam, lParam);
}

void PostQuitMsg(int exitCode) {
  // Quit waits its turn behind messages already queued, and the exit code travels in wParam.
  PostToQueue(MSG{nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0});
}

LRESULT DefaultWindowProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

void BeginPaintWindow(HWND) {}
void EndPaintWindow(HWND) {}
void MakeWindowFullScreen(HWND) {}

// The size is fixed at 240 by 320, whatever the real display measures.
int ScreenMetricWidth() { return 240; }
int ScreenMetricHeight() { return 320; }

void* LoadIconResource(HINSTANCE instance, int id) {
  ResourceBytes bytes;
  // A failed lookup leaves the previously loaded icon in place for WM_SETICON.
  if (!FindResourceBytes(instance, "ICON", id, &bytes)) return nullptr;
  g_lastLoadedIcon = const_cast<uint8_t*>(bytes.data);
  return g_lastLoadedIcon;
}
