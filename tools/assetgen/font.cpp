/*
 * Turns text into cropped masks whose pixels are either fully on or off. One shared Library opens
 * font faces on demand, and Render lays out the glyphs, thresholds them and crops to the ink. The
 * fitting functions have no formula for the size: they call Render again and again in small steps
 * and keep a result that fits the box.
 */
#include "font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace assetgen {

namespace {

const char* FaceFile(Face f) {
  switch (f) {
    case Face::SANS_BOLD: return "DejaVuSans-Bold.ttf";
    case Face::CONDENSED_BOLD: return "DejaVuSansCondensed-Bold.ttf";
    case Face::SANS: return "DejaVuSans.ttf";
    case Face::CONDENSED: return "DejaVuSansCondensed.ttf";
    case Face::SERIF_BOLD: return "DejaVuSerif-Bold.ttf";
    case Face::MONO_BOLD: return "DejaVuSansMono-Bold.ttf";
  }
  return "DejaVuSans-Bold.ttf";
}

struct Library {
  FT_Library lib = nullptr;
  FT_Face faces[6] = {};
  Library() { FT_Init_FreeType(&lib); }
  ~Library() {
    // Faces are released before the library that owns them, since closing the library first would
    // leave their handles dangling.
    for (FT_Face f : faces)
      if (f) FT_Done_Face(f);
    if (lib) FT_Done_FreeType(lib);
  }
  FT_Face Get(Face f) {
    int i = int(f);
    // A face is opened on first use and kept. A failed open stays null and is tried again at the
    // next call.
    if (!faces[i] && lib) {
      std::string path = std::string(VELMORA_FONT_DIR) + "/" + FaceFile(f);
      if (FT_New_Face(lib, path.c_str(), 0, &faces[i]) != 0) faces[i] = nullptr;
    }
    return faces[i];
  }
};

Library& Lib() {
  static Library lib;
  return lib;
}

// Ink mask of the text on a generous canvas, then cropped.
Mask Render(FT_Face face, const std::string& text, double sx, double sy, int pad, int tracking) {
  // Sizes are 26.6 fixed point, and at 72 dpi a point is one pixel: 12.5 becomes 800.
  FT_Set_Char_Size(face, FT_F26Dot6(std::lround(sx * 64)), FT_F26Dot6(std::lround(sy * 64)), 72, 72);
  int asc = int(std::ceil(sy * 1.2)) + 4;
  int cw = int(text.size() * (sx * 1.5 + tracking + 2)) + 16;
  int ch = int(std::ceil(sy * 1.8)) + 8;
  Mask canvas(cw, ch);
  int penX = 4;
  FT_UInt prev = 0;
  // Each byte is taken as one character code, so a multi-byte UTF-8 character would come out as
  // several glyphs.
  for (unsigned char c : text) {
    FT_UInt gi = FT_Get_Char_Index(face, c);
    if (prev && gi) {
      FT_Vector k;
      if (FT_Get_Kerning(face, prev, gi, FT_KERNING_DEFAULT, &k) == 0) penX += int(k.x >> 6);
    }
    if (FT_Load_Glyph(face, gi, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) continue;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) continue;
    FT_Bitmap& bm = face->glyph->bitmap;
    int ox = penX + face->glyph->bitmap_left, oy = asc - face->glyph->bitmap_top;
    for (unsigned j = 0; j < bm.rows; ++j)
      for (unsigned i = 0; i < bm.width; ++i) {
        uint8_t v = bm.buffer[j * bm.pitch + i];
        int x = ox + int(i), y = oy + int(j);
        // The stronger coverage wins where glyph boxes overlap, so a faint edge cannot erase a
        // neighbour's ink.
        if (v > canvas.At(x, y)) canvas.Set(x, y, v);
      }
    penX += int((face->glyph->advance.x + 32) >> 6) + tracking;
    prev = gi;
  }
  int x0 = cw, y0 = ch, x1 = -1, y1 = -1;
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x)
      if (canvas.At(x, y) >= 128) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  // Text without ink, such as spaces, gives a 1 x 1 mask with no padding.
  if (x1 < 0) return Mask(1, 1);
  Mask out(x1 - x0 + 1 + 2 * pad, y1 - y0 + 1 + 2 * pad);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) out.Set(x - x0 + pad, y - y0 + pad, canvas.At(x, y) >= 128 ? 255 : 0);
  return out;
}

}  // namespace

bool FontsAvailable() { return Lib().Get(Face::SANS_BOLD) != nullptr && Lib().Get(Face::CONDENSED_BOLD) != nullptr; }

Mask RenderText(Face face, const std::string& text, double sx, double sy, int pad, int tracking) {
  FT_Face f = Lib().Get(face);
  if (!f) return Mask(1, 1);
  return Render(f, text, sx, sy, pad, tracking);
}

Mask FitText(Face face, const std::string& text, int w, int h, double aspect, int pad, int tracking) {
  FT_Face f = Lib().Get(face);
  if (!f) return Mask(1, 1);
  Mask best(1, 1);
  // The first size that overflows ends the search and the one before it is returned; if even size
  // 4 is too big, the result is the 1 x 1 mask.
  for (double s = 4.0; s < 80.0; s += 0.25) {
    Mask m = Render(f, text, s * aspect, s, pad, tracking);
    if (m.w > w || m.h > h) break;
    best = m;
  }
  return best;
}

Mask FitGlyph(Face face, char c, int w, int h, bool keepNarrow) {
  FT_Face f = Lib().Get(face);
  if (!f) return Mask(1, 1);
  std::string s(1, c);
  // Find the vertical size that gives exactly h rows of ink, then the horizontal one.
  double sy = h;
  Mask m;
  // Takes the first size with at least h rows of ink; sy then stays fixed while only the width is
  // adjusted.
  for (double t = h * 0.8; t < h * 2.5; t += 0.125) {
    m = Render(f, s, t, t, 0, 0);
    if (m.h >= h) { sy = t; break; }
  }
  double sx = sy;
  for (int iter = 0; iter < 200; ++iter) {
    m = Render(f, s, sx, sy, 0, 0);
    if (m.w <= w) break;
    sx -= 0.125;
  }
  if (!keepNarrow) {
    // Each wider size is tried before it is accepted, so m remains the last one within w.
    for (int iter = 0; iter < 200; ++iter) {
      Mask n = Render(f, s, sx + 0.125, sy, 0, 0);
      if (n.w > w) break;
      sx += 0.125;
      m = n;
    }
  }
  return m;
}

}  // namespace assetgen
