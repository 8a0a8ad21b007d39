/*
 * Maps real arrival times onto the replay's tick grid and writes events as text lines. Begin sets
 * the reference for events before the first tick, and each TickStarted moves it; Stamp works
 * without an open file, while Record then does nothing.
 */
#include "platform/input_recorder.h"

#include <algorithm>

#include "platform/file_paths.h"

namespace {
constexpr uint32_t TICK_SPACING_MS = 41;
// One less than the spacing, so an event after a slow tick still lands before the next one.
constexpr uint32_t LONGEST_GAP_MS = 40;
}  // namespace

void InputRecorder::Begin(uint32_t startRealMs) {
  startRealMs_ = startRealMs;
  ticks_ = 0;
}

bool InputRecorder::Open(const std::string& path, uint64_t seed, const std::string& date) {
  file_ = OpenFileUtf8(path, "wb");
  if (file_ == nullptr) return false;
  std::fprintf(file_, "# velmora input recording\n# seed %llu\n# date %s\n# replay: velmora --headless --input %s --seed %llu --date %s\n",
               static_cast<unsigned long long>(seed), date.c_str(), path.c_str(),
               static_cast<unsigned long long>(seed), date.c_str());
  // Flushed here and after each event, so a killed run keeps what was recorded so far.
  std::fflush(file_);
  return true;
}

InputRecorder::~InputRecorder() {
  if (file_ != nullptr) std::fclose(file_);
}

uint32_t InputRecorder::VirtualTime(int64_t ticks, uint32_t sinceTick) {
  const uint32_t earliest = ticks > 0 ? 1 : 0;
  // After tick 3, a gap of 0 gives 123 + 1 = 124 and a gap of 100 gives 123 + 40 = 163, just
  // before tick 4 at 164.
  return static_cast<uint32_t>(ticks * TICK_SPACING_MS) + std::clamp(sinceTick, earliest, LONGEST_GAP_MS);
}

void InputRecorder::TickStarted(uint32_t realMs) {
  ++ticks_;
  lastTickRealMs_ = realMs;
}

uint32_t InputRecorder::Stamp(uint32_t realMs) const {
  const uint32_t reference = ticks_ == 0 ? startRealMs_ : lastTickRealMs_;
  // The unsigned difference stays right when the millisecond clock wraps between the two readings.
  return VirtualTime(ticks_, realMs - reference);
}

void InputRecorder::Record(const ScriptEvent& event) {
  if (file_ == nullptr) return;
  std::fprintf(file_, "%s\n", FormatScriptEvent(event).c_str());
  std::fflush(file_);
}
