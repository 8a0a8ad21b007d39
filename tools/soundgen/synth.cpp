/*
 * Provides the signal math for building sounds as buffers of doubles and turning them into 8-bit
 * samples. Oscillators and the envelope are pure functions of phase or time, while the filters
 * carry state from sample to sample, so each stream needs its own filter fed in order. Buffer
 * helpers work in place, and the same signal and seed give the same bytes.
 */
#include "synth.h"

#include <algorithm>

double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

void Svf::Run(double x, double cutoffHz, double q, double rate) {
  // The upper bound keeps tan below its pole at half the sample rate.
  cutoffHz = std::clamp(cutoffHz, 10.0, rate * 0.45);
  const double g = std::tan(PI * cutoffHz / rate);
  const double k = 1.0 / std::max(q, 0.05);
  const double a1 = 1.0 / (1.0 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = x - ic2;
  const double v1 = a1 * ic1 + a2 * v3;
  const double v2 = ic2 + a2 * ic1 + a3 * v3;
  // State is updated last because v1 and v2 depend on the previous values.
  ic1 = 2.0 * v1 - ic1;
  ic2 = 2.0 * v2 - ic2;
  lp = v2;
  bp = v1;
  hp = x - k * v1 - v2;
}

double OnePole::Lowpass(double x, double cutoffHz, double rate) {
  const double a = 1.0 - std::exp(-TWO_PI * std::min(cutoffHz, rate * 0.49) / rate);
  z += a * (x - z);
  return z;
}

// Expects phase t in [0, 1) and dt as the phase step per sample. At t = 0 it returns -1, so
// SawWave gives 0, the middle of its jump.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double SawWave(double phase, double dt) { return 2.0 * phase - 1.0 - PolyBlep(phase, dt); }

double SquareWave(double phase, double dt, double width) {
  double v = phase < width ? 1.0 : -1.0;
  v += PolyBlep(phase, dt);
  // Moves the falling edge to phase 0 so the same correction fits it.
  double shifted = phase - width;
  if (shifted < 0) shifted += 1.0;
  v -= PolyBlep(shifted, dt);
  return v;
}

double Adsr(double t, double attack, double decay, double sustain, double release, double length) {
  if (t < 0 || t >= length) return 0.0;
  double v;
  if (t < attack) {
    v = t / attack;
  } else {
    v = sustain + (1.0 - sustain) * std::exp(-(t - attack) / std::max(decay, 1e-6));
  }
  const double untilEnd = length - t;
  // The release lies inside length, scaling whatever level the attack or decay has reached.
  if (untilEnd < release) v *= untilEnd / release;
  return v;
}

void Scale(Signal& s, double gain) {
  for (double& v : s) v *= gain;
}

double Peak(const Signal& s) {
  double p = 0;
  for (double v : s) p = std::max(p, std::fabs(v));
  return p;
}

void Normalize(Signal& s, double peak) {
  const double p = Peak(s);
  // A silent buffer stays unchanged, avoiding division by zero.
  if (p > 0) Scale(s, peak / p);
}

void FadeIn(Signal& s, int n) {
  n = std::min<int>(n, static_cast<int>(s.size()));
  for (int i = 0; i < n; ++i) s[i] *= 0.5 - 0.5 * std::cos(PI * i / n);
}

void FadeOut(Signal& s, int n) {
  const int size = static_cast<int>(s.size());
  n = std::min(n, size);
  for (int i = 0; i < n; ++i) s[size - 1 - i] *= 0.5 - 0.5 * std::cos(PI * i / n);
}

void MixInto(Signal& dst, const Signal& src, int offset, double gain) {
  if (offset < 0) return;
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0);
  for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

void DcBlock(Signal& s, double rate, double cutoffHz) {
  OnePole f;
  for (double& v : s) v = f.Highpass(v, cutoffHz, rate);
}

std::vector<int8_t> ToSigned8(const Signal& s, uint32_t seed) {
  Rng rng(seed);
  std::vector<int8_t> out(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // Triangular dither stays under half a step, so zero input still rounds to 0.
    const double dither = (rng.Uniform() - rng.Uniform()) * 0.5;
    const double v = std::round(s[i] * 127.0 + dither);
    out[i] = static_cast<int8_t>(std::clamp(v, -127.0, 127.0));
  }
  return out;
}

std::vector<uint8_t> ToUnsigned8(const Signal& s, uint32_t seed) {
  std::vector<int8_t> v = ToSigned8(s, seed);
  std::vector<uint8_t> out(v.size());
  // Samples span -127 to 127, giving 1 to 255 with silence at 128.
  for (size_t i = 0; i < v.size(); ++i) out[i] = static_cast<uint8_t>(v[i] + 128);
  return out;
}
