// velmora_assetgen: writes the game's generated pictures into resources/, or previews of them.
//   velmora_assetgen generate [--root DIR] [--only ID]
//   velmora_assetgen preview OUTDIR [--root DIR] [--only ID]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "font.h"
#include "output.h"
#include "pictures.h"
#include "preview.h"
#include "quantize.h"

using namespace assetgen;

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: velmora_assetgen generate [--root DIR] [--only ID]\n"
               "       velmora_assetgen preview OUTDIR [--root DIR] [--only ID]\n");
  return 2;
}

// What the player sees is what the decoder gives back: the quantised picture.
Image FromIndexed(const Indexed& q) {
  Image im(q.w, q.h);
  for (int i = 0; i < q.w * q.h; ++i)
    if (q.index[i] != 0) im.Set(i % q.w, i / q.w, q.palette[q.index[i]]);
  return im;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string cmd = argv[1];
  std::string root = VELMORA_SOURCE_DIR, out;
  int only = 0;
  int i = 2;
  if (cmd == "preview") {
    if (argc < 3) return Usage();
    out = argv[2];
    i = 3;
  } else if (cmd != "generate") {
    return Usage();
  }
  for (; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--root") && i + 1 < argc) root = argv[++i];
    else if (!std::strcmp(argv[i], "--only") && i + 1 < argc) only = std::atoi(argv[++i]);
    else return Usage();
  }
  if (!FontsAvailable()) {
    std::fprintf(stderr, "assetgen: the DejaVu fonts are missing under %s\n", VELMORA_FONT_DIR);
    return 1;
  }
  Manifest manifest;
  std::string manifestPath = root + "/tools/assetgen/regions.tsv";
  if (!manifest.Load(manifestPath)) {
    std::fprintf(stderr, "assetgen: cannot read %s\n", manifestPath.c_str());
    return 1;
  }
  namespace fs = std::filesystem;
  std::vector<PreviewPicture> shown;
  for (const PictureDef& def : Pictures()) {
    if (only && def.id != only) continue;
    Image im = def.draw(manifest);
    if (im.w != def.width || im.h != def.height) {
      std::fprintf(stderr, "assetgen: picture %d drawn at the wrong size\n", def.id);
      return 1;
    }
    Indexed q = Quantize(im, def.colours);
    if (cmd == "generate") {
      fs::create_directories(root + "/resources/gif");
      std::string path = root + "/resources/gif/" + std::to_string(def.id) + ".gif";
      if (!WriteGif(path, q)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return 1;
      }
    } else {
      shown.push_back({def.id, def.what, FromIndexed(q)});
    }
  }
  if (!only || only == 123) {
    Image icon16 = DrawIcon(16), icon64 = DrawIcon(64);
    if (cmd == "generate") {
      fs::create_directories(root + "/resources/icon");
      if (!WriteBmp24(root + "/resources/icon/123.bmp", icon16) ||
          !WritePng(root + "/resources/icon/velmora-64.png", icon64)) {
        std::fprintf(stderr, "assetgen: cannot write the icons\n");
        return 1;
      }
    } else {
      shown.push_back({123, "window icon 16x16", icon16});
      shown.push_back({0, "desktop icon 64x64", icon64});
    }
  }
  if (cmd == "preview") {
    fs::create_directories(out);
    if (!WritePreviews(out, shown, manifest)) {
      std::fprintf(stderr, "assetgen: cannot write the previews into %s\n", out.c_str());
      return 1;
    }
    std::printf("previews written to %s\n", out.c_str());
  }
  return 0;
}
