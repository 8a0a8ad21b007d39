// WAVE sounds: LoadWaveBytes (what LoadWaveResource does with the resource), then the sound on
// effect channels of an engine without music, mixed once through and looping.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "sound/sound_engine.h"
#include "sound/wave_sample.h"

namespace {

constexpr int32_t RATES[] = {11025, 22050, 44100};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Byte 4 is the RIFF chunk size, which the loader does not read.
  g_outputRate = RATES[(size > 4 ? data[4] : 0) % 3];
  WaveSample sample{};
  // Every other input is an override file: converted first, then loaded as the game's own layout.
  uint8_t* converted = nullptr;
  uint32_t convertedSize = 0;
  if (size > 4 && (data[4] / 3) % 2 == 1) {
    char reason[128] = "";
    const bool done = ConvertWaveToGameLayout(data, static_cast<uint32_t>(size), &converted, &convertedSize, reason,
                                              sizeof reason);
    Require(done == (converted != nullptr) && (done || reason[0] != 0), "a conversion gives bytes or a reason");
    if (done) {
      Require(convertedSize >= 44 && std::memcmp(converted, "RIFF", 4) == 0, "a converted file is a whole WAVE");
      data = converted;
      size = convertedSize;
    }
  }
  Require(LoadWaveBytes(&sample, data, static_cast<uint32_t>(size)) == 1, "LoadWaveBytes returns 1");
  delete[] converted;
  Require(sample.length >= 0 && (sample.length == 0) == (sample.data == nullptr), "length and data agree");

  // One engine without music for every run: making one fills its whole volume table, which never
  // changes and which effects do not use, and cost more than the rest of a run. What the effects
  // touch is put back as a new engine has it: idle channels and no work arrays.
  static SoundEngine* const shared = new SoundEngine(nullptr, 0);
  SoundEngine& engine = *shared;
  for (EffectChannel& channel : engine.effects) {
    channel.data.store(nullptr);
    channel.position.store(0);
    channel.length.store(0);
    channel.active.store(0);
    channel.loop.store(0);
  }
  std::vector<int32_t>().swap(engine.left);
  std::vector<int32_t>().swap(engine.right);
  Require(!engine.musicPresent, "the shared engine has no music");

  const bool assigned = AssignEffect(&engine, &sample, 0) == 1;
  Require(assigned == (sample.data != nullptr), "a loaded sound can be assigned");
  AssignEffect(&engine, &sample, EFFECT_CHANNELS - 1);
  PlayChannel(&engine, 0, 0);
  PlayChannel(&engine, EFFECT_CHANNELS - 1, 1);

  const int32_t block = g_outputRate / 8;
  std::vector<uint8_t> out(block);
  // Far enough for the longest sound the fuzzer makes to end and the looping one to wrap.
  const int32_t blocks = sample.length / block + 2;
  for (int32_t i = 0; i < blocks && i < 64; ++i) MixBlock(&engine, out.data(), block - (i & 3));
  StopChannel(&engine, EFFECT_CHANNELS - 1);
  MixBlock(&engine, out.data(), block);
  FreeWaveSample(&sample);
  return 0;
}
