// Rendering through the game's own mixer, and the level figures taken from a render.
#pragma once
#include <cstdint>
#include <vector>

struct Levels {
  int peak = 0;         // largest |byte - 128|
  double rms = 0;       // of byte - 128
  int64_t clipped = 0;  // bytes at 0 or 255
};

Levels MeasureLevels(const std::vector<uint8_t>& out);
// The module's output at the game's rate for n samples, at the given master volume.
std::vector<uint8_t> RenderModule(const std::vector<uint8_t>& module, int64_t n, int masterVolume);
// WAVE resource id alone on an engine without music, loaded as the game loads it.
std::vector<uint8_t> RenderWaveResource(int id, bool looping, int64_t n);
double ToDbfs(double level);
