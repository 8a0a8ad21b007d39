// The sprint's instructions page (157): how Button A and the power meter drive the runner, the
// false-start rule and the qualifying time, with a small picture of the move.
#include <string>
#include <vector>

#include "eventfigure.h"
#include "instruction_text.h"
#include "pictures.h"
#include "pixelfont.h"
#include "style.h"

namespace assetgen {

namespace {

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

}  // namespace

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

void DrawInstructionsFrame(Image& im, const std::string& title) {
  GradientRect(im, 0, 0, 240, 320, {{28, 48, 130}, pal::NAVY, {10, 16, 58}}, true);
  FrameRect(im, 0, 0, 240, 320, pal::INK);
  FrameRect(im, 2, 2, 236, 316, pal::GOLD_DARK);
  TextStyle st;
  st.fill = FILL_GOLD;
  st.outlineWidth = 2;
  st.shadow = true;
  Caption(im, 10, 7, 220, 26, title, Face::SANS_BOLD, st);
  FillRect(im, 20, 35, 200, 1, pal::GOLD);
}

void DrawInstructionsFooter(Image& im) {
  TextStyle foot;
  foot.fill = FILL_YELLOW;
  Caption(im, 10, 298, 220, 16, "Tap or press Button A to start", Face::CONDENSED_BOLD, foot);
}

namespace {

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

}  // namespace

Image DrawSprintInstructions(const Manifest&) {
  Image im(240, 320);
  DrawInstructionsFrame(im, "100m Sprint");

  // The picture: a sprinter on the track, the meter below him.
  const int px = 14, py = 41, pw = 212, ph = 80;
  FillRect(im, px - 1, py - 1, pw + 2, ph + 2, pal::INK);
  GradientRect(im, px, py, pw, 34, {{120, 190, 250}, {180, 224, 255}}, true);
  for (int y = py + 34; y < py + 50; ++y) FillRect(im, px, y, pw, 1, ((y - py) / 4) % 2 ? Rgb{70, 170, 60} : Rgb{84, 186, 70});
  FillRect(im, px, py + 50, pw, 30, {204, 98, 66});
  FillRect(im, px, py + 51, pw, 1, {240, 240, 236});
  FillRect(im, px, py + 75, pw, 1, {240, 240, 236});
  Kit kit;
  for (int k = 0; k < 3; ++k) {
    // The stride in three moments, left to right, fading like a motion trail.
    Image fig(60, 70);
    DrawAthlete(fig, 26, 32, 52, SprintPose(0.25 + k * 0.333), kit, true);
    int lowest = 0;
    for (int y = 0; y < fig.h; ++y)
      for (int x = 0; x < fig.w; ++x)
        if (fig.Opaque(x, y)) lowest = y;
    for (int y = 0; y < fig.h; ++y)
      for (int x = 0; x < fig.w; ++x)
        if (fig.Opaque(x, y)) {
          Rgb c = fig.At(x, y);
          if (k < 2) c = Mix(c, {204, 98, 66}, 0.55 - 0.25 * k);
          int ty = py + 71 - lowest + y;
          if (ty < py + ph) im.Set(px + 2 + 40 * k + x, ty, c);
        }
  }
  // The meter with its bar at the top, the mark where to press and Button A.
  MiniMeter(im, px + 132, py + 62, 74);
  for (int i = 0; i < 3; ++i) CellGlyph(im, px + 170 + 6 * i, py + 42, SmallGlyph("TOP"[i]), 7, 1, 1, FILL_GOLD, pal::INK);
  FillCircle(im, px + 147.5, py + 47, 7, pal::INK);
  FillCircle(im, px + 147.5, py + 47, 6, {220, 40, 40});
  FillCircle(im, px + 146.5, py + 46, 3.5, {255, 110, 100});
  CellGlyph(im, px + 144, py + 43, SmallGlyph('A'), 7, 1, 1, FILL_WHITE, pal::INK);

  const int tx = 24, tw = 204, lh = 12;
  const double size = 10.5;
  int y = py + ph + 7;
  struct Item {
    const char* text;
    Rgb colour;
  };
  const Item items[4] = {
      {"Press Button A to run. Each press reads the power meter: press just as the bar reaches the top for full "
       "speed. If the bar overflows first, that stride is wasted.",
       pal::WHITE},
      {"Your speed is the average of your last three presses. Keep it high and the meter turns red: MAX!", pal::WHITE},
      {"Stay down until the starter fires. A press before the shot is a false start; the third one ends your race.",
       pal::WHITE},
      {"Beat the qualifying time to go on to the next event.", pal::WHITE},
  };
  for (const Item& it : items) {
    Bullet(im, tx - 11, y + 3);
    y = Paragraph(im, tx, y, tw, it.text, Face::SANS, size, it.colour, lh) + 5;
  }
  DrawInstructionsFooter(im);
  return im;
}

}  // namespace assetgen
