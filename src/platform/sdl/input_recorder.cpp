/*
 * Opens a text file with a replay header, then appends one line per input event, timed by ticks
 * rather than by the wall clock. TickStarted moves the point that Record measures from; before the
 * first tick that is the start time given to Open.
 */
#include "platform/sdl/input_recorder.h"

#include <algorithm>

#include "platform/file_paths.h"

namespace {
constexpr uint32_t TICK_SPACING_MS = 41;
constexpr uint32_t LONGEST_GAP_MS = 40;
}  // namespace

bool InputRecorder::Open(const std::string& path, uint64_t seed, const std::string& date, uint32_t startRealMs) {
  startRealMs_ = startRealMs;
  file_ = OpenFileUtf8(path, "wb");
  if (file_ == nullptr) return false;
  std::fprintf(file_, "# velmora input recording\n# seed %llu\n# date %s\n# replay: velmora --headless --input %s --seed %llu --date %s\n",
               static_cast<unsigned long long>(seed), date.c_str(), path.c_str(),
               static_cast<unsigned long long>(seed), date.c_str());
  std::fflush(file_);
  return true;
}

InputRecorder::~InputRecorder() {
  if (file_ != nullptr) std::fclose(file_);
}

uint32_t InputRecorder::VirtualTime(int64_t ticks, uint32_t sinceTick) {
  // The cap keeps an event ahead of the following tick: 55 ms into tick 3 gives 123 + 40 = 163,
  // while tick 4 stands at 164.
  return static_cast<uint32_t>(ticks * TICK_SPACING_MS) + std::min(sinceTick, LONGEST_GAP_MS);
}

void InputRecorder::TickStarted(uint32_t realMs) {
  ++ticks_;
  lastTickRealMs_ = realMs;
}

void InputRecorder::Record(ScriptEvent event, uint32_t realMs) {
  if (file_ == nullptr) return;
  const uint32_t reference = ticks_ == 0 ? startRealMs_ : lastTickRealMs_;
  event.ms = VirtualTime(ticks_, realMs - reference);
  std::fprintf(file_, "%s\n", FormatScriptEvent(event).c_str());
  std::fflush(file_);
}
