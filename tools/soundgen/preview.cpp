/*
 * Saves an 8-bit render as a WAV and draws its spectrogram as a PNG. WritePreview takes one window
 * of samples per image column, runs it through Fft and has HeatColour turn the strength at each
 * frequency into a pixel. The WAV comes first, and if it can't be written there is no image
 * either.
 */
#include "preview.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "formats.h"
#include "platform/png_writer.h"
#include "synth.h"

namespace {

void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  // Puts the elements in bit-reversed order, which needs a power-of-two length; of 8 elements, 1
  // (001) trades places with 4 (100). Testing i < j keeps a pair from being swapped back.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const double ang = -TWO_PI / static_cast<double>(len);
    const std::complex<double> w(std::cos(ang), std::sin(ang));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> wk(1.0, 0.0);
      for (size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wk;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        wk *= w;
      }
    }
  }
}

// Black through blue, magenta and orange to white.
void HeatColour(double x, uint8_t* rgb) {
  static const double STOPS[5][3] = {{0, 0, 0}, {20, 30, 140}, {180, 40, 160}, {250, 150, 30}, {255, 255, 230}};
  x = std::clamp(x, 0.0, 1.0) * 4.0;
  const int i = std::min(3, static_cast<int>(x));
  const double f = x - i;
  for (int c = 0; c < 3; ++c) rgb[c] = static_cast<uint8_t>(STOPS[i][c] + (STOPS[i + 1][c] - STOPS[i][c]) * f);
}

}  // namespace

bool WritePreview(const std::string& base, const std::vector<uint8_t>& out, int rate) {
  if (!WriteFile(base + ".wav", WriteWave(out, rate))) return false;
  constexpr int WINDOW = 512;
  constexpr int HEIGHT = WINDOW / 2;
  // The step grows with the length to hold the image to 1200 columns: 1,000,000 samples give 833 +
  // 1 = 834.
  const int hop = std::max(32, static_cast<int>(out.size() / 1200) + 1);
  const int width = std::max(1, static_cast<int>((out.size() + hop - 1) / hop));
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * HEIGHT * 3);
  std::vector<std::complex<double>> frame(WINDOW);
  for (int x = 0; x < width; ++x) {
    const int64_t start = static_cast<int64_t>(x) * hop - WINDOW / 2;
    for (int i = 0; i < WINDOW; ++i) {
      const int64_t at = start + i;
      const double v = at >= 0 && at < static_cast<int64_t>(out.size()) ? (out[at] - 128) / 128.0 : 0.0;
      frame[i] = v * (0.5 - 0.5 * std::cos(TWO_PI * i / (WINDOW - 1)));
    }
    Fft(frame);
    for (int y = 0; y < HEIGHT; ++y) {
      // The window halves the sum and a real sine splits between two mirrored bins, so a
      // full-scale sine reaches about 512 / 4 = 128, which becomes 0 dB.
      const double mag = std::abs(frame[y]) / (WINDOW / 4.0);
      const double db = 20.0 * std::log10(mag + 1e-9);
      HeatColour((db + 90.0) / 90.0, &rgb[(static_cast<size_t>(HEIGHT - 1 - y) * width + x) * 3]);
    }
  }
  return WritePngRgb888(base + ".png", rgb.data(), width, HEIGHT);
}
