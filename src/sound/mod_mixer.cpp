// The music's voices mixed into the two work arrays (left and right sides of the module).
#include <algorithm>
#include <atomic>
#include <cstring>

#include "sound/mod_sequencer.h"
#include "sound/sound_engine.h"

namespace {

constexpr int32_t MAX_MUSIC_CHANNELS = 8;

// A music channel as the mixer sees it for one call.
struct Voice {
  const uint8_t* data;
  const std::atomic<int32_t>* volumeRow;
  int32_t position;
  int32_t step;
  int32_t end;         // loop end for a looping sample, else its length (x 1024)
  int32_t loopLength;  // 0: no loop
  ChannelState* channel;
};

// Samples the voice produces before its loop end or its last byte (wrapping a loop first); 0 once
// an unlooped sample has ended.
int32_t RunLength(Voice& v) {
  if (v.loopLength > 0) {
    while (v.position >= v.end) v.position -= v.loopLength;
  } else if (v.position >= v.end) {
    return 0;
  }
  return (v.end - v.position - 1) / v.step + 1;
}

void MixVoices(int32_t* out, Voice** voices, int32_t count, int32_t n);

// K voices of one side in a single pass over the work array, up to the first boundary of any of
// them; a voice whose sample ends drops out and the others carry on.
template <int K>
void MixVoiceGroup(int32_t* out, Voice** voices, int32_t n) {
  int32_t produced = 0;
  while (produced < n) {
    int32_t run = n - produced;
    for (int32_t k = 0; k < K; ++k) {
      int32_t left = RunLength(*voices[k]);
      if (left == 0) {
        Voice* others[K];
        int32_t count = 0;
        for (int32_t j = 0; j < K; ++j) {
          if (j != k) others[count++] = voices[j];
        }
        MixVoices(out + produced, others, count, n - produced);
        return;
      }
      run = std::min(run, left);
    }
    // Plain scalars per voice, so that the unrolled inner loop keeps them in registers.
    const uint8_t* data[K];
    const std::atomic<int32_t>* rows[K];
    int32_t position[K];
    int32_t step[K];
    for (int32_t k = 0; k < K; ++k) {
      data[k] = voices[k]->data;
      rows[k] = voices[k]->volumeRow;
      position[k] = voices[k]->position;
      step[k] = voices[k]->step;
    }
    int32_t* at = out + produced;
    for (int32_t i = 0; i < run; ++i) {
      int32_t sum = 0;
#pragma GCC unroll 2
      for (int32_t k = 0; k < K; ++k) {
        sum += rows[k][data[k][position[k] >> 10]].load(std::memory_order_relaxed);
        position[k] += step[k];
      }
      at[i] += sum;
    }
    for (int32_t k = 0; k < K; ++k) voices[k]->position = position[k];
    produced += run;
  }
}

void MixVoices(int32_t* out, Voice** voices, int32_t count, int32_t n) {
  while (count > 0) {
    // Pairs: more voices per pass run out of registers.
    int32_t group = std::min(count, 2);
    switch (group) {
      case 2:
        MixVoiceGroup<2>(out, voices, n);
        break;
      default:
        MixVoiceGroup<1>(out, voices, n);
        break;
    }
    voices += group;
    count -= group;
  }
}

}  // namespace

void MixMusic(SoundEngine* engine, int32_t* left, int32_t* right, int32_t n) {
  std::memset(left, 0, sizeof(int32_t) * n);
  std::memset(right, 0, sizeof(int32_t) * n);
  const float rate = static_cast<float>(g_outputRate);
  Voice voices[2][MAX_MUSIC_CHANNELS];
  int32_t count[2] = {0, 0};
  for (int32_t c = 0; c < engine->channelCount && c < MAX_MUSIC_CHANNELS; ++c) {
    ChannelState& ch = engine->channels[c];
    if (ch.sample <= 0 || ch.sample >= SAMPLE_SLOTS) continue;
    const ModSample& sample = engine->samples[ch.sample];
    if (sample.data.empty()) continue;
    float step = ch.frequency * 1024.0f / rate;
    // A frequency that is not a sensible positive number (a period slid to 0 or below) plays nothing.
    if (!(step >= 1.0f && step < 1.0e9f)) continue;
    const bool looping = sample.loopEnd > 2 && sample.loopLength > 0;
    const int32_t side = (c % 4 == 0 || c % 4 == 3) ? 0 : 1;
    voices[side][count[side]++] = {sample.data.data(),
                                   engine->volumeTable[std::clamp(ch.mixVolume, 0, MAX_VOLUME)],
                                   ch.position,
                                   static_cast<int32_t>(step),
                                   (looping ? sample.loopEnd : sample.length) * 1024,
                                   looping ? sample.loopLength * 1024 : 0,
                                   &ch};
  }
  int32_t* outs[2] = {left, right};
  for (int32_t side = 0; side < 2; ++side) {
    Voice* group[MAX_MUSIC_CHANNELS];
    for (int32_t i = 0; i < count[side]; ++i) group[i] = &voices[side][i];
    MixVoices(outs[side], group, count[side], n);
    for (int32_t i = 0; i < count[side]; ++i) voices[side][i].channel->position = voices[side][i].position;
  }
}
