/*
 * Checks the mixer byte by byte. Output is unsigned 8-bit with 128 as silence; music and effects
 * add signed offsets to it, and the sum is clipped to 0 to 255. A test builds an engine without
 * music or from a TestModule, assigns a sample to an effect channel, starts it and compares the
 * mixed bytes. Assigning has to come before playing, and the engine keeps a pointer to the
 * sample's bytes, so their owner must outlive the mixing.
 */
#include <gtest/gtest.h>

#include "sound/wave_sample.h"
#include "test_support.h"

namespace {

// A WaveSample over bytes owned by the test.
struct OwnedSample {
  // sample.data points into this object's own vector. A copy of the struct would still point at
  // the bytes of the original.
  explicit OwnedSample(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {
    sample.data = bytes_.data();
    sample.length = static_cast<int32_t>(bytes_.size());
  }
  std::vector<uint8_t> bytes_;
  WaveSample sample{};
};

constexpr int BLOCK = 2756;

TEST(Mixer, EngineWithoutMusicPlaysEffects) {
  SoundEngine engine(nullptr, 0);
  EXPECT_EQ(engine.musicPresent, 0);
  OwnedSample s({10, 20, 30, 240});
  ASSERT_EQ(AssignEffect(&engine, &s.sample, 2), 1);
  ASSERT_EQ(PlayChannel(&engine, 2, 0), 1);
  std::vector<uint8_t> out(8);
  MixBlock(&engine, out.data(), 8);
  EXPECT_EQ(out, (std::vector<uint8_t>{10, 20, 30, 240, 128, 128, 128, 128}));
  EXPECT_EQ(engine.effects[2].active.load(), 0);
}

TEST(Mixer, MasterVolumeZeroLeavesPureEffects) {
  TestModule m;
  m.samples = {ConstantSample(20000, 100)};
  m.At(0, 0, 0) = {428, 1, 0, 0};
  m.At(0, 0, 1) = {214, 1, 0, 0};
  auto engine = EngineFromModule(m);
  // At volume 0 each music sample adds nothing, so the output is the effect alone, while the music
  // goes on advancing underneath.
  engine->SetMusicVolume(0);
  OwnedSample s({128 + 7, 128 - 7});
  AssignEffect(engine.get(), &s.sample, 0);
  PlayChannel(engine.get(), 0, 1);
  auto out = Render(engine.get(), BLOCK * 2);
  for (size_t i = 0; i < out.size(); ++i) {
    // Loop of two samples plus one silent sample between runs.
    const uint8_t expected[3] = {128 + 7, 128 - 7, 128};
    ASSERT_EQ(out[i], expected[i % 3]) << i;
  }
  EXPECT_GT(engine->channels[0].position, 0);  // the sequencer still ran
}

TEST(Mixer, MusicLevelAtFullVolume) {
  // One channel of byte 100 at volume 64 and master 64 contributes 100 / 4 = 25.
  TestModule m;
  m.samples = {ConstantSample(20000, 100)};
  m.At(0, 0, 0) = {428, 1, 0, 0};
  auto engine = EngineFromModule(m);
  // The volume table gives 64 x 100 x 64 / 64 = 6400, and 6400 / 256 = 25. At volume 60 it is 6000
  // / 256 = 23.4, cut to 23. The sample is constant, so the byte picked does not matter.
  engine->SetMusicVolume(64);
  EXPECT_EQ(Render(engine.get(), 10)[5], 128 + 25);
  engine->SetMusicVolume(60);  // the loader's level: 64 x 100 x 60 / 64 = 6000 -> 23
  EXPECT_EQ(Render(engine.get(), 10)[5], 128 + 23);
}

TEST(Mixer, VolumeTableTruncatesTowardZero) {
  SoundEngine engine(nullptr, 0);
  engine.SetMusicVolume(50);
  // The first index is the volume, the second the raw sample byte, here 0x81 or -127 as signed. 33
  // x -127 x 50 = -209550, and a 64th of that is -3274.2; rounding down, as a right shift does,
  // would give -3275.
  EXPECT_EQ(engine.volumeTable[33][0x81].load(), 33 * -127 * 50 / 64);
  EXPECT_EQ(engine.volumeTable[33][0x81].load(), -3274);
  EXPECT_EQ(engine.volumeTable[64][127].load(), 6350);
  EXPECT_EQ(engine.volumeTable[0][200].load(), 0);
}

TEST(Mixer, FullScaleEffectsClip) {
  SoundEngine engine(nullptr, 0);
  OwnedSample high({255, 255, 0, 0});
  OwnedSample alsoHigh({255, 255, 0, 0});
  AssignEffect(&engine, &high.sample, 0);
  AssignEffect(&engine, &alsoHigh.sample, 1);
  PlayChannel(&engine, 0, 0);
  PlayChannel(&engine, 1, 0);
  std::vector<uint8_t> out(5);
  MixBlock(&engine, out.data(), 5);
  // Two bytes of 255 add 127 each: 128 + 254 = 382, clipped to 255. Two of 0 add -128 each: 128 -
  // 256 = -128, clipped to 0. Wrapping to eight bits would give 126 and 128 instead.
  EXPECT_EQ(out, (std::vector<uint8_t>{255, 255, 0, 0, 128}));
}

TEST(Mixer, LoopingEffectRestartsAfterOneSilentSample) {
  SoundEngine engine(nullptr, 0);
  OwnedSample s({200, 201, 202});
  // 15 is the last valid channel; ChannelOperations checks that 16 is refused.
  AssignEffect(&engine, &s.sample, 15);
  PlayChannel(&engine, 15, 1);
  std::vector<uint8_t> out(9);
  MixBlock(&engine, out.data(), 9);
  EXPECT_EQ(out, (std::vector<uint8_t>{200, 201, 202, 128, 200, 201, 202, 128, 200}));
  EXPECT_EQ(engine.effects[15].active.load(), 1);
}

TEST(Mixer, NonLoopingEffectEndsMidBlock) {
  SoundEngine engine(nullptr, 0);
  std::vector<uint8_t> bytes(1000, 150);
  OwnedSample s(bytes);
  AssignEffect(&engine, &s.sample, 4);
  PlayChannel(&engine, 4, 0);
  std::vector<uint8_t> out(BLOCK);
  MixBlock(&engine, out.data(), BLOCK);
  EXPECT_EQ(out[999], 150);
  for (int i = 1000; i < BLOCK; ++i) ASSERT_EQ(out[i], 128);
  EXPECT_EQ(engine.effects[4].active.load(), 0);
  // The position is back at 0 once the sound has ended, not left at 1000.
  EXPECT_EQ(engine.effects[4].position.load(), 0);
}

TEST(Mixer, ChannelOperations) {
  SoundEngine engine(nullptr, 0);
  // Null data and length 0, which AssignEffect refuses with 0.
  WaveSample empty{};
  OwnedSample s({1, 2, 3});
  EXPECT_EQ(AssignEffect(&engine, &empty, 0), 0);
  EXPECT_EQ(PlayChannel(&engine, 0, 0), 0);  // nothing assigned: nothing plays
  EXPECT_EQ(StopChannel(&engine, 0), 0);
  EXPECT_EQ(AssignEffect(&engine, &s.sample, 0), 1);
  EXPECT_EQ(engine.effects[0].active.load(), 0);
  EXPECT_EQ(engine.effects[0].data.load(), s.sample.data);
  EXPECT_EQ(engine.effects[0].length.load(), 3);
  // One past the last channel, one below the first and one far out: all three calls refuse them
  // with 0.
  for (int n : {16, -1, 1000}) {
    EXPECT_EQ(AssignEffect(&engine, &s.sample, n), 0);
    EXPECT_EQ(PlayChannel(&engine, n, 0), 0);
    EXPECT_EQ(StopChannel(&engine, n), 0);
  }
  EXPECT_EQ(StopChannel(&engine, 0), 1);  // stopping a silent channel is harmless
  EXPECT_EQ(PlayChannel(&engine, 0, 1), 1);
  // Nothing is mixed in this test, so the position is moved by hand; the 0 read afterwards can
  // only come from PlayChannel.
  engine.effects[0].position.store(2);
  EXPECT_EQ(PlayChannel(&engine, 0, 1), 1);  // playing again restarts
  EXPECT_EQ(engine.effects[0].position.load(), 0);
  // Reassigning a playing channel stops it; an empty sample leaves the old sound in place.
  EXPECT_EQ(AssignEffect(&engine, &empty, 0), 0);
  EXPECT_EQ(engine.effects[0].active.load(), 0);
  EXPECT_EQ(engine.effects[0].data.load(), s.sample.data);
}

}  // namespace
