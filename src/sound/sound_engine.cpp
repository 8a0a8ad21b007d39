/*
 * Runs a wave-out stream that mixes module music and effect channels into 8-bit mono blocks. Open
 * resets the song and queues two blocks; when one finishes, OnWaveDone frees it and has FillBuffer
 * queue a newly mixed one, so the stream feeds itself until the open flag is cleared. MixBlock
 * drives the sequencer while it fills a block. The audio callback and the game thread meet in
 * atomics: the open flag, the effect channels and the volume table.
 */
#include "sound/sound_engine.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/resources.h"
#include "sound/mod_loader.h"
#include "sound/mod_sequencer.h"

int32_t g_outputRate = 22050;

namespace {

constexpr int32_t DEFAULT_MASTER_VOLUME = 60;

// One block is an eighth of a second, 2756 samples at 22050 per second.
int32_t BlockSamples() { return g_outputRate / 8; }

}  // namespace

SoundEngine::SoundEngine(HINSTANCE instance, int32_t moduleId)
    : title{},
      songLength(0),
      orders{},
      patternCount(0),
      samples{},
      device(nullptr),
      speed(6),
      orderPosition(0),
      row(0),
      tickInRow(0),
      tempo(125),
      samplesLeftInTick(0),
      channelCount(0),
      currentRow(nullptr),
      open(0),
      musicPresent(0) {
  // Module id 0 makes an engine for effects alone. A module that is not found ends the same way,
  // with musicPresent still 0.
  if (moduleId != 0) {
    ResourceBytes module{};
    bool found = FindResourceBytes(instance, "MOD", moduleId, &module);
    // A module from the override folder that would play garbage is named, and the built-in one plays.
    char reason[128] = "cannot be used";
    if (found && module.overridePath != nullptr && !CheckModule(module.data, module.size, reason, sizeof reason)) {
      RejectResourceOverride("MOD", moduleId, reason);
      found = FindBuiltInResourceBytes("MOD", moduleId, &module);
    }
    if (found) LoadModule(this, module.data, module.size);
  }
  SetMusicVolume(DEFAULT_MASTER_VOLUME);
}

SoundEngine::~SoundEngine() {
  // A stream that stopped by itself still has a device (and maybe a block in flight): close it too.
  if (open.load() != 0 || device != nullptr) Close();
}

void ResetSequencer(SoundEngine* engine) {
  std::fill(engine->channels.begin(), engine->channels.end(), ChannelState{});
  engine->speed = 6;
  engine->tempo = 125;
  // Zero here and in tickInRow makes the next mixed block begin with a fresh row.
  engine->samplesLeftInTick = 0;
  engine->orderPosition = 0;
  engine->row = 0;
  engine->tickInRow = 0;
  if (engine->musicPresent) {
    engine->currentRow = PatternRow(engine, engine->orders[0], 0);
  }
}

int32_t SoundEngine::Open() {
  if (open.load() != 0) return 1;
  // A stream that stopped by itself clears the open flag but keeps its device, which must be
  // released before another is opened.
  if (device != nullptr) {
    WaveOutReset(device);
    WaveOutClose(device);
    device = nullptr;
  }
  WAVEFORMATEX format{};
  format.formatTag = WAVE_FORMAT_PCM;
  format.channels = 1;
  format.samplesPerSec = static_cast<uint32_t>(g_outputRate);
  format.avgBytesPerSec = static_cast<uint32_t>(g_outputRate);
  format.blockAlign = 1;
  format.bitsPerSample = 8;
  format.extraSize = 0;
  WaveOutOpen(&device, WAVE_MAPPER, &format, &SoundEngine::OnWaveDone, this, CALLBACK_FUNCTION);
  ResetSequencer(this);
  // Two blocks are queued so that one can play while the other is being replaced.
  int32_t first = FillBuffer();
  int32_t second = FillBuffer();
  if (first && second) {
    open.store(1);
    return 1;
  }
  return 0;
}

int32_t SoundEngine::Close() {
  // Cleared before the reset, so that a block coming back meanwhile is freed without a new one
  // being queued.
  open.store(0);
  if (device != nullptr) {
    WaveOutReset(device);
    WaveOutClose(device);
    device = nullptr;
  }
  return 1;
}

void SoundEngine::SetMusicVolume(int32_t masterVolume) {
  for (int32_t v = 0; v <= MAX_VOLUME; ++v) {
    for (int32_t b = 0; b < 256; ++b) {
      // The index is the raw sample byte, read as signed. Volume 32, byte 127 and master volume 60
      // give 3810, which MixBlock's shift by 8 brings down to 14. The entries are atomic because
      // the mixer may read them during the change.
      volumeTable[v][b].store(v * static_cast<int8_t>(b) * masterVolume / 64, std::memory_order_relaxed);
    }
  }
}

namespace {
inline uint8_t ClipToByte(int32_t v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }
}  // namespace

void MixBlock(SoundEngine* engine, uint8_t* out, int32_t n) {
  if (static_cast<int32_t>(engine->left.size()) < n) {
    engine->left.resize(n);
    engine->right.resize(n);
  }
  int32_t* left = engine->left.data();
  int32_t* right = engine->right.data();
  if (!engine->musicPresent) {
    std::fill_n(left, n, 0);
    std::fill_n(right, n, 0);
  } else {
    // Tempo 125 gives 50 ticks a second, or 441 samples a tick at 22050. Both are worked out once
    // per block, so a tempo change is heard from the next block.
    int32_t ticksPerSecond = (2 * engine->tempo) / 5;
    int32_t samplesPerTick = g_outputRate / ticksPerSecond;
    int32_t produced = 0;
    while (produced < n) {
      if (engine->samplesLeftInTick == 0) {
        if (engine->tickInRow == 0) {
          AdvanceSong(engine);
          ProcessRow(engine);
        } else {
          ProcessTick(engine);
        }
        engine->tickInRow += 1;
        if (engine->tickInRow >= engine->speed) engine->tickInRow = 0;
        engine->samplesLeftInTick = samplesPerTick;
      }
      // A tick may run across blocks: 2756 samples hold six ticks of 441 and 110 samples of a
      // seventh, and samplesLeftInTick carries the other 331 over.
      int32_t k = std::min(engine->samplesLeftInTick, n - produced);
      MixMusic(engine, left + produced, right + produced, k);
      engine->samplesLeftInTick -= k;
      produced += k;
    }
  }

  // The sound each playing channel had when the block began; see AssignEffect for why the
  // length is read on both sides of the data.
  struct Playing {
    EffectChannel* channel;
    const uint8_t* data;
    int32_t length;
  };
  Playing playing[EFFECT_CHANNELS];
  int32_t count = 0;
  for (EffectChannel& channel : engine->effects) {
    if (channel.active.load() == 0) continue;
    int32_t lengthBefore = channel.length.load();
    const uint8_t* data = channel.data.load();
    int32_t lengthAfter = channel.length.load();
    if (data == nullptr) continue;
    playing[count++] = {&channel, data, std::min(lengthBefore, lengthAfter)};
  }

  // With no effect playing, the music alone is scaled and centred on 128, the silent level of
  // 8-bit sound.
  if (count == 0) {
    for (int32_t i = 0; i < n; ++i) out[i] = ClipToByte(((left[i] + right[i]) >> 8) + 128);
    return;
  }
  for (int32_t i = 0; i < n; ++i) {
    int32_t s = 0;
    for (int32_t c = 0; c < count; ++c) {
      EffectChannel& channel = *playing[c].channel;
      // Tested again for each sample, so an effect stopped during the block falls silent at once.
      if (channel.active.load(std::memory_order_acquire) == 0) continue;
      int32_t position = channel.position.load(std::memory_order_relaxed);
      if (position >= 0 && position < playing[c].length) {
        s += playing[c].data[position] - 128;
        channel.position.store(position + 1, std::memory_order_relaxed);
      } else {
        // At the end of its data an effect adds nothing for one sample and goes back to position
        // 0; a looping one carries on from there.
        if (channel.loop.load(std::memory_order_relaxed) == 0) channel.active.store(0, std::memory_order_relaxed);
        channel.position.store(0, std::memory_order_relaxed);
      }
    }
    s += (left[i] + right[i]) >> 8;
    out[i] = ClipToByte(s + 128);
  }
}

int32_t SoundEngine::FillBuffer() {
  const int32_t n = BlockSamples();
  // Header and samples share one allocation, with the samples starting after BLOCK_HEADER_BYTES.
  // Once the write succeeds OnWaveDone frees block and tag; on failure they are freed here.
  uint8_t* block = new (std::nothrow) uint8_t[BLOCK_HEADER_BYTES + n];
  WaveBlockTag* tag = new (std::nothrow) WaveBlockTag{this, block};
  if (block == nullptr || tag == nullptr) {
    delete[] block;
    delete tag;
    return 0;
  }
  MixBlock(this, block + BLOCK_HEADER_BYTES, n);
  WAVEHDR* header = new (block) WAVEHDR{};
  header->data = block + BLOCK_HEADER_BYTES;
  header->bufferLength = static_cast<uint32_t>(n);
  header->user = tag;
  header->flags = 0;
  header->loops = 0;
  WaveOutPrepareHeader(device, header, sizeof(WAVEHDR));
  if (WaveOutWrite(device, header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
    WaveOutUnprepareHeader(device, header, sizeof(WAVEHDR));
    delete[] block;
    delete tag;
    return 0;
  }
  return 1;
}

void SoundEngine::OnWaveDone(HWAVEOUT device, uint32_t message, void*, WAVEHDR* header, uintptr_t) {
  if (message != WOM_DONE || header == nullptr) return;
  // The header lies inside the block, so the tag must be fetched before the block is deleted.
  WaveBlockTag* tag = static_cast<WaveBlockTag*>(header->user);
  SoundEngine* engine = tag->engine;
  if (engine->open.load() != 0) WaveOutUnprepareHeader(device, header, sizeof(WAVEHDR));
  delete[] tag->block;
  delete tag;
  // Only a refusal is stored: storing a success could undo a Close made meanwhile on the game thread.
  if (engine->open.load() != 0 && engine->FillBuffer() == 0) engine->open.store(0);
}

const ModNote* PatternRow(const SoundEngine* engine, int32_t pattern, int32_t row) {
  // Eight cells cover the widest layout the loader accepts, so callers can index any channel of an
  // empty row.
  static constexpr ModNote EMPTY_ROW[8] = {{0, -1, 0, 0}, {0, -1, 0, 0}, {0, -1, 0, 0}, {0, -1, 0, 0},
                                           {0, -1, 0, 0}, {0, -1, 0, 0}, {0, -1, 0, 0}, {0, -1, 0, 0}};
  // Cells are stored row after row, one per channel. The result points into the engine's patterns,
  // so it holds only until they are reassigned.
  const size_t first = (static_cast<size_t>(pattern) * ROWS_PER_PATTERN + row) * engine->channelCount;
  if (pattern < 0 || row < 0 || first + engine->channelCount > engine->patterns.size()) return EMPTY_ROW;
  return &engine->patterns[first];
}
