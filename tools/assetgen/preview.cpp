/*
 * Turns finished pictures into enlarged PNG files for checking by eye. WritePreviews writes an
 * annotated and a plain copy of each picture, then packs the sprite rectangles into one contact
 * sheet and lays animation frames out in strips. The manifest's regions drive all the outlines and
 * crops, and Zoom enlarges the pixels for each output. A failed write does not stop the rest, but
 * makes the final result false.
 */
#include "preview.h"

#include <algorithm>
#include <cstring>

#include "output.h"
#include "pixelfont.h"

namespace assetgen {

namespace {

constexpr int ZOOM = 3;

// Nearest-neighbour enlargement: with z = 3, output column 7 reads source column 2. The checker
// squares are 6 output pixels wide whatever the zoom.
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

// Kinds other than plain and area, sprites included, come out red.
Rgb KindColour(const std::string& kind) {
  if (kind == "plain") return {0, 255, 255};
  if (kind == "area") return {255, 255, 0};
  return {255, 0, 0};
}

// The box allows 6 pixels a character plus a margin, so "abc" gets 19 by 9 pixels around the
// 7-pixel-high glyphs.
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
    // Ids 0 and 123 get no outlines; id 0 is the icon, which is named by its width further down so
    // that its sizes don't overwrite each other.
    if (p.id != 0 && p.id != 123) {
      for (const Region& r : m.Of(p.id)) {
        // A region as large as the picture would only frame its border.
        if (r.w >= p.image.w && r.h >= p.image.h) continue;
        FrameRect(z, r.x * ZOOM, r.y * ZOOM, r.w * ZOOM, r.h * ZOOM, KindColour(r.kind));
      }
      // Labels take a second pass so that no later frame cuts through them. A ten-letter name
      // needs 60 pixels, so a cell 19 wide and 19 high goes unlabelled, while one 20 high keeps
      // its label.
      for (const Region& r : m.Of(p.id)) {
        if (r.w >= p.image.w && r.h >= p.image.h) continue;
        // Labels of tiny cells would cover the art; their position says what they are.
        if (r.w * ZOOM < int(r.name.size()) * 6 && r.h < 20) continue;
        Label(z, r.x * ZOOM + 1, r.y * ZOOM + 1, Lower(r.name), KindColour(r.kind));
      }
    }
    std::string name = p.id == 0 ? "icon-" + std::to_string(p.image.w) : std::to_string(p.id);
    // The write stands before ok in the expression; the other way round, one failure would skip
    // all later files.
    ok = WritePng(dir + "/" + name + ".png", z) && ok;
    // Zoomed afresh, because z already carries the outlines.
    ok = WritePng(dir + "/" + name + "-plain.png", Zoom(p.image, ZOOM, true)) && ok;
  }
  // Contact sheet: every sprite rectangle on its own, in manifest order, at 3x.
  struct Cell {
    // Points into pics, so cells must not outlive that vector.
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
    // A 20x10 sprite with a five-letter name takes 66 by 44 pixels here.
    int w = std::max(c.r.w * ZOOM, int(std::min<size_t>(c.r.name.size(), 24)) * 6) + 6;
    int h = c.r.h * ZOOM + 14;
    if (x + w > sheetW) {
      x = 4;
      y += rowH + 4;
      rowH = 0;
    }
    // Kept parallel to cells: at[i] is the corner of cells[i].
    at.push_back({x, y});
    x += w;
    rowH = std::max(rowH, h);
  }
  // The height is known only after the layout pass, hence the separate drawing loop. With no
  // sprites a 12-pixel-high sheet is still written.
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
  // Animation cycles: frames named NAME_0, NAME_1, ... laid out left to right, one strip a row.
  std::vector<std::vector<Cell>> strips;
  for (const PreviewPicture& p : pics) {
    std::vector<Region> rs = m.Of(p.id);
    for (const Region& r : rs) {
      // The length test comes first because compare throws if its start lies past the end of the
      // name.
      if (r.name.size() < 3 || r.name.compare(r.name.size() - 2, 2, "_0") != 0) continue;
      static const char* const CYCLES[] = {"arrow", "run_", "walk_", "crouch_", "joy_", "wave_", "sad_", "starter_", "spin_"};
      if (std::none_of(std::begin(CYCLES), std::end(CYCLES), [&](const char* c) { return r.name.find(c) != std::string::npos; }))
        continue;
      std::string base = r.name.substr(0, r.name.size() - 1);
      std::vector<Cell> strip;
      // From "run_0" the base is "run_", and frames are collected until a number is missing; a gap
      // at 2 leaves out run_3. Frame 0 is r itself, so a strip is never empty and s[0] below is
      // valid.
      for (int f = 0;; ++f) {
        auto it = std::find_if(rs.begin(), rs.end(), [&](const Region& q) { return q.name == base + std::to_string(f); });
        if (it == rs.end()) break;
        strip.push_back({&p.image, *it});
      }
      // Twice round, so the join from the last frame to the first shows.
      std::vector<Cell> twice = strip;
      twice.insert(twice.end(), strip.begin(), strip.end());
      strips.push_back(twice);
    }
  }
  if (!strips.empty()) {
    int w = 0, h = 4;
    for (auto& s : strips) {
      // The 150 pixels reserved for the label, the gaps of 4 and the row spacing of 6 must match
      // the drawing loop below.
      int sw = 150, sh = 0;
      for (auto& c : s) { sw += c.r.w * ZOOM + 4; sh = std::max(sh, c.r.h * ZOOM); }
      w = std::max(w, sw);
      h += sh + 6;
    }
    Image out(w, h);
    FillRect(out, 0, 0, w, h, {40, 40, 48});
    int y0 = 4;
    for (auto& s : strips) {
      std::string label = std::to_string(s[0].r.id) + " " + Lower(s[0].r.name.substr(0, s[0].r.name.size() - 2));
      DrawSmallText(out, 4, y0 + 4, label.c_str(), {230, 230, 230});
      int x0 = 150, sh = 0;
      for (auto& c : s) {
        Image z = Zoom(Crop(*c.src, c.r.x, c.r.y, c.r.w, c.r.h), ZOOM, true);
        Blit(out, z, x0, y0);
        x0 += z.w + 4;
        sh = std::max(sh, z.h);
      }
      y0 += sh + 6;
    }
    ok = WritePng(dir + "/strips.png", out) && ok;
  }
  return ok;
}

}  // namespace assetgen
