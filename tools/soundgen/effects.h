// Every WAVE effect of the game, synthesised at 11025 Hz.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ComposedEffect {
  int id;
  std::string name;     // what it is, for the table of ids
  std::string moment;   // where the game plays it
  bool looping;
  std::vector<uint8_t> samples;  // 8-bit unsigned, 11025 Hz
};

std::vector<ComposedEffect> ComposeAllEffects();
