// Shared helpers of the sound tests.
#pragma once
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
