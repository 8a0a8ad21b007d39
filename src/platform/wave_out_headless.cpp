// The headless wave-out: blocks play in the virtual time of the headless clock, so a run sounds
// the same every time, and everything played can be recorded to a WAV file.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <string>

#include "platform/options.h"
#include "platform/file_paths.h"
#include "platform/time_hooks.h"
#include "platform/wave_out_backend.h"

namespace {

constexpr uint32_t WAV_HEADER_BYTES = 44;

// Milliseconds a block of n samples lasts: 2756 samples take 125 ms.
uint32_t BlockMs(uint32_t samples) { return (samples * 1000u + WAVE_OUT_RATE - 1) / WAVE_OUT_RATE; }

void PutLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void PutLe16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// One WAV file for the whole run; outputs that follow each other are laid out on the virtual
// timeline, the time between them filled with silence.
class WavRecorder {
 public:
  ~WavRecorder() { Finish(); }

  void SetPath(const std::string& path) {
    Finish();
    path_ = path;
    pathChosen_ = true;
    failed_ = false;
  }

  // Samples played from virtual time startMs on (the start only matters after a pause).
  void Append(uint32_t startMs, const uint8_t* data, uint32_t count, bool afterPause) {
    if (!Ready()) return;
    const int32_t sinceOrigin = static_cast<int32_t>(startMs - originMs_);
    if (afterPause && hasOrigin_ && sinceOrigin > 0) {
      uint64_t due = static_cast<uint64_t>(sinceOrigin) * WAVE_OUT_RATE / 1000;
      uint8_t quiet[1024];
      std::fill(std::begin(quiet), std::end(quiet), 128);
      while (samples_ < due) {
        uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(due - samples_, sizeof quiet));
        if (!Write(quiet, n)) return;
      }
    }
    if (!hasOrigin_) {
      hasOrigin_ = true;
      originMs_ = startMs;
    }
    Write(data, count);
  }

  // The recording's timeline starts at the first moment of virtual time it sees, so that a run's
  // file exists (and lines up with the run) even before anything plays.
  void Touch(uint32_t nowMs) {
    if (!Ready() || hasOrigin_) return;
    hasOrigin_ = true;
    originMs_ = nowMs;
  }

  // Rewrites the header for the samples so far, so the file is complete at any moment it is read.
  void UpdateHeader() {
    if (file_ == nullptr) return;
    uint8_t h[WAV_HEADER_BYTES];
    std::copy_n("RIFF", 4, h);
    PutLe32(h + 4, 36 + samples_32());
    std::copy_n("WAVEfmt ", 8, h + 8);
    PutLe32(h + 16, 16);
    PutLe16(h + 20, 1);
    PutLe16(h + 22, 1);
    PutLe32(h + 24, WAVE_OUT_RATE);
    PutLe32(h + 28, WAVE_OUT_RATE);
    PutLe16(h + 32, 1);
    PutLe16(h + 34, 8);
    std::copy_n("data", 4, h + 36);
    PutLe32(h + 40, samples_32());
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite(h, 1, sizeof h, file_);
    std::fseek(file_, 0, SEEK_END);
    std::fflush(file_);
  }

 private:
  uint32_t samples_32() const { return static_cast<uint32_t>(std::min<uint64_t>(samples_, 0xFFFFFFD0u)); }

  bool Ready() {
    if (file_ != nullptr) return true;
    if (!pathChosen_) {
      path_ = CurrentLaunchOptions().wavFile;
      pathChosen_ = true;
    }
    if (path_.empty() || failed_) return false;
    file_ = OpenFileUtf8(path_, "wb");
    if (file_ == nullptr) {
      failed_ = true;
      return false;
    }
    samples_ = 0;
    hasOrigin_ = false;
    UpdateHeader();
    return true;
  }

  // A file that stops taking bytes (a full disk) ends the recording rather than the run.
  bool Write(const uint8_t* data, uint32_t count) {
    size_t written = std::fwrite(data, 1, count, file_);
    samples_ += written;
    if (written == count) return true;
    Finish();
    failed_ = true;
    return false;
  }

  void Finish() {
    if (file_ == nullptr) return;
    UpdateHeader();
    std::fclose(file_);
    file_ = nullptr;
  }

  std::string path_;
  bool pathChosen_ = false;
  bool failed_ = false;
  std::FILE* file_ = nullptr;
  uint64_t samples_ = 0;
  bool hasOrigin_ = false;
  uint32_t originMs_ = 0;
};

WavRecorder& Recorder() {
  static WavRecorder recorder;
  return recorder;
}

class HeadlessWaveOut;
std::deque<HeadlessWaveOut*>& OpenOutputs() {
  static std::deque<HeadlessWaveOut*> outputs;
  return outputs;
}

// The headless clock starts at 0 and reports every step forward through the hook, which is set
// before the game starts so that no step is missed.
uint32_t g_clockMs = 0;

uint32_t VirtualNow() { return g_clockMs; }

struct ClockFollower {
  ClockFollower() { SetTimeAdvanceHook(AdvanceHeadlessWaveOut); }
};
const ClockFollower g_clockFollower;

class HeadlessWaveOut final : public PlatformWaveOut {
 public:
  HeadlessWaveOut() : headStartMs_(VirtualNow()) { OpenOutputs().push_back(this); }
  ~HeadlessWaveOut() override {
    auto& outputs = OpenOutputs();
    outputs.erase(std::remove(outputs.begin(), outputs.end(), this), outputs.end());
  }

  void Queue(WAVEHDR* header) override {
    if (queue_.empty()) {
      uint32_t now = VirtualNow();
      // After an underrun the block starts now; otherwise it follows the last one seamlessly.
      if (static_cast<int32_t>(now - headStartMs_) > 0) {
        headStartMs_ = now;
        pauseBefore_ = true;
      }
    }
    queue_.push_back(header);
  }

  std::vector<WAVEHDR*> TakeAll() override {
    if (!queue_.empty()) {
      // The part of the current block that had been heard goes into the recording.
      WAVEHDR* head = queue_.front();
      uint32_t elapsed = VirtualNow() - headStartMs_;
      if (static_cast<int32_t>(elapsed) > 0) {
        uint32_t heard = std::min<uint64_t>(head->bufferLength,
                                            static_cast<uint64_t>(elapsed) * WAVE_OUT_RATE / 1000);
        Recorder().Append(headStartMs_, head->data, heard, pauseBefore_);
        pauseBefore_ = false;
      }
    }
    headStartMs_ = VirtualNow();
    pauseBefore_ = true;
    std::vector<WAVEHDR*> all(queue_.begin(), queue_.end());
    queue_.clear();
    return all;
  }

  bool HasQueued() override { return !queue_.empty(); }

  // Finishes every block whose time has passed; each completion may queue the next block.
  void Advance(uint32_t nowMs) {
    while (!queue_.empty()) {
      WAVEHDR* head = queue_.front();
      uint32_t endMs = headStartMs_ + BlockMs(head->bufferLength);
      if (static_cast<int32_t>(nowMs - endMs) < 0) break;
      queue_.pop_front();
      Recorder().Append(headStartMs_, head->data, head->bufferLength, pauseBefore_);
      pauseBefore_ = false;
      headStartMs_ = endMs;
      Finish(head);
    }
  }

 private:
  std::deque<WAVEHDR*> queue_;
  uint32_t headStartMs_;
  bool pauseBefore_ = true;
};

}  // namespace

void AdvanceHeadlessWaveOut(uint32_t nowMs) {
  g_clockMs = nowMs;
  Recorder().Touch(nowMs);
  // Copied: a completion handler may close an output (and so leave the list) while we walk it.
  std::deque<HeadlessWaveOut*> outputs = OpenOutputs();
  for (HeadlessWaveOut* output : outputs) {
    auto& live = OpenOutputs();
    if (std::find(live.begin(), live.end(), output) != live.end()) output->Advance(nowMs);
  }
}

void SetHeadlessWaveFile(const char* path) { Recorder().SetPath(path != nullptr ? path : ""); }

std::unique_ptr<PlatformWaveOut> OpenHeadlessWaveOut() {
  return std::make_unique<HeadlessWaveOut>();
}

void CloseHeadlessWaveOut(PlatformWaveOut* device) {
  auto& outputs = OpenOutputs();
  if (std::find(outputs.begin(), outputs.end(), device) != outputs.end()) Recorder().UpdateHeader();
}
