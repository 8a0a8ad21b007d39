// Writers for the two sound formats the game reads: 8-channel MOD modules and 8-bit WAVE files.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int MOD_CHANNELS = 8;
constexpr int MOD_ROWS = 64;
constexpr int MOD_SAMPLE_SLOTS = 31;
constexpr int MOD_MAX_SAMPLE_BYTES = 65535 * 2;
constexpr int MOD_SEMITONES = 36;  // C-1 .. B-3
// Playback rate of a sample played at C-3 (period 214), and at C-2 (period 428).
constexpr double MOD_RATE_C3 = 3579545.25 / 214.0;
constexpr double MOD_RATE_C2 = 3579545.25 / 428.0;
constexpr int WAVE_RATE = 11025;

struct ModCell {
  int sample = 0;     // 1..31, 0 = none
  int semitone = -1;  // 0..35 from C-1, -1 = no note
  int effect = 0;
  int parameter = 0;
};

struct ModSampleData {
  std::string name;
  std::vector<int8_t> data;
  int volume = 64;
};

struct ModPattern {
  std::array<std::array<ModCell, MOD_CHANNELS>, MOD_ROWS> rows{};
};

struct ModModule {
  std::string title;
  std::vector<ModSampleData> samples;  // up to 31, numbered from 1
  std::vector<ModPattern> patterns;
  std::vector<int> orders;
};

// The period to store for a semitone so that a loader which converts periods to 1/8-semitone
// steps by truncating lands exactly on that semitone.
int PeriodForSemitone(int semitone);
std::vector<uint8_t> WriteMod(const ModModule& module);
std::vector<uint8_t> WriteWave(const std::vector<uint8_t>& samples, int rate = WAVE_RATE);
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
