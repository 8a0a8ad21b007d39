/*
 * Turns text and small bitmaps into outlined, shaded lettering, and fills stands with a crowd.
 * Lettering starts as a mask of ink pixels: Caption fits it to a box, while CaptionSized takes a
 * size, such as one from CommonSize that suits several labels. Both align the mask and hand it to
 * DrawStyledMask, which lays down shadow, outline and fill in that order. CellGlyph builds its
 * mask from rows of text and outlines it itself. Each Dilate adds a pixel on every side, so its
 * callers shift the result up and left to match.
 */
#include "style.h"

#include <algorithm>
#include <cstring>

namespace assetgen {

const std::vector<Rgb> FILL_GOLD = {pal::GOLD_LIGHT, pal::GOLD, pal::GOLD_DARK};
const std::vector<Rgb> FILL_YELLOW = {{255, 255, 200}, {255, 230, 60}, {240, 180, 20}};
const std::vector<Rgb> FILL_WHITE = {pal::WHITE, {236, 242, 255}, pal::SILVER};
const std::vector<Rgb> FILL_LBLUE = {pal::LBLUE_LIGHT, pal::LBLUE, pal::LBLUE_DARK};
const std::vector<Rgb> FILL_RED = {pal::RED_LIGHT, pal::RED, pal::RED_DARK};
const std::vector<Rgb> FILL_GREEN = {pal::GREEN_LIGHT, pal::GREEN, pal::GREEN_DARK};
const std::vector<Rgb> FILL_ORANGE = {{255, 230, 150}, pal::ORANGE, {200, 90, 10}};

Mask Dilate(const Mask& m, bool diagonal) {
  // The result is 2 larger each way, and source pixel (0, 0) lands on (1, 1). A single pixel
  // becomes a full 3 by 3 block with diagonal set, and a plus sign without it.
  Mask out(m.w + 2, m.h + 2);
  for (int y = -1; y <= m.h; ++y)
    for (int x = -1; x <= m.w; ++x) {
      bool on = m.At(x, y) || m.At(x - 1, y) || m.At(x + 1, y) || m.At(x, y - 1) || m.At(x, y + 1);
      if (!on && diagonal) on = m.At(x - 1, y - 1) || m.At(x + 1, y - 1) || m.At(x - 1, y + 1) || m.At(x + 1, y + 1);
      if (on) out.Set(x + 1, y + 1, 255);
    }
  return out;
}

namespace {
void Stamp(Image& im, const Mask& m, int x, int y, Rgb c) {
  for (int j = 0; j < m.h; ++j)
    for (int i = 0; i < m.w; ++i)
      if (m.At(i, j)) im.Set(x + i, y + j, c);
}
}  // namespace

void DrawStyledMask(Image& im, const Mask& ink, int x, int y, const TextStyle& st) {
  Mask outer = ink;
  int grow = 0;
  for (int k = 0; k < st.outlineWidth; ++k) {
    outer = Dilate(outer, true);
    ++grow;
  }
  // The shadow is the outlined shape moved one pixel right and down, so it must come first or it
  // would cover the outline. With a width of 2, grow is 2 and the outline starts at x - 2, y - 2.
  if (st.shadow) Stamp(im, outer, x - grow + 1, y - grow + 1, st.shadowColor);
  if (st.outlineWidth > 0) Stamp(im, outer, x - grow, y - grow, st.outline);
  PaintMask(im, ink, x, y, st.fill, 1);
}

void Caption(Image& im, int x, int y, int w, int h, const std::string& text, Face face, const TextStyle& st,
             Align align, double aspect, int tracking) {
  int margin = st.outlineWidth;
  int extra = st.shadow ? 1 : 0;
  // The outline takes its width on both sides and the shadow one more pixel. A box of 180 by 38
  // with outline 2 and a shadow leaves 175 by 33 for the ink.
  Mask m = FitText(face, text, w - 2 * margin - extra, h - 2 * margin - extra, aspect, 0, tracking);
  int inkW = m.w + 2 * margin + extra, inkH = m.h + 2 * margin + extra;
  int ox = x;
  if (align == Align::CENTER) ox = x + (w - inkW) / 2;
  if (align == Align::RIGHT) ox = x + w - inkW;
  int oy = y + (h - inkH) / 2;
  DrawStyledMask(im, m, ox + margin, oy + margin, st);
}

double CommonSize(Face face, const std::vector<std::string>& texts, int w, int h, const TextStyle& st,
                  double aspect) {
  int extra = 2 * st.outlineWidth + (st.shadow ? 1 : 0);
  // Also the floor: 4.0 is returned even when some text does not fit at that size.
  double best = 4.0;
  for (double s = 4.0; s < 80.0; s += 0.25) {
    bool fits = true;
    for (const std::string& t : texts) {
      Mask m = RenderText(face, t, s * aspect, s, 0, 0);
      if (m.w + extra > w || m.h + extra > h) fits = false;
    }
    // The search ends at the first size where one text is too large, so the longest or tallest
    // text decides for all.
    if (!fits) break;
    best = s;
  }
  return best;
}

void CaptionSized(Image& im, int x, int y, int w, int h, const std::string& text, Face face, const TextStyle& st,
                  double size, Align align, double aspect) {
  int margin = st.outlineWidth;
  int extra = st.shadow ? 1 : 0;
  // Nothing is fitted here, so text too large for the box spills over. The size should be measured
  // with the same face, aspect, outline and shadow.
  Mask m = RenderText(face, text, size * aspect, size, 0, 0);
  int inkW = m.w + 2 * margin + extra, inkH = m.h + 2 * margin + extra;
  int ox = x;
  if (align == Align::CENTER) ox = x + (w - inkW) / 2;
  if (align == Align::RIGHT) ox = x + w - inkW;
  int oy = y + (h - inkH) / 2;
  DrawStyledMask(im, m, ox + margin, oy + margin, st);
}

void CellGlyph(Image& im, int cx, int cy, const char* const* rows, int nrows, int ox, int oy,
               const std::vector<Rgb>& fill, Rgb outline) {
  if (!rows) return;
  int w = 0;
  // Rows may differ in length; the widest sets the mask and shorter ones stay empty at the right.
  for (int j = 0; j < nrows; ++j) w = std::max(w, int(std::strlen(rows[j])));
  Mask m(w, nrows);
  for (int j = 0; j < nrows; ++j)
    for (int i = 0; rows[j][i]; ++i)
      if (rows[j][i] == '#') m.Set(i, j, 255);
  // The outline needs a free pixel around the glyph, and is painted before the fill so that the
  // ink stays on top.
  Mask o = Dilate(m, true);
  for (int j = 0; j < o.h; ++j)
    for (int i = 0; i < o.w; ++i)
      if (o.At(i, j)) im.Set(cx + ox - 1 + i, cy + oy - 1 + j, outline);
  PaintMask(im, m, cx + ox, cy + oy, fill, 1);
}

void DrawCrowdTiers(Image& im, int y0, int y1, const CrowdLayout& layout) {
  const Rgb shirts[8] = {{240, 60, 50}, {255, 210, 60}, {60, 140, 240}, {250, 250, 250},
                         {60, 190, 90}, {250, 130, 40}, {190, 80, 200}, {120, 200, 250}};
  const int t = layout.tierHeight;
  for (int y = y0; y < y1; ++y) {
    // With a tier height of 6, row 13 from the top is tier 2, row 1. The last row of each tier is
    // darkened to mark the step.
    int tier = (y - y0) / t, inTier = (y - y0) % t;
    Rgb seat = Mix({70, 80, 120}, {40, 46, 80}, double(tier) / layout.shadeTiers);
    for (int x = 0; x < 240; ++x) im.Set(x, y, inTier == t - 1 ? Scale(seat, 0.6) : seat);
  }
  // A spectator takes five rows, y to y + 4, and the bound drops a row of people that would pass
  // y1.
  for (int y = y0 + 1; y + 5 < y1; y += t)
    for (int x = (y / t) % 2; x < 240; x += 3) {
      // Seat, shirt, skin and arm depend only on this hash of the position, so the crowd is the
      // same on every run.
      uint32_t h = Hash(uint32_t(x), uint32_t(y));
      if (h % layout.emptyEvery == 0) continue;
      Rgb c = shirts[h % 8];
      Rgb skin = (h >> 8) % 3 == 0 ? Rgb{150, 100, 70} : Rgb{240, 190, 150};
      im.Set(x, y + 1, skin);
      im.Set(x + 1, y + 1, Scale(skin, 0.85));
      FillRect(im, x, y + 2, 2, 3, c);
      im.Set(x + 1, y + 4, Scale(c, 0.7));
      if ((h >> 12) % layout.armEvery == 0) im.Set(x, y, skin);  // an arm up
    }
}

}  // namespace assetgen
