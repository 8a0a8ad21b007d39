// 60 seconds of an 8-channel module, mono 22050 Hz without interpolation: our engine against
// libxmp in the same process. Prints the ratio of their CPU times.
#include <benchmark/benchmark.h>
#include <xmp.h>

#include <time.h>

#include <cstdio>

#include "mod_writer.h"
#include "sound/mod_loader.h"
#include "sound/sound_engine.h"

namespace {

constexpr int SECONDS = 60;
constexpr int RATE = 22050;
// An eighth of a second, cut from 2756.25 to 2756 samples. At one byte per sample it is also the
// buffer size, and 480 blocks come to just under 60 seconds.
constexpr int BLOCK = RATE / 8;

// Like the game's modules: eight busy channels, 31 unlooped samples, a note on every other row.
std::vector<uint8_t> BusyModule() {
  const int periods[] = {428, 381, 339, 320, 285, 254, 226, 214, 190, 170, 160, 143};
  TestModule m;
  m.songLength = 4;
  for (int i = 0; i < 4; ++i) m.orders[i] = static_cast<uint8_t>(i);
  for (int s = 0; s < 31; ++s) {
    TestSample sample;
    sample.name = "voice";
    sample.volume = 40 + s % 24;
    // A sawtooth from -100 to 99, stored as signed 8-bit data. Higher samples climb faster, by s +
    // 3 a step.
    for (int i = 0; i < 30000; ++i) sample.data.push_back(static_cast<uint8_t>((i * (s + 3)) % 200 - 100));
    m.samples.push_back(sample);
  }
  for (int p = 0; p < 4; ++p) {
    for (int r = 0; r < 64; r += 2) {
      for (int c = 0; c < 8; ++c) {
        const int effects[][2] = {{0, 0}, {0xC, 0x30}, {0x4, 0x34}, {0xA, 0x01}};
        // Halving r, which is always even, lets all four effects take turns in each channel: no
        // effect, set volume, vibrato, volume slide.
        const int* e = effects[(r / 2 + c) % 4];
        // Sample numbers start at 1, as 0 means none in a MOD. Row 2, channel 1, pattern 0 gets
        // periods[7] = 214 and sample 4. Steps of 5 modulo 12 give the eight channels different
        // notes.
        m.At(p, r, c) = {periods[(r + c * 5 + p) % 12], 1 + (r + c) % 31, e[0], e[1]};
      }
    }
  }
  return m.Bytes();
}

// Built on the first call and then shared, so both players load identical bytes.
const std::vector<uint8_t>& Module() {
  static const std::vector<uint8_t> bytes = BusyModule();
  return bytes;
}

// Every render starts from a new engine, so loading is part of the measured time, as it is for
// libxmp. Each block overwrites the last in `out`.
void RenderOurs(std::vector<uint8_t>& out) {
  SoundEngine engine(nullptr, 0);
  LoadModule(&engine, Module().data(), static_cast<uint32_t>(Module().size()));
  ResetSequencer(&engine);
  for (int i = 0; i < SECONDS * 8; ++i) MixBlock(&engine, out.data(), BLOCK);
  benchmark::DoNotOptimize(out.data());
}

void RenderLibxmp(std::vector<uint8_t>& out) {
  xmp_context context = xmp_create_context();
  xmp_load_module_from_memory(context, Module().data(), static_cast<long>(Module().size()));
  xmp_start_player(context, RATE, XMP_FORMAT_MONO | XMP_FORMAT_8BIT | XMP_FORMAT_UNSIGNED);
  // Player settings are accepted only once the player has started. Nearest-sample mixing without
  // DSP filters matches the work our engine does.
  xmp_set_player(context, XMP_PLAYER_INTERP, XMP_INTERP_NEAREST);
  xmp_set_player(context, XMP_PLAYER_DSP, 0);
  // Loop count 0 sets no limit on repeats, so the song starts over when its four patterns end
  // before the minute is up.
  for (int i = 0; i < SECONDS * 8; ++i) xmp_play_buffer(context, out.data(), BLOCK, 0);
  benchmark::DoNotOptimize(out.data());
  xmp_end_player(context);
  xmp_release_module(context);
  xmp_free_context(context);
}

void BM_OurEngine(benchmark::State& state) {
  std::vector<uint8_t> out(BLOCK);
  for (auto _ : state) RenderOurs(out);
}
BENCHMARK(BM_OurEngine)->Unit(benchmark::kMillisecond);

void BM_Libxmp(benchmark::State& state) {
  std::vector<uint8_t> out(BLOCK);
  for (auto _ : state) RenderLibxmp(out);
}
BENCHMARK(BM_Libxmp)->Unit(benchmark::kMillisecond);

double ThreadCpuSeconds() {
  timespec t{};
  // Counts only the time this thread spends on a CPU, so waiting is left out; only differences
  // between two readings mean anything.
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // The ratio from alternating renders, so that load from elsewhere on the machine falls on both.
  std::vector<uint8_t> out(BLOCK);
  double ours = 0;
  double reference = 0;
  for (int round = 0; round < 15; ++round) {
    double t0 = ThreadCpuSeconds();
    RenderOurs(out);
    double t1 = ThreadCpuSeconds();
    RenderLibxmp(out);
    double t2 = ThreadCpuSeconds();
    ours += t1 - t0;
    reference += t2 - t1;
  }
  // Totals of 0.3 s and 0.9 s would print 20.0 ms, 60.0 ms and a ratio of 3.00; above 1 means ours
  // is faster.
  std::printf("60 s render x 15, CPU time: ours %.1f ms, libxmp %.1f ms per render; libxmp / ours = %.2f (goal: at least 2)\n",
              ours / 15 * 1e3, reference / 15 * 1e3, reference / ours);
  benchmark::Shutdown();
  return 0;
}
