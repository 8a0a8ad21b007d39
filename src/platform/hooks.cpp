/*
 * Passes tick and state notices on to the journal and to the active backend, when there is one,
 * and works out how long the loop may idle before its next tick.
 */
#include <algorithm>
#include <cstdio>

#include "platform/backend.h"
#include "platform/journal.h"
#include "platform/loop_hooks.h"
#include "platform/time_hooks.h"

void NoteTickStart() {
  JournalTickStarted();
  if (ActiveBackend() != nullptr) ActiveBackend()->TickStarted();
}

void NoteTickEnd() {
  if (ActiveBackend() != nullptr) ActiveBackend()->TickEnded();
}

void NoteGameState(int screen, int phase) {
  if (ActiveBackend() != nullptr) ActiveBackend()->GameStateSeen(screen, phase);
}

namespace {
TimeAdvanceHook g_timeAdvanceHook = nullptr;
}  // namespace

void SetTimeAdvanceHook(TimeAdvanceHook hook) { g_timeAdvanceHook = hook; }

void RunTimeAdvanceHook(uint32_t nowMs) {
  if (g_timeAdvanceHook != nullptr) g_timeAdvanceHook(nowMs);
}

int IdleWaitMs(uint32_t lastTickStart, uint32_t now, int64_t ticksRun) {
  constexpr uint32_t TICK_SPACING_MS = 41;
  const uint32_t wakeAt = lastTickStart + TICK_SPACING_MS - 1;
  // The signed difference holds across the clock's wrap. A tick at 1000 gives wakeAt 1040: at 1010
  // the wait is 30, at 1039 or later it is 1.
  if (ticksRun == 0 || static_cast<int32_t>(wakeAt - now) <= 1) return 1;
  return static_cast<int>(std::min<uint32_t>(wakeAt - now, TICK_SPACING_MS));
}

void StateTracer::Seen(int64_t tick, int screen, int phase) {
  if (known_ && screen != screen_) std::fprintf(stderr, "tick %lld screen %d -> %d\n", static_cast<long long>(tick), screen_, screen);
  if (known_ && phase != phase_) std::fprintf(stderr, "tick %lld phase %d -> %d\n", static_cast<long long>(tick), phase_, phase);
  // The first call prints nothing, as there is no earlier state to compare with.
  known_ = true;
  screen_ = screen;
  phase_ = phase;
}
