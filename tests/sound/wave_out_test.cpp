#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/options.h"
#include "platform/wave_out.h"
#include "platform/wave_out_backend.h"
#include "sound/wave_sample.h"
#include "test_support.h"

namespace {

constexpr int BLOCK = 2756;

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// The samples of a finished WAV file, after checking its header describes them.
std::vector<uint8_t> WavSamples(const std::string& path) {
  std::vector<uint8_t> b = ReadFile(path);
  EXPECT_GE(b.size(), 44u);
  if (b.size() < 44) return {};
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(Le32(b, 24), 22050u);
  EXPECT_EQ(b[22], 1);   // mono
  EXPECT_EQ(b[34], 8);   // bits
  EXPECT_EQ(Le32(b, 40), b.size() - 44);
  EXPECT_EQ(Le32(b, 4), b.size() - 8);
  return std::vector<uint8_t>(b.begin() + 44, b.end());
}

// Every test starts well after the last one on the shared virtual clock.
uint32_t g_clock = 1000;

class HeadlessOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = std::string(VELMORA_BINARY_DIR) + "/sound_test_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".wav";
    SetHeadlessWaveFile(path_.c_str());
    g_clock += 100000;
    start_ = g_clock;
    AdvanceHeadlessWaveOut(start_);
  }
  void TearDown() override { SetHeadlessWaveFile(nullptr); }

  void AdvanceTo(uint32_t ms) { AdvanceHeadlessWaveOut(start_ + ms); }

  std::string path_;
  uint32_t start_ = 0;
};

// A long non-looping ramp on effect channel 0 shows how much the engine has mixed.
struct RampEngine {
  RampEngine() : engine(nullptr, 0) {
    for (int i = 0; i < 30 * BLOCK; ++i) bytes.push_back(static_cast<uint8_t>(i * 7));
    sample.data = bytes.data();
    sample.length = static_cast<int32_t>(bytes.size());
    AssignEffect(&engine, &sample, 0);
    PlayChannel(&engine, 0, 0);
  }
  int32_t Mixed() const { return engine.effects[0].position.load(); }
  std::vector<uint8_t> bytes;
  WaveSample sample{};
  SoundEngine engine;
};

TEST_F(HeadlessOutput, BlocksFinishEvery125VirtualMs) {
  RampEngine r;
  ASSERT_EQ(r.engine.Open(), 1);
  EXPECT_EQ(r.engine.open.load(), 1);
  EXPECT_EQ(r.Mixed(), 2 * BLOCK);  // two blocks in flight
  EXPECT_EQ(r.engine.Open(), 1);    // already open: nothing more queued
  EXPECT_EQ(r.Mixed(), 2 * BLOCK);
  AdvanceTo(124);
  EXPECT_EQ(r.Mixed(), 2 * BLOCK);
  AdvanceTo(125);
  EXPECT_EQ(r.Mixed(), 3 * BLOCK);
  AdvanceTo(1000);  // a jump catches up block by block
  EXPECT_EQ(r.Mixed(), 10 * BLOCK);
  EXPECT_EQ(r.engine.Close(), 1);
  EXPECT_EQ(r.engine.device, nullptr);
  AdvanceTo(2000);
  EXPECT_EQ(r.Mixed(), 10 * BLOCK);  // closed: nothing is queued any more
  // What was heard: the eight blocks that finished.
  std::vector<uint8_t> heard = WavSamples(path_);
  ASSERT_EQ(heard.size(), 8u * BLOCK);
  EXPECT_TRUE(std::equal(heard.begin(), heard.end(), r.bytes.begin()));
}

TEST_F(HeadlessOutput, CloseMidBlockRecordsWhatWasHeard) {
  RampEngine r;
  r.engine.Open();
  AdvanceTo(125 + 50);
  r.engine.Close();
  EXPECT_EQ(WavSamples(path_).size(), static_cast<size_t>(BLOCK + 50 * 22050 / 1000));
}

TEST_F(HeadlessOutput, EngineWithoutSoundsIsSilence) {
  SoundEngine engine(nullptr, 0);
  engine.Open();
  AdvanceTo(2000);
  engine.Close();
  std::vector<uint8_t> heard = WavSamples(path_);
  ASSERT_EQ(heard.size(), 16u * BLOCK);
  for (uint8_t b : heard) ASSERT_EQ(b, 128);
}

TEST_F(HeadlessOutput, OutputsFollowEachOtherOnTheTimeline) {
  {
    RampEngine first;
    first.engine.Open();
    AdvanceTo(250);
  }  // destroyed while open: the destructor closes it
  AdvanceTo(1000);
  RampEngine second;
  second.engine.Open();
  AdvanceTo(1125);
  second.engine.Close();
  std::vector<uint8_t> heard = WavSamples(path_);
  ASSERT_EQ(heard.size(), 22050u + BLOCK);
  for (int i = 2 * BLOCK; i < 22050; ++i) ASSERT_EQ(heard[i], 128) << i;
  EXPECT_TRUE(std::equal(heard.begin() + 22050, heard.end(), second.bytes.begin()));
}

TEST_F(HeadlessOutput, MusicIsRecordedAsMixed) {
  TestModule m;
  m.songLength = 2;
  m.orders[1] = 1;
  for (int s = 0; s < 8; ++s) m.samples.push_back(RampSample(8000, 32));
  const int periods[] = {428, 381, 339, 320, 285, 254, 226, 214};
  for (int p = 0; p < 2; ++p) {
    for (int r = 0; r < 64; r += 4) {
      for (int c = 0; c < 8; ++c) m.At(p, r, c) = {periods[(r / 4 + c + p) % 8], 1 + c, 0, 0};
    }
  }
  auto bytes = m.Bytes();
  auto played = EngineFromBytes(bytes);
  auto reference = EngineFromBytes(bytes);
  ASSERT_EQ(played->Open(), 1);
  AdvanceTo(10000);
  played->Close();
  std::vector<uint8_t> heard = WavSamples(path_);
  ASSERT_EQ(heard.size(), 80u * BLOCK);
  EXPECT_EQ(heard, Render(reference.get(), 80 * BLOCK));
  // Eight channels at half volume and the loader's master volume: clearly audible, never clipped.
  int peak = 0;
  double sum = 0;
  for (uint8_t b : heard) {
    peak = std::max(peak, std::abs(b - 128));
    sum += (b - 128) * (b - 128);
  }
  EXPECT_LT(peak, 128);
  EXPECT_GT(std::sqrt(sum / heard.size()), 10.0);
}

TEST_F(HeadlessOutput, CloseOnANeverOpenedEngine) {
  SoundEngine engine(nullptr, 0);
  EXPECT_EQ(engine.Close(), 1);
  EXPECT_EQ(engine.Close(), 1);
  EXPECT_EQ(engine.open.load(), 0);
}

TEST_F(HeadlessOutput, WavIsCompleteAtProcessExit) {
  EXPECT_EXIT(
      {
        RampEngine* r = new RampEngine;  // never closed
        r->engine.Open();
        AdvanceTo(500);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(WavSamples(path_).size(), 4u * BLOCK);
}

TEST(WaveOut, RefusesOtherFormatsAndBadCalls) {
  WAVEFORMATEX format{WAVE_FORMAT_PCM, 2, 22050, 44100, 2, 8, 0};
  HWAVEOUT device = reinterpret_cast<HWAVEOUT>(1);
  auto proc = [](HWAVEOUT, uint32_t, void*, WAVEHDR*, uintptr_t) {};
  EXPECT_EQ(WaveOutOpen(&device, WAVE_MAPPER, &format, proc, nullptr, CALLBACK_FUNCTION), WAVERR_BADFORMAT);
  EXPECT_EQ(device, nullptr);
  WAVEHDR header{};
  EXPECT_NE(WaveOutWrite(nullptr, &header, sizeof header), MMSYSERR_NOERROR);
  EXPECT_NE(WaveOutPrepareHeader(nullptr, &header, sizeof header), MMSYSERR_NOERROR);
  EXPECT_NE(WaveOutReset(nullptr), MMSYSERR_NOERROR);
  EXPECT_NE(WaveOutClose(nullptr), MMSYSERR_NOERROR);
}

TEST(WaveOut, EngineOpenFailsQuietlyWithoutADevice) {
  // The SDL backend with no audio driver to be had: Open returns 0 and the engine stays usable.
  // A fresh process, so that no earlier test has started SDL's audio already.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        SetCurrentLaunchOptions(LaunchOptions{});
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        RampEngine* r = new RampEngine;
        bool quiet = r->engine.Open() == 0 && r->engine.open.load() == 0 && r->engine.Close() == 1;
        delete r;
        std::exit(quiet ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// After a failed opening the system is not asked again (each screen change would try anew, and
// the system print its errors each time) until SDL reports a new output device; the player is
// told once.
TEST(WaveOut, AMissingDeviceIsSaidOnceAndTriedAgainOnlyWhenADeviceIsAdded) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        bool ok = OpenDeviceWaveOut() == nullptr;
        // A device could be had now, but nothing said one was added.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ok = ok && OpenDeviceWaveOut() == nullptr;
        AudioOutputDeviceAdded();
        std::unique_ptr<PlatformWaveOut> device = OpenDeviceWaveOut();
        ok = ok && device != nullptr;
        device.reset();
        std::exit(ok ? 0 : 1);
      },
      // The whole of stderr: the one line, nothing from the system.
      ::testing::ExitedWithCode(0), "^velmora: no audio device: playing without sound\n$");
}

}  // namespace
