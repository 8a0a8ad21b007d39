// The five modules of the game, composed in code.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ComposedModule {
  int id;
  std::string name;
  std::vector<uint8_t> bytes;
  int64_t loopSamples;  // one pass through the song at 22050 Hz
};

// Peak of the music alone at master volume 60, in steps of 128.
constexpr int MUSIC_TARGET_PEAK = 64;

std::vector<ComposedModule> ComposeAllModules();
