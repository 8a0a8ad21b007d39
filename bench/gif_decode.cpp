// Our GIF decoder against giflib (DGifSlurp plus the same RGB565 conversion) on the same files.
// Prints ours / giflib per picture and over all of them; below 1 means ours is faster.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "gfx/gif.h"
#include "gfx/picture_table.h"
#include "gifenc/gif_encoder.h"

namespace {

// `file` holds a complete encoded GIF and `pixels` is width times height, which is also the length
// of the RGB565 buffer each benchmark allocates for it.
struct Picture {
  std::string name;
  int pixels;
  std::vector<uint8_t> file;
};

// Filled once by CollectPictures. The registered benchmarks keep pointers to its elements, so it
// must not grow or shrink after registration.
std::vector<Picture> g_pictures;

// Pictures shaped like game art: flat areas, gradients, outlined sprites on magenta, some dither.
std::vector<uint8_t> ArtLikeIndices(int w, int h, uint32_t seed) {
  // A fixed seed gives the same picture on every run, which keeps timings comparable between
  // builds.
  std::mt19937 rng(seed);
  std::vector<uint8_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int v;
      // Cells are 48 by 64 pixels, with the four styles running diagonally: x=100, y=70 gives (2 +
      // 1) % 4 = 3, noisy shading.
      const int cell = (x / 48 + y / 64) % 4;
      if (cell == 0) {
        v = 255;  // transparent magenta
      } else if (cell == 1) {
        // Stays within 16..80. With h=320, row 160 gives 16 + 32 = 48, or 49 on odd x, so
        // neighbouring pixels alternate.
        v = 16 + (y * 64 / h) + ((x + y) & 1);  // dithered vertical gradient
      } else if (cell == 2) {
        v = 100 + ((x / 6) ^ (y / 6)) % 20;  // texture tiles
      } else {
        v = static_cast<int>(rng() % 40) + 150;  // noisy shading
      }
      px[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(v);
    }
  }
  return px;
}

std::vector<uint8_t> NoiseIndices(int w, int h, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> px(static_cast<size_t>(w) * h);
  // Keeps the low byte of each draw. Random indices leave LZW few repeated strings to shorten, the
  // opposite case to the flat art.
  for (uint8_t& p : px) p = static_cast<uint8_t>(rng());
  return px;
}

// `indices` must hold w * h entries. A picture that fails to encode is not added to the list.
void AddGenerated(const std::string& name, int w, int h, std::vector<uint8_t> indices) {
  uint8_t palette[256][3];
  for (int i = 0; i < 256; ++i) {
    palette[i][0] = static_cast<uint8_t>(i);
    palette[i][1] = static_cast<uint8_t>(255 - i);
    // Wraps modulo 256: entry 40 gets 280 - 256 = 24.
    palette[i][2] = static_cast<uint8_t>(i * 7);
  }
  // The formulas above would leave entry 255 at (255, 0, 249); index 255 has to be exact magenta.
  palette[255][0] = 255;
  palette[255][1] = 0;
  palette[255][2] = 255;
  Picture pic{name, w * h, {}};
  if (EncodeGif(indices.data(), w, h, palette, 256, &pic.file)) g_pictures.push_back(std::move(pic));
}

// The shipped pictures when the resource folder holds them, otherwise generated ones.
void CollectPictures() {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(VELMORA_SOURCE_DIR) / "resources" / "gif";
  for (const PictureInfo& info : PICTURE_TABLE) {
    std::ifstream in(folder / (std::to_string(info.id) + ".gif"), std::ios::binary);
    if (!in) continue;
    // The size comes from the table, not from the file's header; DecodeWithGiflib later refuses a
    // file whose screen has another pixel count.
    Picture pic{"gif_" + std::to_string(info.id), info.width * info.height,
                std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {})};
    g_pictures.push_back(std::move(pic));
  }
  // One readable shipped picture is enough to leave out all the generated ones.
  if (!g_pictures.empty()) return;
  AddGenerated("art_240x320", 240, 320, ArtLikeIndices(240, 320, 1));
  AddGenerated("art_616x800", 616, 800, ArtLikeIndices(616, 800, 2));
  AddGenerated("noise_240x320", 240, 320, NoiseIndices(240, 320, 3));
  AddGenerated("noise_616x800", 616, 800, NoiseIndices(616, 800, 4));
}

struct MemoryReader {
  const std::vector<uint8_t>* bytes;
  size_t pos;
};

// giflib's read callback. It hands out at most what is left, so `pos` never passes the end and the
// subtraction cannot wrap; with 10 bytes left, a request for 255 returns 10, and at the end 0.
int ReadFromMemory(GifFileType* gif, GifByteType* buf, int len) {
  auto* r = static_cast<MemoryReader*>(gif->UserData);
  size_t n = std::min(static_cast<size_t>(len), r->bytes->size() - r->pos);
  std::memcpy(buf, r->bytes->data() + r->pos, n);
  r->pos += n;
  return static_cast<int>(n);
}

// giflib's way to the same RGB565 surface.
bool DecodeWithGiflib(const std::vector<uint8_t>& file, uint16_t* dst, int pixels) {
  MemoryReader reader{&file, 0};
  int err = 0;
  GifFileType* gif = DGifOpen(&reader, ReadFromMemory, &err);
  if (gif == nullptr) return false;
  // The null check on the colour map must precede its use below, and the size check keeps the
  // output within `dst`. Only a global colour map is accepted.
  bool ok = DGifSlurp(gif) == GIF_OK && gif->ImageCount >= 1 && gif->SColorMap != nullptr &&
            gif->SWidth * gif->SHeight == pixels;
  if (ok) {
    // Zeroed so that indices beyond a short colour map come out black.
    uint16_t palette[256] = {};
    for (int i = 0; i < gif->SColorMap->ColorCount && i < 256; ++i) {
      const GifColorType& c = gif->SColorMap->Colors[i];
      // Keeps the top 5, 6 and 5 bits: magenta (255, 0, 255) becomes 31 << 11 | 31 = 0xF81F.
      palette[i] = static_cast<uint16_t>(((c.Red >> 3) << 11) | ((c.Green >> 2) << 5) | (c.Blue >> 3));
    }
    const GifByteType* idx = gif->SavedImages[0].RasterBits;
    for (int i = 0; i < pixels; ++i) dst[i] = palette[idx[i]];
  }
  // Closing frees the raster and colour map, so it comes after the conversion, and it runs on
  // failure too.
  DGifCloseFile(gif, &err);
  return ok;
}

void BM_Ours(benchmark::State& state, const Picture* pic) {
  // Allocated outside the loop, so only decoding is timed.
  std::vector<uint16_t> dst(static_cast<size_t>(pic->pixels));
  for (auto _ : state) {
    DecodeGifBytes(pic->file.data(), static_cast<uint32_t>(pic->file.size()), dst.data(), pic->pixels);
    // Together with ClobberMemory this makes the compiler treat the pixels as read, so the writes
    // cannot be dropped.
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  // Items are pixels, which makes the reported rate pixels per second.
  state.SetItemsProcessed(state.iterations() * pic->pixels);
}

void BM_Giflib(benchmark::State& state, const Picture* pic) {
  std::vector<uint16_t> dst(static_cast<size_t>(pic->pixels));
  for (auto _ : state) {
    // The error marks the run, and RatioReporter then leaves it out of the ratios.
    if (!DecodeWithGiflib(pic->file, dst.data(), pic->pixels)) state.SkipWithError("giflib failed");
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * pic->pixels);
}

// Console output plus the ratio of each "ours" run to its giflib twin.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // With repetitions the median stands for the picture; a single run stands for itself.
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      // The run name carries no aggregate suffix, so a median lands under the same key as its
      // single runs.
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        times_[name] = run.GetAdjustedRealTime();
        medians_[name] = true;
      } else if (run.run_type == Run::RT_Iteration && !medians_[name]) {
        times_[name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    double oursTotal = 0, giflibTotal = 0;
    for (const Picture& pic : g_pictures) {
      auto ours = times_.find("ours/" + pic.name);
      auto ref = times_.find("giflib/" + pic.name);
      // A benchmark filter or a failed run can leave either twin without a time; such a picture is
      // missing from the totals as well.
      if (ours == times_.end() || ref == times_.end() || ref->second <= 0) continue;
      std::printf("ratio ours/giflib %-16s %.3f\n", pic.name.c_str(), ours->second / ref->second);
      oursTotal += ours->second;
      giflibTotal += ref->second;
    }
    // A ratio of sums, so slow pictures weigh more: 1/2 ms and 9/10 ms give 10/12 = 0.833, not the
    // mean 0.7.
    if (giflibTotal > 0) std::printf("ratio ours/giflib %-16s %.3f\n", "all pictures", oursTotal / giflibTotal);
  }

 private:
  std::map<std::string, double> times_;
  std::map<std::string, bool> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  CollectPictures();
  for (const Picture& pic : g_pictures) {
    // Finalize looks the times up by these exact prefixes, so both places must change together.
    benchmark::RegisterBenchmark(("ours/" + pic.name).c_str(), BM_Ours, &pic);
    benchmark::RegisterBenchmark(("giflib/" + pic.name).c_str(), BM_Giflib, &pic);
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
