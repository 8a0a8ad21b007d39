// velmora_assetgen: writes the game's generated pictures into resources/, or previews of them.
//   velmora_assetgen generate [--root DIR] [--out RESOURCES_DIR] [--only ID]
//   velmora_assetgen preview OUTDIR [--root DIR] [--only ID]
// ROOT is the source tree (its tools/assetgen/regions.tsv is read); the pictures go to
// ROOT/resources unless --out names another folder.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "font.h"
#include "gfx/picture_table.h"
#include "output.h"
#include "pictures.h"
#include "mockups.h"
#include "preview.h"
#include "quantize.h"

using namespace assetgen;

namespace {

// Prints to stderr and returns 2, which main passes on, so a script can tell a wrong command line
// from a failed run, which gives 1.
int Usage() {
  std::fprintf(stderr,
               "usage: velmora_assetgen generate [--root DIR] [--out RESOURCES_DIR] [--only ID]\n"
               "       velmora_assetgen preview OUTDIR [--root DIR] [--only ID]\n");
  return 2;
}

// What the player sees is what the decoder gives back: the quantised picture.
Image FromIndexed(const Indexed& q) {
  Image im(q.w, q.h);
  // Index 0 is skipped, so those pixels stay as the new Image has them. The index runs row by row:
  // in a picture 240 wide, i = 485 is column 5 of row 2.
  for (int i = 0; i < q.w * q.h; ++i)
    if (q.index[i] != 0) im.Set(i % q.w, i / q.w, q.palette[q.index[i]]);
  return im;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string cmd = argv[1];
  std::string root = VELMORA_SOURCE_DIR, out;
  // 0 means no filter; since atoi also gives 0 for text without a leading number, such a value
  // selects everything.
  int only = 0;
  int i = 2;
  if (cmd == "preview") {
    if (argc < 3) return Usage();
    out = argv[2];
    i = 3;
  } else if (cmd != "generate") {
    return Usage();
  }
  // Each option takes the next argument as its value, hence the ++i. An option left without one
  // falls through to Usage, and so does --out under preview.
  for (; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--root") && i + 1 < argc) root = argv[++i];
    else if (!std::strcmp(argv[i], "--out") && i + 1 < argc && cmd == "generate") out = argv[++i];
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
  // --out moves only the written pictures; the manifest still comes from root.
  std::string resources = (cmd == "generate" && !out.empty()) ? out : root + "/resources";
  std::vector<PreviewPicture> shown;
  for (const PictureDef& def : Pictures()) {
    if (only && def.id != only) continue;
    const PictureInfo* info = FindPicture(def.id);
    Image im = def.draw(manifest);
    // A null info has to be caught here, before Quantize is given its colours.
    if (!info || im.w != info->width || im.h != info->height) {
      std::fprintf(stderr, "assetgen: picture %d is not drawn at its size\n", def.id);
      return 1;
    }
    Indexed q = Quantize(im, info->colours);
    if (cmd == "generate") {
      fs::create_directories(resources + "/gif");
      std::string path = resources + "/gif/" + std::to_string(def.id) + ".gif";
      if (!WriteGif(path, q)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return 1;
      }
    } else {
      shown.push_back({def.id, def.what, FromIndexed(q)});
    }
  }
  // The icons skip the size check and Quantize, and are drawn for a full run or for --only 123.
  if (!only || only == 123) {
    // The handheld's 16x16 icon, the window's icon, and every size the desktop's icon theme uses.
    Image icon16 = DrawIcon(16);
    if (cmd == "generate") {
      fs::create_directories(resources + "/icon");
      bool ok = WriteBmp24(resources + "/icon/123.bmp", icon16) &&
                WriteBmp32(resources + "/icon/" + std::to_string(WINDOW_ICON_ID) + ".bmp", DrawIcon(WINDOW_ICON_SIZE));
      // Once one write fails, the && keeps the remaining sizes from being drawn or written.
      for (int size : DESKTOP_ICON_SIZES)
        ok = ok && WritePng(resources + "/icon/velmora-" + std::to_string(size) + ".png", DrawIcon(size));
      if (!ok) {
        std::fprintf(stderr, "assetgen: cannot write the icons\n");
        return 1;
      }
    } else {
      shown.push_back({123, "window icon 16x16", icon16});
      for (int size : DESKTOP_ICON_SIZES)
        shown.push_back({0, "desktop icon " + std::to_string(size) + "x" + std::to_string(size), DrawIcon(size)});
    }
  }
  if (cmd == "preview") {
    fs::create_directories(out);
    std::map<int, Image> byId;
    // The desktop icons all carry id 0 and overwrite one another here, leaving the last size; no
    // mock-up asks for picture 0.
    for (const PreviewPicture& p : shown) byId[p.id] = p.image;
    bool ok = WritePreviews(out, shown, manifest);
    // The write stands to the left of && ok, so one failure does not stop the others. With --only
    // the map lacks pictures ComposeMockups insists on, and the loop has nothing to do.
    for (auto& [name, screen] : ComposeMockups(byId, manifest)) ok = WriteZoomedPng(out + "/" + name + ".png", screen, 2) && ok;
    if (!ok) {
      std::fprintf(stderr, "assetgen: cannot write the previews into %s\n", out.c_str());
      return 1;
    }
    std::printf("previews written to %s\n", out.c_str());
  }
  return 0;
}
