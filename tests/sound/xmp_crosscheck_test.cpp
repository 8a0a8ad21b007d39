// Cross-checks the loader and the song's course against libxmp, an independent player.
#include <gtest/gtest.h>
#include <xmp.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "sound/mod_sequencer.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Free modules from Debian's tecnoballz-data (GPL-3+), used only by this test.
constexpr const char* DEBIAN_MODULES = "/usr/share/games/tecnoballz/musics";
constexpr int XMP_NOTE_OF_856 = 49;

struct Xmp {
  Xmp() : context(xmp_create_context()) {}
  ~Xmp() {
    if (loaded) xmp_release_module(context);
    xmp_free_context(context);
  }
  bool Load(const std::vector<uint8_t>& bytes) {
    loaded = xmp_load_module_from_memory(context, bytes.data(), static_cast<long>(bytes.size())) == 0;
    if (loaded) xmp_get_module_info(context, &info);
    return loaded;
  }
  xmp_context context;
  xmp_module_info info{};
  bool loaded = false;
};

// libxmp's way with names: unprintable characters become spaces, trailing spaces go.
std::string Tidy(const char* text) {
  std::string s;
  for (const char* p = text; *p; ++p) s += (*p >= 32 && *p <= 126) ? *p : ' ';
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

bool IsModule(const std::vector<uint8_t>& bytes) {
  if (bytes.size() <= 1083) return false;
  std::string tag(bytes.begin() + 1080, bytes.begin() + 1084);
  return tag == "M.K." || tag == "FLT4" || tag == "FLT8" || tag == "6CHN" || tag == "8CHN";
}

int RawPeriod(const std::vector<uint8_t>& bytes, size_t noteOffset) {
  return (bytes[noteOffset] & 0x0F) * 256 + bytes[noteOffset + 1];
}

bool IsPlainTablePeriod(int period) {
  for (int i = 8; i < PERIOD_COUNT; i += 8) {
    if (PERIOD_TABLE[i] == period) return true;
  }
  return false;
}

void CompareStructure(const std::vector<uint8_t>& bytes) {
  Xmp xmp;
  ASSERT_TRUE(xmp.Load(bytes));
  const xmp_module& ref = *xmp.info.mod;
  auto engine = EngineFromBytes(bytes);
  EXPECT_EQ(Tidy(engine->title), std::string(ref.name));
  ASSERT_EQ(engine->channelCount, ref.chn);
  EXPECT_EQ(engine->songLength, ref.len);
  for (int i = 0; i < ref.len; ++i) EXPECT_EQ(engine->orders[i], ref.xxo[i]) << "order " << i;
  EXPECT_EQ(engine->patternCount, ref.pat);
  ASSERT_EQ(ref.ins, 31);
  for (int s = 1; s <= 31; ++s) {
    SCOPED_TRACE("sample " + std::to_string(s));
    const ModSample& ours = engine->samples[s];
    const xmp_instrument& in = ref.xxi[s - 1];
    const xmp_sample& smp = ref.xxs[s - 1];
    EXPECT_EQ(Tidy(ours.name), std::string(in.name));
    EXPECT_EQ(ours.length, smp.len);
    if (in.nsm > 0) {
      EXPECT_EQ(ours.volume, in.sub[0].vol);
      EXPECT_EQ(ours.finetune * 16, in.sub[0].fin);
    }
    const bool refLoops = (smp.flg & XMP_SAMPLE_LOOP) != 0;
    const bool oursLoops = ours.loopEnd > 2 && ours.loopLength > 0;
    if (refLoops) {
      EXPECT_TRUE(oursLoops);
      EXPECT_EQ(ours.loopStart, smp.lps);
      EXPECT_EQ(ours.loopEnd, smp.lpe);
    } else if (oursLoops) {
      // A one-word loop: libxmp calls it no loop, we repeat those two bytes.
      EXPECT_EQ(ours.loopLength, 2);
    }
    if (smp.len > 0 && ours.length == smp.len) {
      // libxmp writes guard bytes for its interpolation after a loop's end.
      const int compared = refLoops ? smp.lpe : smp.len;
      EXPECT_TRUE(std::equal(ours.data.begin(), ours.data.begin() + compared, smp.data));
    }
  }
  // Patterns start after the 1084-byte header.
  for (int p = 0; p < ref.pat; ++p) {
    for (int r = 0; r < 64; ++r) {
      for (int c = 0; c < ref.chn; ++c) {
        SCOPED_TRACE(testing::Message() << "pattern " << p << " row " << r << " channel " << c);
        const ModNote& ours = engine->patterns[(p * 64 + r) * ref.chn + c];
        const xmp_event& e = ref.xxt[ref.xxp[p]->index[c]]->event[r];
        EXPECT_EQ(ours.sample, e.ins);
        const int period = RawPeriod(bytes, 1084 + ((p * 64 + r) * ref.chn + c) * 4);
        if (e.note == 0) {
          EXPECT_EQ(ours.note, -1);
        } else {
          const int refIndex = 8 + 8 * (e.note - XMP_NOTE_OF_856);
          // Our truncation puts a plain table period at or 1/8 below libxmp's semitone; a period
          // between semitones is rounded to the nearest semitone by libxmp.
          if (IsPlainTablePeriod(period)) {
            EXPECT_TRUE(ours.note == refIndex || ours.note == refIndex - 1) << ours.note << " " << refIndex;
          } else {
            EXPECT_TRUE(ours.note >= refIndex - 5 && ours.note <= refIndex + 4) << ours.note << " " << refIndex;
          }
        }
        // libxmp drops slides with a zero parameter, which do nothing in our sequencer either, and
        // panning, which our mono output only stores.
        const bool droppedNoOp = (((ours.effect == 0x1 || ours.effect == 0xA) && ours.parameter == 0) ||
                                  ours.effect == 0x8) &&
                                 e.fxt == 0 && e.fxp == 0;
        if (!droppedNoOp) {
          EXPECT_EQ(ours.effect, e.fxt);
          EXPECT_EQ(ours.parameter, e.fxp);
        }
      }
    }
  }
}

// Rows whose timing our sequencer decides by other rules than libxmp: pattern loop and delay are
// not performed, speed 0 is kept, a tempo change waits for the next block and uses whole ticks
// per second, a break on the last row skips a pattern, and several jumps in a row combine
// differently.
bool RowTimedByOtherRules(const SoundEngine& engine, int order, int row) {
  const ModNote* cells = &engine.patterns[(engine.orders[order] * 64 + row) * engine.channelCount];
  for (int c = 0; c < engine.channelCount; ++c) {
    const ModNote& n = cells[c];
    const int x = n.parameter >> 4;
    if (n.effect == 0xE && (x == 0x6 || x == 0xE)) return true;
    if (n.effect == 0xF && (n.parameter == 0 || (n.parameter >= 32 && n.parameter != 125))) return true;
    if (n.effect == 0xD && row == 63) return true;
    if (n.effect == 0xB || n.effect == 0xD) {
      for (int d = 0; d < engine.channelCount; ++d) {
        if (d != c && (cells[d].effect == 0xB || cells[d].effect == 0xD)) return true;
      }
    }
  }
  return false;
}

struct CourseResult {
  int compared = 0;
  bool stoppedAtOtherRules = false;
};

// Compares which order position and row start at which output sample, through the first pass of
// the song or up to the first row our rules play differently.
CourseResult CompareCourse(const std::vector<uint8_t>& bytes) {
  CourseResult result;
  Xmp xmp;
  EXPECT_TRUE(xmp.Load(bytes));
  if (!xmp.loaded) return result;
  xmp_start_player(xmp.context, 22050, XMP_FORMAT_MONO);
  xmp_set_player(xmp.context, XMP_PLAYER_INTERP, XMP_INTERP_NEAREST);
  std::vector<RowStart> reference;
  int64_t at = 0;
  xmp_frame_info fi{};
  while (xmp_play_frame(xmp.context) == 0) {
    xmp_get_frame_info(xmp.context, &fi);
    if (fi.loop_count > 0 || at > int64_t{22050} * 600) break;
    if (fi.frame == 0) reference.push_back({fi.pos, fi.row, at});
    at += fi.buffer_size / 2;
  }
  xmp_end_player(xmp.context);

  auto engine = EngineFromBytes(bytes);
  std::vector<RowStart> ours = TraceRows(engine.get(), at);
  for (size_t i = 0; i < reference.size() && i < ours.size(); ++i) {
    EXPECT_EQ(ours[i], reference[i]) << "row start " << i;
    if (!(ours[i] == reference[i])) break;
    ++result.compared;
    if (RowTimedByOtherRules(*engine, ours[i].order, ours[i].row)) {
      result.stoppedAtOtherRules = true;
      break;
    }
  }
  if (!result.stoppedAtOtherRules) {
    EXPECT_EQ(ours.size(), reference.size());
  }
  return result;
}

std::vector<fs::path> DebianModules() {
  std::vector<fs::path> paths;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(DEBIAN_MODULES, ec)) {
    if (entry.path().extension() == ".mod") paths.push_back(entry.path());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::vector<uint8_t> ReadAll(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

TEST(XmpCrossCheck, DebianModules) {
  auto paths = DebianModules();
  if (paths.empty()) GTEST_SKIP() << "tecnoballz-data is not installed";
  int checked = 0;
  for (const fs::path& path : paths) {
    auto bytes = ReadAll(path);
    if (!IsModule(bytes)) continue;  // the package also ships XM files named .mod
    SCOPED_TRACE(path.filename().string());
    CompareStructure(bytes);
    CourseResult course = CompareCourse(bytes);
    EXPECT_GT(course.compared, 0);
    std::printf("%-40s rows compared %4d%s\n", path.filename().c_str(), course.compared,
                course.stoppedAtOtherRules ? " (then a row with other rules)" : " (whole song)");
    ++checked;
  }
  EXPECT_GE(checked, 10);
}

// Our own modules: eight channels, the effects our modules use, finetunes and loops.
TEST(XmpCrossCheck, GeneratedModules) {
  const int periods[] = {856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
                         428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226, 214};
  for (int variant = 0; variant < 3; ++variant) {
    SCOPED_TRACE(variant);
    TestModule m;
    m.title = "generated " + std::to_string(variant);
    m.songLength = 5;
    const uint8_t orders[] = {0, 1, 2, 1, 3};
    std::copy(std::begin(orders), std::end(orders), m.orders.begin());
    for (int s = 0; s < 31; ++s) {
      TestSample sample = RampSample(400 + 97 * s, 10 + s * 54 / 30);
      sample.name = "instrument " + std::to_string(s + 1);
      sample.finetuneByte = (s * 5 + variant) % 16;
      if (variant == 2 && s % 3 == 0) {
        sample.loopStartWords = 20 + s;
        sample.loopLengthWords = 60;
      }
      m.samples.push_back(sample);
    }
    const int effects[][2] = {{0, 0}, {0, 0x37}, {0xC, 0x30}, {0xA, 0x21}, {0x4, 0x48}, {0x3, 0x10},
                              {0x1, 0x02}, {0x2, 0x03}, {0x7, 0x34}, {0xE, 0xA2}, {0xE, 0x13}, {0xF, 0x04},
                              {0x9, 0x02}, {0x6, 0x10}, {0x5, 0x01}, {0xE, 0xC3}, {0x8, 0x40}};
    for (int p = 0; p < 4; ++p) {
      for (int r = 0; r < 64; ++r) {
        for (int c = 0; c < 8; ++c) {
          int k = (p * 131 + r * 7 + c * 3 + variant) % 40;
          if (k >= 17) continue;  // empty cells too
          m.At(p, r, c) = {periods[(r + c + p) % 25], 1 + (r * 8 + c) % 31, effects[k][0], effects[k][1]};
        }
      }
    }
    m.At(1, 40, 5) = {0, 0, 0xD, 0x12};  // break into row 12 of the next order
    m.At(2, 10, 0) = {0, 0, 0xF, 0x06};
    if (variant == 1) m.At(3, 20, 7) = {0, 0, 0xB, 0x01};  // jump back: the song repeats early
    auto bytes = m.Bytes();
    CompareStructure(bytes);
    CourseResult course = CompareCourse(bytes);
    EXPECT_FALSE(course.stoppedAtOtherRules);
    EXPECT_GT(course.compared, 64 * 3);
  }
}

}  // namespace
