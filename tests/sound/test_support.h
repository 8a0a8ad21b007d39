// Shared helpers of the sound tests.
#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "mod_writer.h"
#include "sound/mod_loader.h"
#include "sound/sound_engine.h"

inline std::unique_ptr<SoundEngine> EngineFromBytes(const std::vector<uint8_t>& bytes) {
  auto engine = std::make_unique<SoundEngine>(nullptr, 0);
  LoadModule(engine.get(), bytes.data(), static_cast<uint32_t>(bytes.size()));
  ResetSequencer(engine.get());
  return engine;
}

inline std::unique_ptr<SoundEngine> EngineFromModule(const TestModule& module) {
  return EngineFromBytes(module.Bytes());
}

// What the device would receive: n samples mixed in blocks of the engine's block size.
inline std::vector<uint8_t> Render(SoundEngine* engine, int n) {
  std::vector<uint8_t> out(n);
  const int block = g_outputRate / 8;
  for (int at = 0; at < n; at += block) MixBlock(engine, out.data() + at, std::min(block, n - at));
  return out;
}

struct RowStart {
  int order;
  int row;
  int64_t sample;
  bool operator==(const RowStart&) const = default;
};

// Where each row starts in the output. The mixing is split at tick boundaries, which gives the
// same course as whole blocks as long as the tempo stays put.
inline std::vector<RowStart> TraceRows(SoundEngine* engine, int64_t samples) {
  std::vector<RowStart> rows;
  std::vector<uint8_t> scratch(g_outputRate);
  int64_t at = 0;
  while (at < samples) {
    if (engine->samplesLeftInTick == 0 && engine->tickInRow == 0) {
      rows.push_back({engine->orderPosition, engine->row, at});
    }
    int32_t n = engine->samplesLeftInTick > 0 ? engine->samplesLeftInTick : 1;
    n = static_cast<int32_t>(std::min<int64_t>(n, samples - at));
    MixBlock(engine, scratch.data(), n);
    at += n;
  }
  return rows;
}
