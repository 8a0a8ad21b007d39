// Builds MOD modules byte by byte for the tests and the benchmark.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One sample slot as written to the module. Loop values are in 16-bit words as in the header, and
// nothing is checked, so tests can describe impossible loops.
struct TestSample {
  std::string name;
  std::vector<uint8_t> data;  // signed 8-bit PCM as bytes
  int finetuneByte = 0;
  int volume = 64;
  int loopStartWords = 0;
  int loopLengthWords = 0;
  int lengthWords = -1;  // -1: from data
};

struct TestNote {
  int period = 0;
  int sample = 0;
  int effect = 0;
  int parameter = 0;
};

struct TestModule {
  std::string title = "test module";
  std::string tag = "8CHN";  // empty: the 15-sample form
  int channels = 8;
  int songLength = 1;
  int restart = 127;
  std::array<uint8_t, 128> orders{};
  std::vector<std::vector<TestNote>> patterns;  // 64 x channels each
  std::vector<TestSample> samples;              // slots 1 up

  // Any tag that is not empty gives 31 slots, even one the loader does not know.
  int SampleSlots() const { return tag.empty() ? 15 : 31; }

  // Creates blank patterns up to the one asked for. Set channels before the first call, since it
  // fixes the size of each pattern; row and channel are not checked.
  TestNote& At(int pattern, int row, int channel) {
    while (static_cast<int>(patterns.size()) <= pattern) patterns.emplace_back(64 * channels);
    return patterns[pattern][row * channels + channel];
  }

  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> out;
    auto text = [&](const std::string& s, size_t n) {
      for (size_t i = 0; i < n; ++i) out.push_back(i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
    };
    auto word = [&](int v) {
      out.push_back(static_cast<uint8_t>(v >> 8));
      out.push_back(static_cast<uint8_t>(v));
    };
    text(title, 20);
    for (int s = 0; s < SampleSlots(); ++s) {
      TestSample sample = s < static_cast<int>(samples.size()) ? samples[s] : TestSample{};
      // Unused slots get volume 0 instead of the struct's default of 64.
      if (s >= static_cast<int>(samples.size())) sample.volume = 0;
      text(sample.name, 22);
      // Keep data at an even size: an odd last byte is written but not counted, which would shift
      // the samples behind it.
      word(sample.lengthWords >= 0 ? sample.lengthWords : static_cast<int>(sample.data.size() / 2));
      out.push_back(static_cast<uint8_t>(sample.finetuneByte));
      out.push_back(static_cast<uint8_t>(sample.volume));
      word(sample.loopStartWords);
      word(sample.loopLengthWords);
    }
    out.push_back(static_cast<uint8_t>(songLength));
    out.push_back(static_cast<uint8_t>(restart));
    out.insert(out.end(), orders.begin(), orders.end());
    if (!tag.empty()) text(tag, 4);
    // The whole table counts, not just the song length: a 5 anywhere gives six patterns. Orders
    // without a pattern get a blank one.
    int patternCount = 1 + *std::max_element(orders.begin(), orders.end());
    for (int p = 0; p < patternCount; ++p) {
      for (int i = 0; i < 64 * channels; ++i) {
        TestNote n = p < static_cast<int>(patterns.size()) ? patterns[p][i] : TestNote{};
        // The sample number is split over two bytes around the 12-bit period. Period 428 (0x1AC),
        // sample 0x13, effect 0xC and parameter 0x20 become 11 AC 3C 20.
        out.push_back(static_cast<uint8_t>((n.sample & 0xF0) | ((n.period >> 8) & 0x0F)));
        out.push_back(static_cast<uint8_t>(n.period));
        out.push_back(static_cast<uint8_t>(((n.sample & 0x0F) << 4) | (n.effect & 0x0F)));
        out.push_back(static_cast<uint8_t>(n.parameter));
      }
    }
    for (int s = 0; s < SampleSlots() && s < static_cast<int>(samples.size()); ++s) {
      out.insert(out.end(), samples[s].data.begin(), samples[s].data.end());
    }
    return out;
  }
};

// A sample of n bytes that is a constant value (handy for level arithmetic).
inline TestSample ConstantSample(int n, int8_t value, int volume = 64) {
  TestSample s;
  s.name = "const";
  s.data.assign(n, static_cast<uint8_t>(value));
  s.volume = volume;
  return s;
}

// A sample of n bytes holding a rising ramp, so a position can be read back from the output.
inline TestSample RampSample(int n, int volume = 64) {
  TestSample s;
  s.name = "ramp";
  // The ramp runs from -100 to 99 and starts again every 200 bytes, so a value gives the position
  // only within such a stretch.
  for (int i = 0; i < n; ++i) s.data.push_back(static_cast<uint8_t>(static_cast<int8_t>((i % 200) - 100)));
  s.volume = volume;
  return s;
}
