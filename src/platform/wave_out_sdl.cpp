// The wave-out on a real SDL audio device: SDL's audio thread pulls the queued blocks and
// reports each finished one from that thread, as the handheld's audio service did.
#include <SDL.h>
#ifndef _WIN32
#include <dlfcn.h>
#endif

#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>

#include "platform/wave_out_backend.h"

namespace {

// Set after a failed opening; cleared when SDL reports a new output device. Until then every
// opening is refused at once, without asking the system again.
std::atomic<bool> g_noDevice{false};
bool g_noDeviceSaid = false;

#ifdef _WIN32
void SilenceAlsa() {}  // Windows has no ALSA
#else
extern "C" void QuietAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// alsa-lib writes its own lines to stderr for every failed attempt; the game says it once itself.
void SilenceAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (alsa == nullptr) alsa = dlopen("libasound.so.2", RTLD_NOW);
  if (alsa == nullptr) return;  // no ALSA on this system, so nothing to silence
  auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler != nullptr) setHandler(&QuietAlsaMessage);
  // The library stays loaded: SDL uses the same copy, and the handler must outlive it.
}
#endif

class SdlWaveOut final : public PlatformWaveOut {
 public:
  bool Open() {
    SilenceAlsa();
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(WAVE_OUT_RATE);
    want.format = AUDIO_U8;
    want.channels = 1;
    want.samples = 512;
    want.callback = &SdlWaveOut::Pull;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  ~SdlWaveOut() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
  }

  void Queue(WAVEHDR* header) override {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(header);
  }

  std::vector<WAVEHDR*> TakeAll() override {
    // Holding the device lock waits out a running callback, completion handler included.
    SDL_LockAudioDevice(device_);
    std::vector<WAVEHDR*> all;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      all.assign(queue_.begin(), queue_.end());
      queue_.clear();
      offset_ = 0;
    }
    SDL_UnlockAudioDevice(device_);
    return all;
  }

  bool HasQueued() override {
    std::lock_guard<std::mutex> lock(mutex_);
    return !queue_.empty();
  }

 private:
  static void SDLCALL Pull(void* userdata, Uint8* stream, int len) {
    static_cast<SdlWaveOut*>(userdata)->Fill(stream, static_cast<uint32_t>(len));
  }

  void Fill(uint8_t* stream, uint32_t len) {
    std::vector<WAVEHDR*>& finished = finished_;
    finished.clear();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      while (len > 0 && !queue_.empty()) {
        WAVEHDR* head = queue_.front();
        uint32_t n = std::min(len, head->bufferLength - offset_);
        SDL_memcpy(stream, head->data + offset_, n);
        stream += n;
        len -= n;
        offset_ += n;
        if (offset_ >= head->bufferLength) {
          queue_.pop_front();
          offset_ = 0;
          finished.push_back(head);
        }
      }
    }
    SDL_memset(stream, 128, len);
    // Outside our lock: the handler queues the next block.
    for (WAVEHDR* header : finished) Finish(header);
  }

  SDL_AudioDeviceID device_ = 0;
  std::mutex mutex_;
  std::deque<WAVEHDR*> queue_;
  uint32_t offset_ = 0;
  std::vector<WAVEHDR*> finished_;
};

}  // namespace

std::unique_ptr<PlatformWaveOut> OpenDeviceWaveOut() {
  if (g_noDevice.load()) return nullptr;
  auto device = std::make_unique<SdlWaveOut>();
  if (device->Open()) return device;
  // The game plays on without sound; nothing in it waits for a sound to end.
  g_noDevice.store(true);
  if (!g_noDeviceSaid) std::fprintf(stderr, "velmora: no audio device: playing without sound\n");
  g_noDeviceSaid = true;
  return nullptr;
}

void AudioOutputDeviceAdded() { g_noDevice.store(false); }
