#include "platform/web/web_wave_out.h"

#include <emscripten.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "platform/wave_out_backend.h"

namespace {

EM_JS(int, OpenPageStream, (), { return Module.velmoraPage.audio.openStream(); });
EM_JS(void, QueuePageBlock, (int stream, const uint8_t* samples, int count, int rate), {
  Module.velmoraPage.audio.queueBlock(stream, HEAPU8.slice(samples, samples + count), rate);
});
// How many of the stream's blocks, oldest first, have been played to the end.
EM_JS(int, TakeFinishedPageBlocks, (int stream), { return Module.velmoraPage.audio.takeFinished(stream); });
EM_JS(void, StopPageStream, (int stream), { Module.velmoraPage.audio.stopStream(stream); });
EM_JS(void, ClosePageStream, (int stream), { Module.velmoraPage.audio.closeStream(stream); });

class WebWaveOut;
std::vector<WebWaveOut*> g_openOutputs;

class WebWaveOut final : public PlatformWaveOut {
 public:
  WebWaveOut() : stream_(OpenPageStream()) { g_openOutputs.push_back(this); }
  ~WebWaveOut() override {
    g_openOutputs.erase(std::remove(g_openOutputs.begin(), g_openOutputs.end(), this), g_openOutputs.end());
    ClosePageStream(stream_);
  }

  void Queue(WAVEHDR* header) override {
    queue_.push_back(header);
    QueuePageBlock(stream_, header->data, static_cast<int>(header->bufferLength), static_cast<int>(WAVE_OUT_RATE));
  }

  std::vector<WAVEHDR*> TakeAll() override {
    StopPageStream(stream_);
    std::vector<WAVEHDR*> all(queue_.begin(), queue_.end());
    queue_.clear();
    return all;
  }

  bool HasQueued() override { return !queue_.empty(); }

  // How many queued blocks have played to the end since the last look.
  int TakeFinished() { return TakeFinishedPageBlocks(stream_); }

  // Reports the oldest queued block played; false when none is queued.
  bool FinishOldest() {
    if (queue_.empty()) return false;
    WAVEHDR* header = queue_.front();
    queue_.pop_front();
    Finish(header);
    return true;
  }

 private:
  int stream_;
  std::deque<WAVEHDR*> queue_;
};

bool IsOpen(const WebWaveOut* output) {
  return std::find(g_openOutputs.begin(), g_openOutputs.end(), output) != g_openOutputs.end();
}

}  // namespace

std::unique_ptr<PlatformWaveOut> OpenDeviceWaveOut() { return std::make_unique<WebWaveOut>(); }

void ServiceWebWaveOuts() {
  // A completion handler may close and destroy an output (its own or another): walk a copy and
  // look again after every block.
  const std::vector<WebWaveOut*> outputs = g_openOutputs;
  for (WebWaveOut* output : outputs) {
    if (!IsOpen(output)) continue;
    int finished = output->TakeFinished();
    while (finished-- > 0 && IsOpen(output) && output->FinishOldest()) {
    }
  }
}
