/*
 * Mixes on one thread while another starts, stops and swaps sounds, first with a plain thread and
 * then with SDL's audio thread. PokeEngine supplies the changes, and BusyModule keeps the music
 * side of the mixer at work meanwhile. Channels point into the OwnedSample buffers, so these must
 * outlive all mixing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/options.h"
#include "sound/wave_sample.h"
#include "test_support.h"

namespace {

using namespace std::chrono_literals;

// An eighth of a second at 22050 Hz, 2756.25 rounded down.
constexpr int BLOCK = 2756;
constexpr int PERIODS[12] = {856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453};

TestModule BusyModule() {
  TestModule m;
  m.songLength = 2;
  m.orders[1] = 1;
  TestSample looped = RampSample(3000);
  // Loop points count 16-bit words: the loop runs from byte 400 to byte 2400 of the 3000.
  looped.loopStartWords = 200;
  looped.loopLengthWords = 1000;
  m.samples = {RampSample(6000), looped};
  const int effects[8] = {0, 4, 7, 0xA, 3, 1, 2, 6};
  for (int p = 0; p < 2; ++p) {
    for (int r = 0; r < 64; ++r) {
      for (int c = 0; c < 8; ++c) m.At(p, r, c) = {PERIODS[(r + c) % 12], 1 + (r + c) % 2, effects[c], 0x34};
    }
  }
  return m;
}

// The sample points into the vector beside it, so a copy of this struct would still point at the
// buffer of the original.
struct OwnedSample {
  OwnedSample(int n, uint8_t value) : bytes(n, value) {
    sample.data = bytes.data();
    sample.length = n;
  }
  std::vector<uint8_t> bytes;
  WaveSample sample{};
};

// What the game thread does to a playing engine, as fast as it can.
void PokeEngine(SoundEngine* engine, const OwnedSample& a, const OwnedSample& b, int i) {
  const int n = i % EFFECT_CHANNELS;
  switch (i % 5) {
    case 0:
      PlayChannel(engine, n, i % 2);
      break;
    case 1:
      StopChannel(engine, n);
      break;
    case 2:
      engine->SetMusicVolume(i % 65);
      break;
    // With i = 3 the second sound is assigned, with i = 8 the first. Their lengths are 7 and
    // 40000, so mixing the short data with the long length would read past its buffer.
    case 3:
      // Switching between two live sounds while the channel may be playing.
      AssignEffect(engine, (i / 5) % 2 ? &a.sample : &b.sample, n);
      PlayChannel(engine, n, 1);
      break;
    default:
      PlayChannel(engine, n, 0);
      break;
  }
}

TEST(Threads, GameThreadChangesChannelsWhileMixing) {
  auto engine = EngineFromModule(BusyModule());
  OwnedSample longSound(40000, 200), shortSound(7, 30);
  for (int n = 0; n < EFFECT_CHANNELS; ++n) AssignEffect(engine.get(), &longSound.sample, n);
  std::atomic<bool> stop{false};
  std::atomic<int> blocks{0};
  std::thread audio([&] {
    std::vector<uint8_t> out(BLOCK);
    while (!stop.load()) {
      MixBlock(engine.get(), out.data(), BLOCK);
      blocks.fetch_add(1);
    }
  });
  auto until = std::chrono::steady_clock::now() + 500ms;
  // Waits for both the time and 50 mixed blocks, so a slow machine still gets real overlap.
  for (int i = 0; std::chrono::steady_clock::now() < until || blocks.load() < 50; ++i) {
    PokeEngine(engine.get(), longSound, shortSound, i);
  }
  stop.store(true);
  audio.join();
  // Read after the join, when nothing else can change position or length.
  for (const EffectChannel& ch : engine->effects) {
    EXPECT_GE(ch.position.load(), 0);
    EXPECT_LE(ch.position.load(), ch.length.load());
  }
}

// The real output on SDL's dummy driver (the test main's choice), whose own thread pulls the blocks.
class SdlDummyOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_STREQ(std::getenv("SDL_AUDIODRIVER"), "dummy");
    SetCurrentLaunchOptions(LaunchOptions{});
  }
};

TEST_F(SdlDummyOutput, BlocksCompleteOnTheAudioThread) {
  SoundEngine engine(nullptr, 0);
  // 60 blocks last over 7 seconds, longer than the 5-second deadline, so the sound cannot end
  // during the wait.
  OwnedSample sound(60 * BLOCK, 140);
  AssignEffect(&engine, &sound.sample, 0);
  PlayChannel(&engine, 0, 0);
  ASSERT_EQ(engine.Open(), 1);
  // Open mixes two blocks ahead before it returns.
  EXPECT_EQ(engine.effects[0].position.load(), 2 * BLOCK);
  // Nothing on this thread mixes any more: progress comes from completions on the audio thread.
  auto deadline = std::chrono::steady_clock::now() + 5s;
  while (engine.effects[0].position.load() < 5 * BLOCK && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_GE(engine.effects[0].position.load(), 5 * BLOCK);
  EXPECT_EQ(engine.open.load(), 1);
  EXPECT_EQ(engine.Close(), 1);
  int32_t after = engine.effects[0].position.load();
  // 300 ms is more than two blocks, enough for a late completion to show.
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(engine.effects[0].position.load(), after);
}

TEST_F(SdlDummyOutput, OpenPlayCloseDestroyUnderLoad) {
  OwnedSample longSound(40000, 200), shortSound(7, 30);
  for (int round = 0; round < 12; ++round) {
    auto engine = EngineFromModule(BusyModule());
    for (int n = 0; n < EFFECT_CHANNELS; ++n) AssignEffect(engine.get(), &longSound.sample, n);
    ASSERT_EQ(engine->Open(), 1);
    // Lifetimes run from 20 to 195 ms, so closing falls at different points of a 125 ms block.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(20 + 25 * (round % 8));
    for (int i = 0; std::chrono::steady_clock::now() < until; ++i) {
      PokeEngine(engine.get(), longSound, shortSound, i);
    }
    if (round % 2) engine->Close();  // the other rounds are closed by the destructor
  }
}

}  // namespace
