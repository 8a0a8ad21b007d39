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

  void Service() {
    int finished = TakeFinishedPageBlocks(stream_);
    // The handler queues the next block, or closes this output: take one block at a time.
    while (finished-- > 0 && !queue_.empty()) {
      WAVEHDR* header = queue_.front();
      queue_.pop_front();
      Finish(header);
    }
  }

 private:
  int stream_;
  std::deque<WAVEHDR*> queue_;
};

}  // namespace

std::unique_ptr<PlatformWaveOut> OpenDeviceWaveOut() { return std::make_unique<WebWaveOut>(); }

void ServiceWebWaveOuts() {
  // A completion handler may close and destroy its own output (or another): walk a copy.
  const std::vector<WebWaveOut*> outputs = g_openOutputs;
  for (WebWaveOut* output : outputs) {
    if (std::find(g_openOutputs.begin(), g_openOutputs.end(), output) != g_openOutputs.end()) output->Service();
  }
}
