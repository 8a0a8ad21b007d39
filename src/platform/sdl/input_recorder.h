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
  bool Open(const std::string& path, uint64_t seed, const std::string& date, uint32_t startRealMs);
  ~InputRecorder();

  void TickStarted(uint32_t realMs);
  void Record(ScriptEvent event, uint32_t realMs);

  // The virtual time of an event that arrived `sinceTick` ms after tick `ticks` started.
  static uint32_t VirtualTime(int64_t ticks, uint32_t sinceTick);

 private:
  std::FILE* file_ = nullptr;
  int64_t ticks_ = 0;
  uint32_t lastTickRealMs_ = 0;
  uint32_t startRealMs_ = 0;
};
