// Running text for the instructions pages: wrapped paragraphs on one baseline spacing, bullets.
#include "page_text.h"

#include <algorithm>
#include <vector>

#include "pixelfont.h"

namespace assetgen {

// One line of running text. A bar in front of it pins the line's box to the font's full height,
// so every line shares one baseline spacing; the bar is cut off again.
Mask LineMask(Face face, const std::string& text, double size) {
  Mask m = RenderText(face, "|" + text, size, size, 0, 0);
  int x = 0;
  while (x < m.w) {
    bool ink = false;
    for (int y = 0; y < m.h; ++y) ink = ink || m.At(x, y);
    if (!ink) break;
    ++x;
  }
  while (x < m.w) {
    bool ink = false;
    for (int y = 0; y < m.h; ++y) ink = ink || m.At(x, y);
    if (ink) break;
    ++x;
  }
  Mask out(std::max(1, m.w - x), m.h);
  for (int y = 0; y < m.h; ++y)
    for (int i = 0; i + x < m.w; ++i) out.Set(i, y, m.At(i + x, y));
  return out;
}

// Words wrapped into the width; returns the y below the last line.
int Paragraph(Image& im, int x, int y, int w, const std::string& text, Face face, double size, Rgb c, int lineH) {
  std::vector<std::string> words;
  std::string cur;
  for (char ch : text) {
    if (ch == ' ') {
      if (!cur.empty()) words.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  if (!cur.empty()) words.push_back(cur);
  std::string line;
  auto flush = [&]() {
    if (line.empty()) return;
    Mask m = LineMask(face, line, size);
    PaintMask(im, m, x, y, {c}, 128);
    y += lineH;
    line.clear();
  };
  for (const std::string& wd : words) {
    std::string trial = line.empty() ? wd : line + " " + wd;
    if (LineMask(face, trial, size).w > w && !line.empty()) {
      flush();
      line = wd;
    } else {
      line = trial;
    }
  }
  flush();
  return y;
}

void Bullet(Image& im, int x, int y) {
  FillRect(im, x, y, 5, 5, pal::INK);
  FillRect(im, x + 1, y + 1, 3, 3, pal::GOLD);
  im.Set(x + 1, y + 1, pal::GOLD_LIGHT);
}

Image InstructionsPage(const std::string& title, const std::string& footer) {
  Image im(240, 320);
  GradientRect(im, 0, 0, 240, 320, {{28, 48, 130}, pal::NAVY, {10, 16, 58}}, true);
  FrameRect(im, 0, 0, 240, 320, pal::INK);
  FrameRect(im, 2, 2, 236, 316, pal::GOLD_DARK);
  TextStyle heading;
  heading.fill = FILL_GOLD;
  heading.outlineWidth = 2;
  heading.shadow = true;
  Caption(im, 10, 7, 220, 26, title, Face::SANS_BOLD, heading);
  FillRect(im, 20, 35, 200, 1, pal::GOLD);
  TextStyle foot;
  foot.fill = FILL_YELLOW;
  Caption(im, 10, 298, 220, 16, footer, Face::CONDENSED_BOLD, foot);
  return im;
}

// A small meter with the bar near the top and the mark where to press.
void MiniMeter(Image& im, int x, int y, int w) {
  Panel(im, x, y, w, 14, 2, pal::INK, {110, 170, 250}, {20, 50, 150}, {200, 230, 255}, {10, 30, 100});
  FillRect(im, x + 2, y + 2, w - 4, 10, pal::INK);
  for (int i = 0; i < w - 9; ++i) {
    Rgb c = Mix({20, 130, 40}, {170, 255, 90}, i / double(w - 9));
    for (int j = 0; j < 8; ++j) im.Set(x + 3 + i, y + 3 + j, j < 2 ? Mix(c, pal::WHITE, 0.4) : c);
  }
  // The arrow over the top end: press here.
  FillPolygon(im, {{x + w - 12.0, y - 9.0}, {x + w + 0.0, y - 9.0}, {x + w - 6.0, y - 1.0}}, pal::INK);
  FillPolygon(im, {{x + w - 10.0, y - 8.0}, {x + w - 2.0, y - 8.0}, {x + w - 6.0, y - 2.5}}, pal::GOLD);
}


void ButtonBadge(Image& im, int x, int y, char letter, Rgb colour, Rgb light) {
  FillCircle(im, x + 3.5, y + 4, 7, pal::INK);
  FillCircle(im, x + 3.5, y + 4, 6, colour);
  FillCircle(im, x + 2.5, y + 3, 3.5, light);
  CellGlyph(im, x, y, SmallGlyph(letter), 7, 1, 1, FILL_WHITE, pal::INK);
}

void InstructionsTrackScene(Image& im, int px, int py, int pw, int ph) {
  FillRect(im, px - 1, py - 1, pw + 2, ph + 2, pal::INK);
  GradientRect(im, px, py, pw, 34, {{120, 190, 250}, {180, 224, 255}}, true);
  for (int y = py + 34; y < py + 50; ++y) FillRect(im, px, y, pw, 1, ((y - py) / 4) % 2 ? Rgb{70, 170, 60} : Rgb{84, 186, 70});
  FillRect(im, px, py + 50, pw, ph - 50, {204, 98, 66});
  FillRect(im, px, py + 51, pw, 1, {240, 240, 236});
  FillRect(im, px, py + ph - 5, pw, 1, {240, 240, 236});
}

}  // namespace assetgen
