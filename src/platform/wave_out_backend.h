// What the two wave-out stand-ins share: the common layer in wave_out.cpp checks the arguments
// and the header flags, a backend only queues, plays and hands blocks back.
#pragma once
#include <memory>
#include <vector>
#include "platform/wave_out.h"

struct PlatformWaveOut {
  virtual ~PlatformWaveOut() = default;
  // Appends a prepared block to the play queue.
  virtual void Queue(WAVEHDR* header) = 0;
  // Stops playing and moves every queued block, in order, to the returned list.
  virtual std::vector<WAVEHDR*> TakeAll() = 0;
  virtual bool HasQueued() = 0;

  // Marks the block played and reports it to the owner.
  void Finish(WAVEHDR* header) {
    header->flags = (header->flags & ~WHDR_INQUEUE) | WHDR_DONE;
    callback(this, WOM_DONE, instance, header, 0);
  }

  WaveOutProc callback = nullptr;
  void* instance = nullptr;
};

constexpr uint32_t WAVE_OUT_RATE = 22050;

// The real audio device of the backend built in (SDL or the browser); null when none can be opened.
std::unique_ptr<PlatformWaveOut> OpenDeviceWaveOut();
std::unique_ptr<PlatformWaveOut> OpenHeadlessWaveOut();
// A new output device appeared: after a failed opening, the next one tries the system again.
void AudioOutputDeviceAdded();
// The headless output is gone: the recording is brought up to date.
void CloseHeadlessWaveOut(PlatformWaveOut* device);
