// Running text for the instructions pages: wrapped paragraphs on one baseline spacing, bullets.
#include "page_text.h"

#include <algorithm>
#include <vector>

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

Image InstructionsPage(const std::string& title) {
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
  Caption(im, 10, 298, 220, 16, "Tap or press Button A to start", Face::CONDENSED_BOLD, foot);
  return im;
}

}  // namespace assetgen
