/*
 * Writes and reads GIF files in memory with giflib, and makes the pictures that are compared
 * against it. Both directions work through callbacks: giflib hands back the UserData pointer given
 * on opening, which is the output vector when writing and a MemoryReader when reading. The
 * pictures come from small pixel functions run once for 256 and once for 128 colours, each with
 * the palette from DistinctPalette. Failures come back as an empty vector or false, so callers
 * must check before using the result.
 */
#include "giflib_support.h"

#include <gif_lib.h>

#include <cstring>
#include <random>

namespace {

struct MemoryReader {
  const std::vector<uint8_t>* bytes;
  size_t pos;
};

// Near the end it returns fewer bytes than asked for, and 0 after that, which giflib takes as a
// read error. pos never passes the size, so the subtraction cannot wrap.
int ReadFromMemory(GifFileType* gif, GifByteType* buf, int len) {
  auto* r = static_cast<MemoryReader*>(gif->UserData);
  size_t n = std::min(static_cast<size_t>(len), r->bytes->size() - r->pos);
  std::memcpy(buf, r->bytes->data() + r->pos, n);
  r->pos += n;
  return static_cast<int>(n);
}

int WriteToMemory(GifFileType* gif, const GifByteType* buf, int len) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), buf, buf + len);
  return len;
}

}  // namespace

std::vector<uint8_t> EncodeWithGiflib(const IndexedPicture& pic) {
  std::vector<uint8_t> out;
  int err = 0;
  GifFileType* gif = EGifOpen(&out, WriteToMemory, &err);
  if (gif == nullptr) return {};
  ColorMapObject* map = GifMakeMapObject(pic.colours, nullptr);
  for (int i = 0; i < pic.colours; ++i) {
    map->Colors[i].Red = pic.palette[3 * i];
    map->Colors[i].Green = pic.palette[3 * i + 1];
    map->Colors[i].Blue = pic.palette[3 * i + 2];
  }
  bool ok = EGifPutScreenDesc(gif, pic.width, pic.height, map->BitsPerPixel, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, pic.width, pic.height, false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < pic.height; ++y) {
    // EGifPutLine takes a non-const row, hence the cast.
    auto* row = const_cast<GifPixelType*>(pic.indices.data() + static_cast<size_t>(y) * pic.width);
    ok = EGifPutLine(gif, row, pic.width) == GIF_OK;
  }
  // giflib made its own copy of the map for the screen descriptor, so this one is still ours to
  // free.
  GifFreeMapObject(map);
  // Closing writes the trailer and frees gif, so it must run even after a failed row, and the file
  // is complete only if it succeeds.
  if (EGifCloseFile(gif, &err) != GIF_OK) ok = false;
  return ok ? out : std::vector<uint8_t>{};
}

bool DecodeWithGiflib(const std::vector<uint8_t>& file, int* width, int* height,
                      std::vector<uint8_t>* indices, std::vector<uint8_t>* palette) {
  // giflib keeps a pointer to this local, so the file has to be closed before the function
  // returns.
  MemoryReader reader{&file, 0};
  int err = 0;
  GifFileType* gif = DGifOpen(&reader, ReadFromMemory, &err);
  if (gif == nullptr) return false;
  // The palette is copied from the global table, so a file with only a local one counts as a
  // failure here.
  bool ok = DGifSlurp(gif) == GIF_OK && gif->ImageCount >= 1 && gif->SColorMap != nullptr;
  if (ok) {
    const SavedImage& image = gif->SavedImages[0];
    *width = image.ImageDesc.Width;
    *height = image.ImageDesc.Height;
    // RasterBits holds one byte per pixel, row after row without padding.
    indices->assign(image.RasterBits,
                    image.RasterBits + static_cast<size_t>(*width) * static_cast<size_t>(*height));
    palette->clear();
    for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
      const GifColorType& c = gif->SColorMap->Colors[i];
      palette->insert(palette->end(), {c.Red, c.Green, c.Blue});
    }
  }
  DGifCloseFile(gif, &err);
  return ok;
}

// The low three bits of the index go to red, the next three to green and the top two to blue.
// Index 77 is binary 01 001 101, which gives red 160, green 32 and blue 64 + 8 = 72. The loop
// stops one short to leave the last entry for magenta.
std::vector<uint8_t> DistinctPalette(int colours) {
  std::vector<uint8_t> pal;
  for (int i = 0; i < colours - 1; ++i) {
    // Index bits spread over the channels' kept high bits, so no two entries meet in RGB565.
    pal.push_back(static_cast<uint8_t>((i & 0x7) << 5));
    pal.push_back(static_cast<uint8_t>(((i >> 3) & 0x7) << 5));
    // With 0x08 added, blue is 8, 72, 136 or 200, so no entry of the loop is black.
    pal.push_back(static_cast<uint8_t>(((i >> 6) & 0x3) << 6 | 0x08));
  }
  pal.insert(pal.end(), {255, 0, 255});
  return pal;
}

namespace {

IndexedPicture MakePicture(std::string name, int width, int height, int colours) {
  IndexedPicture pic;
  pic.name = std::move(name);
  pic.width = width;
  pic.height = height;
  pic.colours = colours;
  pic.indices.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  pic.palette = DistinctPalette(colours);
  return pic;
}

}  // namespace

std::vector<IndexedPicture> GeneratedPictures() {
  std::vector<IndexedPicture> pics;
  // The fixed seed gives the same pictures in every run. The noise pictures share this generator,
  // so adding or moving one changes those after it.
  std::mt19937 rng(20261218);
  for (int colours : {256, 128}) {
    auto add = [&](std::string name, int w, int h, auto pixel) {
      name += '_';
      name += std::to_string(colours);
      IndexedPicture pic = MakePicture(std::move(name), w, h, colours);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          // The random values may be negative as int, and going through unsigned keeps the
          // remainder inside the table: -1 becomes 255 with 256 colours and 127 with 128.
          pic.indices[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(static_cast<unsigned>(pixel(x, y)) % static_cast<unsigned>(colours));
        }
      }
      pics.push_back(std::move(pic));
    };
    add("single_pixel", 1, 1, [](int, int) { return 5; });
    add("noise_240x320", 240, 320, [&](int, int) { return static_cast<int>(rng()); });
    add("noise_616x800", 616, 800, [&](int, int) { return static_cast<int>(rng()); });
    add("wide_row_4096", 4096, 1, [&](int, int) { return static_cast<int>(rng()); });
    add("wide_4097x3", 4097, 3, [](int x, int y) { return x / 7 + y; });
    add("tall_1x500", 1, 500, [](int, int y) { return y / 3; });
    // One colour gives LZW its longest strings: each code covers one pixel more than the last, so
    // about 392 codes hold all 76800 pixels.
    add("one_colour_240x320", 240, 320, [](int, int) { return 0; });
    add("long_runs", 240, 320, [](int x, int y) { return (x / 40) * 17 + y / 64; });
    // Short repeating strings fill the table many times over before the picture ends.
    add("pattern_616x800", 616, 800, [](int x, int y) { return (x * 7 + y * 13) % 61 + (x % 3); });
    add("stripes_odd_width", 239, 321, [](int x, int y) { return (x ^ y) & 0x1F; });
    // Cells of 31 by 45 pixels alternate between the magenta last entry and a pattern, giving 16
    // by 8 cells.
    add("sprite_sheet", 496, 360, [&](int x, int y) {
      return ((x / 31 + y / 45) % 2 == 0) ? colours - 1 : static_cast<int>((x * y) >> 4);
    });
    // A gradient with a random 0 to 2 on top reaches at most 113 + 2 = 115, so it fits both table
    // sizes without wrapping.
    add("smooth_noise", 300, 156, [&](int x, int y) {
      return (x + y) / 4 + static_cast<int>(rng() % 3);
    });
  }
  return pics;
}
