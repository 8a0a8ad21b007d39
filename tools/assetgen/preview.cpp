#include "preview.h"

#include <algorithm>
#include <cstring>

#include "output.h"
#include "pixelfont.h"

namespace assetgen {

namespace {

constexpr int ZOOM = 3;

Image Zoom(const Image& src, int z, bool checker) {
  Image out(src.w * z, src.h * z);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      int sx = x / z, sy = y / z;
      if (src.Opaque(sx, sy)) out.Set(x, y, src.At(sx, sy));
      else if (checker) out.Set(x, y, ((x / 6 + y / 6) & 1) ? Rgb{200, 200, 200} : Rgb{150, 150, 150});
    }
  return out;
}

Rgb KindColour(const std::string& kind) {
  if (kind == "plain") return {0, 255, 255};
  if (kind == "area") return {255, 255, 0};
  return {255, 0, 0};
}

void Label(Image& im, int x, int y, const std::string& text, Rgb c) {
  int w = int(text.size()) * 6 + 1;
  FillRect(im, x, y, w, 9, {0, 0, 0});
  DrawSmallText(im, x + 1, y + 1, text.c_str(), c);
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

}  // namespace

bool WriteZoomedPng(const std::string& path, const Image& im, int zoom) { return WritePng(path, Zoom(im, zoom, true)); }

bool WritePreviews(const std::string& dir, const std::vector<PreviewPicture>& pics, const Manifest& m) {
  bool ok = true;
  for (const PreviewPicture& p : pics) {
    Image z = Zoom(p.image, ZOOM, true);
    if (p.id != 0 && p.id != 123) {
      for (const Region& r : m.Of(p.id)) {
        if (r.w >= p.image.w && r.h >= p.image.h) continue;
        FrameRect(z, r.x * ZOOM, r.y * ZOOM, r.w * ZOOM, r.h * ZOOM, KindColour(r.kind));
      }
      for (const Region& r : m.Of(p.id)) {
        if (r.w >= p.image.w && r.h >= p.image.h) continue;
        // Labels of tiny cells would cover the art; their position says what they are.
        if (r.w * ZOOM < int(r.name.size()) * 6 && r.h < 20) continue;
        Label(z, r.x * ZOOM + 1, r.y * ZOOM + 1, Lower(r.name), KindColour(r.kind));
      }
    }
    std::string name = p.id == 0 ? "icon-64" : std::to_string(p.id);
    ok = WritePng(dir + "/" + name + ".png", z) && ok;
    ok = WritePng(dir + "/" + name + "-plain.png", Zoom(p.image, ZOOM, true)) && ok;
  }
  // Contact sheet: every sprite rectangle on its own, in manifest order, at 3x.
  struct Cell {
    const Image* src;
    Region r;
  };
  std::vector<Cell> cells;
  for (const PreviewPicture& p : pics)
    for (const Region& r : m.Of(p.id))
      if (r.kind == "sprite" && (r.w < p.image.w || r.h < p.image.h)) cells.push_back({&p.image, r});
  const int sheetW = 1500;
  int x = 4, y = 4, rowH = 0;
  std::vector<std::pair<int, int>> at;
  for (const Cell& c : cells) {
    int w = std::max(c.r.w * ZOOM, int(std::min<size_t>(c.r.name.size(), 24)) * 6) + 6;
    int h = c.r.h * ZOOM + 14;
    if (x + w > sheetW) {
      x = 4;
      y += rowH + 4;
      rowH = 0;
    }
    at.push_back({x, y});
    x += w;
    rowH = std::max(rowH, h);
  }
  Image sheet(sheetW, y + rowH + 8);
  FillRect(sheet, 0, 0, sheet.w, sheet.h, {40, 40, 48});
  for (size_t i = 0; i < cells.size(); ++i) {
    const Cell& c = cells[i];
    Image crop = Crop(*c.src, c.r.x, c.r.y, c.r.w, c.r.h);
    Image z = Zoom(crop, ZOOM, true);
    Blit(sheet, z, at[i].first, at[i].second);
    std::string label = std::to_string(c.r.id) + " " + Lower(c.r.name);
    if (label.size() > 24) label.resize(24);
    DrawSmallText(sheet, at[i].first, at[i].second + z.h + 3, label.c_str(), {230, 230, 230});
  }
  ok = WritePng(dir + "/contact.png", sheet) && ok;
  return ok;
}

}  // namespace assetgen
