// The skeet sheet (147): the shooter on the shared skeletal model (ready, the left and right shots,
// the failed stance with the head sinking, the cheering upper bodies), the clays and their
// bursts, the sight, the shells, the bonus bird and its burst, the hit gauge's fill.
#include <cmath>
#include <string>

#include "eventfigure.h"
#include "pictures.h"
#include "style.h"

namespace assetgen {

namespace {

constexpr int ID = 147;
constexpr double PI = 3.14159265358979323846;
constexpr double SIZE = 68;
// Hip of the shooter within his 67x100 cell; his feet stand on the bottom row.
constexpr double HIP_X = 32;
constexpr double HIP_Y = 63;
// Everything but the muzzle flash stays below this row, so that the shooter drawn without his
// top rows (out of shells) loses nothing but the flash.
constexpr int CUT_ROW = 22;
// Where the field shooter stands on the screen (for the cheering patches).
constexpr int SCREEN_X = 77;
constexpr int SCREEN_Y = 193;

// The field shooter cells are exactly the sheet's 67x100.
constexpr int SHOOTER_CELL_W = 67;
constexpr int SHOOTER_CELL_H = 100;

constexpr Rgb STEEL{70, 78, 96};
constexpr Rgb STEEL_LIGHT{150, 160, 184};
constexpr Rgb WOOD{150, 84, 36};
constexpr Rgb WOOD_LIGHT{196, 124, 60};

Kit ShooterKit() {
  Kit k;
  k.skin = {232, 176, 128};
  k.hair = {90, 56, 30};
  return k;
}

Dress ShooterDress() {
  Dress d;
  d.jacket = {40, 120, 80};  // shooting vest
  d.trousers = {206, 186, 146};
  d.shoe = {96, 60, 36};
  d.hat = true;
  d.hatColour = {250, 250, 250};
  return d;
}

struct Point {
  double x, y;
};

// A side-by-side shotgun from the butt along the unit direction (dx, dy).
void Shotgun(Image& im, Point butt, double dx, double dy, double len) {
  auto at = [&](double t) { return Point{butt.x + dx * len * t, butt.y + dy * len * t}; };
  const Point grip = at(0.30), action = at(0.42), tip = at(1.0), fore = at(0.62);
  Capsule(im, butt.x, butt.y, grip.x, grip.y, 2.6, 1.9, pal::INK);
  Capsule(im, grip.x, grip.y, tip.x, tip.y, 1.9, 1.5, pal::INK);
  Capsule(im, butt.x, butt.y, grip.x, grip.y, 1.7, 1.0, WOOD);
  Capsule(im, action.x, action.y, tip.x, tip.y, 0.9, 0.6, STEEL);
  Capsule(im, grip.x, grip.y, action.x, action.y, 1.1, 1.0, STEEL_LIGHT);
  Capsule(im, action.x, action.y, fore.x, fore.y, 1.1, 1.0, WOOD_LIGHT);
  Line(im, int(std::lround(action.x)), int(std::lround(action.y - 0.6)), int(std::lround(tip.x)),
       int(std::lround(tip.y - 0.6)), STEEL_LIGHT);
}

// The near hand drawn over the gun it holds.
void Hand(Image& im, Point p, Rgb skin) {
  FillCircle(im, p.x, p.y, 2.4, pal::INK);
  FillCircle(im, p.x, p.y, 1.5, skin);
}

Point Shoulder(const Pose& p, double dir) {
  const double t = p.torso * PI / 180.0;
  const double nx = HIP_X + dir * std::sin(t) * 0.30 * SIZE, ny = HIP_Y - std::cos(t) * 0.30 * SIZE;
  return {nx - dir * std::sin(t) * 0.03 * SIZE, ny + std::cos(t) * 0.03 * SIZE};
}

// Arm angles that put the hand at the target (screen coordinates of the cell).
void ArmTo(const Pose& p, double dir, Point hand, double& upper, double& fore) {
  const Point s = Shoulder(p, dir);
  ReachArm(0, 0, dir * (hand.x - s.x), hand.y - s.y, 0.16 * SIZE, upper, fore);
}

Pose Stance() {
  Pose p;
  p.torso = -4;
  p.head = -6;
  p.nearThigh = 12;
  p.nearShin = 4;
  p.farThigh = -14;
  p.farShin = -10;
  return p;
}

struct GunHold {
  double angle;  // degrees above the horizontal, toward the facing side
  double len;
  double buttForward, buttDown;  // butt relative to the shoulder
  double rearHand, foreHand;     // hands along the gun, 0 butt .. 1 muzzle
};

// The shooter holding the gun as `hold` says, facing right or left; flash > 0 adds the muzzle
// flash of that size and smoke > 0 a puff drifting from the muzzle.
Image Shooter(bool facingRight, const GunHold& hold, double flash, double smoke) {
  const double dir = facingRight ? 1.0 : -1.0;
  Pose p = Stance();
  const Point s = Shoulder(p, dir);
  const double a = hold.angle * PI / 180.0;
  const double dx = dir * std::cos(a), dy = -std::sin(a);
  const Point butt{s.x + dir * hold.buttForward, s.y + hold.buttDown};
  const Point rear{butt.x + dx * hold.len * hold.rearHand, butt.y + dy * hold.len * hold.rearHand};
  const Point fore{butt.x + dx * hold.len * hold.foreHand, butt.y + dy * hold.len * hold.foreHand};
  ArmTo(p, dir, rear, p.farUpper, p.farFore);
  ArmTo(p, dir, fore, p.nearUpper, p.nearFore);
  Image cell(SHOOTER_CELL_W, SHOOTER_CELL_H);
  DrawDressed(cell, HIP_X, HIP_Y, SIZE, p, ShooterKit(), ShooterDress(), facingRight);
  Shotgun(cell, butt, dx, dy, hold.len);
  Hand(cell, fore, ShooterKit().skin);
  const Point tip{butt.x + dx * hold.len, butt.y + dy * hold.len};
  if (smoke > 0) {
    for (int k = 0; k < 3; ++k) {
      const double r = smoke * (1.0 + 0.4 * k);
      const Point c{tip.x + dx * (3 + 4 * k) + dir * k, tip.y + dy * (3 + 4 * k) - 2 * k};
      FillCircle(cell, c.x, c.y, r + 1, {150, 150, 160});
      FillCircle(cell, c.x - 0.5, c.y - 0.5, r, {226, 226, 232});
    }
  }
  if (flash > 0) {
    const Point c{tip.x + dx * flash * 0.8, tip.y + dy * flash * 0.8};
    for (int k = 0; k < 8; ++k) {
      const double t = k * PI / 4 + 0.3;
      const double r = (k % 2 ? 0.55 : 1.0) * flash;
      Capsule(cell, c.x, c.y, c.x + std::cos(t) * r, c.y + std::sin(t) * r, 1.6, 0.4, {255, 140, 20});
    }
    FillCircle(cell, c.x, c.y, flash * 0.45, {255, 230, 90});
    FillCircle(cell, c.x, c.y, flash * 0.22, pal::WHITE);
  }
  return cell;
}

void Put(Image& sheet, const Image& cell, const Region& r, int rows) {
  for (int y = 0; y < rows && y < cell.h; ++y)
    for (int x = 0; x < r.w && x < cell.w; ++x)
      if (cell.Opaque(x, y)) sheet.Set(r.x + x, r.y + y, cell.At(x, y));
}

// A shot: the flash, the kick, the gun settling, the held aim.
void ShotFrames(Image& sheet, const Manifest& m, bool facingRight, int firstFrame) {
  const double KICK[4] = {9, 5, 2, 0};
  const double FLASH[4] = {9, 0, 0, 0};
  const double SMOKE[4] = {0, 2.2, 3.0, 0};
  for (int k = 0; k < 4; ++k) {
    const GunHold hold{36 + KICK[k], 34, 2, 1, 0.30, 0.60};
    Image cell = Shooter(facingRight, hold, FLASH[k], SMOKE[k]);
    Put(sheet, cell, m.Get(ID, "shooter_" + std::to_string(firstFrame + k)), SHOOTER_CELL_H);
  }
}

GunHold ReadyHold() { return {64, 33, 6, 16, 0.32, 0.62}; }

// A cheering upper body over the ready pose's legs; where the ready pose would still show
// through, the field behind the shooter covers it.
void Cheer(Image& sheet, const Manifest& m, const std::string& name, const Pose& arms, bool gunOverhead,
           double lift, const Image& field) {
  const Region& r = m.Get(ID, name);
  const Image ready = Shooter(true, ReadyHold(), 0, 0);
  Pose p = Stance();
  p.head = -16;
  p.nearUpper = arms.nearUpper;
  p.nearFore = arms.nearFore;
  p.farUpper = arms.farUpper;
  p.farFore = arms.farFore;
  Image cell(SHOOTER_CELL_W, SHOOTER_CELL_H);
  const Kit kit = ShooterKit();
  if (gunOverhead) {
    // Both hands hold the gun up high, level.
    const Point s = Shoulder(p, 1.0);
    const Point nearHand{s.x + 9, s.y - lift}, farHand{s.x - 8, s.y - lift};
    ArmTo(p, 1.0, nearHand, p.nearUpper, p.nearFore);
    ArmTo(p, 1.0, farHand, p.farUpper, p.farFore);
    DrawDressed(cell, HIP_X, HIP_Y, SIZE, p, kit, ShooterDress(), true);
    Shotgun(cell, {farHand.x - 8, farHand.y + 1}, 1.0, -0.03, 32);
    Hand(cell, nearHand, kit.skin);
    Hand(cell, farHand, kit.skin);
  } else {
    // One fist up, the gun held upright in the other hand.
    const Point s = Shoulder(p, 1.0);
    const Point gunHand{s.x + 9, s.y + 7};
    ArmTo(p, 1.0, gunHand, p.nearUpper, p.nearFore);
    DrawDressed(cell, HIP_X, HIP_Y, SIZE, p, kit, ShooterDress(), true);
    Shotgun(cell, {gunHand.x - 0.5, gunHand.y + 9}, 0.12, -0.99, 33);
    Hand(cell, gunHand, kit.skin);
  }
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) {
      if (cell.Opaque(x, y)) {
        sheet.Set(r.x + x, r.y + y, cell.At(x, y));
      } else if (ready.Opaque(x, y)) {
        sheet.Set(r.x + x, r.y + y, field.At(SCREEN_X + x, SCREEN_Y + y));
      }
    }
}

void ShooterFrames(Image& sheet, const Manifest& m, const Image& field) {
  Put(sheet, Shooter(true, ReadyHold(), 0, 0), m.Get(ID, "shooter_0"), SHOOTER_CELL_H);
  ShotFrames(sheet, m, false, 1);
  ShotFrames(sheet, m, true, 5);
  Pose up;
  up.farUpper = 168;
  up.farFore = 178;
  Cheer(sheet, m, "cheer_pass_0", up, false, 0, field);
  up.farUpper = 128;
  up.farFore = 196;
  Cheer(sheet, m, "cheer_pass_1", up, false, 0, field);
  Cheer(sheet, m, "cheer_record_0", Pose{}, true, 20, field);
  Cheer(sheet, m, "cheer_record_1", Pose{}, true, 14, field);
}

// Failed round: cap off, the gun hanging from one hand, the head sinking lower frame by frame.
Image FailedShooter(double head) {
  Pose p = Stance();
  p.torso = 6;
  p.head = head;
  p.nearUpper = 4;
  p.nearFore = 10;
  const Point s = Shoulder(p, 1.0);
  const Point gunHand{s.x - 2, s.y + 19};
  ArmTo(p, 1.0, gunHand, p.farUpper, p.farFore);
  Dress d = ShooterDress();
  d.hat = false;
  Image cell(SHOOTER_CELL_W, SHOOTER_CELL_H);
  DrawDressed(cell, HIP_X, HIP_Y, SIZE, p, ShooterKit(), d, true);
  Shotgun(cell, {gunHand.x - 1, gunHand.y - 7}, 0.2, 0.98, 33);
  Hand(cell, gunHand, ShooterKit().skin);
  return cell;
}

void FailedStance(Image& sheet, const Manifest& m, const Image& field) {
  const Image base = FailedShooter(8);
  Put(sheet, base, m.Get(ID, "shooter_failed"), SHOOTER_CELL_H);
  // Each close-up covers the head where the game draws it, (34, 25) in the shooter's cell; where
  // the base head would still show, the field behind covers it.
  constexpr int CLOSE_X = 34, CLOSE_Y = 25;
  for (int f = 0; f < 8; ++f) {
    const Region& r = m.Get(ID, "close_up_" + std::to_string(f));
    const Image cell = FailedShooter(8 + 5.5 * f);
    for (int y = 0; y < r.h; ++y)
      for (int x = 0; x < r.w; ++x) {
        const int cx = CLOSE_X + x, cy = CLOSE_Y + y;
        if (cell.Opaque(cx, cy)) {
          sheet.Set(r.x + x, r.y + y, cell.At(cx, cy));
        } else if (base.Opaque(cx, cy)) {
          sheet.Set(r.x + x, r.y + y, field.At(SCREEN_X + cx, SCREEN_Y + cy));
        }
      }
  }
}

struct ClayLook {
  Rgb face, rim, light;
};

// A clay seen from below as it flies: a flat dome, lit from above, centred where it is hit.
void ClayDisc(Image& im, int ox, int oy, const ClayLook& look) {
  const double cx = ox + 16, cy = oy + 15.5;
  FillEllipse(im, cx, cy, 6.5, 3.6, pal::INK);
  FillEllipse(im, cx, cy + 0.3, 5.5, 2.6, look.rim);
  FillEllipse(im, cx - 0.5, cy - 0.5, 4.2, 1.7, look.face);
  FillEllipse(im, cx - 1.5, cy - 1.0, 1.8, 0.7, look.light);
}

void Clays(Image& sheet, const Manifest& m) {
  const Region& plain = m.Get(ID, "clay_0");
  ClayDisc(sheet, plain.x, plain.y, {{255, 120, 30}, {190, 70, 20}, {255, 210, 150}});
  // Worth 500: a white clay in a pulsing blue ring.
  const Region& five = m.Get(ID, "clay_5");
  for (int k = 0; k < 24; ++k) {
    const double t = k * PI / 12;
    const double x = five.x + 16 + std::cos(t) * 10.5, y = five.y + 15.5 + std::sin(t) * 7.5;
    FillCircle(sheet, x, y, 1.2, k % 2 ? Rgb{60, 150, 255} : Rgb{170, 230, 255});
  }
  ClayDisc(sheet, five.x, five.y, {{236, 244, 255}, {70, 120, 230}, pal::WHITE});
  // Worth 1000: a gold clay throwing out sparkles.
  const Region& ten = m.Get(ID, "clay_10");
  for (int k = 0; k < 8; ++k) {
    const double t = k * PI / 4 + PI / 8;
    const double r0 = 8, r1 = k % 2 ? 13 : 15;
    const double x0 = ten.x + 16 + std::cos(t) * r0, y0 = ten.y + 15.5 + std::sin(t) * r0 * 0.8;
    const double x1 = ten.x + 16 + std::cos(t) * r1, y1 = ten.y + 15.5 + std::sin(t) * r1 * 0.8;
    Capsule(sheet, x0, y0, x1, y1, 1.4, 0.5, pal::GOLD_DARK);
    Capsule(sheet, x0, y0, x1, y1, 0.7, 0.2, pal::GOLD_LIGHT);
  }
  ClayDisc(sheet, ten.x, ten.y, {pal::GOLD, pal::GOLD_DARK, pal::GOLD_LIGHT});
}

// The clay breaking: a flash, then shards and dust flying out and fading.
void ClayBursts(Image& sheet, const Manifest& m) {
  for (int k = 0; k < 4; ++k) {
    const Region& r = m.Get(ID, "clay_burst_" + std::to_string(k));
    const double cx = r.x + 16, cy = r.y + 15.5;
    const double spread = 3 + 3.6 * k;
    if (k < 3) {
      const double dust = 4.5 + 2.2 * k;
      const Rgb tone = Mix({250, 240, 220}, {170, 160, 150}, k / 2.5);
      for (int j = 0; j < 6; ++j) {
        const double t = j * PI / 3 + 0.4 * k;
        FillCircle(sheet, cx + std::cos(t) * dust * 0.6, cy + std::sin(t) * dust * 0.4, dust * 0.55 - k * 0.6,
                   Scale(tone, 0.85));
      }
      FillCircle(sheet, cx, cy, dust * 0.6, tone);
    }
    if (k == 0) {
      FillCircle(sheet, cx, cy, 3.5, {255, 240, 160});
      FillCircle(sheet, cx, cy, 1.8, pal::WHITE);
    }
    for (int j = 0; j < 7; ++j) {
      const double t = j * 2 * PI / 7 + 0.5;
      const double x = cx + std::cos(t) * spread * 1.2, y = cy + std::sin(t) * spread * 0.8 + 0.5 * k * k;
      const double len = 2.6 - 0.4 * k;
      Capsule(sheet, x, y, x + std::cos(t + 1.2) * len, y + std::sin(t + 1.2) * len, 1.4, 1.0, pal::INK);
      Capsule(sheet, x, y, x + std::cos(t + 1.2) * len, y + std::sin(t + 1.2) * len, 0.7, 0.4,
              j % 2 ? Rgb{255, 130, 40} : Rgb{200, 80, 20});
    }
  }
}

void Sight(Image& sheet, const Manifest& m) {
  const Region& r = m.Get(ID, "sight");
  const double c = 7;
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) {
      const double d = std::hypot(x - c, y - c);
      const bool cross = (x == 7 || y == 7) && (std::abs(x - 7) > 2 || std::abs(y - 7) > 2);
      if (d >= 5.0 && d < 6.6) sheet.Set(r.x + x, r.y + y, d < 5.8 ? pal::WHITE : pal::INK);
      if (cross && d < 7.5) sheet.Set(r.x + x, r.y + y, d > 6.6 ? pal::INK : Rgb{255, 60, 50});
    }
  sheet.Set(r.x + 7, r.y + 7, {255, 60, 50});
}

void Shell(Image& im, int x, int y) {
  FillRect(im, x, y, 5, 11, pal::INK);
  FillRect(im, x + 1, y + 1, 3, 6, {220, 40, 40});
  FillRect(im, x + 1, y + 1, 1, 6, {255, 120, 110});
  FillRect(im, x + 1, y + 7, 3, 3, {230, 180, 60});
  im.Set(x + 1, y + 7, {255, 236, 150});
}

void Shells(Image& sheet, const Manifest& m) {
  const Region& one = m.Get(ID, "shell");
  Shell(sheet, one.x, one.y);
  // The box of ten: a card box, lid open, the brass heads of two rows of five.
  const Region& box = m.Get(ID, "shell_box");
  FillRect(sheet, box.x, box.y + 3, box.w, box.h - 3, pal::INK);
  GradientRect(sheet, box.x + 1, box.y + 4, box.w - 2, box.h - 5, {{250, 250, 244}, {210, 206, 196}}, false);
  FillRect(sheet, box.x + 1, box.y + 16, box.w - 2, 4, {220, 40, 40});
  FillRect(sheet, box.x + 1, box.y + 17, box.w - 2, 1, {255, 110, 100});
  FillRect(sheet, box.x + 2, box.y, box.w - 4, 4, pal::INK);
  FillRect(sheet, box.x + 3, box.y + 1, box.w - 6, 2, {200, 40, 40});
  for (int row = 0; row < 2; ++row)
    for (int k = 0; k < 5; ++k) {
      const double x = box.x + 4.5 + 5.3 * k, y = box.y + 7.5 + 4.6 * row;
      FillCircle(sheet, x, y, 2.3, {120, 80, 20});
      FillCircle(sheet, x - 0.4, y - 0.4, 1.5, {236, 190, 70});
    }
}

// The bonus bird flies right to left: wings up, level, down, level; then the hit.
void Birds(Image& sheet, const Manifest& m) {
  const double WING[4] = {-1.0, -0.2, 0.8, -0.2};
  const Rgb body{150, 150, 170}, dark{90, 90, 110}, light{220, 220, 232};
  for (int f = 0; f < 5; ++f) {
    const Region& r = m.Get(ID, "bird_" + std::to_string(f));
    Image c(r.w, r.h);
    const double bx = 9, by = 12;
    const bool hit = f == 4;
    const double w = hit ? 0.5 : WING[f];
    auto bodyShape = [&](Rgb col, double grow) {
      FillEllipse(c, bx, by, 5.5 + grow, 3.0 + grow, col);
      FillCircle(c, bx - 5, by - 1.5, 2.4 + grow, col);
      FillPolygon(c, {{bx + 4, by - 1 - grow}, {bx + 9 + grow, by - 2.5 - grow}, {bx + 9 + grow, by + 2 + grow},
                      {bx + 4, by + 1.5 + grow}},
                  col);
    };
    auto wing = [&](Rgb col, double grow) {
      FillPolygon(c, {{bx - 2, by - 0.5}, {bx + 3, by - 0.5}, {bx + 5 + grow, by + w * 9 - grow},
                      {bx - 1 - grow, by + w * 10 - grow}},
                  col);
    };
    wing(pal::INK, 1);
    bodyShape(pal::INK, 1);
    wing(dark, 0);
    bodyShape(body, 0);
    FillEllipse(c, bx - 1, by - 1, 3.5, 1.2, light);
    c.Set(int(bx - 6), int(by - 2), pal::INK);
    c.Set(int(bx - 8), int(by - 1), {240, 170, 40});
    c.Set(int(bx - 8), int(by - 2), {240, 170, 40});
    if (hit) {
      for (int k = 0; k < 6; ++k) {
        const double t = k * PI / 3 + 0.3;
        const double x = bx + std::cos(t) * 7, y = by + std::sin(t) * 7;
        Capsule(c, x, y, x + 1.5, y + 1, 1.3, 0.7, pal::INK);
        Capsule(c, x, y, x + 1.5, y + 1, 0.6, 0.2, pal::WHITE);
      }
    }
    BlitRegion(sheet, r.x, r.y, c, 0, 0, r.w, r.h);
  }
}

// The hit bird: a puff of feathers that swells, then drifts apart and falls.
void BirdBursts(Image& sheet, const Manifest& m) {
  for (int e = 1; e <= 5; ++e) {
    const Region& r = m.Get(ID, "bird_burst_" + std::to_string(e));
    const double cx = r.x + 33, cy = r.y + 24;
    const double spread = 5 + 4.5 * e;
    if (e <= 3) {
      FillCircle(sheet, cx, cy, 3 + 3 * e, {210, 210, 222});
      FillCircle(sheet, cx - 1, cy - 1, 2 + 2.4 * e, {246, 246, 250});
    }
    if (e == 1) FillCircle(sheet, cx, cy, 4, {255, 236, 150});
    for (int k = 0; k < 12; ++k) {
      const double t = k * PI / 6 + 0.2 * e;
      const double d = spread * (0.7 + 0.3 * ((k * 7) % 5) / 4.0);
      const double x = cx + std::cos(t) * d * 1.2, y = cy + std::sin(t) * d * 0.8 + 0.9 * e * e;
      const double a = t + 0.9 + 0.4 * e;
      const double len = 4.5 - 0.3 * e;
      Capsule(sheet, x, y, x + std::cos(a) * len, y + std::sin(a) * len, 1.9, 0.9, pal::INK);
      Capsule(sheet, x, y, x + std::cos(a) * len, y + std::sin(a) * len, 1.0, 0.3,
              k % 3 ? Rgb{236, 236, 244} : Rgb{150, 150, 170});
    }
  }
}

void HitGaugeFill(Image& sheet, const Manifest& m) {
  const Region& r = m.Get(ID, "hit_gauge_fill");
  for (int x = 0; x < r.w; ++x) {
    const Rgb c = Mix({40, 200, 70}, {255, 220, 40}, double(x) / (r.w - 1));
    for (int y = 0; y < r.h; ++y) {
      Rgb v = y == 0 ? Mix(c, pal::WHITE, 0.5) : (y == r.h - 1 ? Scale(c, 0.6) : c);
      if (x % 17 == 16) v = Scale(v, 0.7);
      sheet.Set(r.x + x, r.y + y, v);
    }
  }
}

}  // namespace

Image DrawSkeetSheet(const Manifest& m) {
  Image im(612, 249);
  // The field behind the shooter, for the pictures drawn over his other poses.
  const Image field = DrawSkeetBackground(m);
  ShooterFrames(im, m, field);
  FailedStance(im, m, field);
  Clays(im, m);
  ClayBursts(im, m);
  Sight(im, m);
  Shells(im, m);
  Birds(im, m);
  BirdBursts(im, m);
  HitGaugeFill(im, m);
  return im;
}

}  // namespace assetgen
