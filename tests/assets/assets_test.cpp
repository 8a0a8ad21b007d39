// The shipped pictures against the region manifest and the picture table, and the generator
// against itself.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/gif.h"
#include "gfx/picture_table.h"

namespace {

namespace fs = std::filesystem;

const std::string SOURCE = VELMORA_SOURCE_DIR;

// A rectangle in picture id, in pixels from the top left; x + w and y + h are the first column and
// row outside it. The kind decides which checks RegionsHoldWhatTheGameReads makes.
struct Region {
  int id, x, y, w, h;
  std::string name, kind;
};

// Fields are split at white space, so a name cannot contain a blank. Empty lines, lines starting
// with # and lines without all seven fields add no region. A file that cannot be opened gives an
// empty list, which the size check in the Manifest test reports.
std::vector<Region> LoadManifest() {
  std::vector<Region> out;
  std::ifstream in(SOURCE + "/tools/assetgen/regions.tsv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    Region r;
    if (s >> r.id >> r.x >> r.y >> r.w >> r.h >> r.name >> r.kind) out.push_back(r);
  }
  return out;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A picture as giflib reads it: one palette index per pixel, row after row, with the colours kept
// per palette entry. At gives the packed 16-bit colour, while Transparent goes by the full 24-bit
// one, so the two can differ for a colour close to magenta.
struct Decoded {
  int w = 0, h = 0;
  std::vector<uint8_t> index;
  std::vector<uint16_t> rgb565;  // per palette entry
  std::vector<bool> magenta;     // per palette entry: exactly (255, 0, 255)
  uint16_t At(int x, int y) const { return rgb565[index[size_t(y) * w + x]]; }
  bool Transparent(int x, int y) const { return magenta[index[size_t(y) * w + x]]; }
};

// Reads the first image with the global palette. The result is false if the file cannot be read,
// has no image or global palette, or its image differs in size from the screen. Pass a fresh
// Decoded, because the palette entries are appended to what it holds.
bool DecodeWithGiflib(const std::string& path, Decoded* out) {
  int err = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &err);
  if (!gif) return false;
  bool ok = DGifSlurp(gif) == GIF_OK && gif->ImageCount >= 1 && gif->SColorMap;
  if (ok) {
    out->w = gif->SWidth;
    out->h = gif->SHeight;
    const SavedImage& im = gif->SavedImages[0];
    // At and Transparent use w as the row length, so an image of another size would be read with
    // its rows shifted.
    ok = im.ImageDesc.Width == out->w && im.ImageDesc.Height == out->h;
    if (ok) out->index.assign(im.RasterBits, im.RasterBits + size_t(out->w) * out->h);
    for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
      GifColorType c = gif->SColorMap->Colors[i];
      out->rgb565.push_back(uint16_t(((c.Red >> 3) << 11) | ((c.Green >> 2) << 5) | (c.Blue >> 3)));
      out->magenta.push_back(c.Red == 255 && c.Green == 0 && c.Blue == 255);
    }
  }
  DGifCloseFile(gif, &err);
  return ok;
}

// A set, so that a picture with many regions is decoded once. A picture without a region in the
// manifest is not visited by the tests that loop over this.
std::set<int> PicturesInManifest(const std::vector<Region>& regions) {
  std::set<int> ids;
  for (const Region& r : regions) ids.insert(r.id);
  return ids;
}

// A name may come back in another picture but not twice in the same one. The table entry is
// asserted rather than expected because the bounds check after it reads through the pointer.
TEST(Manifest, NamesAreUniqueAndPicturesAreInTheTable) {
  std::vector<Region> regions = LoadManifest();
  ASSERT_GT(regions.size(), 100u) << "regions.tsv is missing or nearly empty";
  std::set<std::pair<int, std::string>> seen;
  const std::set<std::string> kinds = {"sprite", "plain", "area"};
  for (const Region& r : regions) {
    EXPECT_TRUE(seen.insert({r.id, r.name}).second) << r.id << " " << r.name << " twice";
    EXPECT_TRUE(kinds.count(r.kind)) << r.name << ": unknown kind " << r.kind;
    const PictureInfo* info = FindPicture(r.id);
    ASSERT_NE(info, nullptr) << r.name << ": picture " << r.id << " is not in the picture table";
    // The far edges are exclusive: in a picture 240 wide, x = 230 with w = 10 reaches 240 and
    // passes, w = 11 does not.
    EXPECT_TRUE(r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= info->width && r.y + r.h <= info->height)
        << r.id << " " << r.name << " lies outside its " << info->width << "x" << info->height << " picture";
  }
}

// The file layout the game's decoder supports, byte by byte.
TEST(ShippedPictures, HaveTheFormOfTheTable) {
  for (int id : PicturesInManifest(LoadManifest())) {
    SCOPED_TRACE("picture " + std::to_string(id));
    const PictureInfo* info = FindPicture(id);
    ASSERT_NE(info, nullptr);
    std::vector<uint8_t> f = ReadBytes(SOURCE + "/resources/gif/" + std::to_string(id) + ".gif");
    // 13 bytes of header and screen descriptor, three per palette entry, then ten of image
    // descriptor and one for the code size. With 256 colours that is 792, and the last fixed
    // offset read below is 791, so this check keeps the indexing inside the file.
    ASSERT_GT(f.size(), 13u + 3u * info->colours + 11u) << "missing or short";
    EXPECT_EQ(std::string(f.begin(), f.begin() + 3), "GIF");
    EXPECT_EQ(f[6] | (f[7] << 8), info->width);
    EXPECT_EQ(f[8] | (f[9] << 8), info->height);
    EXPECT_TRUE(f[10] & 0x80) << "no global colour table flag";
    // The low three bits hold the table size as a power of two less one: 7 gives 2 << 7 = 256
    // entries.
    EXPECT_EQ(2 << (f[10] & 7), info->colours);
    size_t p = 13 + 3 * size_t(info->colours);
    // A comma opens an image descriptor. The offsets below count from it: left, top, width and
    // height as two bytes each, low byte first, then the flags and the code size.
    ASSERT_EQ(f[p], ',') << "an extension block or something else precedes the image";
    EXPECT_EQ(f[p + 1] | (f[p + 2] << 8), 0);
    EXPECT_EQ(f[p + 3] | (f[p + 4] << 8), 0);
    EXPECT_EQ(f[p + 5] | (f[p + 6] << 8), info->width);
    EXPECT_EQ(f[p + 7] | (f[p + 8] << 8), info->height);
    EXPECT_EQ(f[p + 9] & 0xC0, 0) << "local colour table or interlace";
    EXPECT_EQ(f[p + 10], info->minCodeSize);
    EXPECT_EQ(f.back(), ';');
  }
}

// Packing to 16 bits drops the low bits, so a near magenta such as (250, 2, 250) also becomes
// 0xF81F, the value of (255, 0, 255), and would turn transparent in the game. Entries that no
// pixel uses are left out, since they cannot be seen.
TEST(ShippedPictures, OnlyMagentaIsTransparent) {
  for (int id : PicturesInManifest(LoadManifest())) {
    SCOPED_TRACE("picture " + std::to_string(id));
    Decoded d;
    ASSERT_TRUE(DecodeWithGiflib(SOURCE + "/resources/gif/" + std::to_string(id) + ".gif", &d));
    std::vector<bool> used(d.rgb565.size(), false);
    for (uint8_t i : d.index) used[i] = true;
    for (size_t i = 0; i < d.rgb565.size(); ++i) {
      if (used[i] && d.rgb565[i] == 0xF81F) {
        EXPECT_TRUE(d.magenta[i]) << "entry " << i << " turns into the transparent colour without being magenta";
      }
    }
  }
}

// The full-screen pictures the game copies as they are, transparent colour and all: a hole left
// unpainted by the generator shows as bright magenta on the player's screen.
TEST(ShippedPictures, ScreensCopiedWholeHaveNoTransparentPixels) {
  constexpr int OPAQUE_SCREENS[] = {126, 129, 132, 133, 136, 137, 138, 139, 142, 146, 150, 157,
                                    178, 198, 199, 200, 201, 202, 206, 209};
  for (int id : OPAQUE_SCREENS) {
    SCOPED_TRACE("picture " + std::to_string(id));
    Decoded d;
    ASSERT_TRUE(DecodeWithGiflib(SOURCE + "/resources/gif/" + std::to_string(id) + ".gif", &d));
    int holes = 0, firstX = -1, firstY = -1;
    // The count goes up only on a transparent pixel, so the position kept is that of the first
    // hole in row order.
    for (int y = 0; y < d.h; ++y)
      for (int x = 0; x < d.w; ++x)
        if (d.Transparent(x, y) && holes++ == 0) {
          firstX = x;
          firstY = y;
        }
    EXPECT_EQ(holes, 0) << "the first at (" << firstX << ", " << firstY << ")";
  }
}

// What the game reads from each rectangle: something to draw (sprite), one flat colour where it
// draws glyphs over the picture (plain), no holes where the player taps (area).
TEST(ShippedPictures, RegionsHoldWhatTheGameReads) {
  std::vector<Region> regions = LoadManifest();
  // Each picture is decoded once here and shared by its regions.
  std::map<int, Decoded> pics;
  for (int id : PicturesInManifest(regions))
    ASSERT_TRUE(DecodeWithGiflib(SOURCE + "/resources/gif/" + std::to_string(id) + ".gif", &pics[id])) << id;
  for (const Region& r : regions) {
    const Decoded& d = pics[r.id];
    SCOPED_TRACE(std::to_string(r.id) + " " + r.name);
    // The Manifest test compares with the picture table; this compares with the decoded size,
    // which keeps the pixel reads below inside the index array.
    ASSERT_TRUE(r.x + r.w <= d.w && r.y + r.h <= d.h);
    int opaque = 0, holes = 0;
    std::set<uint16_t> colours;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        if (d.Transparent(x, y)) {
          ++holes;
        } else {
          ++opaque;
        }
        // Colours are compared as 16-bit values, so two palette entries that pack alike still
        // count as one flat colour.
        colours.insert(d.At(x, y));
      }
    if (r.kind == "sprite") {
      EXPECT_GT(opaque, 0) << "all transparent";
    }
    if (r.kind == "area") {
      EXPECT_EQ(holes, 0) << "transparent pixels in a tap area";
    }
    if (r.kind == "plain") {
      EXPECT_EQ(holes, 0);
      EXPECT_EQ(colours.size(), 1u) << "not one flat colour";
    }
  }
}

// The game's own decoder shows the same pixels as giflib does.
TEST(ShippedPictures, GameDecoderAgreesWithGiflib) {
  for (int id : PicturesInManifest(LoadManifest())) {
    SCOPED_TRACE("picture " + std::to_string(id));
    std::string path = SOURCE + "/resources/gif/" + std::to_string(id) + ".gif";
    Decoded d;
    ASSERT_TRUE(DecodeWithGiflib(path, &d));
    std::vector<uint8_t> bytes = ReadBytes(path);
    // The filler makes a pixel the decoder leaves unwritten count as wrong, unless the picture has
    // that very colour there.
    std::vector<uint16_t> game(size_t(d.w) * d.h, 0x1234);
    ASSERT_EQ(DecodeGifBytes(bytes.data(), uint32_t(bytes.size()), game.data(), int32_t(game.size())), 1);
    int wrong = 0;
    for (int y = 0; y < d.h; ++y)
      for (int x = 0; x < d.w; ++x) wrong += game[size_t(y) * d.w + x] != d.At(x, y);
    EXPECT_EQ(wrong, 0);
  }
}

// Pictures laid edge to edge (the logo tile; the best-5 background wraps sideways): the step
// across the wrap must look like any step inside the picture. Lines are compared by their mean
// brightness, which averages the dither away.
TEST(ShippedPictures, WrappingPicturesJoinWithoutASeam) {
  // The left and right edges are compared for both pictures, the top and bottom ones only where
  // vertical is set.
  struct Wrap {
    int id;
    bool vertical;
  };
  for (Wrap w : {Wrap{144, true}, Wrap{129, false}}) {
    std::string path = SOURCE + "/resources/gif/" + std::to_string(w.id) + ".gif";
    if (!fs::exists(path)) continue;
    SCOPED_TRACE("picture " + std::to_string(w.id));
    Decoded d;
    ASSERT_TRUE(DecodeWithGiflib(path, &d));
    auto bright = [&](int x, int y) {
      uint16_t c = d.At(x, y);
      // Red and blue have five bits and green six, so doubling the two puts all three on nearly
      // the same scale; white gives 62 + 63 + 62 = 187.
      return 2.0 * (c >> 11) + ((c >> 5) & 63) + 2.0 * (c & 31);
    };
    // With columns set, a line is a column and along is the height; otherwise a line is a row and
    // along is the width. For 240 lines the block is 4 and there are 60 means, the first and last
    // of which meet at the wrap.
    auto check = [&](int lines, int along, bool columns, const char* what) {
      // Means over blocks of lines as wide as the dither's period, so that its pattern cancels.
      int block = lines % 4 == 0 ? 4 : (lines % 2 == 0 ? 2 : 1);
      int blocks = lines / block;
      std::vector<double> mean(size_t(blocks), 0.0);
      for (int l = 0; l < blocks * block; ++l)
        for (int a = 0; a < along; ++a) mean[l / block] += (columns ? bright(l, a) : bright(a, l)) / (along * block);
      // Compared with the steps near the edges, where the picture has no features of its own.
      double near = 0;
      // Averages six steps, three from each end. It reads mean[3] and mean[blocks - 4], so a
      // picture needs at least four blocks each way it is checked.
      for (int k = 0; k < 3; ++k)
        near += (std::fabs(mean[k + 1] - mean[k]) + std::fabs(mean[blocks - 1 - k] - mean[blocks - 2 - k])) / 6;
      // The fixed 0.2 leaves room where the edges are flat and near is about 0. With near at 0.5
      // the step across the wrap may be up to 1.2.
      EXPECT_LE(std::fabs(mean[0] - mean[blocks - 1]), 2 * near + 0.2) << what;
    };
    check(d.w, d.h, true, "left and right edges do not meet");
    if (w.vertical) check(d.h, d.w, false, "top and bottom edges do not meet");
  }
}

// The results table and the record panels draw the 10x13 glyphs 9 wide.
TEST(ShippedPictures, LargeGlyphsKeepToNineColumns) {
  Decoded d;
  ASSERT_TRUE(DecodeWithGiflib(SOURCE + "/resources/gif/124.gif", &d));
  for (const Region& r : LoadManifest()) {
    // rfind with position 0 matches only at the start of the name, so this keeps the glyphs whose
    // names begin with large_.
    if (r.id != 124 || r.name.rfind("large_", 0) != 0) continue;
    for (int y = r.y; y < r.y + r.h; ++y)
      EXPECT_TRUE(d.Transparent(r.x + 9, y)) << r.name << " uses its tenth column at row " << y - r.y;
  }
}

// Sprites packed edge to edge must not bleed into each other. Where two rectangles the game reads
// share pixels (the results table's last row and the FAILED label), those pixels are transparent.
TEST(ShippedPictures, SpritesOfTheSameSheetDoNotOverlap) {
  std::vector<Region> regions = LoadManifest();
  std::map<int, Decoded> pics;
  for (int id : PicturesInManifest(regions))
    ASSERT_TRUE(DecodeWithGiflib(SOURCE + "/resources/gif/" + std::to_string(id) + ".gif", &pics[id])) << id;
  for (size_t a = 0; a < regions.size(); ++a)
    for (size_t b = a + 1; b < regions.size(); ++b) {
      const Region& p = regions[a];
      const Region& q = regions[b];
      if (p.id != q.id || p.kind != "sprite" || q.kind != "sprite") continue;
      // A 240x320 rectangle has 76800 pixels, above the limit of 72000. It is left out because
      // each sprite lying inside it would otherwise count as an overlap.
      bool big = (p.w * p.h >= 240 * 300) || (q.w * q.h >= 240 * 300);  // whole backgrounds
      if (big) continue;
      // The common rectangle, far edges exclusive. Sprites that only touch, such as x 0..9 and
      // 10..19, give x0 = x1 = 10, so the loops do not run and nothing is shared.
      int x0 = std::max(p.x, q.x), x1 = std::min(p.x + p.w, q.x + q.w);
      int y0 = std::max(p.y, q.y), y1 = std::min(p.y + p.h, q.y + q.h);
      const Decoded& d = pics[p.id];
      x1 = std::min(x1, d.w);
      y1 = std::min(y1, d.h);
      int shared = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) shared += !d.Transparent(x, y);
      EXPECT_EQ(shared, 0) << p.id << ": " << p.name << " overlaps " << q.name;
    }
}

TEST(ShippedIcon, IsA16x16TrueColourBitmap) {
  std::vector<uint8_t> f = ReadBytes(SOURCE + "/resources/icon/123.bmp");
  // 54 bytes of headers, then 16 rows of 48 bytes. As 48 is a multiple of four, the rows need no
  // padding, and the file is 822 bytes long.
  ASSERT_EQ(f.size(), 54u + 16u * 16u * 3u);
  EXPECT_EQ(f[0], 'B');
  EXPECT_EQ(f[1], 'M');
  auto le32 = [&](size_t p) { return uint32_t(f[p] | (f[p + 1] << 8) | (f[p + 2] << 16) | (uint32_t(f[p + 3]) << 24)); };
  // The header fields in turn: where the pixels start, width, height, bits per pixel and
  // compression, where 0 means none. A positive height means that the rows are stored from the
  // bottom up.
  EXPECT_EQ(le32(10), 54u);
  EXPECT_EQ(le32(18), 16u);
  EXPECT_EQ(le32(22), 16u);
  EXPECT_EQ(f[28], 24);
  EXPECT_EQ(le32(30), 0u);
}

// The icon theme picks the size it needs; a missing or mis-sized one shows blurred or not at all.
TEST(ShippedIcon, EveryDesktopSizeIsAPngOfThatSize) {
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const std::string name = "velmora-" + std::to_string(size) + ".png";
    std::vector<uint8_t> png = ReadBytes(SOURCE + "/resources/icon/" + name);
    // Offset 25 is the last one read below. The signature and the head of the first chunk take 16
    // bytes, then come width and height, high byte first, the bit depth and the colour type, where
    // 6 is true colour with alpha.
    ASSERT_GT(png.size(), 26u) << name;
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG") << name;
    auto be32 = [&](size_t p) { return uint32_t(png[p] << 24 | png[p + 1] << 16 | png[p + 2] << 8 | png[p + 3]); };
    EXPECT_EQ(be32(16), uint32_t(size)) << name;
    EXPECT_EQ(be32(20), uint32_t(size)) << name;
    EXPECT_EQ(png[25], 6) << name << " has an alpha channel";
  }
}

#ifdef VELMORA_ASSETGEN
// Walks the files of a only, so the order of the arguments matters: a file that just b has is not
// reported, which lets resources hold files the generator does not write. A file absent from b
// reads as no bytes and so differs from a non-empty one. On a difference, why gets the first path
// found.
bool SameTree(const fs::path& a, const fs::path& b, std::string* why) {
  for (const auto& e : fs::recursive_directory_iterator(a)) {
    if (!e.is_regular_file()) continue;
    fs::path rel = fs::relative(e.path(), a);
    if (ReadBytes(e.path().string()) != ReadBytes((b / rel).string())) {
      *why = rel.string();
      return false;
    }
  }
  return true;
}
#endif

TEST(Generator, WritesTheSameBytesEveryRunAndMatchesTheCommittedFiles) {
#ifndef VELMORA_ASSETGEN
  GTEST_SKIP() << "velmora_assetgen is not built (no FreeType)";
#else
  if (!fs::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")) GTEST_SKIP() << "DejaVu fonts missing";
  // The process number keeps test runs going on at the same time apart; the removal after it
  // clears what an earlier process with the same number left.
  fs::path base = fs::temp_directory_path() / ("velmora_assetgen_" + std::to_string(::getpid()));
  fs::remove_all(base);
  for (const char* run : {"a", "b"}) {
    std::string cmd = std::string(VELMORA_ASSETGEN) + " generate --root " + SOURCE + " --out " + (base / run).string();
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  std::string why;
  // Both comparisons are expectations, not assertions, so the temporary tree is still removed
  // after a difference.
  EXPECT_TRUE(SameTree(base / "a", base / "b", &why)) << why << " differs between two runs";
  EXPECT_TRUE(SameTree(base / "a", fs::path(SOURCE) / "resources", &why))
      << "resources/" << why << " is not what the generator writes now; run velmora_assetgen generate";
  fs::remove_all(base);
#endif
}

}  // namespace
