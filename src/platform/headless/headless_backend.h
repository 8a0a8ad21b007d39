// The headless backend: no window, no audio device, a virtual clock that jumps to the next thing
// that can happen. Runs are fast and, for the same seed, date and input, exactly repeatable.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/input_script.h"

struct HeadlessConfig {
  std::vector<ScriptEvent> script;
  int64_t tickLimit = 3000;
  std::string shotsDir;          // empty = no shots
  std::vector<int64_t> shotTicks;  // empty = every tick
  bool trace = false;
  GXDisplayProperties display = {240, 320, 2, 480, 16, 0};
  bool displayOpens = true;
  uint32_t clockStart = 0;  // the millisecond clock's reading at the start (tests of its wrap)
};

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(HeadlessConfig config);

  void Pump(bool queueEmpty) override;
  uint32_t Now() override;
  bool OpenDisplay() override { return config_.displayOpens; }
  GXDisplayProperties DisplayProperties() override { return config_.display; }
  void FrameDrawn() override { ++framesDrawn_; }
  void TickStarted() override;
  void TickEnded() override;
  void GameStateSeen(int screen, int phase) override;

  int64_t TicksRun() const { return ticks_; }
  int64_t FramesDrawn() const { return framesDrawn_; }
  uint32_t VirtualTime() const { return now_; }
  // The clock at each of the first MAX_KEPT_TICK_TIMES ticks (kept for tests; bounded for long runs).
  std::vector<uint32_t> TickTimes() const { return tickTimes_; }
  static constexpr size_t MAX_KEPT_TICK_TIMES = 4096;
  // Moves the clock by hand (tests of slow frames).
  void AdvanceClock(uint32_t ms);

 private:
  void DeliverDueEvents();
  void RequestClose();

  HeadlessConfig config_;
  size_t nextEvent_ = 0;
  // Time runs in 64 bits since the start; the game sees it as the 32-bit clock, which wraps.
  uint64_t elapsed_ = 0;
  uint32_t now_ = 0;
  bool waitedOnce_ = false;
  bool clockRead_ = false;      // the loop read the clock since the last pump: ticks are wanted
  bool tickBaseKnown_ = false;
  uint64_t tickBase_ = 0;
  int64_t ticks_ = 0;
  int64_t framesDrawn_ = 0;
  bool closeRequested_ = false;
  std::vector<uint32_t> tickTimes_;
  StateTracer tracer_;
};
