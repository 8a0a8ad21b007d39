/*
 * Checks song timing, effects and mixing by rendering a counted number of samples and then looking
 * at the engine's channels, its samples or the output. Counts are multiples of a tick or row,
 * often plus one sample, because a tick's changes only show once its first sample is rendered. Row
 * order is read through TraceRows, which Course reduces to order and row pairs. The last test
 * compares MixMusic with MixMusicPlainly, a simple mixer written here as the reference.
 */
#include <gtest/gtest.h>

#include "sound/mod_sequencer.h"
#include "test_support.h"

namespace {

// Tempo 125 gives 125 x 2 / 5 = 50 ticks per second, and 22050 / 50 = 441. The row length below
// holds only at the default speed of 6 ticks.
constexpr int SAMPLES_PER_TICK = 441;
constexpr int SAMPLES_PER_ROW = 6 * SAMPLES_PER_TICK;

TestModule PlainModule(int songLength = 1) {
  TestModule m;
  m.songLength = songLength;
  for (int i = 0; i < songLength; ++i) m.orders[i] = static_cast<uint8_t>(i);
  // Called for its side effect: At grows the pattern list, so each order gets a blank pattern of
  // its own.
  for (int i = 0; i < songLength; ++i) m.At(i, 0, 0);
  m.samples = {ConstantSample(20000, 64), RampSample(20000)};
  return m;
}

// The (order, row) pairs in the order they were played.
std::vector<std::pair<int, int>> Course(SoundEngine* engine, int rows) {
  std::vector<std::pair<int, int>> out;
  for (const RowStart& r : TraceRows(engine, static_cast<int64_t>(rows) * SAMPLES_PER_ROW)) {
    out.emplace_back(r.order, r.row);
  }
  // The traced span assumes default timing. A faster song yields extra rows, which are cut here; a
  // slower one yields fewer, and the list is not padded.
  out.resize(std::min<size_t>(out.size(), rows));
  return out;
}

TEST(Sequencer, TicksAndRowsAtTempo125) {
  auto engine = EngineFromModule(PlainModule());
  // The extra sample brings in the row that starts exactly at 3 x 2646 = 7938, hence four starts
  // for three full rows.
  auto rows = TraceRows(engine.get(), SAMPLES_PER_ROW * 3 + 1);
  ASSERT_EQ(rows.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rows[i], (RowStart{0, i, int64_t{i} * SAMPLES_PER_ROW}));
}

TEST(Sequencer, SongWrapsAfterItsLength) {
  auto engine = EngineFromModule(PlainModule(2));
  auto rows = TraceRows(engine.get(), int64_t{SAMPLES_PER_ROW} * 129);
  ASSERT_EQ(rows.size(), 129u);
  EXPECT_EQ(rows[64], (RowStart{1, 0, int64_t{64} * SAMPLES_PER_ROW}));
  EXPECT_EQ(rows[128], (RowStart{0, 0, int64_t{128} * SAMPLES_PER_ROW}));
}

TEST(Sequencer, SetSpeed) {
  TestModule m = PlainModule();
  m.At(0, 0, 3) = {0, 0, 0xF, 0x03};
  auto engine = EngineFromModule(m);
  auto rows = TraceRows(engine.get(), 3 * SAMPLES_PER_TICK * 2 + 1);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].sample, 3 * SAMPLES_PER_TICK);
  EXPECT_EQ(rows[2].sample, 6 * SAMPLES_PER_TICK);
}

TEST(Sequencer, TempoChangesAtTheNextBlock) {
  // (tempo parameter, samples left in the tick after two whole blocks)
  // 7F: 50 ticks per second as at 125, so the course is unchanged: 5512 = 12 x 441 + 220.
  // 82: 52 ticks of 424 samples from the second block on: the first block's last tick (started
  //     at 2646 with 441) leaves 331, then 2425 = 5 x 424 + 305.
  const std::pair<int, int> cases[] = {{0x7F, 441 - 220}, {0x82, 424 - 305}, {0x7D, 441 - 220}};
  for (auto [parameter, left] : cases) {
    SCOPED_TRACE(parameter);
    TestModule m = PlainModule();
    m.At(0, 0, 0) = {0, 0, 0xF, parameter};
    auto engine = EngineFromModule(m);
    const int block = g_outputRate / 8;
    Render(engine.get(), block);
    // A block of 22050 / 8 = 2756 samples holds six ticks (2646) and 110 samples of the seventh,
    // leaving 331. This is the same for each tempo, since the first block still runs at 125.
    EXPECT_EQ(engine->samplesLeftInTick, SAMPLES_PER_TICK - (block - 6 * SAMPLES_PER_TICK));
    Render(engine.get(), block);
    EXPECT_EQ(engine->tempo, parameter);
    EXPECT_EQ(engine->samplesLeftInTick, left);
  }
}

TEST(Sequencer, SetVolumeWithNote) {
  TestModule m = PlainModule();
  m.At(0, 0, 0) = {428, 1, 0xC, 0x20};
  auto engine = EngineFromModule(m);
  engine->SetMusicVolume(64);
  auto out = Render(engine.get(), 100);
  EXPECT_EQ(engine->channels[0].volume, 32);
  EXPECT_EQ(engine->channels[0].mixVolume, 32);
  // 64 at volume 32 and master 64: 32 x 64 x 64 / 64 = 2048, an eighth of full scale after the shift.
  EXPECT_EQ(out[50], 128 + 8);
}

TEST(Sequencer, PositionJumpKeepsVolume) {
  TestModule m = PlainModule(4);
  m.At(0, 0, 0) = {428, 1, 0xC, 0x10};
  m.At(0, 1, 0) = {0, 0, 0xB, 0x02};
  auto engine = EngineFromModule(m);
  auto course = Course(engine.get(), 4);
  EXPECT_EQ(course, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {2, 0}, {2, 1}}));
  EXPECT_EQ(engine->channels[0].volume, 0x10);
}

TEST(Sequencer, PatternBreakMiddleAndLastRow) {
  struct Case {
    int row;
    std::pair<int, int> after;
  };
  // On row 63 the order counter has already moved on when the break is seen.
  const Case cases[] = {{5, {4, 10}}, {63, {5, 10}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    TestModule m = PlainModule(8);
    // A break on row 0 makes each of the first three orders last one row, so order 3 starts at
    // course index 3 and its row n is at index 3 + n. The break parameter is read as decimal
    // digits: 0x10 is row 10.
    for (int o = 0; o < 3; ++o) m.At(o, 0, 0) = {0, 0, 0xD, 0x00};
    m.At(3, c.row, 0) = {0, 0, 0xD, 0x10};
    auto engine = EngineFromModule(m);
    auto course = Course(engine.get(), 3 + c.row + 2);
    EXPECT_EQ(course[3 + c.row], std::make_pair(3, c.row));
    EXPECT_EQ(course[3 + c.row + 1], c.after);
  }
}

TEST(Sequencer, BreakAndJumpTargetsBeyondTheSongWrap) {
  TestModule m = PlainModule(2);
  m.At(0, 0, 0) = {0, 0, 0xB, 0x09};  // past the song: order 0
  m.At(0, 0, 1) = {0, 0, 0xD, 0x99};  // row 99: row 0
  auto engine = EngineFromModule(m);
  auto course = Course(engine.get(), 2);
  // The jump alone would lead back to order 0, so order 1 shows that the break decided.
  EXPECT_EQ(course[1], std::make_pair(1, 0));  // D wins: it comes later in the row
}

TEST(Sequencer, TonePortamentoKeepsPositionButResetsVolume) {
  TestModule m = PlainModule();
  m.At(0, 0, 0) = {428, 2, 0xC, 0x20};
  m.At(0, 1, 0) = {214, 2, 0x3, 0x08};
  auto engine = EngineFromModule(m);
  Render(engine.get(), SAMPLES_PER_ROW);
  int32_t before = engine->channels[0].position;
  ASSERT_GT(before, 0);
  EXPECT_EQ(engine->channels[0].volume, 32);
  Render(engine.get(), 1);
  EXPECT_GT(engine->channels[0].position, before);
  EXPECT_EQ(engine->channels[0].volume, 64);
  EXPECT_EQ(engine->channels[0].portaTarget, PERIOD_TABLE[199]);
  // 428 loads as note 103, whose table period is 431.
  EXPECT_EQ(engine->channels[0].period, 431);
  // One sample of row 1 is already out, so 441 more reach the first sample of its second tick. The
  // slide skips a row's first tick, then takes 8 off: 431 - 8 = 423.
  Render(engine.get(), SAMPLES_PER_TICK);
  EXPECT_EQ(engine->channels[0].period, 423);
}

TEST(Sequencer, NoteWithoutSampleRestartsOnlyWithoutEffect) {
  struct Case {
    int effect;
    int parameter;
    bool restarts;
  };
  const Case cases[] = {{0, 0, true}, {0xA, 0x01, false}, {0xC, 0x30, false}};
  for (const Case& c : cases) {
    TestModule m = PlainModule();
    m.At(0, 0, 0) = {428, 2, 0, 0};
    m.At(0, 1, 0) = {428, 0, c.effect, c.parameter};
    auto engine = EngineFromModule(m);
    Render(engine.get(), SAMPLES_PER_ROW + 1);
    // Positions carry 10 fraction bits, so 1024 is one sample byte. A restarted note has made one
    // step of 385; one that ran on through the row is near 2647 x 385, about byte 995.
    EXPECT_EQ(engine->channels[0].position < 1024, c.restarts) << c.effect;
  }
}

TEST(Sequencer, PortamentoUpStopsAt54) {
  TestModule m = PlainModule();
  m.At(0, 0, 0) = {113, 1, 0x1, 0xFF};
  auto engine = EngineFromModule(m);
  Render(engine.get(), 2 * SAMPLES_PER_TICK);
  // The first tick only starts the note; the second takes 255 from a period near 113, which would
  // fall below zero without the floor.
  EXPECT_EQ(engine->channels[0].period, PORTA_UP_FLOOR);
  EXPECT_FLOAT_EQ(engine->channels[0].frequency, CLOCK_CONSTANT / 54.0f);
}

TEST(Sequencer, ArpeggioLeavesThePeriod) {
  TestModule m = PlainModule();
  m.At(0, 0, 0) = {428, 1, 0x0, 0x47};
  auto engine = EngineFromModule(m);
  // Parameter 0x47 adds 4 and 7 semitones at 8 note steps each, 32 and 56, and the fourth tick is
  // back at the base note. Only the frequency moves, so nothing has to be restored afterwards.
  const float expected[] = {CLOCK_CONSTANT / PERIOD_TABLE[103], CLOCK_CONSTANT / PERIOD_TABLE[103 + 32],
                            CLOCK_CONSTANT / PERIOD_TABLE[103 + 56], CLOCK_CONSTANT / PERIOD_TABLE[103]};
  for (float f : expected) {
    Render(engine.get(), SAMPLES_PER_TICK);
    EXPECT_FLOAT_EQ(engine->channels[0].frequency, f);
    EXPECT_EQ(engine->channels[0].period, PERIOD_TABLE[103]);
  }
}

TEST(Sequencer, VibratoAndTremoloShareTheWave) {
  TestModule m = PlainModule();
  m.At(0, 0, 0) = {428, 1, 0x4, 0x8F};  // speed 8, depth 15
  m.At(0, 1, 0) = {0, 0, 0x7, 0x84};    // tremolo carries on from the vibrato's wave position
  auto engine = EngineFromModule(m);
  Render(engine.get(), SAMPLES_PER_TICK * 4);
  const ChannelState& ch = engine->channels[0];
  // Ticks 1..3: positions 0, 8, 16 used; 24 next. Last delta = (255 x 15) >> 7 = 29.
  EXPECT_EQ(ch.wavePosition, 24);
  EXPECT_FLOAT_EQ(ch.frequency, CLOCK_CONSTANT / (PERIOD_TABLE[103] + 29));
  // The wave position counts to 32 and then starts again at 0 with the sign flipped: 24 + 8 wraps,
  // position 0 is used, and 8 is next.
  Render(engine.get(), SAMPLES_PER_TICK * 2);  // ticks 4 and 5: positions 24, then 0 after the flip
  EXPECT_EQ(ch.wavePosition, 8);
  EXPECT_NE(ch.waveSign, 0u);
  Render(engine.get(), SAMPLES_PER_TICK * 2);  // row 1, tick 1: tremolo at position 8, lower half
  // Tremolo changes only the volume used for mixing: 180 x 4 = 720, shifted right by 6 is 11,
  // giving 53 while the channel volume stays 64.
  EXPECT_EQ(ch.mixVolume, 64 - ((180 * 4) >> 6));
  EXPECT_EQ(ch.volume, 64);
}

TEST(Sequencer, ExtendedEffects) {
  TestModule m = PlainModule();
  m.At(0, 0, 0) = {428, 1, 0xE, 0x13};  // fine slide up 3
  m.At(0, 0, 1) = {428, 1, 0xE, 0xB5};  // fine volume down 5
  m.At(0, 0, 2) = {428, 1, 0xE, 0xC2};  // cut at tick 2
  m.At(0, 0, 3) = {428, 2, 0xE, 0x5F};  // finetune -1 into sample 2
  m.At(0, 0, 4) = {0, 0, 0x8, 0xA4};
  m.At(0, 0, 5) = {0, 0, 0x8, 0x80};
  auto engine = EngineFromModule(m);
  // Three ticks have begun, so the cut at tick 2 has happened, while the fine slides still show a
  // single step because they act once per row.
  Render(engine.get(), SAMPLES_PER_TICK * 2 + 1);
  EXPECT_EQ(engine->channels[0].period, 431 - 3);
  EXPECT_EQ(engine->channels[1].volume, 59);
  EXPECT_EQ(engine->channels[2].volume, 0);
  EXPECT_EQ(engine->samples[2].finetune, -1);
  EXPECT_EQ(engine->channels[4].panning, 7);
  EXPECT_EQ(engine->channels[5].panning, 15);
}

TEST(Sequencer, VolumeSlideCountsBothHalves) {
  TestModule m = PlainModule();
  m.At(0, 0, 0) = {428, 1, 0xC, 0x20};
  m.At(0, 1, 0) = {0, 0, 0xA, 0x52};  // +5 -2 per tick
  auto engine = EngineFromModule(m);
  Render(engine.get(), SAMPLES_PER_ROW * 2);
  // The slide acts on five of the row's six ticks, each adding 5 - 2 = 3, so 32 becomes 47.
  EXPECT_EQ(engine->channels[0].volume, 32 + 5 * 3);
}

TEST(Sequencer, SampleEndingMidCallStaysSilent) {
  TestModule m = PlainModule();
  m.samples[0] = ConstantSample(100, 64);
  m.At(0, 0, 0) = {428, 1, 0, 0};
  auto engine = EngineFromModule(m);
  engine->SetMusicVolume(64);
  // Period 431 (note 103): step = 3579545.25 / 431 x 1024 / 22050 = 385.7 -> 385;
  // (102400 - 1) / 385 + 1 = 266 samples, then silence for the rest of this and later calls.
  auto out = Render(engine.get(), SAMPLES_PER_ROW * 2);
  EXPECT_EQ(out[265], 128 + 16);
  for (int i = 266; i < static_cast<int>(out.size()); ++i) ASSERT_EQ(out[i], 128) << i;
}

TEST(Sequencer, LoopingSampleRunsOn) {
  TestModule m = PlainModule();
  TestSample s = ConstantSample(100, 64);
  s.loopStartWords = 10;
  s.loopLengthWords = 40;
  m.samples[0] = s;
  m.At(0, 0, 0) = {428, 1, 0, 0};
  auto engine = EngineFromModule(m);
  engine->SetMusicVolume(64);
  // Four rows read about 3980 sample bytes, so the loop from byte 20 to 100 repeats dozens of
  // times. As the sample is constant, any gap at the seam would show as a differing output byte.
  auto out = Render(engine.get(), SAMPLES_PER_ROW * 4);
  for (uint8_t b : out) ASSERT_EQ(b, 128 + 16);
  EXPECT_GE(engine->channels[0].position, 20 * 1024);
  EXPECT_LT(engine->channels[0].position, 100 * 1024);
}

TEST(Sequencer, ChannelsGoToTheAmigaSides) {
  for (int c = 0; c < 8; ++c) {
    TestModule m = PlainModule();
    m.At(0, 0, c) = {428, 1, 0, 0};
    auto engine = EngineFromModule(m);
    // Song and row are stepped by hand instead of through Render, so that left and right can be
    // examined as separate buffers. The music volume is left at its default, which must be above
    // zero here.
    AdvanceSong(engine.get());
    ProcessRow(engine.get());
    int32_t left[64], right[64];
    MixMusic(engine.get(), left, right, 64);
    bool toLeft = c % 4 == 0 || c % 4 == 3;
    EXPECT_EQ(left[10] != 0, toLeft) << c;
    EXPECT_EQ(right[10] != 0, !toLeft) << c;
  }
}

TEST(Sequencer, SampleOffset) {
  TestModule m = PlainModule();
  m.At(0, 0, 0) = {428, 2, 0x9, 0x10};
  auto engine = EngineFromModule(m);
  Render(engine.get(), 1);
  // The offset parameter counts 256-byte units: 0x10 is byte 4096. The 385 is the step made by the
  // one rendered sample.
  EXPECT_EQ(engine->channels[0].position, 0x10 * 256 * 1024 + 385);
}

}  // namespace

namespace {

// The music mixing written the plain way, channel after channel, to hold the paired mixer to.
void MixMusicPlainly(SoundEngine* engine, int32_t* left, int32_t* right, int32_t n) {
  std::fill_n(left, n, 0);
  std::fill_n(right, n, 0);
  for (int32_t c = 0; c < engine->channelCount; ++c) {
    ChannelState& ch = engine->channels[c];
    if (ch.sample <= 0) continue;
    const ModSample& s = engine->samples[ch.sample];
    if (s.data.empty()) continue;
    int32_t* out = (c % 4 == 0 || c % 4 == 3) ? left : right;
    int32_t step = static_cast<int32_t>(ch.frequency * 1024.0f / static_cast<float>(g_outputRate));
    // A step of 0 would divide by zero in the counts below.
    if (step == 0) continue;
    const auto* row = engine->volumeTable[ch.mixVolume];
    int32_t produced = 0;
    if (s.loopEnd > 2 && s.loopLength > 0) {
      while (produced < n) {
        while (ch.position >= s.loopEnd * 1024) ch.position -= s.loopLength * 1024;
        // Number of reads before the position reaches the loop end, capped by what is still
        // wanted. With 100 bytes left and a step of 385, (102400 - 1) / 385 + 1 = 266; the last
        // read is then still inside the sample.
        int32_t k = std::min((s.loopEnd * 1024 - ch.position - 1) / step + 1, n - produced);
        for (int32_t i = 0; i < k; ++i, ch.position += step) out[produced + i] += row[s.data[ch.position >> 10]];
        produced += k;
      }
    } else if (ch.position < s.length * 1024) {
      int32_t k = std::min(n, (s.length * 1024 - ch.position - 1) / step + 1);
      for (int32_t i = 0; i < k; ++i, ch.position += step) out[i] += row[s.data[ch.position >> 10]];
    }
  }
}

TEST(Sequencer, PairedMixingMatchesPlainMixing) {
  TestModule m;
  // Lengths run from 300 to 2800 bytes, and every second sample loops, with its loop end well
  // before the sample end.
  for (int s = 0; s < 6; ++s) {
    TestSample sample = RampSample(300 + 500 * s);
    if (s % 2) {
      sample.loopStartWords = 10 * s;
      sample.loopLengthWords = 20 + 30 * s;
    }
    m.samples.push_back(sample);
  }
  // The fixed seed makes every run use the same values, so a failing trial number can be repeated.
  // The low 8 bits are dropped because they repeat after short cycles in this kind of generator.
  uint32_t seed = 12345;
  auto next = [&](uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % range;
  };
  for (int trial = 0; trial < 300; ++trial) {
    auto a = EngineFromModule(m);
    auto b = EngineFromModule(m);
    const int32_t master = static_cast<int32_t>(next(65));
    a->SetMusicVolume(master);
    b->SetMusicVolume(master);
    for (int c = 0; c < 8; ++c) {
      ChannelState ch{};
      ch.sample = next(8);  // 0 and 7 are silent
      // Up to byte 3000, beyond even the longest sample, so channels also start past a loop end or
      // past the end of their data.
      ch.position = next(3000 * 1024);
      ch.frequency = CLOCK_CONSTANT / static_cast<float>(60 + next(900));
      ch.mixVolume = next(65);
      a->channels[c] = ch;
      b->channels[c] = ch;
    }
    const int n = 1 + next(900);
    std::vector<int32_t> la(n), ra(n), lb(n), rb(n);
    MixMusic(a.get(), la.data(), ra.data(), n);
    MixMusicPlainly(b.get(), lb.data(), rb.data(), n);
    ASSERT_EQ(la, lb) << trial;
    ASSERT_EQ(ra, rb) << trial;
    // A wrong position would only be heard in the next call, so it is compared as well.
    for (int c = 0; c < 8; ++c) ASSERT_EQ(a->channels[c].position, b->channels[c].position) << trial << " " << c;
  }
}

}  // namespace
