/*
 * Builds MOD and WAVE images in memory and writes byte vectors to disk. The Put helpers append to
 * the output, so the order of the calls is the file layout; 16-bit MOD fields are big-endian and
 * 32-bit WAVE fields little-endian. WriteMod gets its note periods from PeriodForSemitone, and a
 * caller hands the finished bytes to WriteFile.
 */
#include "formats.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Amiga periods of C-1 .. B-3 at finetune 0.
constexpr int PERIODS[MOD_SEMITONES] = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};

// The factor is the 96th root of 2, so an octave spans 96 steps and a semitone 8, with period 856
// at step 8. The cast drops the fraction.
int StepsAbove856(int period) {
  return static_cast<int>((std::log(856.0) - std::log(static_cast<double>(period))) /
                              std::log(1.007246412224) + 8.0);
}

void Put16(std::vector<uint8_t>& out, int v) {
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  out.push_back(static_cast<uint8_t>(v & 0xFF));
}

void Put32le(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutText(std::vector<uint8_t>& out, const std::string& text, size_t size) {
  for (size_t i = 0; i < size; ++i) out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

}  // namespace

// Tries the table period, then its neighbours by growing distance. Semitone 1 wants step 16: 808
// gives 15.99, cut to 15, but 807 gives 16.16, so 807 is returned.
int PeriodForSemitone(int semitone) {
  if (semitone < 0 || semitone >= MOD_SEMITONES) return 0;
  const int want = 8 + 8 * semitone;
  const int base = PERIODS[semitone];
  for (int delta : {0, -1, 1, -2, 2}) {
    if (StepsAbove856(base + delta) == want) return base + delta;
  }
  return base;
}

std::vector<uint8_t> WriteMod(const ModModule& module) {
  std::vector<uint8_t> out;
  PutText(out, module.title, 20);
  for (int s = 0; s < MOD_SAMPLE_SLOTS; ++s) {
    if (s < static_cast<int>(module.samples.size())) {
      const ModSampleData& sample = module.samples[s];
      PutText(out, sample.name, 22);
      // The length counts 16-bit words, so an odd last byte is left out here and in the data loop
      // below; the two must agree or later samples shift.
      Put16(out, static_cast<int>(sample.data.size() / 2));
      out.push_back(0);
      out.push_back(static_cast<uint8_t>(sample.volume));
      Put16(out, 0);
      Put16(out, 1);  // one word: the format's "no loop"
    } else {
      PutText(out, "", 22);
      Put16(out, 0);
      out.push_back(0);
      out.push_back(0);
      Put16(out, 0);
      Put16(out, 1);
    }
  }
  out.push_back(static_cast<uint8_t>(module.orders.size()));
  out.push_back(0);
  for (int i = 0; i < 128; ++i) out.push_back(i < static_cast<int>(module.orders.size()) ? module.orders[i] : 0);
  PutText(out, "8CHN", 4);
  for (const ModPattern& pattern : module.patterns) {
    for (const auto& row : pattern.rows) {
      for (const ModCell& cell : row) {
        const int period = cell.semitone >= 0 ? PeriodForSemitone(cell.semitone) : 0;
        // The sample number is split around the 12-bit period: sample 0x12 with period 0x327 and
        // effect 0xF gives 13 27 2F.
        out.push_back(static_cast<uint8_t>((cell.sample & 0xF0) | ((period >> 8) & 0x0F)));
        out.push_back(static_cast<uint8_t>(period & 0xFF));
        out.push_back(static_cast<uint8_t>(((cell.sample & 0x0F) << 4) | (cell.effect & 0x0F)));
        out.push_back(static_cast<uint8_t>(cell.parameter));
      }
    }
  }
  for (const ModSampleData& sample : module.samples) {
    for (size_t i = 0; i < sample.data.size() / 2 * 2; ++i) out.push_back(static_cast<uint8_t>(sample.data[i]));
  }
  return out;
}

std::vector<uint8_t> WriteWave(const std::vector<uint8_t>& samples, int rate) {
  std::vector<uint8_t> out;
  const uint32_t n = static_cast<uint32_t>(samples.size());
  PutText(out, "RIFF", 4);
  // 36 is what follows this field before the samples: 4 for WAVE, 24 for the format chunk, 8 for
  // the data header.
  Put32le(out, 36 + n);
  PutText(out, "WAVE", 4);
  PutText(out, "fmt ", 4);
  Put32le(out, 16);
  out.push_back(1); out.push_back(0);  // PCM
  out.push_back(1); out.push_back(0);  // mono
  Put32le(out, static_cast<uint32_t>(rate));
  Put32le(out, static_cast<uint32_t>(rate));
  out.push_back(1); out.push_back(0);  // block alignment
  out.push_back(8); out.push_back(0);  // bits per sample
  PutText(out, "data", 4);
  Put32le(out, n);
  out.insert(out.end(), samples.begin(), samples.end());
  return out;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first so that it runs even after a short write; it can also report a failure
  // while flushing buffered bytes.
  return std::fclose(f) == 0 && ok;
}
