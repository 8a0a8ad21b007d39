/*
 * Provides the pixel operations the pictures are built from: colour mixing, gradients, filled
 * shapes, outlines and copies between images. An image holds a colour and an opaque flag for each
 * pixel, and starts out transparent. Shapes have hard edges: a pixel is either set or left alone,
 * and ellipses, polygons and capsules decide by its centre. Outlining, copying and greying read
 * the opaque flags, so their result depends on what was painted before.
 */
#include "image.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {
// Rounds first, then limits, so brightening saturates instead of wrapping: 200 scaled by 1.6 is
// 320 and becomes 255.
uint8_t Clamp8(double v) { return uint8_t(std::clamp(int(std::lround(v)), 0, 255)); }
}  // namespace

Rgb Mix(Rgb a, Rgb b, double t) {
  return {Clamp8(a.r + (b.r - a.r) * t), Clamp8(a.g + (b.g - a.g) * t), Clamp8(a.b + (b.b - a.b) * t)};
}

Rgb Scale(Rgb c, double f) { return {Clamp8(c.r * f), Clamp8(c.g * f), Clamp8(c.b * f)}; }

Image::Image(int width, int height)
    : w(width), h(height), px(size_t(width) * height), opaque(size_t(width) * height, 0) {}

// A transparent pixel has no colour to mix with, so it takes c at full strength however small a
// is.
void Image::Blend(int x, int y, Rgb c, double a) {
  if (!In(x, y) || a <= 0) return;
  if (a >= 1 || !Opaque(x, y)) {
    Set(x, y, c);
    return;
  }
  Set(x, y, Mix(At(x, y), c, a));
}

// Each of the 16 thresholds occurs once per 4 by 4 tile, from 1/32 to 31/32; the mask also repeats
// the tile properly for negative coordinates.
double Bayer(int x, int y) {
  static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return (m[y & 3][x & 3] + 0.5) / 16.0;
}

void FillRect(Image& im, int x, int y, int w, int h, Rgb c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) im.Set(i, j, c);
}

void ClearRect(Image& im, int x, int y, int w, int h) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) im.Clear(i, j);
}

void FrameRect(Image& im, int x, int y, int w, int h, Rgb c) {
  for (int i = x; i < x + w; ++i) {
    im.Set(i, y, c);
    im.Set(i, y + h - 1, c);
  }
  for (int j = y; j < y + h; ++j) {
    im.Set(x, j, c);
    im.Set(x + w - 1, j, c);
  }
}

namespace {
// Needs at least one stop; stops are evenly spaced. With three, t = 0.75 becomes 1.5, halfway
// between the second and third. Limiting i to the last pair lets t = 1 reach the final stop.
Rgb GradientAt(const std::vector<Rgb>& stops, double t, int x, int y, bool dither) {
  if (stops.size() == 1) return stops[0];
  t = std::clamp(t, 0.0, 1.0) * double(stops.size() - 1);
  int i = std::min(int(t), int(stops.size()) - 2);
  double f = t - i;
  if (!dither) return Mix(stops[i], stops[i + 1], f);
  // Quantise to eighths of the step, then dither between the two nearest eighths.
  double q = f * 8.0;
  // For f = 0.3, q is 2.4: six of every 16 pixels have a threshold under 0.4 and take 3/8, the
  // others 2/8.
  int lo = int(q);
  double frac = q - lo;
  int pick = (frac > Bayer(x, y)) ? lo + 1 : lo;
  return Mix(stops[i], stops[i + 1], std::min(pick, 8) / 8.0);
}
}  // namespace

void GradientRect(Image& im, int x, int y, int w, int h, const std::vector<Rgb>& stops, bool dither) {
  for (int j = 0; j < h; ++j) {
    double t = h > 1 ? double(j) / (h - 1) : 0.0;
    for (int i = 0; i < w; ++i) im.Set(x + i, y + j, GradientAt(stops, t, x + i, y + j, dither));
  }
}

// Measures from the nearest corner centre, so each side must be at least 2r + 1 for the clamp
// bounds to stay in order. The extra 0.3 fills out the arc: with r = 2 the pixel beside a corner
// has 1 + 4 = 5, within 5.29, and only the corner itself (8) drops out.
bool InRoundRect(int px, int py, int x, int y, int w, int h, int r) {
  if (px < x || py < y || px >= x + w || py >= y + h) return false;
  int cx = std::clamp(px, x + r, x + w - 1 - r);
  int cy = std::clamp(py, y + r, y + h - 1 - r);
  double dx = px - cx, dy = py - cy;
  return dx * dx + dy * dy <= (r + 0.3) * (r + 0.3);
}

void FillRoundRect(Image& im, int x, int y, int w, int h, int r, Rgb c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (InRoundRect(i, j, x, y, w, h, r)) im.Set(i, j, c);
}

void Panel(Image& im, int x, int y, int w, int h, int r, Rgb outline, Rgb top, Rgb bottom, Rgb light,
           Rgb dark) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      if (!InRoundRect(i, j, x, y, w, h, r)) continue;
      // Three nested round rectangles, each a pixel smaller with a smaller radius, separate the
      // outline, the bevel and the gradient face.
      bool edge = !InRoundRect(i, j, x + 1, y + 1, w - 2, h - 2, std::max(r - 1, 0));
      if (edge) {
        im.Set(i, j, outline);
        continue;
      }
      bool inner = InRoundRect(i, j, x + 2, y + 2, w - 4, h - 4, std::max(r - 2, 0));
      if (!inner) {
        // Light from the upper left.
        bool upperLeft = std::min(j - y, i - x) <= std::min(y + h - 1 - j, x + w - 1 - i);
        im.Set(i, j, upperLeft ? light : dark);
        continue;
      }
      // The face runs from row 2 to row h - 3, so dividing by h - 5 gives exactly 0 and 1 at its
      // ends.
      double t = h > 5 ? double(j - y - 2) / (h - 5) : 0.0;
      im.Set(i, j, GradientAt({top, bottom}, t, i, j, true));
    }
}

// Whole coordinates are pixel corners: a circle of radius 1 at (2, 2) fills the four pixels around
// that corner. Add 0.5 to centre on a pixel.
void FillEllipse(Image& im, double cx, double cy, double rx, double ry, Rgb c) {
  int x0 = int(std::floor(cx - rx)), x1 = int(std::ceil(cx + rx));
  int y0 = int(std::floor(cy - ry)), y1 = int(std::ceil(cy + ry));
  for (int j = y0; j <= y1; ++j)
    for (int i = x0; i <= x1; ++i) {
      double dx = (i + 0.5 - cx) / rx, dy = (j + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) im.Set(i, j, c);
    }
}

void FillCircle(Image& im, double cx, double cy, double rad, Rgb c) { FillEllipse(im, cx, cy, rad, rad, c); }

void FillPolygon(Image& im, const std::vector<std::pair<double, double>>& pts, Rgb c) {
  if (pts.size() < 3) return;
  double miny = pts[0].second, maxy = pts[0].second;
  for (auto& p : pts) {
    miny = std::min(miny, p.second);
    maxy = std::max(maxy, p.second);
  }
  for (int j = int(std::floor(miny)); j <= int(std::ceil(maxy)); ++j) {
    double sy = j + 0.5;
    std::vector<double> xs;
    for (size_t k = 0; k < pts.size(); ++k) {
      auto a = pts[k], b = pts[(k + 1) % pts.size()];
      // Counting only one end of each edge makes crossings come in pairs, even at a vertex, and
      // leaves out level edges, which would divide by zero.
      if ((a.second <= sy && b.second > sy) || (b.second <= sy && a.second > sy))
        xs.push_back(a.first + (sy - a.second) * (b.first - a.first) / (b.second - a.second));
    }
    std::sort(xs.begin(), xs.end());
    // Fills between pairs of sorted crossings: 2.3 to 5.6 sets pixels 2 to 5, whose centres lie
    // between them.
    for (size_t k = 0; k + 1 < xs.size(); k += 2)
      for (int i = int(std::ceil(xs[k] - 0.5)); i + 0.5 <= xs[k + 1]; ++i) im.Set(i, j, c);
  }
}

void Capsule(Image& im, double x0, double y0, double x1, double y1, double r0, double r1, Rgb c) {
  double minx = std::min(x0 - r0, x1 - r1), maxx = std::max(x0 + r0, x1 + r1);
  double miny = std::min(y0 - r0, y1 - r1), maxy = std::max(y0 + r0, y1 + r1);
  double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  for (int j = int(std::floor(miny)); j <= int(std::ceil(maxy)); ++j)
    for (int i = int(std::floor(minx)); i <= int(std::ceil(maxx)); ++i) {
      double px = i + 0.5, py = j + 0.5;
      // Finds the nearest point of the axis, where the radius is interpolated between the ends;
      // with both ends equal, the shape is a circle of radius r0.
      double t = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0, 1.0) : 0.0;
      double qx = x0 + t * dx - px, qy = y0 + t * dy - py;
      double r = r0 + (r1 - r0) * t;
      if (qx * qx + qy * qy <= r * r) im.Set(i, j, c);
    }
}

void Line(Image& im, int x0, int y0, int x1, int y1, Rgb c) {
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    im.Set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    // Both tests must use this one value, taken before err changes; when both pass, the step is
    // diagonal.
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

// The first pass finds the rows that hold ink, so the gradient spans the visible letters and not
// the mask's empty margins.
void PaintMask(Image& im, const Mask& m, int x, int y, const std::vector<Rgb>& stops, int threshold) {
  int top = m.h, bottom = -1;
  for (int j = 0; j < m.h; ++j)
    for (int i = 0; i < m.w; ++i)
      if (m.At(i, j) >= threshold) {
        top = std::min(top, j);
        bottom = std::max(bottom, j);
      }
  if (bottom < 0) return;
  for (int j = top; j <= bottom; ++j) {
    double t = bottom > top ? double(j - top) / (bottom - top) : 0.0;
    Rgb c = GradientAt(stops, t, 0, 0, false);
    for (int i = 0; i < m.w; ++i)
      if (m.At(i, j) >= threshold) im.Set(x + i, y + j, c);
  }
}

void OutlineOpaque(Image& im, int x, int y, int w, int h, Rgb c, bool diagonal) {
  // The flags are copied first, or new outline pixels would count as neighbours and the outline
  // would keep spreading. It also stays inside the rectangle, so a shape touching the border gets
  // none there.
  std::vector<uint8_t> was(size_t(w) * h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) was[j * w + i] = im.Opaque(x + i, y + j);
  auto get = [&](int i, int j) { return i >= 0 && j >= 0 && i < w && j < h && was[j * w + i]; };
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      if (was[j * w + i]) continue;
      bool n = get(i - 1, j) || get(i + 1, j) || get(i, j - 1) || get(i, j + 1);
      if (!n && diagonal) n = get(i - 1, j - 1) || get(i + 1, j - 1) || get(i - 1, j + 1) || get(i + 1, j + 1);
      if (n) im.Set(x + i, y + j, c);
    }
}

void Blit(Image& dst, const Image& src, int x, int y) { BlitRegion(dst, x, y, src, 0, 0, src.w, src.h); }

// Transparent source pixels are skipped, so the destination shows through them.
void BlitRegion(Image& dst, int dx, int dy, const Image& src, int sx, int sy, int w, int h) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (src.Opaque(sx + i, sy + j)) dst.Set(dx + i, dy + j, src.At(sx + i, sy + j));
}

Image Crop(const Image& src, int x, int y, int w, int h) {
  Image out(w, h);
  BlitRegion(out, 0, 0, src, x, y, w, h);
  return out;
}

void Greyed(Image& im, int x, int y, int w, int h) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      if (!im.Opaque(i, j)) continue;
      Rgb c = im.At(i, j);
      // Luminance pressed into a darker range with a faint cool cast.
      double l = 40 + (0.3 * c.r + 0.59 * c.g + 0.11 * c.b) * 0.55;
      // Black comes out as (38, 39, 42) and white as (171, 176, 189), so contrast shrinks at both
      // ends.
      im.Set(i, j, {Clamp8(l * 0.95), Clamp8(l * 0.975), Clamp8(l * 1.05)});
    }
}

}  // namespace assetgen
