// Sounds and modules in the override folder: a WAVE in another PCM layout is converted to the
// game's, and a file that still cannot be used is named once while the built-in one plays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/options.h"
#include "platform/resources.h"
#include "sound/sound.h"
#include "sound/wave_sample.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Both ids must exist as built-in resources too, because the fallback tests compare against the
// built-in bytes. The expected messages spell out 163 and 159, so a changed id needs those strings
// changed as well.
constexpr int WAVE_ID = 163;
constexpr int MOD_ID = 159;
constexpr double SECONDS = 0.25;

// The test tone: 220 Hz with a softer third harmonic, well inside what 11025 Hz keeps.
double Tone(double t) { return 0.6 * std::sin(2 * M_PI * 220 * t) + 0.2 * std::sin(2 * M_PI * 660 * t); }

// Writes the low byte first and drops everything above bit 15; Put32 builds on this to give
// little-endian order throughout, as RIFF requires.
void Put16(std::vector<uint8_t>* out, uint32_t v) {
  out->push_back(static_cast<uint8_t>(v));
  out->push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>* out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

struct Layout {
  const char* what;
  uint16_t format;  // 1 PCM, 3 float, 0xFFFE extensible
  uint16_t channels;
  uint32_t rate;
  uint16_t bits;
  bool extraChunk;  // a LIST chunk before the data, as editors write
};

// The tone in that layout; the second channel of a stereo file is the same tone.
std::vector<uint8_t> WaveFile(const Layout& l) {
  // The fraction is dropped: at 11025 Hz, 0.25 s is 2756.25 frames, so 2756 are written.
  const uint32_t frames = static_cast<uint32_t>(SECONDS * l.rate);
  std::vector<uint8_t> data;
  for (uint32_t i = 0; i < frames; ++i) {
    const double v = Tone(static_cast<double>(i) / l.rate);
    for (int c = 0; c < l.channels; ++c) {
      if (l.format == 3) {
        const float f = static_cast<float>(v);
        uint32_t bits;
        // Copies the bit pattern of the float; a cast to an integer would round the value instead.
        std::memcpy(&bits, &f, 4);
        Put32(&data, bits);
      } else if (l.bits == 8) {
        // 8-bit PCM is unsigned around 128. The tone stays within 0.8, so the bytes lie between 26
        // and 230 and cannot wrap.
        data.push_back(static_cast<uint8_t>(std::lround(v * 127) + 128));
      } else {
        // Wider PCM is signed, with a full scale of 32767 for 16 bits and 8388607 for 24. The
        // unsigned cast keeps the two's complement pattern, so -2 in 16 bits is written as FE FF.
        const int64_t full = std::llround(v * ((1ll << (l.bits - 1)) - 1));
        for (int b = 0; b < l.bits / 8; ++b) data.push_back(static_cast<uint8_t>(static_cast<uint64_t>(full) >> (8 * b)));
      }
    }
  }
  // The four zeros hold the place of the RIFF size, which is filled in at the end once the length
  // is known.
  std::vector<uint8_t> file = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  const bool extensible = l.format == 0xFFFE;
  // The extensible form adds 24 bytes to the 16 of plain PCM: this size must match what is pushed
  // below, or a reader looks for the next chunk in the wrong place.
  Put32(&file, extensible ? 40 : 16);
  Put16(&file, l.format);
  Put16(&file, l.channels);
  Put32(&file, l.rate);
  Put32(&file, l.rate * l.channels * l.bits / 8);
  Put16(&file, static_cast<uint16_t>(l.channels * l.bits / 8));
  Put16(&file, l.bits);
  if (extensible) {
    // Counts the extension bytes after this field: 2 + 4 + 2 + 14 = 22.
    Put16(&file, 22);
    Put16(&file, l.bits);
    Put32(&file, 0);
    Put16(&file, 1);  // the sub-format: PCM
    for (int i = 0; i < 14; ++i) file.push_back(0);
  }
  if (l.extraChunk) {
    file.insert(file.end(), {'L', 'I', 'S', 'T'});
    // The stated size leaves out the padding byte. A reader that skips 5 bytes and not 6 lands on
    // the padding and misses the data chunk.
    Put32(&file, 5);
    file.insert(file.end(), {'I', 'N', 'F', 'O', 'x', 0});  // odd length, padded
  }
  file.insert(file.end(), {'d', 'a', 't', 'a'});
  Put32(&file, static_cast<uint32_t>(data.size()));
  file.insert(file.end(), data.begin(), data.end());
  // The RIFF size leaves out its own field and the tag before it, 8 bytes together.
  const uint32_t riff = static_cast<uint32_t>(file.size() - 8);
  for (int i = 0; i < 4; ++i) file[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
  return file;
}

// Gives each test an empty folder named after the process and the test, so that runs side by side
// do not overwrite each other's files.
class OverrideSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(VELMORA_BINARY_DIR) /
              ("override_sounds_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "wave");
    fs::create_directories(folder_ / "mod");
    LaunchOptions options;
    options.headless = true;
    SetCurrentLaunchOptions(options);
    g_outputRate = 22050;
  }
  void TearDown() override {
    // The override folder is process-wide state, so it is cleared before the directory goes; later
    // tests then start from the built-in resources.
    SetResourceOverrideFolder(nullptr);
    fs::remove_all(folder_);
  }
  // The stream is a temporary that closes at the end of its statement, so the bytes are on disk
  // before the folder is set again.
  void Put(const char* sub, const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(folder_ / sub / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    SetResourceOverrideFolder(folder_.c_str());
  }
  fs::path folder_;
};

TEST_F(OverrideSounds, WavesInOtherPcmLayoutsAreConvertedToTheGamesOwn) {
  const Layout layouts[] = {
      {"8-bit mono 11025 Hz, the game's own", 1, 1, 11025, 8, false},
      {"16-bit mono 11025 Hz", 1, 1, 11025, 16, false},
      {"8-bit stereo 11025 Hz", 1, 2, 11025, 8, false},
      {"16-bit stereo 44100 Hz", 1, 2, 44100, 16, true},
      {"16-bit mono 22050 Hz", 1, 1, 22050, 16, false},
      {"24-bit mono 48000 Hz", 1, 1, 48000, 24, false},
      {"32-bit float stereo 44100 Hz", 3, 2, 44100, 32, false},
      {"extensible 16-bit mono 8000 Hz", 0xFFFE, 1, 8000, 16, true},
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.what);
    Put("wave", std::to_string(WAVE_ID) + ".wav", WaveFile(l));
    WaveSample s{};
    testing::internal::CaptureStderr();
    // A result of 1 does not prove the conversion, since falling back to the built-in sound also
    // returns 1. The empty stderr and the comparison with the tone do.
    ASSERT_EQ(LoadWaveResource(&s, nullptr, WAVE_ID), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a file that converts is not mentioned";
    ASSERT_NE(s.data, nullptr);
    // Output at 22050 Hz repeats each 11025 Hz sample twice.
    const int32_t expectedLength = 2 * static_cast<int32_t>(SECONDS * 11025);
    // 2756 samples doubled give 5512; the margin of 4 leaves room for rounding when the source
    // rate is not 11025 Hz.
    EXPECT_NEAR(s.length, expectedLength, 4);
    int worst = 0;
    for (int32_t i = 0; i + 1 < s.length && i < expectedLength - 8; i += 2) {
      // Output index 200 is source sample 100, at 100 / 11025 s. The factor here is 128 where
      // WaveFile used 127, which at a peak of 0.8 costs less than one step of the 6 allowed.
      const int want = static_cast<int>(std::lround(Tone(i / 2 / 11025.0) * 128)) + 128;
      worst = std::max(worst, std::abs(static_cast<int>(s.data[i]) - want));
      EXPECT_EQ(s.data[i], s.data[i + 1]);
    }
    EXPECT_LE(worst, 6) << "the tone, not noise: the largest difference in 8-bit steps";
    // Bytes 0 and 14 are the low bytes of the format tag and of the bits per sample. They must
    // describe the converted data, even when the source was float or 24-bit.
    EXPECT_EQ(s.format[0], 1);
    EXPECT_EQ(s.format[14], 8);
    FreeWaveSample(&s);
  }
}

TEST_F(OverrideSounds, AWaveThatCannotBeConvertedIsNamedAndTheBuiltInOnePlays) {
  WaveSample builtIn{};
  SetResourceOverrideFolder(nullptr);
  // The reference is loaded while no override is set; Put turns the override on for the cases.
  ASSERT_EQ(LoadWaveResource(&builtIn, nullptr, WAVE_ID), 1);
  std::vector<uint8_t> adpcm = WaveFile({"", 1, 1, 11025, 16, false});
  adpcm[20] = 2;  // Microsoft ADPCM
  std::vector<uint8_t> twelveBits = WaveFile({"", 1, 1, 11025, 16, false});
  // Only the low byte of the bits per sample changes; the block size and the data still belong to
  // 16 bits.
  twelveBits[34] = 12;
  std::vector<uint8_t> noData = WaveFile({"", 1, 1, 11025, 8, false});
  // 12 bytes of RIFF header, 8 of chunk header and 16 of format end exactly at 36, so the format
  // is complete and just the data chunk is absent.
  noData.resize(36);
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    const char* reason;
  };
  const Case cases[] = {
      {"compressed", adpcm, "compressed"},
      {"12-bit", twelveBits, "12-bit"},
      {"no data chunk", noData, "no data chunk"},
      {"not a WAVE", std::vector<uint8_t>(100, 'x'), "not a RIFF WAVE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put("wave", std::to_string(WAVE_ID) + ".wav", c.file);
    WaveSample s{};
    testing::internal::CaptureStderr();
    ASSERT_EQ(LoadWaveResource(&s, nullptr, WAVE_ID), 1);
    ASSERT_EQ(LoadWaveResource(&s, nullptr, WAVE_ID), 1);  // the next event's set-up
    const std::string said = testing::internal::GetCapturedStderr();
    // The first and last match are also equal when the name is absent, both being npos, so the
    // next check is needed to show that it appears at all.
    EXPECT_EQ(said.find("wave/163.wav"), said.rfind("wave/163.wav")) << "named once:\n" << said;
    EXPECT_NE(said.find("wave/163.wav"), std::string::npos) << said;
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    ASSERT_EQ(s.length, builtIn.length);
    EXPECT_EQ(std::memcmp(s.data, builtIn.data, static_cast<size_t>(s.length)), 0) << "the built-in sound";
    FreeWaveSample(&s);
  }
  FreeWaveSample(&builtIn);
}

TEST_F(OverrideSounds, TheBuiltInModulesPassTheCheckOfOverrideModules) {
  for (int id : {159, 160, 167, 207, 208}) {
    ResourceBytes bytes{};
    ASSERT_TRUE(FindBuiltInResourceBytes("MOD", id, &bytes)) << id;
    char reason[128] = "";
    EXPECT_TRUE(CheckModule(bytes.data, bytes.size, reason, sizeof reason)) << id << ": " << reason;
  }
}

TEST_F(OverrideSounds, AModuleThatWouldPlayGarbageIsNamedAndTheBuiltInOnePlays) {
  ResourceBytes builtInBytes{};
  ASSERT_TRUE(FindBuiltInResourceBytes("MOD", MOD_ID, &builtInBytes));
  // Built straight from the bytes, so the override folder plays no part in the reference.
  const auto builtIn = EngineFromBytes(std::vector<uint8_t>(builtInBytes.data, builtInBytes.data + builtInBytes.size));
  TestModule m;
  m.samples = {ConstantSample(4000, 50)};
  const std::vector<uint8_t> good = m.Bytes();
  // The sample data comes last in a module, so this removes 1000 of the 4000 sample bytes and
  // leaves header and patterns whole.
  std::vector<uint8_t> samplesCut(good.begin(), good.end() - 1000);
  // The header takes 1084 bytes, and 500 more end inside the first pattern, which needs at least
  // 1024.
  std::vector<uint8_t> patternsCut(good.begin(), good.begin() + 1084 + 500);
  std::vector<uint8_t> noSong = good;
  noSong[950] = 0;
  std::vector<uint8_t> garbage(3000);
  // A fixed formula gives the same bytes on each run, and 3000 of them are enough for a whole
  // header, so the contents are refused and not the size.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 131 + 7);
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    const char* reason;
  };
  const Case cases[] = {
      {"samples cut off", samplesCut, "samples are cut off"},
      {"patterns cut off", patternsCut, "patterns are cut off"},
      {"a song of no positions", noSong, "song length"},
      {"no module at all", garbage, "out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put("mod", std::to_string(MOD_ID) + ".mod", c.file);
    testing::internal::CaptureStderr();
    SoundEngine engine(nullptr, MOD_ID);
    // The second engine reads the same bad file again, which must not print the message again.
    SoundEngine again(nullptr, MOD_ID);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("mod/159.mod"), said.rfind("mod/159.mod")) << "named once:\n" << said;
    EXPECT_NE(said.find("mod/159.mod"), std::string::npos) << said;
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    EXPECT_EQ(engine.songLength, builtIn->songLength) << "the built-in module";
    EXPECT_EQ(engine.patternCount, builtIn->patternCount);
    // Sample numbers start at 1, so this is the first sample of the module.
    EXPECT_EQ(engine.samples[1].data, builtIn->samples[1].data);
  }
  // A whole module of its own plays, unmentioned.
  Put("mod", std::to_string(MOD_ID) + ".mod", good);
  testing::internal::CaptureStderr();
  SoundEngine own(nullptr, MOD_ID);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(own.samples[1].length, 4000);
}

}  // namespace
