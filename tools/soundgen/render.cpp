/*
 * Plays a module or a single WAVE resource through a SoundEngine of its own and returns the mixed
 * bytes, which MeasureLevels reduces to peak, RMS and a clipping count. Bytes are unsigned with
 * 128 as silence.
 */
#include "render.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "sound/mod_loader.h"
#include "sound/sound_engine.h"
#include "sound/wave_sample.h"

Levels MeasureLevels(const std::vector<uint8_t>& out) {
  Levels l;
  double sum = 0;
  for (uint8_t b : out) {
    const int v = b - 128;
    l.peak = std::max(l.peak, std::abs(v));
    sum += static_cast<double>(v) * v;
    if (b == 0 || b == 255) ++l.clipped;
  }
  l.rms = out.empty() ? 0.0 : std::sqrt(sum / out.size());
  return l;
}

namespace {

std::vector<uint8_t> Mix(SoundEngine* engine, int64_t n) {
  std::vector<uint8_t> out(n);
  const int64_t block = g_outputRate / 8;
  for (int64_t at = 0; at < n; at += block) {
    MixBlock(engine, out.data() + at, static_cast<int32_t>(std::min(block, n - at)));
  }
  return out;
}

}  // namespace

std::vector<uint8_t> RenderModule(const std::vector<uint8_t>& module, int64_t n, int masterVolume) {
  SoundEngine engine(nullptr, 0);
  LoadModule(&engine, module.data(), static_cast<uint32_t>(module.size()));
  engine.SetMusicVolume(masterVolume);
  ResetSequencer(&engine);
  return Mix(&engine, n);
}

std::vector<uint8_t> RenderWaveResource(int id, bool looping, int64_t n) {
  SoundEngine engine(nullptr, 0);
  WaveSample sample{};
  // A resource that fails to load renders as silence of the full length.
  if (LoadWaveResource(&sample, nullptr, id) == 0) return std::vector<uint8_t>(n, 128);
  AssignEffect(&engine, &sample, 0);
  PlayChannel(&engine, 0, looping ? 1 : 0);
  std::vector<uint8_t> out = Mix(&engine, n);
  // The engine outlives the sample, so the slot lets go of the data before it is freed.
  engine.effects[0].data.store(nullptr);
  FreeWaveSample(&sample);
  return out;
}

// Level 64 gives 20 * log10(0.5), about -6 dB; zero has no logarithm and returns -99.
double ToDbfs(double level) { return level > 0 ? 20.0 * std::log10(level / 128.0) : -99.0; }
