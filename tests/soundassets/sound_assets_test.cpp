// The shipped modules and effects: every id present, the formats the game's loaders expect,
// sensible lengths, and levels measured through the game's own loader and mixer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "sound/mod_loader.h"
#include "sound/sound_engine.h"
#include "sound/wave_sample.h"

namespace {

// VELMORA_SOURCE_DIR must expand to a string literal, because it is joined to "/resources" by
// literal concatenation.
const std::string RESOURCES = VELMORA_SOURCE_DIR "/resources";
// Both id lists are compared with sound_ids.tsv and with the two folders, so adding or removing a
// sound means changing all three. A new wave id also needs a length bound in
// EffectLengthsFitTheirMoments.
const std::vector<int> MODULE_IDS = {159, 160, 167, 207, 208};
const std::vector<int> WAVE_IDS = {161, 162, 163, 164, 165, 166, 168, 169, 171, 180, 182, 183, 184,
                                   185, 186, 187, 188, 189, 191, 192, 193, 194, 195, 196, 197, 203,
                                   204, 205, 210, 211, 212, 213};
constexpr int LOOP_AMBIENCE = 182;
constexpr int LOOP_RUNNING = 183;

// A file that cannot be opened gives an empty vector, not an error; the format tests therefore
// assert the size before they index.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<uint8_t> ModuleBytes(int id) { return ReadBytes(RESOURCES + "/mod/" + std::to_string(id) + ".mod"); }
std::vector<uint8_t> WaveBytes(int id) { return ReadBytes(RESOURCES + "/wave/" + std::to_string(id) + ".wav"); }

// Module headers store 16-bit words high byte first, while the WAVE fields read by Le16 and Le32
// are low byte first.
int Be16(const std::vector<uint8_t>& b, size_t at) { return (b[at] << 8) | b[at + 1]; }
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  // The cast keeps a top byte of 128 or more from being shifted into the sign bit of an int.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
int Le16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }

struct Levels {
  int peak = 0;
  double rms = 0;
  int clipped = 0;
};

// Output bytes are unsigned with silence at 128, so v runs from -128 to 127. Bytes 128, 138, 118
// give peak 10 and rms sqrt(200 / 3), about 8.2. Samples resting on either end of the range count
// as clipped.
Levels Measure(const std::vector<uint8_t>& out) {
  Levels l;
  double sum = 0;
  for (uint8_t b : out) {
    const int v = b - 128;
    l.peak = std::max(l.peak, std::abs(v));
    sum += double(v) * v;
    l.clipped += (b == 0 || b == 255);
  }
  l.rms = out.empty() ? 0 : std::sqrt(sum / out.size());
  return l;
}

// Renders in blocks of an eighth of a second, the last one cut to fit: at 22050 Hz, n = 6000
// becomes 2756 + 2756 + 488 samples.
std::vector<uint8_t> Mix(SoundEngine* engine, int64_t n) {
  std::vector<uint8_t> out(n);
  const int64_t block = g_outputRate / 8;
  for (int64_t at = 0; at < n; at += block) MixBlock(engine, out.data() + at, int32_t(std::min(block, n - at)));
  return out;
}

// One pass of the song, from the speed and tempo its first row sets.
int64_t SongSamples(const std::vector<uint8_t>& mod) {
  // These defaults hold unless the first row overrides them.
  int speed = 6, tempo = 125;
  const int songLength = mod[950];
  // The order list starts at byte 952 and a pattern takes 64 rows x 8 channels x 4 bytes = 2048,
  // so a first order of 2 puts the row at 1084 + 4096 = 5180.
  const size_t firstRow = 1084 + size_t(mod[952]) * 64 * 8 * 4;
  for (int c = 0; c < 8; ++c) {
    const size_t at = firstRow + c * 4;
    // Effect F carries both settings: parameters below 32 are the speed in ticks per row, larger
    // ones the tempo. If several channels set the same one, the highest channel wins.
    if ((mod[at + 2] & 0x0F) == 0xF) {
      const int p = mod[at + 3];
      (p < 32 ? speed : tempo) = p;
    }
  }
  // Both divisions truncate, and the order matters: tempo 125 gives 50 ticks per second and 441
  // samples per tick at 22050 Hz; tempo 128 gives 51 and 432.
  const int samplesPerTick = g_outputRate / ((2 * tempo) / 5);
  // Holds only for songs without jumps, breaks or later speed changes, which
  // ModulesHaveTheGameFormat enforces. At speed 6 and tempo 125 one pattern is 64 * 6 * 441 =
  // 169344 samples, or 7.68 seconds.
  return int64_t(songLength) * 64 * speed * samplesPerTick;
}

// The module bytes stay alive in this function until mixing ends, and the sequencer is reset after
// loading so that the render begins at the song's start.
std::vector<uint8_t> RenderModule(int id, int64_t n, int master) {
  const std::vector<uint8_t> bytes = ModuleBytes(id);
  SoundEngine engine(nullptr, 0);
  LoadModule(&engine, bytes.data(), uint32_t(bytes.size()));
  engine.SetMusicVolume(master);
  ResetSequencer(&engine);
  return Mix(&engine, n);
}

// Effects loaded from the shipped files the way the game loads its resources.
class SoundAssets : public ::testing::Test {
 protected:
  // Per test: the state reset before every test puts the built-in resources back.
  void SetUp() override { SetResourceOverrideFolder(RESOURCES.c_str()); }

  struct Loaded {
    WaveSample sample{};
    ~Loaded() { FreeWaveSample(&sample); }
  };

  // Plays the effects on channels of an engine without music, looping ones from the start.
  static std::vector<uint8_t> RenderEffects(const std::vector<std::pair<int, bool>>& effects, int64_t n) {
    SoundEngine engine(nullptr, 0);
    // Each sample is allocated separately because AssignEffect receives its address, which must
    // not move when the vector grows.
    std::vector<std::unique_ptr<Loaded>> held;
    int channel = 0;
    for (const auto& [id, loop] : effects) {
      held.push_back(std::make_unique<Loaded>());
      // A fatal ASSERT cannot be used in a function that returns a value, so a failed load is
      // recorded and the render goes on.
      EXPECT_EQ(LoadWaveResource(&held.back()->sample, nullptr, id), 1) << id;
      AssignEffect(&engine, &held.back()->sample, channel);
      PlayChannel(&engine, channel, loop ? 1 : 0);
      ++channel;
    }
    std::vector<uint8_t> out = Mix(&engine, n);
    // The samples are destroyed before the engine, being declared after it, so the channels are
    // stopped while their samples still exist.
    for (int c = 0; c < channel; ++c) StopChannel(&engine, c);
    return out;
  }

  // Converts the data size at byte 40, one byte per sample at 11025 Hz, to output samples: 11025
  // bytes become 22050 at a 22050 Hz output. A file too short for the header counts as length 0.
  static int64_t PlayedLength(int id) {
    const std::vector<uint8_t> b = WaveBytes(id);
    return b.size() >= 44 ? int64_t(Le32(b, 40)) * (g_outputRate / 11025) : 0;
  }
};

TEST_F(SoundAssets, TableNamesExactlyTheShippedIds) {
  std::ifstream in(RESOURCES + "/sound_ids.tsv");
  ASSERT_TRUE(in.good());
  std::string line;
  // Drops the column headings, which std::stoi could not parse as an id.
  std::getline(in, line);
  std::set<int> mods, waves;
  while (std::getline(in, line)) {
    // A missing column leaves its string empty, which the checks on name and played then report.
    // Any type other than MOD is counted as a wave.
    std::istringstream row(line);
    std::string type, id, name, played;
    std::getline(row, type, '\t');
    std::getline(row, id, '\t');
    std::getline(row, name, '\t');
    std::getline(row, played, '\t');
    EXPECT_FALSE(name.empty()) << line;
    EXPECT_FALSE(played.empty()) << line;
    (type == "MOD" ? mods : waves).insert(std::stoi(id));
  }
  EXPECT_EQ(mods, std::set<int>(MODULE_IDS.begin(), MODULE_IDS.end()));
  EXPECT_EQ(waves, std::set<int>(WAVE_IDS.begin(), WAVE_IDS.end()));

  // No stray files beside them either.
  std::set<int> modFiles, waveFiles;
  for (const auto& e : std::filesystem::directory_iterator(RESOURCES + "/mod")) modFiles.insert(std::stoi(e.path().stem()));
  for (const auto& e : std::filesystem::directory_iterator(RESOURCES + "/wave")) waveFiles.insert(std::stoi(e.path().stem()));
  EXPECT_EQ(modFiles, mods);
  EXPECT_EQ(waveFiles, waves);
}

TEST_F(SoundAssets, ModulesHaveTheGameFormat) {
  for (int id : MODULE_IDS) {
    SCOPED_TRACE(id);
    const std::vector<uint8_t> b = ModuleBytes(id);
    ASSERT_GT(b.size(), 1084u);
    EXPECT_EQ(std::string(b.begin() + 1080, b.begin() + 1084), "8CHN");
    int64_t sampleBytes = 0;
    std::vector<int> lengths(32, 0);
    for (int s = 0; s < 31; ++s) {
      // Sample headers are 30 bytes each after the 20-byte title: 22 bytes of name, then length,
      // finetune, volume, loop start and loop length. Lengths are in words, hence the doubling.
      const size_t h = 20 + 30 * s;
      lengths[s + 1] = Be16(b, h + 22) * 2;
      sampleBytes += lengths[s + 1];
      EXPECT_EQ(b[h + 24], 0) << "finetune of sample " << s + 1;
      EXPECT_LE(b[h + 25], 64) << "volume of sample " << s + 1;
      EXPECT_EQ(Be16(b, h + 26), 0) << "loop start of sample " << s + 1;
      // A loop length of 0 or 1 word is the format's way to mark a sample that does not loop.
      EXPECT_LE(Be16(b, h + 28), 1) << "loop of sample " << s + 1;
    }
    const int songLength = b[950];
    ASSERT_GE(songLength, 1);
    int patterns = 0;
    // The file holds no pattern count; it is the highest entry in all 128 orders plus one. Unused
    // orders must be 0 so that they cannot raise it.
    for (int i = 0; i < 128; ++i) patterns = std::max(patterns, b[952 + i] + 1);
    for (int i = songLength; i < 128; ++i) EXPECT_EQ(b[952 + i], 0);
    // An exact match catches both a truncated file and trailing bytes.
    EXPECT_EQ(b.size(), 1084u + size_t(patterns) * 2048 + sampleBytes);

    // Every note: a whole semitone after the loader's truncating conversion, a real sample, and
    // only effects the sequencer performs.
    std::set<int> firstRowEffects;
    for (int p = 0; p < patterns; ++p) {
      for (int r = 0; r < 64; ++r) {
        for (int c = 0; c < 8; ++c) {
          // Cells are stored by pattern, row, then channel: pattern 1, row 2, channel 3 is cell
          // 531, at byte 1084 + 2124 = 3208.
          const size_t at = 1084 + ((size_t(p) * 64 + r) * 8 + c) * 4;
          const int period = ((b[at] & 0x0F) << 8) | b[at + 1];
          // The sample number is split over the high nibbles of bytes 0 and 2. Bytes 10 D6 2C 40
          // in hex decode to period 214, sample 18, effect C, parameter 64.
          const int sample = (b[at] & 0xF0) | (b[at + 2] >> 4);
          const int effect = b[at + 2] & 0x0F, param = b[at + 3];
          if (period != 0) {
            // Note indexes have 8 steps per semitone, so a remainder would mean an off-pitch
            // period. The limits below leave whole semitones from 8 to 288, three octaves.
            const int note = NoteFromPeriod(period);
            EXPECT_EQ(note % 8, 0) << "period " << period;
            EXPECT_GE(note, 8);
            EXPECT_LT(note, 296);
          }
          if (sample != 0) {
            EXPECT_LE(sample, 31);
            EXPECT_GT(lengths[sample], 2) << "empty sample " << sample;
          }
          // Jumps (B) and breaks (D) are left out on purpose of this list, which keeps the pass
          // length in SongSamples valid.
          const bool performed = effect == 0 || effect == 1 || effect == 2 || effect == 3 || effect == 4 ||
                                 effect == 5 || effect == 6 || effect == 7 || effect == 0xA || effect == 0xC ||
                                 effect == 0xF ||
                                 (effect == 0xE && ((param >> 4) == 1 || (param >> 4) == 2 || (param >> 4) == 0xA ||
                                                    (param >> 4) == 0xB || (param >> 4) == 0xC));
          EXPECT_TRUE(performed) << "effect " << effect << " param " << param;
          if (effect == 0xC) {
            EXPECT_LE(param, 64);
          }
          // 1 marks a speed and 2 a tempo; the set compared after the loops must contain both.
          if (p == b[952] && r == 0 && effect == 0xF) firstRowEffects.insert(param < 32 ? 1 : 2);
          if (effect == 0xF) {
            EXPECT_TRUE(p == b[952] && r == 0) << "speed change inside the song";
          }
        }
      }
    }
    // Speed and tempo set where the song starts, so every pass sounds the same.
    EXPECT_EQ(firstRowEffects, (std::set<int>{1, 2}));
    const double seconds = double(SongSamples(b)) / g_outputRate;
    EXPECT_GT(seconds, 20.0);
    EXPECT_LT(seconds, 90.0);
  }
}

TEST_F(SoundAssets, ModulesLoadIntoTheEngine) {
  for (int id : MODULE_IDS) {
    SCOPED_TRACE(id);
    // Here the constructor gets the module by resource id, so the override folder from SetUp is
    // exercised as well, unlike in RenderModule.
    SoundEngine engine(nullptr, id);
    EXPECT_EQ(engine.musicPresent, 1);
    EXPECT_EQ(engine.channelCount, 8);
    EXPECT_EQ(engine.songLength, ModuleBytes(id)[950]);
  }
}

// Period of a pitched sound by the cumulative-mean difference method; 0 if none is clear.
double EstimatePitch(const std::vector<int>& x, double rate) {
  const int window = 1024;
  // Skips the first 80 ms, where the attack is not yet periodic. The longest lag tried corresponds
  // to 50 Hz; data too short for offset, window and lag returns 0.
  const int start = static_cast<int>(0.08 * rate);
  const int maxLag = static_cast<int>(rate / 50.0);
  if (static_cast<int>(x.size()) < start + window + maxLag + 1) return 0;
  std::vector<double> d(maxLag + 2, 0.0);
  for (int tau = 1; tau <= maxLag + 1; ++tau) {
    for (int j = 0; j < window; ++j) {
      // The sum of squared differences falls towards zero when tau matches the period or a
      // multiple of it.
      const double diff = x[start + j] - x[start + j + tau];
      d[tau] += diff * diff;
    }
  }
  double running = 0;
  std::vector<double> norm(maxLag + 2, 1.0);
  for (int tau = 1; tau <= maxLag + 1; ++tau) {
    running += d[tau];
    // Dividing by the mean difference so far keeps short lags near 1, so they are not mistaken for
    // a period. Constant data leaves running at 0 and counts as unpitched.
    norm[tau] = running > 0 ? d[tau] * tau / running : 1.0;
  }
  for (int tau = static_cast<int>(rate / 1500.0); tau <= maxLag; ++tau) {
    // Taking the first deep local minimum selects the fundamental period and not one of its
    // multiples. Reading norm[tau + 1] is why the arrays hold maxLag + 2 entries.
    if (norm[tau] < 0.15 && norm[tau] <= norm[tau + 1]) {
      const double a = norm[tau - 1], b = norm[tau], c = norm[tau + 1];
      const double bend = a - 2 * b + c;
      // A parabola through three points refines the lag: 0.10, 0.04, 0.06 around tau 64 give
      // 64.25. Whole lags are too coarse for high notes; at lag 20 one sample is over 0.8
      // semitone.
      return rate / (bend != 0 ? tau + 0.5 * (a - c) / bend : tau);
    }
  }
  return 0;
}

// Every pitched instrument must be tuned to the same scale, or chords beat and melodies sour.
TEST_F(SoundAssets, PitchedInstrumentsAreInTune) {
  const std::set<std::string> pitched = {"synth bass", "pluck bass", "brass", "trumpet", "lead", "strings",
                                         "warm pad", "piano", "marimba", "flute", "nylon guitar"};
  int checked = 0;
  for (int id : MODULE_IDS) {
    const std::vector<uint8_t> b = ModuleBytes(id);
    int patterns = 0;
    for (int i = 0; i < 128; ++i) patterns = std::max(patterns, b[952 + i] + 1);
    size_t at = 1084 + size_t(patterns) * 2048;
    for (int s = 0; s < 31; ++s) {
      const size_t h = 20 + 30 * s;
      // A name that fills all 22 bytes has no terminator, so the length is bounded.
      const std::string name(reinterpret_cast<const char*>(&b[h]), strnlen(reinterpret_cast<const char*>(&b[h]), 22));
      const int length = Be16(b, h + 22) * 2;
      std::vector<int> data;
      for (int i = 0; i < length && at + i < b.size(); ++i) data.push_back(static_cast<int8_t>(b[at + i]));
      // Sample data lies back to back, so the offset must advance before unpitched instruments are
      // skipped.
      at += length;
      if (!pitched.count(name)) continue;
      // As played at C-3, the period 214.
      const double hz = EstimatePitch(data, 3579545.25 / 214.0);
      ASSERT_GT(hz, 0) << id << " " << name;
      // MIDI note scale: 440 Hz is 69 and 261.63 Hz is 60. The distance to the nearest whole
      // number is the detuning in semitones.
      const double semitones = 69 + 12 * std::log2(hz / 440.0);
      EXPECT_NEAR(semitones, std::round(semitones), 0.15) << id << " " << name << " at " << hz << " Hz";
      ++checked;
    }
  }
  // Guards against renamed instruments silently dropping out of the test.
  EXPECT_GE(checked, 15);
}

TEST_F(SoundAssets, EffectsHaveTheCanonicalWaveLayout) {
  for (int id : WAVE_IDS) {
    SCOPED_TRACE(id);
    const std::vector<uint8_t> b = WaveBytes(id);
    ASSERT_GE(b.size(), 44u);
    const uint32_t n = Le32(b, 40);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The RIFF size leaves out its own 8-byte chunk header: 44 + n - 8.
    EXPECT_EQ(Le32(b, 4), 36 + n);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Le32(b, 16), 16u);
    EXPECT_EQ(Le16(b, 20), 1);  // PCM
    EXPECT_EQ(Le16(b, 22), 1);  // mono
    EXPECT_EQ(Le32(b, 24), 11025u);
    EXPECT_EQ(Le32(b, 28), 11025u);
    EXPECT_EQ(Le16(b, 32), 1);
    EXPECT_EQ(Le16(b, 34), 8);
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(b.size(), 44u + n);
    // RIFF chunks are padded to an even size; an even n needs no pad byte, which the exact file
    // size above relies on.
    EXPECT_EQ(n % 2, 0u);
  }
}

TEST_F(SoundAssets, EffectLengthsFitTheirMoments) {
  struct Bound {
    std::vector<int> ids;
    double minSeconds, maxSeconds;
  };
  const Bound bounds[] = {
      {{184, 185, 186}, 0.02, 0.15},                  // menu clicks must not lag the tap
      {{168, 195, 204, 212}, 0.05, 0.5},              // short actions; a spin whoosh per turn
      {{LOOP_AMBIENCE, LOOP_RUNNING}, 1.5, 6.0},      // loops long enough not to drone
      {{161, 162, 163, 164, 165, 166, 169, 171, 180, 187, 188, 189, 191, 192, 193, 194, 196, 197, 203,
        205, 210, 211, 213},
       0.2, 3.0},
  };
  std::set<int> covered;
  for (const Bound& bound : bounds) {
    for (int id : bound.ids) {
      covered.insert(id);
      const double seconds = Le32(WaveBytes(id), 40) / 11025.0;
      EXPECT_GE(seconds, bound.minSeconds) << id;
      EXPECT_LE(seconds, bound.maxSeconds) << id;
    }
  }
  // Forces every shipped id into a bound, so a new effect cannot go unchecked.
  EXPECT_EQ(covered, std::set<int>(WAVE_IDS.begin(), WAVE_IDS.end()));
}

TEST_F(SoundAssets, OneShotEffectsStartAndEndInSilence) {
  for (int id : WAVE_IDS) {
    if (id == LOOP_AMBIENCE || id == LOOP_RUNNING) continue;
    const std::vector<uint8_t> b = WaveBytes(id);
    // Unsigned 8-bit audio rests at 128; a first or last sample away from it would be heard as a
    // click.
    EXPECT_LE(std::abs(b[44] - 128), 2) << id;
    EXPECT_LE(std::abs(b.back() - 128), 2) << id;
  }
}

// The mixer restarts a loop after one silent sample: the seam must sit where the wave is near
// zero, and the jump across it no larger than the jumps inside the sound.
TEST_F(SoundAssets, LoopsRestartWithoutAClick) {
  for (int id : {LOOP_AMBIENCE, LOOP_RUNNING}) {
    SCOPED_TRACE(id);
    const int64_t length = PlayedLength(id);
    const std::vector<uint8_t> out = RenderEffects({{id, true}}, 3 * (length + 1));
    std::vector<int> steps;
    for (size_t i = 1; i < out.size(); ++i) steps.push_back(std::abs(out[i] - out[i - 1]));
    std::vector<int> sorted = steps;
    std::sort(sorted.begin(), sorted.end());
    // The 99th percentile of the jumps serves as the limit, so it scales with how rough the sound
    // itself is.
    const int typicalLarge = sorted[sorted.size() * 99 / 100];
    for (int pass = 1; pass <= 2; ++pass) {
      // With length 1000 the silent samples are at 1000 and 2001. steps[i - 1] is the jump into
      // sample i, so the loop below covers the jumps into and out of silence and one on either
      // side.
      const int64_t seam = pass * (length + 1) - 1;  // the silent sample
      for (int64_t i = seam - 1; i <= seam + 2; ++i) EXPECT_LE(steps[i - 1], typicalLarge) << "at " << i;
      EXPECT_LE(std::abs(out[seam - 1] - 128), 4);
      EXPECT_LE(std::abs(out[seam + 1] - 128), 4);
    }
  }
}

// A background that swells over its length pulses audibly every time it restarts.
TEST_F(SoundAssets, LoopsKeepAnEvenLevel) {
  for (int id : {LOOP_AMBIENCE, LOOP_RUNNING}) {
    const std::vector<uint8_t> b = WaveBytes(id);
    // Up to 7 bytes left over by the division are not measured.
    const size_t n = Le32(b, 40), part = n / 8;
    double low = 1e9, high = 0;
    for (int k = 0; k < 8; ++k) {
      const double rms = Measure(std::vector<uint8_t>(b.begin() + 44 + k * part, b.begin() + 44 + (k + 1) * part)).rms;
      low = std::min(low, rms);
      high = std::max(high, rms);
    }
    // A ratio of 1.5 is about 3.5 dB. A silent part makes low 0 and fails the test too.
    EXPECT_LT(high / low, 1.5) << id;
  }
}

TEST_F(SoundAssets, MusicPeaksWellBelowClippingAtTheGameSettings) {
  for (int id : MODULE_IDS) {
    SCOPED_TRACE(id);
    const std::vector<uint8_t> mod = ModuleBytes(id);
    // A pass and a half, so the wrap into the start is heard too.
    const std::vector<uint8_t> out = RenderModule(id, SongSamples(mod) * 3 / 2, 60);
    const Levels l = Measure(out);
    EXPECT_EQ(l.clipped, 0);
    EXPECT_LE(l.peak, 80) << "music must leave room for effects";
    EXPECT_GE(l.peak, 40) << "music too quiet";
    EXPECT_GT(l.rms, 6.0);
  }
}

TEST_F(SoundAssets, EverySingleEffectPlaysWithoutClipping) {
  for (int id : WAVE_IDS) {
    SCOPED_TRACE(id);
    const Levels l = Measure(RenderEffects({{id, false}}, PlayedLength(id)));
    EXPECT_EQ(l.clipped, 0);
    EXPECT_LE(l.peak, 120);
    EXPECT_GE(l.peak, 12) << "inaudible";
    EXPECT_GE(l.rms, 2.0) << "inaudible";
  }
}

// Menu clicks sound over the running menu music; their sum must stay unclipped wherever they fall.
TEST_F(SoundAssets, MenuClicksFitOverTheirMusic) {
  const std::pair<int, std::vector<int>> screens[] = {{160, {168, 184, 185, 186}}, {167, {184}}};
  for (const auto& [module, clicks] : screens) {
    const std::vector<uint8_t> mod = ModuleBytes(module);
    const int musicPeak = Measure(RenderModule(module, SongSamples(mod) * 3 / 2, 60)).peak;
    for (int click : clicks) {
      const int clickPeak = Measure(RenderEffects({{click, false}}, PlayedLength(click))).peak;
      // Adding the separate peaks gives the worst case of an additive mix for any alignment, with
      // no need to render each offset.
      EXPECT_LE(musicPeak + clickPeak, 127) << module << " + " << click;
    }
  }
}

// In an event the stadium loop runs under everything; the record moment stacks cheer and fanfare.
TEST_F(SoundAssets, EventEffectsOverTheStadiumLoopDoNotClip) {
  for (int id : WAVE_IDS) {
    // The menu sounds are left out; apart from 168, they are not heard over the stadium loop here
    // but are checked against music in MenuClicksFitOverTheirMusic.
    if (id == LOOP_AMBIENCE || id == 184 || id == 185 || id == 186 || id == 168) continue;
    SCOPED_TRACE(id);
    EXPECT_EQ(Measure(RenderEffects({{LOOP_AMBIENCE, true}, {id, false}}, PlayedLength(id))).clipped, 0);
  }
  // All channels start on the same sample, and the render lasts as long as the effect named in
  // PlayedLength.
  EXPECT_EQ(Measure(RenderEffects({{LOOP_AMBIENCE, true}, {180, false}, {166, false}}, PlayedLength(180))).clipped, 0);
  EXPECT_EQ(Measure(RenderEffects({{LOOP_RUNNING, true}, {203, false}}, PlayedLength(203))).clipped, 0);
  EXPECT_EQ(Measure(RenderEffects({{164, false}, {171, false}}, PlayedLength(171))).clipped, 0);
}

}  // namespace
