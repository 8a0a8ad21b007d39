// The sound engine: one wave-out stream fed by a software mixer that plays one MOD module and
// sixteen effect channels into 8-bit mono blocks.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/types.h"
#include "platform/wave_out.h"

// Output sample rate in Hz.
extern int32_t g_outputRate;

constexpr int32_t EFFECT_CHANNELS = 16;
constexpr int32_t MAX_VOLUME = 64;
constexpr int32_t ROWS_PER_PATTERN = 64;
constexpr int32_t ORDER_ENTRIES = 128;
constexpr int32_t SAMPLE_SLOTS = 32;  // slot 0 stays empty
constexpr int32_t BLOCK_HEADER_BYTES = 32;

// The fields the game thread writes while the audio thread mixes are whole words, stored and
// loaded atomically.
struct EffectChannel {
  std::atomic<const uint8_t*> data{nullptr};
  std::atomic<int32_t> position{0};
  std::atomic<int32_t> length{0};
  std::atomic<int32_t> active{0};
  std::atomic<int32_t> loop{0};
};

struct ModSample {
  char name[23];
  int32_t length;  // bytes of data actually present
  int32_t finetune;
  int32_t volume;
  int32_t loopStart;
  int32_t loopLength;
  int32_t loopEnd;
  std::vector<uint8_t> data;  // signed 8-bit PCM, kept as bytes to index the volume table
};

struct ModNote {
  int32_t sample;
  int32_t note;  // -1: no period
  int32_t effect;
  int32_t parameter;
};

struct ChannelState {
  int32_t sample;
  int32_t position;  // bytes x 1024
  int32_t note;
  int32_t period;
  float frequency;
  int32_t volume;
  int32_t mixVolume;
  int32_t portaTarget;
  int32_t portaSpeed;
  int32_t vibratoSpeed;
  int32_t vibratoDepth;
  int32_t tremoloSpeed;
  int32_t tremoloDepth;
  int32_t panning;
  int32_t wavePosition;
  uint32_t waveSign;
};

// Travels with a queued block so the completion handler finds its engine.
struct WaveBlockTag {
  class SoundEngine* engine;
  uint8_t* block;
};

class SoundEngine {
 public:
  // Module id 0, or a missing module, gives an engine without music that still plays effects.
  SoundEngine(HINSTANCE instance, int32_t moduleId);
  virtual ~SoundEngine();
  SoundEngine(const SoundEngine&) = delete;
  SoundEngine& operator=(const SoundEngine&) = delete;

  int32_t Open();
  int32_t Close();
  void SetMusicVolume(int32_t masterVolume);
  int32_t FillBuffer();
  static void OnWaveDone(HWAVEOUT device, uint32_t message, void* instance, WAVEHDR* header, uintptr_t param);

  std::atomic<int32_t> volumeTable[MAX_VOLUME + 1][256];
  std::array<EffectChannel, EFFECT_CHANNELS> effects;
  char title[21];
  int32_t songLength;
  int32_t orders[ORDER_ENTRIES];
  int32_t patternCount;
  // The rows the file stores, pattern by pattern (64 rows of channelCount notes each); rows
  // past them are empty (PatternRow).
  std::vector<ModNote> patterns;
  std::array<ModSample, SAMPLE_SLOTS> samples;
  HWAVEOUT device;
  std::vector<ChannelState> channels;
  int32_t speed;
  int32_t orderPosition;
  int32_t row;
  int32_t tickInRow;
  int32_t tempo;
  int32_t samplesLeftInTick;
  int32_t channelCount;
  const ModNote* currentRow;
  std::atomic<int32_t> open;
  uint8_t musicPresent;
  // The music's two work arrays, kept between blocks.
  std::vector<int32_t> left;
  std::vector<int32_t> right;
};

// Sets the sequencer to the start of the song, as opening does.
void ResetSequencer(SoundEngine* engine);
// Mixes the next n samples of music and effects into out (what FillBuffer puts in a block).
void MixBlock(SoundEngine* engine, uint8_t* out, int32_t n);

// Row `row` of pattern `pattern`: stored in the engine, or one shared empty row when the file
// ends before it.
const ModNote* PatternRow(const SoundEngine* engine, int32_t pattern, int32_t row);
