// The hammer field (133): the throwing sector from the cage at the left edge, with chalk arcs
// where a hammer that comes down on them has flown 20, 40, 60 and 80 metres.
#include <cmath>
#include <string>

#include "hammer_art.h"
#include "pictures.h"
#include "pixelfont.h"
#include "style.h"

namespace assetgen {

namespace {

constexpr int ID = 133;
constexpr double PI = 3.14159265358979323846;
constexpr double SECTOR_HALF_ANGLE = 17.5;  // degrees either side of straight out
constexpr Rgb CHALK{248, 248, 240};
constexpr int FIELD_TOP = 106;

void Track(Image& im) {
  FillRect(im, 0, 93, 240, 13, {200, 96, 64});
  for (int y : {95, 99, 103}) FillRect(im, 0, y, 240, 1, {236, 228, 220});
  FillRect(im, 0, 105, 240, 1, {150, 70, 48});
}

void Grass(Image& im) {
  for (int y = FIELD_TOP; y < 297; ++y)
    for (int x = 0; x < 240; ++x) {
      double dx = x + 0.5 - FIELD_CENTRE_X, dy = y + 0.5 - FIELD_CENTRE_Y;
      double a = std::atan2(dy, dx) * 180 / PI;
      bool inSector = dx > 0 && std::fabs(a) < SECTOR_HALF_ANGLE;
      // Mown rings inside the sector, plain stripes outside it.
      double d = std::hypot(dx, dy);
      int band = inSector ? int(d / 11) : (x / 12);
      Rgb c = band % 2 ? Rgb{80, 178, 66} : Rgb{94, 192, 76};
      if (!inSector) c = Scale(c, 0.84);
      im.Set(x, y, c);
    }
}

void SectorLines(Image& im) {
  for (int side = -1; side <= 1; side += 2) {
    double a = side * SECTOR_HALF_ANGLE * PI / 180;
    for (double t = 10; t < 320; t += 0.25) {
      int x = int(std::floor(FIELD_CENTRE_X + t * std::cos(a)));
      int y = int(std::floor(FIELD_CENTRE_Y + 0.5 + t * std::sin(a)));
      if (y >= FIELD_TOP && y < 297) {
        im.Set(x, y, CHALK);
        im.Set(x, y + 1, Scale({80, 178, 66}, 0.7));
      }
    }
  }
}

// Chalk three pixels wide where the ball's centre lands: the drawn ball falls up to two pixels
// short of the flight's reach, where its position is cut to whole pixels.
void Arcs(Image& im) {
  for (int metres = 20; metres <= 80; metres += 20) {
    const double R = FieldRadius(metres);
    for (int y = FIELD_TOP; y < 297; ++y)
      for (int x = 0; x < 240; ++x) {
        double dx = x - FIELD_CENTRE_X, dy = y - FIELD_CENTRE_Y;
        double a = std::atan2(dy, dx) * 180 / PI;
        if (dx <= 0 || std::fabs(a) > SECTOR_HALF_ANGLE + 0.5) continue;
        if (std::fabs(std::hypot(dx, dy) - (R - 0.8)) <= 1.45) im.Set(x, y, CHALK);
      }
    // The distance on a small board just outside the upper sector line.
    const double a = -(SECTOR_HALF_ANGLE + 4.5) * PI / 180;
    int bx = int(std::lround(FIELD_CENTRE_X + R * std::cos(a))) - 7;
    int by = int(std::lround(FIELD_CENTRE_Y + R * std::sin(a))) - 5;
    FillRect(im, bx, by, 15, 10, pal::INK);
    FillRect(im, bx + 1, by + 1, 13, 8, {250, 250, 246});
    std::string label = std::to_string(metres);
    for (size_t i = 0; i < label.size(); ++i) DrawBits(im, bx + 2 + 6 * int(i), by + 2, SmallGlyph(label[i]), 7, pal::NAVY);
    FillRect(im, bx + 6, by + 10, 2, 3, pal::INK);
  }
}

// The cage seen from above at the left edge: the circle inside a U of netting open to the field.
void Cage(Image& im) {
  for (int y = 226; y < 274; ++y)
    for (int x = 0; x < 40; ++x) {
      double dx = x + 0.5 - FIELD_CENTRE_X, dy = y + 0.5 - FIELD_CENTRE_Y, d = std::hypot(dx, dy);
      double a = std::atan2(dy, dx) * 180 / PI;
      if (d < 7.5) im.Set(x, y, d > 6.3 ? CHALK : Rgb{196, 196, 188});
      else if (d < 9) im.Set(x, y, {150, 150, 146});
      if (std::fabs(a) > 38 && d >= 15 && d < 17.2) im.Set(x, y, ((x + y) % 2) ? Rgb{236, 236, 228} : Rgb{180, 184, 190});
      if (std::fabs(a) > 38 && d >= 17.2 && d < 18.2) im.Set(x, y, {40, 90, 40});
    }
  for (double a : {-38.0, 38.0, -100.0, 100.0, 180.0}) {
    double px = FIELD_CENTRE_X + 16 * std::cos(a * PI / 180), py = FIELD_CENTRE_Y + 16 * std::sin(a * PI / 180);
    FillCircle(im, px, py, 2.2, pal::INK);
    FillCircle(im, px, py, 1.3, {200, 204, 214});
  }
}

}  // namespace

Image DrawHammerField(const Manifest& m) {
  Image im(240, 320);
  DrawDistanceHud(im, "HAMMER");
  DrawCrowdTiers(im, 73, 93, {5, 4, 7, 9});
  Track(im);
  Grass(im);
  SectorLines(im);
  Arcs(im);
  Cage(im);
  DrawThrowControls(im);
  FlattenPlains(im, m, ID);
  return im;
}

}  // namespace assetgen
