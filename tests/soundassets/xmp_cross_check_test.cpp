// The shipped modules read by libxmp, an independent player: the same form, no sample loops,
// and the same running time for one pass through the song.
#include <gtest/gtest.h>
#include <xmp.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> ReadModule(int id) {
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/resources/mod/" + std::to_string(id) + ".mod", std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Our player's pass length: song length x 64 rows x speed x samples per tick, from the first row.
double OurSeconds(const std::vector<uint8_t>& mod) {
  int speed = 6, tempo = 125;
  const size_t firstRow = 1084 + size_t(mod[952]) * 2048;
  for (int c = 0; c < 8; ++c) {
    const uint8_t* cell = &mod[firstRow + c * 4];
    if ((cell[2] & 0x0F) == 0xF) (cell[3] < 32 ? speed : tempo) = cell[3];
  }
  return double(mod[950]) * 64 * speed * (22050 / ((2 * tempo) / 5)) / 22050.0;
}

TEST(XmpCrossCheck, ModulesReadTheSameInLibxmp) {
  for (int id : {159, 160, 167, 207, 208}) {
    SCOPED_TRACE(id);
    const std::vector<uint8_t> bytes = ReadModule(id);
    ASSERT_GT(bytes.size(), 1084u);
    xmp_context ctx = xmp_create_context();
    ASSERT_EQ(xmp_load_module_from_memory(ctx, bytes.data(), long(bytes.size())), 0);
    xmp_module_info info;
    xmp_get_module_info(ctx, &info);
    EXPECT_EQ(info.mod->chn, 8);
    EXPECT_EQ(info.mod->len, bytes[950]);
    EXPECT_EQ(info.mod->ins, 31);
    for (int s = 0; s < info.mod->smp; ++s) EXPECT_EQ(info.mod->xxs[s].flg & XMP_SAMPLE_LOOP, 0) << "sample " << s;
    // libxmp times the pass until the song comes back to a position it has played.
    ASSERT_GE(info.num_sequences, 1);
    // Its tick length differs from ours by the integer samples-per-tick rounding: under 1%.
    EXPECT_NEAR(info.seq_data[0].duration / 1000.0, OurSeconds(bytes), OurSeconds(bytes) * 0.01);
    xmp_release_module(ctx);
    xmp_free_context(ctx);
  }
}

}  // namespace
