/*
 * Paints the fixed parts of the hammer's pictures, the HUD at the top and the control panel at the
 * bottom, and draws the thrower at a given point of his turn. The backgrounds are sunken wells,
 * labels and marks at fixed pixels. The thrower starts as joints in three dimensions, derived from
 * the direction of the ball; they are projected to pixels, sorted by depth into three layers and
 * passed to DrawBodyLayers, with the hammer painted before or after.
 */
#include "hammer_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "pixelfont.h"
#include "style.h"

namespace assetgen {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double RAD = PI / 180.0;
constexpr Rgb WELL_EDGE{52, 82, 178};

// Ink along the top and left against a lighter blue at the bottom and right makes the box look
// sunken.
void Well(Image& im, int x, int y, int w, int h) {
  FillRect(im, x, y, w, h, pal::INK);
  FillRect(im, x + 1, y + h - 1, w - 1, 1, WELL_EDGE);
  FillRect(im, x + w - 1, y + 1, 1, h - 1, WELL_EDGE);
  FillRect(im, x + 1, y + 1, w - 2, h - 2, HAMMER_WELL);
}

void SmallText(Image& im, int x, int y, const char* text, const std::vector<Rgb>& fill) {
  for (int i = 0; text[i] != 0; ++i) {
    const char* const* g = SmallGlyph(text[i]);
    // A character without a glyph is skipped but still takes its six pixels, since the position
    // comes from the index.
    if (g != nullptr) CellGlyph(im, x + 6 * i, y, g, 7, 1, 1, fill, pal::INK);
  }
}

void Label(Image& im, int x, int y, int w, int h, const char* text) {
  TextStyle st;
  st.fill = FILL_GOLD;
  st.shadow = true;
  Caption(im, x, y, w, h, text, Face::CONDENSED_BOLD, st, Align::RIGHT);
}

// The small m the game's metres and centimetres stand either side of.
void MetreMark(Image& im, int x, int y, Rgb c) {
  static const char* const M[5] = {"##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"};
  CellGlyph(im, x, y + 6, M, 5, 0, 0, {c}, pal::INK);
}

struct V3 {
  double x, y, z;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Len(V3 a) { return std::sqrt(Dot(a, a)); }
// A vector of almost no length becomes straight up, which keeps NaN out of the joints.
V3 Unit(V3 a) {
  double l = Len(a);
  return l > 1e-9 ? a * (1.0 / l) : V3{0, 1, 0};
}

// Two bones of length len from a to b, the middle joint pushed toward bend.
V3 Joint(V3 a, V3 b, double len, V3 bend) {
  // A target out of reach counts as just under two bones away, which keeps the root below
  // positive; the second bone is then drawn longer to meet b.
  V3 d = b - a;
  double dist = std::min(Len(d), 2 * len * 0.999);
  V3 u = Unit(d);
  // Only the part of bend at right angles to the limb counts, so the joint is equally far from
  // both ends. With bones of 0.25 and ends 0.46 apart, h is sqrt(0.0625 - 0.0529), about 0.098.
  V3 n = Unit(bend - u * Dot(bend, u));
  double h = std::sqrt(std::max(0.0, len * len - dist * dist / 4));
  return a + u * (dist / 2) + n * h;
}

}  // namespace

void DrawDistanceHud(Image& im, const char* eventName) {
  GradientRect(im, 0, 0, 240, 73, {{30, 50, 130}, pal::NAVY, {14, 24, 76}}, true);
  FillRect(im, 0, 72, 240, 1, pal::INK);
  FillRect(im, 0, 71, 240, 1, pal::GOLD_DARK);
  Label(im, 28, 3, 48, 14, "SCORE");
  Well(im, 78, 2, 52, 16);
  // The three rounds: caption, the label's place, metres . centimetres m.
  const char* rounds[3] = {"1ST", "2ND", "3RD"};
  for (int i = 1; i <= 3; ++i) {
    int y = 16 * i + 8;
    Well(im, 0, y - 2, 132, 16);
    SmallText(im, 10, y + 2, rounds[i - 1], i == 1 ? FILL_GOLD : FILL_WHITE);
    FillRect(im, 30, y - 1, 1, 14, pal::NAVY_LIGHT);
    Well(im, 55, y, 27, 13);
    MetreMark(im, 102, y, pal::SILVER);
  }
  // World records: three rows of holder and distance, then the qualifying mark.
  Panel(im, 138, 0, 102, 72, 3, pal::INK, {40, 66, 160}, {16, 28, 90}, {120, 150, 230}, pal::NAVY_DARK);
  Caption(im, 141, 2, 96, 15, "WORLD RECORD", Face::CONDENSED_BOLD, TextStyle{FILL_WHITE, pal::INK, 1, true},
          Align::CENTER);
  Well(im, 141, 17, 97, 37);
  for (int k = 0; k < 3; ++k) {
    int y = 19 + 12 * k;
    const char rank[2] = {char('1' + k), 0};
    SmallText(im, 150, y + 1, rank, FILL_GOLD);
    MetreMark(im, 210, y - 2, pal::SILVER);
  }
  Label(im, 139, 55, 48, 14, "QUALIFY");
  Well(im, 187, 55, 51, 15);
  MetreMark(im, 209, 56, pal::GOLD_LIGHT);
  (void)eventName;
}

void DrawThrowControls(Image& im) {
  GradientRect(im, 0, 298, 240, 22, {{26, 44, 120}, pal::NAVY, {10, 16, 56}}, true);
  FillRect(im, 0, 298, 240, 1, pal::GOLD_DARK);
  FillRect(im, 0, 297, 240, 1, pal::INK);
  SmallText(im, 14, 307, "POWER", FILL_WHITE);
  Well(im, 53, 302, 100, 17);
  // Quarter marks along the trough, below the bar.
  for (int k = 1; k < 4; ++k) FillRect(im, 54 + 24 * k, 317, 1, 1, WELL_EDGE);
  SmallText(im, 166, 307, "ANGLE", FILL_GOLD);
  Well(im, 213, 302, 27, 16);
  // The degree sign after the figure.
  FillRect(im, 234, 304, 4, 4, pal::INK);
  FillRect(im, 235, 305, 2, 2, pal::GOLD_LIGHT);
}

// Paints over whatever is there, so it belongs after the background; regions of another kind stay
// as they are.
void FlattenPlains(Image& im, const Manifest& m, int id) {
  for (const Region& r : m.Of(id))
    if (r.kind == "plain") FillRect(im, r.x, r.y, r.w, r.h, HAMMER_WELL);
}

Kit HammerKit() {
  Kit kit;
  kit.shirt = {230, 40, 40};
  kit.shorts = {20, 40, 140};
  return kit;
}

// Joints are in units of size: x to the right, y up, z away from the viewer, the feet around the
// origin. (hx, hy) is the pixel of the point 0.46 above that origin.
void DrawTurningThrower(Image& im, double hx, double hy, double size, double turn, const Kit& kit) {
  const double s = size;
  const double e = 14 * RAD;  // the camera looks down a little
  auto project = [&](V3 p, double& px, double& py) {
    px = hx + p.x * s;
    // The tilt shortens heights and lifts what is farther away: a point at z = 1 lands 0.24 of
    // size higher.
    py = hy - ((p.y - 0.46) * std::cos(e) + p.z * std::sin(e)) * s;
  };
  auto depth = [&](V3 p) { return p.z * std::cos(e) - p.y * std::sin(e); };
  // The ball leads round the thrower; it passes his left side, moving toward the field, at 0.25.
  const double phi = (360.0 * turn - 180.0) * RAD;
  // The body trails the ball by 8 degrees. The ball is nearest the viewer at turn 0, on the left
  // at 0.25, farthest at 0.5 and on the right at 0.75.
  const double facing = phi - 8 * RAD;
  V3 f{std::sin(facing), 0, std::cos(facing)};
  V3 r{std::cos(facing), 0, -std::sin(facing)};
  V3 ballDir{std::sin(phi), 0, std::cos(phi)};
  // The orbit is tilted: the ball is lowest, 0.28, at phi = 25 degrees, just past the far side,
  // and highest, 0.92, half a turn later.
  V3 ball = ballDir * 0.61 + V3{0, 0.60 - 0.32 * std::cos(phi - 25 * RAD), 0};
  // Sitting back against the pull of the hammer.
  V3 hip{0, 0.46, 0};
  hip = hip - ballDir * 0.03;
  V3 up = Unit(V3{0, 1, 0} - ballDir * 0.22);
  V3 neck = hip + up * 0.30;
  V3 head = neck + Unit(up + f * 0.15) * 0.10;
  V3 shoulderC = neck - up * 0.03;
  V3 shL = shoulderC - r * 0.095, shR = shoulderC + r * 0.095;
  V3 hipL = hip - r * 0.055, hipR = hip + r * 0.055;
  // The handle at the end of straight arms, toward the ball.
  V3 handle = shoulderC + Unit(ball - shoulderC) * 0.29;
  // Feet turn on the spot; the right one swings round while the left pivots.
  double lift = 0.07 * std::max(0.0, std::sin(2 * PI * turn + 0.6));
  V3 footL = V3{0, 0, 0} - r * 0.10 + f * 0.03;
  // The right foot is in the air from about turn 0.90, through 1, to 0.40, and moves forward as it
  // rises.
  V3 footR = V3{0, lift, 0} + r * 0.11 - f * 0.02 + f * (lift * 0.8);
  V3 kneeL = Joint(hipL, footL, 0.25, f), kneeR = Joint(hipR, footR, 0.25, f);
  V3 down{0, -1, 0};
  V3 elbowL = Joint(shL, handle, 0.16, down - r * 0.5), elbowR = Joint(shR, handle, 0.16, down + r * 0.5);

  const double w = s * 0.045;
  // The ends are in body units, the radii already in pixels. Group 1 stays in the middle layer.
  struct Part {
    V3 a, b;
    double r0, r1;
    Rgb c;
    int group;  // 0 limb, 1 body
  };
  std::vector<Part> parts = {
      {hipL, kneeL, w * 1.2, w * 0.95, kit.shorts, 0}, {kneeL, footL, w * 0.9, w * 0.65, kit.skin, 0},
      {footL, footL + f * 0.06, w * 0.75, w * 0.65, kit.shoe, 0},
      {hipR, kneeR, w * 1.2, w * 0.95, kit.shorts, 0}, {kneeR, footR, w * 0.9, w * 0.65, kit.skin, 0},
      {footR, footR + f * 0.06, w * 0.75, w * 0.65, kit.shoe, 0},
      {shL, elbowL, w * 0.9, w * 0.75, kit.skin, 0},   {elbowL, handle, w * 0.75, w * 0.6, kit.skin, 0},
      {shR, elbowR, w * 0.9, w * 0.75, kit.skin, 0},   {elbowR, handle, w * 0.75, w * 0.6, kit.skin, 0},
      {hip, neck, w * 1.35, w * 1.5, kit.shirt, 1},    {shL, shR, w * 1.05, w * 1.05, kit.shirt, 1},
      {hipL, hipR, w * 1.25, w * 1.25, kit.shorts, 1},
  };
  const double bodyDepth = depth(hip + up * 0.15);
  std::vector<std::vector<BodySegment>> layers(3);
  for (const Part& p : parts) {
    double px0, py0, px1, py1;
    project(p.a, px0, py0);
    project(p.b, px1, py1);
    bool far = p.group == 0 && depth((p.a + p.b) * 0.5) > bodyDepth;
    // Each limb segment is judged by its own midpoint against the middle of the trunk, so a thigh
    // and its shin can land in different layers.
    int layer = p.group == 1 ? 1 : (far ? 0 : 2);
    layers[layer].push_back({px0, py0, px1, py1, p.r0, p.r1, far ? Scale(p.c, 0.8) : p.c});
  }
  double headX, headY;
  project(head, headX, headY);
  auto drawHammer = [&]() {
    double ax, ay, bx, by;
    project(handle, ax, ay);
    project(ball, bx, by);
    // The wire: a dark line with a light glint, the grip a small bar across it.
    int n = int(std::ceil(std::hypot(bx - ax, by - ay)));
    // With at least one step per pixel of length, no step skips a pixel, so the wire has no gaps.
    for (int i = 0; i <= n; ++i) {
      double t = n == 0 ? 0 : double(i) / n;
      int x = int(std::lround(ax + (bx - ax) * t)), y = int(std::lround(ay + (by - ay) * t));
      im.Set(x, y, i % 3 == 0 ? Rgb{170, 176, 190} : Rgb{60, 64, 80});
    }
    double rb = s * 0.05;
    FillCircle(im, bx, by, rb + 1, pal::INK);
    FillCircle(im, bx, by, rb, {70, 74, 88});
    FillCircle(im, bx - rb * 0.25, by - rb * 0.25, rb * 0.7, {128, 134, 150});
    FillCircle(im, bx - rb * 0.4, by - rb * 0.45, rb * 0.3, {220, 226, 236});
  };
  // The ball decides for the whole hammer: at turn 0.5 the body is painted over it, at turn 0 it
  // is painted over the body.
  const bool ballBehind = depth(ball) > bodyDepth;
  if (ballBehind) drawHammer();
  // Facing away, the back of the head is hair; facing the camera, only the crown.
  const double away = (1.0 + f.z) / 2.0;
  DrawBodyLayers(im, layers, headX, headY, s, kit.skin, [&] {
    // When he faces away, f.z is near 1 and the hair is 0.062 of size in half height; facing the
    // viewer it shrinks to 0.03 and moves up.
    double cx = headX - f.x * s * 0.022, cy = headY - s * (0.045 - 0.03 * away);
    FillEllipse(im, cx, cy, s * 0.062, s * (0.03 + 0.032 * away), kit.hair);
  });
  if (!ballBehind) drawHammer();
}

}  // namespace assetgen
