// Small deterministic synthesis kit shared by the instruments and the effects.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

using Signal = std::vector<double>;

constexpr double PI = 3.14159265358979323846;
constexpr double TWO_PI = 2.0 * PI;

// Fixed-seed generator so every run writes the same bytes.
struct Rng {
  uint32_t state;
  explicit Rng(uint32_t seed) : state(seed ? seed : 1) {}
  uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  double Uniform() { return (Next() >> 8) * (1.0 / 16777216.0); }
  double Bipolar() { return Uniform() * 2.0 - 1.0; }
};

double MidiToHz(double note);

// Topology-preserving state-variable filter; cutoff may change per sample.
struct Svf {
  double ic1 = 0, ic2 = 0;
  double lp = 0, bp = 0, hp = 0;
  void Run(double x, double cutoffHz, double q, double rate);
};

struct OnePole {
  double z = 0;
  double Lowpass(double x, double cutoffHz, double rate);
  double Highpass(double x, double cutoffHz, double rate) { return x - Lowpass(x, cutoffHz, rate); }
};

// Band-limited-enough saw and square for the low sample rates used here (PolyBLEP).
double PolyBlep(double t, double dt);
double SawWave(double phase, double dt);
double SquareWave(double phase, double dt, double width = 0.5);

// Attack-decay-sustain envelope with exponential decay toward the sustain level, 0 after length.
double Adsr(double t, double attack, double decay, double sustain, double release, double length);

void Scale(Signal& s, double gain);
double Peak(const Signal& s);
// Scales so the highest absolute value is peak.
void Normalize(Signal& s, double peak);
void FadeIn(Signal& s, int n);
void FadeOut(Signal& s, int n);
// Mixes src into dst starting at sample offset.
void MixInto(Signal& dst, const Signal& src, int offset, double gain = 1.0);
// Removes DC and the lowest rumble that an 8-bit channel cannot carry.
void DcBlock(Signal& s, double rate, double cutoffHz = 20.0);

// Quantised to 8 bits with a light fixed-seed dither.
std::vector<int8_t> ToSigned8(const Signal& s, uint32_t seed);
std::vector<uint8_t> ToUnsigned8(const Signal& s, uint32_t seed);
