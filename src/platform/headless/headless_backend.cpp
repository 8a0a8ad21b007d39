#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "platform/journal.h"
#include "platform/png_writer.h"
#include "platform/time_hooks.h"
#include "platform/window.h"

namespace {
constexpr uint32_t TICK_SPACING_MS = 41;
}  // namespace

HeadlessBackend::HeadlessBackend(HeadlessConfig config) : config_(std::move(config)), now_(config_.clockStart) {}

uint32_t HeadlessBackend::Now() {
  clockRead_ = true;
  if (!tickBaseKnown_) {
    // The loop's first reading of the clock starts the tick interval.
    tickBase_ = elapsed_;
    tickBaseKnown_ = true;
  }
  return now_;
}

void HeadlessBackend::AdvanceClock(uint32_t ms) {
  elapsed_ += ms;
  now_ = config_.clockStart + static_cast<uint32_t>(elapsed_);
  JournalClockIs(static_cast<uint32_t>(elapsed_));
  RunTimeAdvanceHook(now_);
}

void HeadlessBackend::DeliverDueEvents() {
  while (nextEvent_ < config_.script.size() && config_.script[nextEvent_].ms <= elapsed_) {
    JournalInput(config_.script[nextEvent_]);
    PostInputEvent(config_.script[nextEvent_++]);
  }
}

void HeadlessBackend::RequestClose() {
  if (closeRequested_) return;
  closeRequested_ = true;
  PostToQueue(MSG{CurrentWindow(), WM_CLOSE, 0, 0});
}

void HeadlessBackend::Pump(bool) {
  DeliverDueEvents();
  if (!QueueEmpty() || closeRequested_) {
    waitedOnce_ = false;
    clockRead_ = false;
    return;
  }
  if (!waitedOnce_) {
    // Give the loop one round to look at the clock, so we learn whether it wants ticks.
    waitedOnce_ = true;
    clockRead_ = false;
    return;
  }
  if (clockRead_ && ticks_ >= config_.tickLimit) {
    RequestClose();
    return;
  }
  // Nothing waits: jump to the earlier of the next scripted event and the next due tick.
  constexpr uint64_t NEVER = std::numeric_limits<uint64_t>::max();
  uint64_t target = NEVER;
  bool somethingAhead = false;
  if (clockRead_ && tickBaseKnown_) {
    target = std::max(elapsed_, tickBase_ + TICK_SPACING_MS);
    somethingAhead = true;
  }
  if (nextEvent_ < config_.script.size()) {
    target = std::min(target, std::max<uint64_t>(elapsed_, config_.script[nextEvent_].ms));
    somethingAhead = true;
  }
  clockRead_ = false;
  if (!somethingAhead) {
    RequestClose();  // no tick can run and no input is left
    return;
  }
  if (target > elapsed_) AdvanceClock(static_cast<uint32_t>(target - elapsed_));
  DeliverDueEvents();
  // Whatever arrived is handled before the loop's next look at the clock.
  if (!QueueEmpty()) waitedOnce_ = false;
}

void HeadlessBackend::TickStarted() {
  tickBase_ = elapsed_;
  tickBaseKnown_ = true;
  ++ticks_;
  if (tickTimes_.size() < MAX_KEPT_TICK_TIMES) tickTimes_.push_back(now_);
}

void HeadlessBackend::TickEnded() {
  if (!config_.shotsDir.empty()) {
    const bool wanted = config_.shotTicks.empty() ||
                        std::find(config_.shotTicks.begin(), config_.shotTicks.end(), ticks_) != config_.shotTicks.end();
    if (wanted) {
      std::vector<uint16_t> picture(240 * 320);
      ReadDisplayUpright(picture.data());
      char name[32];
      std::snprintf(name, sizeof(name), "/%06lld.png", static_cast<long long>(ticks_));
      if (!WritePngRgb565(config_.shotsDir + name, picture.data(), 240, 320)) {
        std::fprintf(stderr, "velmora: cannot write screenshot %s%s\n", config_.shotsDir.c_str(), name);
      }
    }
  }
  if (ticks_ >= config_.tickLimit) RequestClose();
}

void HeadlessBackend::GameStateSeen(int screen, int phase) {
  if (config_.trace) tracer_.Seen(ticks_, screen, phase);
}
