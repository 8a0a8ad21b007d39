// RGBA raster with the drawing operations the pictures are built from.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};
constexpr bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

constexpr Rgb MAGENTA{255, 0, 255};

Rgb Mix(Rgb a, Rgb b, double t);  // t = 0 gives a
Rgb Scale(Rgb c, double f);       // brightness factor, clamped

// Pixels are either opaque or fully transparent; transparent ones become magenta in the GIF.
struct Image {
  int w = 0, h = 0;
  std::vector<Rgb> px;
  std::vector<uint8_t> opaque;

  Image() = default;
  Image(int width, int height);
  bool In(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  bool Opaque(int x, int y) const { return In(x, y) && opaque[y * w + x]; }
  Rgb At(int x, int y) const { return px[y * w + x]; }
  void Set(int x, int y, Rgb c) {
    if (In(x, y)) { px[y * w + x] = c; opaque[y * w + x] = 1; }
  }
  void Clear(int x, int y) {
    if (In(x, y)) opaque[y * w + x] = 0;
  }
  // Coverage blend onto what is there (onto the colour itself when the pixel is transparent).
  void Blend(int x, int y, Rgb c, double a);
};

// A coverage mask: 0..255 per pixel.
struct Mask {
  int w = 0, h = 0;
  std::vector<uint8_t> v;
  Mask() = default;
  Mask(int width, int height) : w(width), h(height), v(size_t(width) * height, 0) {}
  uint8_t At(int x, int y) const { return (x >= 0 && y >= 0 && x < w && y < h) ? v[y * w + x] : 0; }
  void Set(int x, int y, uint8_t a) {
    if (x >= 0 && y >= 0 && x < w && y < h) v[y * w + x] = a;
  }
};

// 4x4 ordered dither threshold in 0..1 for blending two colours without noise.
double Bayer(int x, int y);

void FillRect(Image& im, int x, int y, int w, int h, Rgb c);
void ClearRect(Image& im, int x, int y, int w, int h);
void FrameRect(Image& im, int x, int y, int w, int h, Rgb c);
// Vertical gradient through the given stops, ordered-dithered between neighbouring tones.
void GradientRect(Image& im, int x, int y, int w, int h, const std::vector<Rgb>& stops, bool dither);
bool InRoundRect(int px, int py, int x, int y, int w, int h, int r);
void FillRoundRect(Image& im, int x, int y, int w, int h, int r, Rgb c);
// A raised panel: outline, light upper-left bevel, dark lower-right bevel, gradient face.
void Panel(Image& im, int x, int y, int w, int h, int r, Rgb outline, Rgb top, Rgb bottom, Rgb light,
           Rgb dark);
void FillCircle(Image& im, double cx, double cy, double rad, Rgb c);
void FillEllipse(Image& im, double cx, double cy, double rx, double ry, Rgb c);
void FillPolygon(Image& im, const std::vector<std::pair<double, double>>& pts, Rgb c);
// Thick segment with round caps, radius tapering from r0 to r1; hard edged.
void Capsule(Image& im, double x0, double y0, double x1, double y1, double r0, double r1, Rgb c);
void Line(Image& im, int x0, int y0, int x1, int y1, Rgb c);

// Opaque pixels of a mask drawn in a vertical gradient (top..bottom of the mask's ink).
void PaintMask(Image& im, const Mask& m, int x, int y, const std::vector<Rgb>& stops, int threshold = 128);
// Dark 1-pixel outline around every opaque pixel of src (8-neighbourhood), written into dst.
void OutlineOpaque(Image& im, int x, int y, int w, int h, Rgb c, bool diagonal = true);
void Blit(Image& dst, const Image& src, int x, int y);
// Copies with the source transparent where it is transparent.
void BlitRegion(Image& dst, int dx, int dy, const Image& src, int sx, int sy, int w, int h);
Image Crop(const Image& src, int x, int y, int w, int h);
// Desaturated and darker copy: the "not available" look of icons.
void Greyed(Image& im, int x, int y, int w, int h);

}  // namespace assetgen
