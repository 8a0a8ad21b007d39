// Runs the real main loop on the headless backend with stand-in screens that log what they see.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/input_script.h"
#include "platform/window.h"
#include "shell/main_loop.h"
#include "shell/screen_table.h"
#include "state/screen_state.h"

// One message or tick. The values are copied as it happens, so a test can read them after the run
// has moved on.
struct LoopLogEntry {
  bool isTick;
  int32_t screen;
  UINT message;     // for messages
  int64_t tick;     // ticks run when it happened
  int32_t screenTicks;
  uint32_t time;
};

// Takes over the global routine tables, backend, queue and screen flags; the destructor puts only
// the tables back. The screen routines capture nothing and find the harness through Current(), so
// only one may live at a time.
class LoopHarness {
 public:
  explicit LoopHarness(HeadlessConfig config) : backend_(std::move(config)) {
    Current() = this;
    std::copy(std::begin(g_frameRoutines), std::end(g_frameRoutines), savedFrames_);
    std::copy(std::begin(g_inputRoutines), std::end(g_inputRoutines), savedInputs_);
    // Ids that get no logging screen stay null, so no real screen runs during a test.
    for (auto& r : g_frameRoutines) r = nullptr;
    for (auto& r : g_inputRoutines) r = nullptr;
    SetActiveBackend(&backend_);
    ClearQueue();
    g_screen = SCREEN_SPLASH;
    g_screenReady = 0;
    g_frameActive = 0;
    g_quitPrompt = 0;
  }
  ~LoopHarness() {
    // The backend is a member and dies with the harness, so the global pointer to it is dropped
    // first.
    SetActiveBackend(nullptr);
    ClearQueue();
    std::copy(std::begin(savedFrames_), std::end(savedFrames_), g_frameRoutines);
    std::copy(std::begin(savedInputs_), std::end(savedInputs_), g_inputRoutines);
    Current() = nullptr;
  }

  // A screen that sets itself up on its first message and logs every message and tick.
  void AddLoggingScreen(int32_t screen) {
    // Logged before the hook runs: a hook that changes g_screen does not alter the entry of its
    // own tick.
    g_frameRoutines[screen] = [] { Current()->Log(true, 0); Current()->RunFrameHook(); };
    g_inputRoutines[screen] = [](HWND, UINT message, WPARAM, LPARAM) {
      if (g_screenReady == 0) {
        g_screenReady = 1;
        g_frameActive = 1;
        // Taken before Log, so the index is that of the entry this same message is about to add.
        Current()->setups.push_back(Current()->entries.size());
      }
      Current()->Log(false, message);
      Current()->RunInputHook(message);
    };
  }

  int Run() { return RunMainLoop(PlatformModuleHandle(), nullptr, "", 1); }

  std::vector<LoopLogEntry> Ticks() const {
    std::vector<LoopLogEntry> out;
    for (const auto& e : entries) if (e.isTick) out.push_back(e);
    return out;
  }

  HeadlessBackend& Backend() { return backend_; }

  // The first message at which `screen` set itself up, or null.
  const LoopLogEntry* FirstSetUpOf(int32_t screen) const {
    // The result points into entries and holds only until another entry is logged.
    for (size_t i : setups) {
      if (entries[i].screen == screen) return &entries[i];
    }
    return nullptr;
  }

  std::vector<LoopLogEntry> entries;
  std::vector<size_t> setups;  // index into entries at which a set-up ran
  // Both hooks are optional and run after the entry is logged, with Current() still set.
  std::function<void()> onFrame;
  std::function<void(UINT)> onInput;

  static LoopHarness*& Current() {
    static LoopHarness* current = nullptr;
    return current;
  }

 private:
  void Log(bool isTick, UINT message) {
    entries.push_back({isTick, g_screen, message, backend_.TicksRun(), g_screenTicks, backend_.VirtualTime()});
  }
  void RunFrameHook() {
    if (onFrame) onFrame();
  }
  void RunInputHook(UINT message) {
    if (onInput) onInput(message);
  }

  HeadlessBackend backend_;
  FrameRoutine savedFrames_[SCREEN_ID_COUNT];
  InputRoutine savedInputs_[SCREEN_ID_COUNT];
};

// A script that does not parse throws, which fails the test instead of letting it run with missing
// input.
inline std::vector<ScriptEvent> Script(const std::string& text) {
  std::vector<ScriptEvent> events;
  std::string error;
  if (!ParseInputScript(text, &events, &error)) throw std::runtime_error(error);
  return events;
}
