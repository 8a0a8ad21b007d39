/*
 * Checks how module bytes become engine state: header fields, sample slots, pattern notes and
 * sample data. The tests mainly fill a TestModule, load it through EngineFromModule or
 * EngineFromBytes and compare the engine's fields. Engine samples count from 1,
 * TestModule::samples from 0, so samples[14] in the writer is slot 15. The DamagedModule tests cut
 * or distort one shared valid module; LoadAndPlay checks the sample bounds of the result before it
 * renders, because the mixer relies on them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "test_support.h"

namespace {

TEST(ModLoader, TagDecidesChannelsAndSampleSlots) {
  struct Case {
    const char* tag;
    int channels;
    int slots;
  };
  const Case cases[] = {{"M.K.", 4, 31}, {"FLT4", 4, 31}, {"FLT8", 8, 31},
                        {"6CHN", 6, 31}, {"8CHN", 8, 31}, {"XYZW", 4, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    TestModule m;
    m.tag = c.tag;
    // The writer only looks at whether the tag is empty, so the unknown tag still gets 31 sample
    // headers. Eight written channels against four expected show that the loader falls back to
    // four whatever the patterns hold.
    m.channels = c.channels == 4 && c.slots == 15 ? 8 : c.channels;
    // Slot 15 and slot 16 both get a sample; only the 31-slot form reads the second.
    m.samples.resize(16);
    m.samples[14] = ConstantSample(100, 10, 20);
    m.samples[15] = ConstantSample(200, 10, 30);
    m.At(0, 0, 0) = {428, 15, 0, 0};
    auto engine = EngineFromModule(m);
    EXPECT_EQ(engine->channelCount, c.channels);
    EXPECT_EQ(engine->samples[15].volume, 20);
    EXPECT_EQ(engine->samples[16].volume, c.slots == 31 ? 30 : 0);
    // Read as 15 slots, the same bytes put the song length at offset 470 instead of 950, so sample
    // data and patterns are looked for elsewhere and cannot be compared.
    if (c.slots == 31) {
      EXPECT_EQ(engine->samples[15].length, 100);
      EXPECT_EQ(engine->samples[16].length, 200);
      EXPECT_EQ(engine->patterns[0].sample, 15);
      EXPECT_EQ(engine->patterns[0].note, 103);
    }
  }
}

TEST(ModLoader, FifteenSampleFormReadsPatternsRightAfterTheOrders) {
  TestModule m;
  m.tag = "";
  m.channels = 4;
  m.samples = {ConstantSample(64, 5)};
  m.At(0, 1, 2) = {856, 1, 0xC, 0x20};
  auto bytes = m.Bytes();
  // 20 title bytes + 15 x 30 for sample headers + 2 + 128 orders = 600; the pattern takes 64 x 4 x
  // 4 = 1024.
  ASSERT_EQ(bytes.size(), 600u + 1024 + 64);
  auto engine = EngineFromBytes(bytes);
  EXPECT_EQ(engine->channelCount, 4);
  const ModNote& n = engine->patterns[1 * 4 + 2];
  EXPECT_EQ(n.sample, 1);
  EXPECT_EQ(n.note, 8);
  EXPECT_EQ(n.effect, 0xC);
  EXPECT_EQ(n.parameter, 0x20);
  EXPECT_EQ(engine->samples[1].data.size(), 64u);
}

TEST(ModLoader, ShortModuleIsTheFifteenSampleForm) {
  // 1083 bytes: the tag bytes would be the last four, but the module is too short to have one.
  std::vector<uint8_t> bytes(1083, 0);
  const char tag[] = "M.K.";
  std::copy(tag, tag + 4, bytes.begin() + 1079);
  auto engine = EngineFromBytes(bytes);
  EXPECT_EQ(engine->channelCount, 4);
}

TEST(ModLoader, PatternCountComesFromTheWholeOrderTable) {
  TestModule m;
  m.songLength = 2;
  m.orders[0] = 0;
  m.orders[1] = 1;
  m.orders[100] = 5;  // beyond the song length, still counted
  m.samples = {ConstantSample(32, 1)};
  m.At(5, 63, 7) = {214, 1, 0, 0};
  TestSample& tail = m.samples[0];
  tail.data[31] = 77;
  auto engine = EngineFromModule(m);
  EXPECT_EQ(engine->patternCount, 6);
  EXPECT_EQ(engine->patterns[(5 * 64 + 63) * 8 + 7].note, 199);
  // The sample data was found after all six patterns.
  EXPECT_EQ(engine->samples[1].data[31], 77);
}

TEST(ModLoader, HeaderFields) {
  TestModule m;
  m.title = "abcdefghijklmnopqrstuvwxyz";  // cut to 20
  m.songLength = 3;
  TestSample s = ConstantSample(1000, 1, 70);  // volume above 64
  s.name = "twenty-two characters!!";
  s.loopStartWords = 100;
  s.loopLengthWords = 400;  // runs past the end: loop end lowered to the length
  m.samples = {s};
  auto engine = EngineFromModule(m);
  // Title and name fill their 20 and 22 bytes completely, so the module holds no terminating zero
  // for them; the engine's copies must bring their own.
  EXPECT_STREQ(engine->title, "abcdefghijklmnopqrst");
  EXPECT_STREQ(engine->samples[1].name, "twenty-two characters!");
  EXPECT_EQ(engine->songLength, 3);
  EXPECT_EQ(engine->samples[1].volume, 64);
  // The header counts in words, the engine in bytes: 100 becomes 200 and 400 becomes 800, so the
  // loop ends at 200 + 800 = 1000, exactly the sample length.
  EXPECT_EQ(engine->samples[1].loopStart, 200);
  EXPECT_EQ(engine->samples[1].loopLength, 800);
  EXPECT_EQ(engine->samples[1].loopEnd, 1000);
}

TEST(ModLoader, FinetuneBytes) {
  // The low four bits are a two's complement number from -8 to 7: byte 15 means 15 - 16 = -1.
  const std::pair<int, int> cases[] = {{15, -1}, {8, -8}, {7, 7}, {0, 0}, {1, 1}};
  for (auto [byte, finetune] : cases) {
    TestModule m;
    TestSample s = ConstantSample(8, 0);
    s.finetuneByte = byte;
    m.samples = {s};
    EXPECT_EQ(EngineFromModule(m)->samples[1].finetune, finetune) << byte;
  }
}

TEST(ModLoader, NoteFromPeriodTruncates) {
  // Eight note steps make a semitone and 96 an octave. Halving 856 (note 8) to 428 would give 104,
  // but truncation leaves 103; period 0 means no note.
  const std::pair<int, int> cases[] = {{856, 8},   {428, 103}, {214, 199}, {808, 15},  {720, 31},
                                       {404, 111}, {360, 127}, {202, 207}, {180, 223}, {170, 231},
                                       {143, 255}, {113, 288}, {0, -1}};
  for (auto [period, note] : cases) EXPECT_EQ(NoteFromPeriod(period), note) << period;
}

TEST(ModLoader, PeriodZeroWithSampleKeepsTheSample) {
  TestModule m;
  m.samples = {ConstantSample(8, 0), ConstantSample(8, 0), ConstantSample(8, 0)};
  m.At(0, 0, 0) = {0, 3, 0xA, 0x12};
  m.At(0, 0, 1) = {0, 0x13, 0, 0};  // sample numbers use the high nibble of the first byte too
  auto engine = EngineFromModule(m);
  EXPECT_EQ(engine->patterns[0].note, -1);
  EXPECT_EQ(engine->patterns[0].sample, 3);
  EXPECT_EQ(engine->patterns[0].effect, 0xA);
  EXPECT_EQ(engine->patterns[0].parameter, 0x12);
  EXPECT_EQ(engine->patterns[1].sample, 0x13);
}

TEST(ModLoader, ReadWordLength) {
  std::vector<uint8_t> bytes = {0x12, 0x34, 0xFF};
  int32_t at = 0;
  EXPECT_EQ(ReadWordLength(bytes, &at), 0x1234 * 2);
  EXPECT_EQ(at, 2);
  // The cursor moves two bytes even when the data ends inside the word, so it may pass the end of
  // the buffer. The doubled result needs more than 16 bits: 0xFF00 x 2 = 130560.
  EXPECT_EQ(ReadWordLength(bytes, &at), 0xFF00 * 2);  // the missing byte reads as 0
  EXPECT_EQ(at, 4);
}

// Damaged modules: every one must load without reading or writing outside its buffers (the
// sanitizer build checks that) and play without leaving its sample data.
class DamagedModule : public ::testing::Test {
 protected:
  static TestModule Base() {
    TestModule m;
    m.songLength = 2;
    m.orders[1] = 1;
    TestSample looped = RampSample(4000);
    looped.loopStartWords = 1000;
    looped.loopLengthWords = 1000;
    m.samples = {RampSample(3000), looped};
    for (int r = 0; r < 64; r += 4) {
      m.At(0, r, r % 8) = {428, 1 + (r / 4) % 2, 0, 0};
      m.At(1, r, 0) = {214, 2, 9, 0xF0};  // offset far past the end
    }
    return m;
  }

  static void LoadAndPlay(const std::vector<uint8_t>& bytes) {
    auto engine = EngineFromBytes(bytes);
    for (int s = 1; s < SAMPLE_SLOTS; ++s) {
      const ModSample& sample = engine->samples[s];
      EXPECT_EQ(static_cast<size_t>(sample.length), sample.data.size());
      EXPECT_LE(sample.loopEnd, sample.length);
      EXPECT_LE(sample.loopLength, sample.loopEnd);
    }
    EXPECT_GE(engine->songLength, 1);
    EXPECT_LE(engine->songLength, ORDER_ENTRIES);
    // Ten seconds are about 83 rows at the default speed, enough to leave the first pattern's 64
    // rows and reach the sample offsets in the second.
    Render(engine.get(), 22050 * 10);
  }
};

TEST_F(DamagedModule, CutAnywhere) {
  auto full = Base().Bytes();
  // The cuts fall in the title (1, 19), among the sample headers (400), before the song length
  // (950), inside the tag (1083) and right before the patterns (1084). The samples start at 1084 +
  // 2 x 2048 = 5180, so the last three cuts shorten the second one.
  for (size_t cut : {size_t{0}, size_t{1}, size_t{19}, size_t{400}, size_t{950}, size_t{1083}, size_t{1084},
                     size_t{1084 + 2048 * 4 + 3}, full.size() - 3000, full.size() - 1}) {
    SCOPED_TRACE(cut);
    std::vector<uint8_t> bytes(full.begin(), full.begin() + std::min(cut, full.size()));
    LoadAndPlay(bytes);
  }
}

TEST_F(DamagedModule, SampleCutShortKeepsOnlyWhatIsThere) {
  auto full = Base().Bytes();
  std::vector<uint8_t> bytes(full.begin(), full.end() - 1500);
  auto engine = EngineFromBytes(bytes);
  EXPECT_EQ(engine->samples[1].length, 3000);
  // Samples lie in slot order at the end, so the cut only reaches the last one: 4000 - 1500 = 2500
  // bytes stay, and the loop end drops from 4000 to that.
  EXPECT_EQ(engine->samples[2].length, 2500);
  EXPECT_EQ(engine->samples[2].data.size(), 2500u);
  EXPECT_EQ(engine->samples[2].loopEnd, 2500);
}

TEST_F(DamagedModule, HostileHeaderValues) {
  for (int variant = 0; variant < 5; ++variant) {
    SCOPED_TRACE(variant);
    TestModule m = Base();
    TestSample& s = m.samples[1];
    switch (variant) {
      case 0:  // loop starting beyond the sample, longer than the sample
        s.loopStartWords = 30000;
        s.loopLengthWords = 30000;
        break;
      case 1:  // loop longer than the whole sample
        s.loopStartWords = 0;
        s.loopLengthWords = 60000;
        break;
      case 2:  // length claims more than the module holds
        s.lengthWords = 65535;
        break;
      case 3:  // song lengths outside the order table
        m.songLength = 0;
        break;
      case 4:
        m.songLength = 255;
        m.orders[127] = 0;
        break;
    }
    LoadAndPlay(m.Bytes());
  }
}

TEST_F(DamagedModule, EffectParametersAtTheirExtremes) {
  TestModule m = Base();
  m.songLength = 1;
  const TestNote notes[] = {
      {113, 1, 0, 0xFF},  {856, 1, 0, 0xFF}, {1, 1, 1, 0xFF},   {4095, 1, 2, 0xFF}, {113, 1, 3, 0xFF},
      {113, 1, 4, 0xFF},  {0, 0, 5, 0xFF},   {0, 0, 6, 0xFF},   {113, 1, 7, 0xFF},  {113, 1, 8, 0xFF},
      {113, 2, 9, 0xFF},  {113, 1, 0xA, 0xF}, {0, 0, 0xC, 0xFF}, {113, 0xFF, 0, 0},  {113, 1, 0xE, 0x1F},
      {113, 1, 0xE, 0x5F}, {0, 0xF0, 0xE, 0x5F}, {113, 1, 0xF, 0},  {113, 1, 0xE, 0xCF}, {1, 1, 0xE, 0x2F}};
  // r runs on through both loops: rows 0 to 19 on channel 0, then 20 to 49 on channel 1. At does
  // not check rows, so the total must stay below 64.
  int r = 0;
  for (const TestNote& n : notes) m.At(0, r++, 0) = n;
  // Fine slides up drive the period to 0 and below.
  for (int i = 0; i < 30; ++i) m.At(0, r++, 1) = {i == 0 ? 20 : 0, i == 0 ? 1 : 0, 0xE, 0x1F};
  LoadAndPlay(m.Bytes());
}

}  // namespace
