// The hurdles' pictures in the athlete sheets: the hurdle standing, being hit and knocked down,
// the player's three jump frames and two falling frames (143), and the computer's jump (130).
#include <cmath>
#include <string>
#include <vector>

#include "eventfigure.h"
#include "pictures.h"
#include "sheet143.h"
#include "style.h"

namespace assetgen {

namespace {

constexpr double SIZE = 58;  // the sprinters' standing height
constexpr int RUN_GROUND = 67;
constexpr double PI = 3.14159265358979323846;

struct Point {
  double x, y;
};

// A hurdle across the lane, seen from the side: the near frame low on the left, the far one
// higher and to the right, as the lane lines lean. tilt 0 stands, 90 lies flat, pivoting on the
// front ends of its feet.
void DrawHurdle(Image& im, const Region& r, double tilt) {
  const Rgb white{250, 250, 246}, stripe{24, 24, 30}, steel{150, 156, 170}, steelDark{90, 94, 108};
  const double a = tilt * PI / 180.0;
  struct Frame {
    double footX, footY;  // the front end of the foot on the track
  };
  // Far first, drawn behind; a falling hurdle is drawn further left so that it stays in its picture.
  const double shift = 14 * std::sin(a);
  const Frame frames[2] = {{16 - shift, 41}, {30 - shift, 33}};
  const double height = 22, footLength = 12;
  auto tip = [&](const Frame& f, double along, double up) {
    // A point of the frame, along the foot (backward) and up the post, tipped forward by the tilt.
    const double bx = -along, by = up;
    return Point{f.footX + bx * std::cos(a) + by * std::sin(a), f.footY - (by * std::cos(a) - bx * std::sin(a))};
  };
  Point top[2];
  for (int i = 0; i < 2; ++i) {
    const Frame& f = frames[i];
    const Point heel = tip(f, footLength, 0), toe = tip(f, 0, 0), postFoot = tip(f, footLength - 2, 0);
    const Point postTop = tip(f, footLength - 2, height);
    top[i] = postTop;
    Capsule(im, r.x + heel.x, r.y + heel.y, r.x + toe.x, r.y + toe.y, 1.6, 1.6, pal::INK);
    Capsule(im, r.x + postFoot.x, r.y + postFoot.y, r.x + postTop.x, r.y + postTop.y, 1.6, 1.6, pal::INK);
    Capsule(im, r.x + heel.x, r.y + heel.y, r.x + toe.x, r.y + toe.y, 0.6, 0.6, i == 0 ? steelDark : steel);
    Capsule(im, r.x + postFoot.x, r.y + postFoot.y, r.x + postTop.x, r.y + postTop.y, 0.6, 0.6, i == 0 ? steelDark : steel);
  }
  // The top board between the posts: white with black bands, outlined.
  const Point n = top[1], f = top[0];
  const double dx = n.x - f.x, dy = n.y - f.y;
  const double len = std::hypot(dx, dy);
  const double ux = dx / len, uy = dy / len;
  // The board hangs down from the top of the posts, 5 pixels deep along the post.
  const double px = -std::sin(a), py = std::cos(a);
  auto quad = [&](double t0, double t1, double d0, double d1) {
    return std::vector<std::pair<double, double>>{
        {r.x + f.x + ux * t0 + px * d0, r.y + f.y + uy * t0 + py * d0},
        {r.x + f.x + ux * t1 + px * d0, r.y + f.y + uy * t1 + py * d0},
        {r.x + f.x + ux * t1 + px * d1, r.y + f.y + uy * t1 + py * d1},
        {r.x + f.x + ux * t0 + px * d1, r.y + f.y + uy * t0 + py * d1}};
  };
  FillPolygon(im, quad(-2, len + 2, -1.5, 6.5), pal::INK);
  FillPolygon(im, quad(-1, len + 1, -0.5, 5.5), white);
  for (int b = 0; b < 3; ++b) {
    const double t = len * (0.12 + 0.32 * b);
    FillPolygon(im, quad(t, t + len * 0.14, -0.5, 5.5), stripe);
  }
  FillPolygon(im, quad(-1, len + 1, -0.5, 0.5), Mix(white, pal::WHITE, 0.5));
}

// Drawn in a cell of its own, so that a falling hurdle never spills into its neighbours.
void Hurdle(Image& im, const Region& r, double tilt) {
  Image cell(r.w, r.h);
  Region local = r;
  local.x = local.y = 0;
  DrawHurdle(cell, local, tilt);
  Blit(im, cell, r.x, r.y);
}

// The stride of a hurdle clearance: take-off, over the bar with the lead leg straight and the
// trail knee out to the side, then the lead foot reaching for the track; lifts above the line.
struct JumpKey {
  Pose pose;
  int lift;
  double hipX;  // in the frame
};
const JumpKey JUMP[3] = {
    {{30, -12, 78, 30, -34, -52, -40, 20, 60, 110}, 9, 22},
    {{38, -18, 88, 66, 30, -90, -46, -10, 104, 118}, 22, 16},
    {{20, -10, 30, 14, 66, -44, 56, 108, -36, 14}, 5, 24},
};

// Tripped: pitched forward with the arms thrown out, then flat on the track.
const JumpKey FALL[2] = {
    {{72, -30, -20, -60, -50, -96, 150, 160, 120, 140}, 5, 28},
    {{96, -40, -88, -150, -84, -130, 150, 100, 140, 96}, 0, 28},
};

void JumpFrames(Image& im, const Manifest& m, int id, const Kit& kit) {
  for (int k = 0; k < 3; ++k) {
    PlaceFigure(im, m.Get(id, "hurdle_jump_" + std::to_string(k)), RUN_GROUND, JUMP[k].lift,
                [&](Image& c, double ox, double oy) { DrawAthlete(c, ox + JUMP[k].hipX, oy + 34, SIZE, JUMP[k].pose, kit, true); });
  }
}

}  // namespace

void PaintHurdles143(Image& im, const Manifest& m) {
  constexpr int ID = 143;
  Hurdle(im, m.Get(ID, "hurdle_standing"), 0);
  Hurdle(im, m.Get(ID, "hurdle_hit"), 34);
  Hurdle(im, m.Get(ID, "hurdle_down"), 84);
  const Kit kit = PlayerRaceKit();
  JumpFrames(im, m, ID, kit);
  for (int k = 0; k < 2; ++k) {
    PlaceFigure(im, m.Get(ID, "fall_" + std::to_string(k)), RUN_GROUND, FALL[k].lift,
                [&](Image& c, double ox, double oy) { DrawAthlete(c, ox + FALL[k].hipX, oy + 34, SIZE, FALL[k].pose, kit, true); });
  }
  DrawDistanceBoard(im, m.Get(ID, "board_110"), 110);
}

void PaintHurdlesCpu130(Image& im, const Manifest& m) { JumpFrames(im, m, 130, CpuRaceKit()); }

}  // namespace assetgen
