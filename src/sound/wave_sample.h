// Short WAVE sounds and the engine's sixteen effect channels that play them.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/types.h"

class SoundEngine;

struct WaveSample {
  uint8_t format[18];
  uint8_t* data;  // owned; null until loaded
  int32_t length;
  // The resource bytes and output rate the data was made from (source null: not from a resource).
  const uint8_t* source;
  uint32_t sourceSize;
  uint32_t sourceGeneration;
  int32_t sourceRate;
};

// Loads WAVE resource id, repeating samples up to the output rate; 0 if the resource is missing.
// A sample that already holds this resource at this rate keeps its data.
int32_t LoadWaveResource(WaveSample* sample, HINSTANCE instance, int32_t id);
// The same for a file held in memory; returns 1.
int32_t LoadWaveBytes(WaveSample* sample, const uint8_t* bytes, uint32_t size);
// A WAVE file in another PCM layout (8 to 32 bits, float, up to 8 channels, any common rate),
// converted to the game's own: 8-bit unsigned mono at 11025 Hz with the canonical 44-byte header,
// in a new[] buffer the caller frees. False, with the reason, when it cannot be converted.
bool ConvertWaveToGameLayout(const uint8_t* bytes, uint32_t size, uint8_t** out, uint32_t* outSize, char* reason,
                             size_t reasonSize);
// Frees the sample's data.
void FreeWaveSample(WaveSample* sample);
int32_t AssignEffect(SoundEngine* engine, const WaveSample* sample, int32_t n);
int32_t PlayChannel(SoundEngine* engine, int32_t n, int32_t loop);
int32_t StopChannel(SoundEngine* engine, int32_t n);

// A test puts its own routine here to see which channels the game stops; the game leaves it null.
// Typed after StopChannel, so a stand-in that no longer matches does not compile.
using StopChannelRoutine = decltype(&StopChannel);
extern StopChannelRoutine g_stopChannelStandIn;
