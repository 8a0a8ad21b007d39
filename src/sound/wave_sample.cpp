#include "sound/wave_sample.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "platform/resources.h"
#include "sound/sound_engine.h"

namespace {

constexpr uint32_t FORMAT_OFFSET = 20;
constexpr uint32_t LENGTH_OFFSET = 40;
constexpr uint32_t DATA_OFFSET = 44;

bool IsChannel(int32_t n) { return n >= 0 && n < EFFECT_CHANNELS; }

}  // namespace

int32_t LoadWaveResource(WaveSample* sample, HINSTANCE instance, int32_t id) {
  ResourceBytes res{};
  if (!FindResourceBytes(instance, "WAVE", id, &res)) return 0;
  // Every event set-up loads its sounds again; the same bytes at the same rate give the same data.
  if (sample->data != nullptr && sample->source == res.data && sample->sourceSize == res.size &&
      sample->sourceGeneration == ResourceGeneration() && sample->sourceRate == g_outputRate) {
    return 1;
  }
  LoadWaveBytes(sample, res.data, res.size);
  sample->source = res.data;
  sample->sourceSize = res.size;
  sample->sourceGeneration = ResourceGeneration();
  sample->sourceRate = g_outputRate;
  return 1;
}

int32_t LoadWaveBytes(WaveSample* sample, const uint8_t* bytes, uint32_t size) {
  const ResourceBytes res{bytes, bytes != nullptr ? size : 0, nullptr};
  std::memset(sample->format, 0, sizeof sample->format);
  if (res.size > FORMAT_OFFSET) {
    std::memcpy(sample->format, res.data + FORMAT_OFFSET, std::min<uint32_t>(sizeof sample->format, res.size - FORMAT_OFFSET));
  }
  uint32_t length = 0;
  if (res.size >= LENGTH_OFFSET + 4) {
    const uint8_t* p = res.data + LENGTH_OFFSET;
    length = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
  }
  // The stored length is believed only as far as the resource really has samples.
  length = std::min(length, res.size > DATA_OFFSET ? res.size - DATA_OFFSET : 0u);
  FreeWaveSample(sample);
  sample->source = nullptr;

  int32_t repeat = g_outputRate == 44100 ? 4 : g_outputRate == 22050 ? 2 : 1;
  if (length == 0) return 1;
  // Keeps the converted length a valid count for a file of any size.
  length = std::min<uint32_t>(length, static_cast<uint32_t>(INT32_MAX / repeat));
  int32_t total = static_cast<int32_t>(length) * repeat;
  uint8_t* data = new (std::nothrow) uint8_t[total];
  if (data == nullptr) return 1;
  const uint8_t* in = res.data + DATA_OFFSET;
  // One loop per rate, so that each is a plain widening copy the compiler can vectorise.
  if (repeat == 4) {
    for (uint32_t i = 0; i < length; ++i) {
      for (int32_t k = 0; k < 4; ++k) data[4 * i + k] = in[i];
    }
  } else if (repeat == 2) {
    for (uint32_t i = 0; i < length; ++i) {
      data[2 * i] = in[i];
      data[2 * i + 1] = in[i];
    }
  } else {
    std::memcpy(data, in, length);
  }
  sample->data = data;
  sample->length = total;
  return 1;
}

void FreeWaveSample(WaveSample* sample) {
  delete[] sample->data;
  sample->data = nullptr;
  sample->length = 0;
}

int32_t AssignEffect(SoundEngine* engine, const WaveSample* sample, int32_t n) {
  if (engine == nullptr || !IsChannel(n)) return 0;
  EffectChannel& channel = engine->effects[n];
  if (channel.active.load() != 0) {
    channel.active.store(0);
    channel.position.store(0);
  }
  if (sample->data == nullptr) return 0;
  // The length drops to 0 before the data changes: a mixer that reads the length before and after
  // the data (and keeps the smaller) never pairs one sound's data with a longer sound's length.
  channel.length.store(0);
  channel.data.store(sample->data);
  channel.length.store(sample->length);
  channel.position.store(0);
  channel.active.store(0);
  return 1;
}

int32_t PlayChannel(SoundEngine* engine, int32_t n, int32_t loop) {
  if (engine == nullptr || !IsChannel(n)) return 0;
  EffectChannel& channel = engine->effects[n];
  if (channel.data.load() == nullptr) return 0;
  channel.position.store(0);
  channel.active.store(1);
  channel.loop.store(loop);
  return 1;
}

int32_t StopChannel(SoundEngine* engine, int32_t n) {
  if (engine == nullptr || !IsChannel(n)) return 0;
  EffectChannel& channel = engine->effects[n];
  if (channel.data.load() == nullptr) return 0;
  channel.active.store(0);
  channel.position.store(0);
  return 1;
}
