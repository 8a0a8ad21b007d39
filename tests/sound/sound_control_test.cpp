/*
 * Checks how sounds are loaded and converted, and how effects and menu music start and stop, using
 * small files written to an override folder. A test puts WAVE or module bytes under a resource id,
 * calls the loader or control function, and reads the resulting WaveSample or SoundEngine. The
 * globals g_outputRate, g_soundMode and g_screen steer those calls, so they are set before the
 * call they should affect. The fixture resets the first two after each test but leaves g_screen as
 * it was.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/options.h"
#include "platform/resources.h"
#include "sound/sound.h"
#include "state/screen_state.h"
#include "store/settings.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// WAVE bytes in the resources' canonical 44-byte layout, data length as given.
std::vector<uint8_t> WaveBytes(const std::vector<uint8_t>& samples, uint32_t statedLength) {
  // Fields not set below stay zero, the RIFF size and byte rate among them. The stated length is
  // separate from the real one so that a test can make the header lie.
  std::vector<uint8_t> b(44 + samples.size(), 0);
  std::copy_n("RIFF", 4, b.begin());
  std::copy_n("WAVEfmt ", 8, b.begin() + 8);
  b[16] = 16;
  b[20] = 1;
  b[22] = 1;
  b[24] = 0x11;  // 11025
  b[25] = 0x2B;
  b[32] = 1;
  b[34] = 8;
  std::copy_n("data", 4, b.begin() + 36);
  for (int i = 0; i < 4; ++i) b[40 + i] = static_cast<uint8_t>(statedLength >> (8 * i));
  std::copy(samples.begin(), samples.end(), b.begin() + 44);
  return b;
}

// A resource folder of its own for each test.
class SoundControl : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(VELMORA_BINARY_DIR) / ("sound_res_" + std::to_string(getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()
                                                                               ->current_test_info()
                                                                               ->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "wave");
    fs::create_directories(folder_ / "mod");
    SetResourceOverrideFolder(folder_.c_str());
    g_soundMode = SOUND_ON;
    g_outputRate = 22050;
  }
  void TearDown() override {
    // The engines go first, because their channels hold pointers to sample data that the loop
    // below frees.
    CloseEffects();
    StopMusic();
    for (WaveSample& s : g_waveSamples) FreeWaveSample(&s);
    SetResourceOverrideFolder(nullptr);
    g_outputRate = 22050;
    g_soundMode = SOUND_ON;
  }

  void Put(const char* type, int id, const std::vector<uint8_t>& bytes) {
    std::ofstream((folder_ / type / (std::to_string(id) + (std::string(type) == "wave" ? ".wav" : ".mod"))),
                  std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    SetResourceOverrideFolder(folder_.c_str());  // forget what was read before
  }

  fs::path folder_;
};

TEST_F(SoundControl, WaveRateConversion) {
  Put("wave", 161, WaveBytes({10, 20, 30}, 3));
  // The source rate is 11025 Hz, so each sample is repeated 2, 4 or 1 times; values are copied and
  // not interpolated.
  const std::pair<int32_t, std::vector<uint8_t>> cases[] = {
      {22050, {10, 10, 20, 20, 30, 30}},
      {44100, {10, 10, 10, 10, 20, 20, 20, 20, 30, 30, 30, 30}},
      {11025, {10, 20, 30}},
  };
  for (const auto& [rate, expected] : cases) {
    g_outputRate = rate;
    WaveSample s{};
    ASSERT_EQ(LoadWaveResource(&s, nullptr, 161), 1);
    EXPECT_EQ(std::vector<uint8_t>(s.data, s.data + s.length), expected) << rate;
    EXPECT_EQ(s.format[0], 1);   // format tag
    EXPECT_EQ(s.format[14], 8);  // bits per sample
    FreeWaveSample(&s);
  }
}

TEST_F(SoundControl, ReloadingASoundConvertsItOnlyWhenItsBytesOrTheRateChanged) {
  Put("wave", 161, WaveBytes({10, 20, 30}, 3));
  WaveSample s{};
  ASSERT_EQ(LoadWaveResource(&s, nullptr, 161), 1);
  const uint8_t* first = s.data;
  ASSERT_EQ(LoadWaveResource(&s, nullptr, 161), 1);
  EXPECT_EQ(s.data, first) << "the same resource at the same rate keeps its converted data";
  EXPECT_EQ(std::vector<uint8_t>(s.data, s.data + s.length), (std::vector<uint8_t>{10, 10, 20, 20, 30, 30}));

  g_outputRate = 44100;
  ASSERT_EQ(LoadWaveResource(&s, nullptr, 161), 1);
  // Three samples, each repeated four times.
  EXPECT_EQ(s.length, 12) << "another rate converts again";
  g_outputRate = 22050;
  ASSERT_EQ(LoadWaveResource(&s, nullptr, 161), 1);
  EXPECT_EQ(s.length, 6);

  // With id, size and rate all unchanged, only the contents differ; a check that compared just
  // those would keep the old sound.
  Put("wave", 161, WaveBytes({40, 50, 60}, 3));  // new bytes of the same size behind the same id
  ASSERT_EQ(LoadWaveResource(&s, nullptr, 161), 1);
  EXPECT_EQ(std::vector<uint8_t>(s.data, s.data + s.length), (std::vector<uint8_t>{40, 40, 50, 50, 60, 60}));

  // Bytes loaded from memory are no resource: the next resource load converts again.
  const std::vector<uint8_t> other = WaveBytes({7}, 1);
  // This replaces the converted data in the same record. If the record still counted as holding
  // resource 161, the next load would be skipped and the single 7 would stay.
  ASSERT_EQ(LoadWaveBytes(&s, other.data(), static_cast<uint32_t>(other.size())), 1);
  ASSERT_EQ(LoadWaveResource(&s, nullptr, 161), 1);
  EXPECT_EQ(std::vector<uint8_t>(s.data, s.data + s.length), (std::vector<uint8_t>{40, 40, 50, 50, 60, 60}));
  FreeWaveSample(&s);
}

TEST_F(SoundControl, WaveMissingOrDamaged) {
  WaveSample s{};
  EXPECT_EQ(LoadWaveResource(&s, nullptr, 170), 0);
  EXPECT_EQ(s.data, nullptr);
  // Reloading keeps the record: a missing resource leaves the old sound in place.
  Put("wave", 163, WaveBytes({1, 2}, 2));
  ASSERT_EQ(LoadWaveResource(&s, nullptr, 163), 1);
  EXPECT_EQ(LoadWaveResource(&s, nullptr, 170), 0);
  // Still the two samples of resource 163, doubled: the failed load changed nothing.
  EXPECT_EQ(s.length, 4);
  // A stated length beyond the resource plays only what is there; a header cut short has none.
  Put("wave", 164, WaveBytes({5, 6, 7}, 0xFFFFFFF0u));
  ASSERT_EQ(LoadWaveResource(&s, nullptr, 164), 1);
  EXPECT_EQ(s.length, 6);
  // 30 bytes are less than the 44-byte header. Loading from memory still reports success, but it
  // drops the previous sound and leaves the record empty.
  ASSERT_EQ(LoadWaveBytes(&s, std::vector<uint8_t>(30, 9).data(), 30), 1);
  EXPECT_EQ(s.data, nullptr);
  EXPECT_EQ(s.length, 0);
  // The same bytes as a file of the override folder are no WAVE at all: the built-in sound plays.
  WaveSample builtIn{};
  SetResourceOverrideFolder(nullptr);
  ASSERT_EQ(LoadWaveResource(&builtIn, nullptr, 165), 1);
  Put("wave", 165, std::vector<uint8_t>(30, 9));
  ASSERT_EQ(LoadWaveResource(&s, nullptr, 165), 1);
  ASSERT_NE(s.data, nullptr);
  EXPECT_EQ(s.length, builtIn.length);
  EXPECT_EQ(std::memcmp(s.data, builtIn.data, static_cast<size_t>(s.length)), 0);
  FreeWaveSample(&builtIn);
  FreeWaveSample(&s);
}

TEST_F(SoundControl, EventSoundsByScreen) {
  for (int id = FIRST_WAVE_ID; id <= LAST_WAVE_ID; ++id) {
    // Value and length both identify the resource: id 161 becomes 11 samples of value 161, so a
    // mixed-up channel shows in either check.
    Put("wave", id, WaveBytes(std::vector<uint8_t>(id - 150, static_cast<uint8_t>(id)), id - 150));
  }
  struct Case {
    int32_t screen;
    // The resource id expected on each effect channel; 0 means the channel must stay empty on that
    // screen.
    std::array<int, 16> waves;
  };
  const Case cases[] = {
      {SCREEN_SPRINT, {161, 162, 163, 164, 166, 0, 0, 180, 169, 171, 182, 183, 0, 0, 0, 0}},
      {SCREEN_HURDLES, {161, 162, 163, 164, 166, 212, 0, 180, 169, 171, 182, 183, 203, 0, 0, 0}},
      {SCREEN_LONG_JUMP, {192, 211, 189, 165, 166, 191, 0, 180, 169, 171, 182, 183, 0, 0, 0, 0}},
      {SCREEN_ARCHERY, {187, 188, 189, 165, 166, 191, 210, 180, 169, 171, 0, 0, 0, 0, 0, 0}},
      {SCREEN_JAVELIN, {196, 197, 189, 165, 166, 191, 0, 180, 169, 171, 182, 0, 0, 0, 0, 0}},
      {SCREEN_HAMMER, {204, 205, 189, 165, 166, 191, 213, 180, 169, 171, 182, 183, 0, 0, 0, 0}},
      {SCREEN_SKEET, {193, 194, 189, 165, 166, 191, 195, 180, 169, 171, 182, 0, 0, 0, 0, 0}},
      {SCREEN_TITLE, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    g_screen = c.screen;
    // A new engine for each screen starts with empty channels, so a sound from the previous screen
    // cannot pass for one that was loaded.
    SoundEngine engine(nullptr, 0);
    LoadEventSounds(&engine);
    for (int ch = 0; ch < 16; ++ch) {
      const uint8_t* data = engine.effects[ch].data.load();
      if (c.waves[ch] == 0) {
        EXPECT_EQ(data, nullptr) << ch;
      } else {
        ASSERT_NE(data, nullptr) << ch;
        EXPECT_EQ(data[0], c.waves[ch]) << ch;
        // Doubled by the conversion to 22050 Hz: id 212 has 62 samples and gives 124.
        EXPECT_EQ(engine.effects[ch].length.load(), 2 * (c.waves[ch] - 150)) << ch;
      }
    }
  }
}

TEST_F(SoundControl, PlayEffectFollowsSoundMode) {
  Put("wave", 161, WaveBytes({1, 2, 3}, 3));
  g_screen = SCREEN_SPRINT;
  // The global owns this engine; CloseEffects destroys it and sets the pointer to null.
  g_effects = new SoundEngine(nullptr, 160);
  LoadEventSounds(g_effects);
  PlayEffect(6, 0);  // the sprint's empty channel: nothing happens
  EXPECT_EQ(g_effects->effects[6].active.load(), 0);
  // Any non-zero second argument means looping and is stored as 1.
  PlayEffect(0, 5);
  EXPECT_EQ(g_effects->effects[0].active.load(), 1);
  EXPECT_EQ(g_effects->effects[0].loop.load(), 1);
  // Stopped first, so that a channel still inactive after the next call shows that PlayEffect did
  // nothing with the sound off.
  StopChannel(g_effects, 0);
  g_soundMode = SOUND_OFF;
  PlayEffect(0, 0);
  EXPECT_EQ(g_effects->effects[0].active.load(), 0);
  CloseEffects();
  EXPECT_EQ(g_effects, nullptr);
  PlayEffect(0, 0);  // no engine: nothing
  CloseEffects();
}

TEST_F(SoundControl, MenuMusic) {
  TestModule m;
  m.samples = {ConstantSample(100, 50)};
  Put("mod", 159, m.Bytes());
  LoadMusic(159);
  ASSERT_NE(g_music, nullptr);
  EXPECT_EQ(g_music->musicPresent, 1);
  // Row 64 is full volume and 127 the largest sample value, so the entry is 127 * 60 = 7620.
  EXPECT_EQ(g_music->volumeTable[64][127].load(), 127 * 60);  // loaded at master volume 60
  EXPECT_EQ(g_music->open.load(), 0);                        // not playing until started
  g_soundMode = SOUND_OFF;
  StartMusic();
  EXPECT_EQ(g_music->open.load(), 0);
  g_soundMode = SOUND_ON;
  StartMusic();
  EXPECT_EQ(g_music->open.load(), 1);
  // The playing engine is replaced even though the module does not exist, so g_music is not null
  // afterwards and musicPresent tells the two cases apart.
  LoadMusic(206);  // no such module: an engine without music
  ASSERT_NE(g_music, nullptr);
  EXPECT_EQ(g_music->musicPresent, 0);
  StopMusic();
  EXPECT_EQ(g_music, nullptr);
  // With no engine left, stopping and starting must both return without touching the null pointer.
  StopMusic();
  StartMusic();
}

}  // namespace
