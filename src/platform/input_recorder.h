// Writes live input in the scripted-input format, with times in the virtual time a headless
// replay gives the ticks (tick k at 41 k ms), so that the replay interleaves input and ticks as
// they happened.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/input_script.h"

class InputRecorder {
 public:
  // The clock starts here whether or not a file is written (the journal uses the same times).
  void Begin(uint32_t startRealMs);
  bool Open(const std::string& path, uint64_t seed, const std::string& date);
  ~InputRecorder();

  void TickStarted(uint32_t realMs);
  // The replay time of an event arriving now.
  uint32_t Stamp(uint32_t realMs) const;
  // Writes the event (already stamped) when a file is open.
  void Record(const ScriptEvent& event);

  // The virtual time of an event that arrived `sinceTick` ms after tick `ticks` started. An event
  // seen in the same millisecond as the tick started still came after it, and a replay delivers
  // one stamped exactly at a tick's time before that tick: hence at least 1 ms into the gap.
  static uint32_t VirtualTime(int64_t ticks, uint32_t sinceTick);

 private:
  std::FILE* file_ = nullptr;
  int64_t ticks_ = 0;
  uint32_t lastTickRealMs_ = 0;
  uint32_t startRealMs_ = 0;
};
