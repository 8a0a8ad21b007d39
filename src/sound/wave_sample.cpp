/*
 * Turns WAVE bytes into 8-bit samples at the engine's output rate and starts and stops them on the
 * effect channels. Bytes from the override folder first pass through ConvertWaveToGameLayout,
 * which walks their chunks and resamples them to 11025 Hz; built-in bytes go straight to
 * LoadWaveBytes, which trusts fixed header offsets and repeats samples up to the output rate. A
 * channel borrows the sample's data pointer without copying it, so AssignEffect has to run after a
 * load that replaces the data and before PlayChannel, and the sample must outlive the channel's
 * use of it.
 */
#include "sound/wave_sample.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/resources.h"
#include "sound/sound_engine.h"

namespace {

// These positions hold only when a 16-byte format chunk is followed directly by the data chunk: 12
// + 8 = 20 for the format fields, 20 + 16 + 4 = 40 for the data length, 44 for the first sample.
constexpr uint32_t FORMAT_OFFSET = 20;
constexpr uint32_t LENGTH_OFFSET = 40;
constexpr uint32_t DATA_OFFSET = 44;

bool IsChannel(int32_t n) { return n >= 0 && n < EFFECT_CHANNELS; }

// The repeat counts in LoadWaveBytes depend on this rate: 11025 x 2 = 22050 and 11025 x 4 = 44100.
constexpr uint32_t GAME_RATE = 11025;
constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_FLOAT = 3;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
constexpr uint32_t MAX_CHANNELS = 8;

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// The top byte is widened to unsigned before the shift, because a value of 128 or more would not
// fit a signed int after it.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
void PutLe16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void PutLe32(uint8_t* p, uint32_t v) {
  PutLe16(p, v);
  PutLe16(p + 2, v >> 16);
}

// Returns false so that a caller can report and fail in one statement; a text too long for the
// buffer is cut and still terminated.
bool Refuse(char* reason, size_t reasonSize, const char* text) {
  if (reason != nullptr && reasonSize > 0) std::snprintf(reason, reasonSize, "%s", text);
  return false;
}

// Filled by ReadPcmLayout; data points into the caller's bytes, so the layout is valid only while
// they are.
struct PcmLayout {
  uint16_t format;  // FORMAT_PCM or FORMAT_FLOAT
  uint32_t channels;
  uint32_t rate;
  uint32_t bits;
  uint32_t frameBytes;
  const uint8_t* data;
  uint32_t frames;
};

// One sample of the file as a value from -1 to 1.
float SampleAt(const PcmLayout& pcm, const uint8_t* p) {
  if (pcm.format == FORMAT_FLOAT) {
    float v;
    // Copied because p need not be aligned for a float.
    std::memcpy(&v, p, sizeof v);
    return v == v ? std::clamp(v, -1.0f, 1.0f) : 0.0f;  // NaN is silence
  }
  switch (pcm.bits) {
    case 8:
      // 8-bit WAVE samples are unsigned with silence at 128, so 0 gives -1 and 255 gives 127/128.
      return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
      return static_cast<float>(static_cast<int16_t>(Le16(p))) / 32768.0f;
    case 24:
      // The three bytes go to the top of a 32-bit word so that their sign bit becomes its sign
      // bit: bytes 00 00 80 give 0x80000000, which is -1.
      return static_cast<float>(static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 8) |
                                                     (static_cast<uint32_t>(p[1]) << 16) |
                                                     (static_cast<uint32_t>(p[2]) << 24))) /
             2147483648.0f;
    default:
      return static_cast<float>(static_cast<int32_t>(Le32(p))) / 2147483648.0f;
  }
}

// The frame's channels mixed to one.
float FrameAt(const PcmLayout& pcm, uint32_t frame) {
  const uint8_t* p = pcm.data + static_cast<size_t>(frame) * pcm.frameBytes;
  const uint32_t sampleBytes = pcm.bits / 8;
  float sum = 0;
  for (uint32_t c = 0; c < pcm.channels; ++c) sum += SampleAt(pcm, p + c * sampleBytes);
  // The average, unlike the sum, stays within -1 to 1. The caller keeps frame below pcm.frames; it
  // is not checked here.
  return sum / static_cast<float>(pcm.channels);
}

// Keeps the first format chunk and the first data chunk, in whatever order they come, then checks
// the fields. On true, channels, rate and frameBytes are nonzero, but frames may still be 0; on
// false, pcm may be partly filled.
bool ReadPcmLayout(const uint8_t* bytes, uint32_t size, PcmLayout* pcm, char* reason, size_t reasonSize) {
  if (bytes == nullptr || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
    return Refuse(reason, reasonSize, "not a RIFF WAVE file");
  }
  const uint8_t* fmt = nullptr;
  uint32_t fmtSize = 0;
  pcm->data = nullptr;
  uint32_t dataSize = 0;
  for (uint32_t at = 12; at + 8 <= size;) {
    const uint32_t chunk = Le32(bytes + at + 4);
    const uint32_t body = at + 8;
    const uint32_t held = std::min(chunk, size - body);  // a data chunk cut short plays what is there
    if (std::memcmp(bytes + at, "fmt ", 4) == 0 && fmt == nullptr) {
      fmt = bytes + body;
      fmtSize = held;
    } else if (std::memcmp(bytes + at, "data", 4) == 0 && pcm->data == nullptr) {
      pcm->data = bytes + body;
      dataSize = held;
    }
    // Compared by subtraction, since at + chunk could wrap around for a huge stored length. A
    // chunk that runs past the end is the last one.
    if (chunk > size - body) break;
    at = body + chunk + (chunk & 1);  // chunks are padded to an even length
  }
  // The fields read below reach byte 15 of the chunk, hence the minimum of 16.
  if (fmt == nullptr || fmtSize < 16) return Refuse(reason, reasonSize, "no format chunk");
  if (pcm->data == nullptr) return Refuse(reason, reasonSize, "no data chunk");
  pcm->format = Le16(fmt);
  pcm->channels = Le16(fmt + 2);
  pcm->rate = Le32(fmt + 4);
  pcm->bits = Le16(fmt + 14);
  // The extensible layout keeps its real format code in the first two bytes of the sub-format at
  // offset 24. A chunk too short to hold it keeps the extensible code and is refused below.
  if (pcm->format == FORMAT_EXTENSIBLE && fmtSize >= 26) pcm->format = Le16(fmt + 24);
  char text[96];
  if (pcm->format != FORMAT_PCM && pcm->format != FORMAT_FLOAT) {
    std::snprintf(text, sizeof text, "compressed samples (format %u); only PCM and float samples are converted",
                  pcm->format);
    return Refuse(reason, reasonSize, text);
  }
  // SampleAt reads a float as four bytes, so no other float width gets through.
  const bool bitsOk = pcm->format == FORMAT_FLOAT ? pcm->bits == 32
                                                  : (pcm->bits == 8 || pcm->bits == 16 || pcm->bits == 24 || pcm->bits == 32);
  if (!bitsOk) {
    std::snprintf(text, sizeof text, "%u-bit samples cannot be converted", pcm->bits);
    return Refuse(reason, reasonSize, text);
  }
  if (pcm->channels < 1 || pcm->channels > MAX_CHANNELS) {
    std::snprintf(text, sizeof text, "%u channels cannot be converted", pcm->channels);
    return Refuse(reason, reasonSize, text);
  }
  if (pcm->rate < 1000 || pcm->rate > 384000) {
    std::snprintf(text, sizeof text, "a rate of %u Hz cannot be converted", pcm->rate);
    return Refuse(reason, reasonSize, text);
  }
  pcm->frameBytes = pcm->channels * pcm->bits / 8;
  // An incomplete last frame is dropped: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2
  // frames.
  pcm->frames = dataSize / pcm->frameBytes;
  return true;
}

}  // namespace

// On failure out and outSize are left untouched, so the caller has nothing to free.
bool ConvertWaveToGameLayout(const uint8_t* bytes, uint32_t size, uint8_t** out, uint32_t* outSize, char* reason,
                             size_t reasonSize) {
  PcmLayout pcm;
  if (!ReadPcmLayout(bytes, size, &pcm, reason, reasonSize)) return false;
  const double step = static_cast<double>(pcm.rate) / GAME_RATE;  // source frames per game sample
  // Rounded down so that each game sample starts inside the source: 1002 frames at 44100 Hz have a
  // step of 4 and give 250 samples.
  const uint64_t length = static_cast<uint64_t>(static_cast<double>(pcm.frames) / step);
  if (length > INT32_MAX - DATA_OFFSET) return Refuse(reason, reasonSize, "too long");
  uint8_t* converted = new (std::nothrow) uint8_t[DATA_OFFSET + length];
  if (converted == nullptr) return Refuse(reason, reasonSize, "out of memory");
  // The canonical header of the game's own sounds: 8-bit unsigned mono PCM at 11025 Hz.
  std::memcpy(converted, "RIFF\0\0\0\0WAVEfmt ", 16);
  // The RIFF size leaves out its own first 8 bytes, so it is 36 plus the sample count.
  PutLe32(converted + 4, static_cast<uint32_t>(DATA_OFFSET - 8 + length));
  PutLe32(converted + 16, 16);
  PutLe16(converted + 20, FORMAT_PCM);
  PutLe16(converted + 22, 1);
  PutLe32(converted + 24, GAME_RATE);
  // Bytes per second, equal to the rate because a mono 8-bit frame is one byte.
  PutLe32(converted + 28, GAME_RATE);
  PutLe16(converted + 32, 1);
  PutLe16(converted + 34, 8);
  std::memcpy(converted + 36, "data", 4);
  PutLe32(converted + LENGTH_OFFSET, static_cast<uint32_t>(length));
  for (uint64_t i = 0; i < length; ++i) {
    // Slower rates are interpolated; faster ones averaged over the span each game sample covers.
    const double from = static_cast<double>(i) * step;
    float v;
    if (step <= 1.0) {
      // At 8000 Hz the step is about 0.726, so game sample 1 lies 72.6% of the way from frame 0 to
      // frame 1. The last frame has no successor and stands in for it.
      const uint32_t k = static_cast<uint32_t>(from);
      const float t = static_cast<float>(from - k);
      const float a = FrameAt(pcm, k);
      const float b = k + 1 < pcm.frames ? FrameAt(pcm, k + 1) : a;
      v = a + (b - a) * t;
    } else {
      // Centred on the game sample's own moment, so the sound is not delayed.
      const int64_t centre = std::llround(from);
      // With a step of 4, half is 2, and game sample 10 averages frames 38 to 42. The span is cut
      // at both ends of the sound, and v divides by the frames really summed.
      const int64_t half = static_cast<int64_t>(step / 2);
      const int64_t first = std::max<int64_t>(0, centre - half);
      const int64_t last = std::min<int64_t>(pcm.frames - 1, centre + half);
      float sum = 0;
      for (int64_t k = first; k <= last; ++k) sum += FrameAt(pcm, static_cast<uint32_t>(k));
      v = last >= first ? sum / static_cast<float>(last - first + 1) : 0.0f;
    }
    const int32_t level = static_cast<int32_t>(std::lround(v * 128.0f)) + 128;
    // A full-scale 1.0 comes out as 256 and is clamped to 255; 0 gives 128 and -1 gives 0.
    converted[DATA_OFFSET + i] = static_cast<uint8_t>(std::clamp(level, 0, 255));
  }
  *out = converted;
  *outSize = static_cast<uint32_t>(DATA_OFFSET + length);
  return true;
}

// A result of 1 means the resource was found, not that it held samples: the sample may still be
// empty.
int32_t LoadWaveResource(WaveSample* sample, HINSTANCE instance, int32_t id) {
  ResourceBytes res{};
  if (!FindResourceBytes(instance, "WAVE", id, &res)) return 0;
  // Every event set-up loads its sounds again; the same bytes at the same rate give the same data.
  if (sample->data != nullptr && sample->source == res.data && sample->sourceSize == res.size &&
      sample->sourceGeneration == ResourceGeneration() && sample->sourceRate == g_outputRate) {
    return 1;
  }
  if (res.overridePath != nullptr) {
    // A file of the override folder may be in any PCM layout: it is converted to the game's.
    char reason[128] = "cannot be used";
    uint8_t* converted = nullptr;
    uint32_t convertedSize = 0;
    if (ConvertWaveToGameLayout(res.data, res.size, &converted, &convertedSize, reason, sizeof reason)) {
      // LoadWaveBytes makes its own copy, so the converted buffer can go at once. It also clears
      // source, which is why the origin is recorded afterwards, as the override's bytes and not
      // the temporary buffer, for the next call to compare.
      LoadWaveBytes(sample, converted, convertedSize);
      delete[] converted;
      sample->source = res.data;
      sample->sourceSize = res.size;
      sample->sourceGeneration = ResourceGeneration();
      sample->sourceRate = g_outputRate;
      return 1;
    }
    RejectResourceOverride("WAVE", id, reason);
    // From here res describes the built-in sound, which takes the ordinary path below.
    if (!FindBuiltInResourceBytes("WAVE", id, &res)) return 0;
  }
  LoadWaveBytes(sample, res.data, res.size);
  sample->source = res.data;
  sample->sourceSize = res.size;
  sample->sourceGeneration = ResourceGeneration();
  sample->sourceRate = g_outputRate;
  return 1;
}

// Null bytes count as size 0 and leave an empty sample. The bytes must not lie in sample->data,
// which is freed before they are copied.
int32_t LoadWaveBytes(WaveSample* sample, const uint8_t* bytes, uint32_t size) {
  const ResourceBytes res{bytes, bytes != nullptr ? size : 0, nullptr};
  std::memset(sample->format, 0, sizeof sample->format);
  if (res.size > FORMAT_OFFSET) {
    std::memcpy(sample->format, res.data + FORMAT_OFFSET, std::min<uint32_t>(sizeof sample->format, res.size - FORMAT_OFFSET));
  }
  uint32_t length = 0;
  if (res.size >= LENGTH_OFFSET + 4) {
    const uint8_t* p = res.data + LENGTH_OFFSET;
    length = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
  }
  // The stored length is believed only as far as the resource really has samples.
  length = std::min(length, res.size > DATA_OFFSET ? res.size - DATA_OFFSET : 0u);
  // Released before the early returns below, so an empty sound or a failed allocation leaves an
  // empty sample rather than the previous sound.
  FreeWaveSample(sample);
  sample->source = nullptr;

  // Any other output rate keeps the samples unrepeated.
  int32_t repeat = g_outputRate == 44100 ? 4 : g_outputRate == 22050 ? 2 : 1;
  if (length == 0) return 1;
  // Keeps the converted length a valid count for a file of any size.
  length = std::min<uint32_t>(length, static_cast<uint32_t>(INT32_MAX / repeat));
  // At 44100 Hz, 1000 stored samples become 4000, each one written four times in a row.
  int32_t total = static_cast<int32_t>(length) * repeat;
  uint8_t* data = new (std::nothrow) uint8_t[total];
  if (data == nullptr) return 1;
  const uint8_t* in = res.data + DATA_OFFSET;
  // One loop per rate, so that each is a plain widening copy the compiler can vectorise.
  if (repeat == 4) {
    for (uint32_t i = 0; i < length; ++i) {
      for (int32_t k = 0; k < 4; ++k) data[4 * i + k] = in[i];
    }
  } else if (repeat == 2) {
    for (uint32_t i = 0; i < length; ++i) {
      data[2 * i] = in[i];
      data[2 * i + 1] = in[i];
    }
  } else {
    std::memcpy(data, in, length);
  }
  sample->data = data;
  sample->length = total;
  return 1;
}

// Can be called again on an empty sample, but data must already be null or a new[] array:
// WaveSample has no initialisers of its own.
void FreeWaveSample(WaveSample* sample) {
  delete[] sample->data;
  sample->data = nullptr;
  sample->length = 0;
}

// Leaves the channel stopped at position 0, ready for PlayChannel. An empty sample gives 0: a
// playing channel is stopped, but its earlier data and length stay assigned.
int32_t AssignEffect(SoundEngine* engine, const WaveSample* sample, int32_t n) {
  if (engine == nullptr || !IsChannel(n)) return 0;
  EffectChannel& channel = engine->effects[n];
  if (channel.active.load() != 0) {
    channel.active.store(0);
    channel.position.store(0);
  }
  if (sample->data == nullptr) return 0;
  // The length drops to 0 before the data changes: a mixer that reads the length before and after
  // the data (and keeps the smaller) never pairs one sound's data with a longer sound's length.
  channel.length.store(0);
  channel.data.store(sample->data);
  channel.length.store(sample->length);
  channel.position.store(0);
  channel.active.store(0);
  return 1;
}

// Needs data from AssignEffect. Calling it on a playing channel starts the sound again from the
// beginning.
int32_t PlayChannel(SoundEngine* engine, int32_t n, int32_t loop) {
  if (engine == nullptr || !IsChannel(n)) return 0;
  EffectChannel& channel = engine->effects[n];
  if (channel.data.load() == nullptr) return 0;
  channel.position.store(0);
  channel.active.store(1);
  channel.loop.store(loop);
  return 1;
}

StopChannelRoutine g_stopChannelStandIn = nullptr;

int32_t StopChannel(SoundEngine* engine, int32_t n) {
  // Asked before the argument checks, so the routine also sees calls with a null engine or a
  // channel number out of range.
  if (g_stopChannelStandIn != nullptr) return g_stopChannelStandIn(engine, n);
  if (engine == nullptr || !IsChannel(n)) return 0;
  EffectChannel& channel = engine->effects[n];
  if (channel.data.load() == nullptr) return 0;
  // Data and length stay in place, so PlayChannel can start the same sound again without another
  // AssignEffect.
  channel.active.store(0);
  channel.position.store(0);
  return 1;
}
