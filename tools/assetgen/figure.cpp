/*
 * Turns a pose of joint angles into skeleton points and paints them as overlapping capsules.
 * DrawAthlete works outward from the hip to the head, feet and hands, sorts the parts into three
 * depth layers and hands them to DrawBodyLayers. That painter finishes one layer before the next
 * and calls back for the hair once the head is filled.
 */
#include "figure.h"

#include <cmath>
#include <vector>

#include "style.h"

namespace assetgen {

namespace {

using Seg = BodySegment;

constexpr double RAD = 3.14159265358979323846 / 180.0;

}  // namespace

void DrawBodyLayers(Image& im, const std::vector<std::vector<BodySegment>>& layers, double headX, double headY,
                    double s, Rgb skin, const std::function<void()>& headDetail) {
  // The whole layer gets its ink before its fills, so parts meeting at a joint merge into one
  // shape, while a later layer's ink still cuts across those beneath. With fewer than two layers
  // no head is drawn and headDetail is not called.
  for (size_t L = 0; L < layers.size(); ++L) {
    for (const BodySegment& g : layers[L]) Capsule(im, g.x0, g.y0, g.x1, g.y1, g.r0 + 1, g.r1 + 1, pal::INK);
    if (L == 1) FillCircle(im, headX, headY, s * 0.07 + 1, pal::INK);
    for (const BodySegment& g : layers[L]) {
      Capsule(im, g.x0, g.y0, g.x1, g.y1, g.r0, g.r1, Scale(g.c, 0.78));
      // Light from the upper left: a lighter core shifted toward it.
      Capsule(im, g.x0 - 0.5, g.y0 - 0.6, g.x1 - 0.5, g.y1 - 0.6, g.r0 * 0.6, g.r1 * 0.6, g.c);
    }
    if (L == 1) {
      FillCircle(im, headX, headY, s * 0.07, Scale(skin, 0.85));
      FillCircle(im, headX - 0.4, headY - 0.4, s * 0.055, skin);
      headDetail();
    }
  }
}

Hands DrawAthlete(Image& im, double hx, double hy, double size, const Pose& p, const Kit& kit, bool facingRight) {
  double s = size, dir = facingRight ? 1.0 : -1.0;
  // Angles are absolute, not relative to the parent joint: a shin at 0 hangs straight down however
  // the thigh is turned. Only x takes dir, so facing left mirrors the figure. Upright, ankle to
  // crown is 0.25 + 0.25 + 0.30 + 0.10 + 0.07 = 0.97 of the size.
  auto limb = [&](double x, double y, double angle, double len, double& ox, double& oy) {
    ox = x + dir * std::sin(angle * RAD) * len * s;
    oy = y + std::cos(angle * RAD) * len * s;
  };
  double nx, ny;  // neck
  nx = hx + dir * std::sin(p.torso * RAD) * 0.30 * s;
  ny = hy - std::cos(p.torso * RAD) * 0.30 * s;
  double headX = nx + dir * std::sin((p.torso + p.head) * RAD) * 0.10 * s;
  double headY = ny - std::cos((p.torso + p.head) * RAD) * 0.10 * s;
  double sx = nx - dir * std::sin(p.torso * RAD) * 0.03 * s, sy = ny + std::cos(p.torso * RAD) * 0.03 * s;
  double nk[2], nf[2], fk[2], ff[2], ne[2], nh[2], fe[2], fh[2];
  limb(hx, hy, p.nearThigh, 0.25, nk[0], nk[1]);
  limb(nk[0], nk[1], p.nearShin, 0.25, nf[0], nf[1]);
  limb(hx, hy, p.farThigh, 0.25, fk[0], fk[1]);
  limb(fk[0], fk[1], p.farShin, 0.25, ff[0], ff[1]);
  limb(sx, sy, p.nearUpper, 0.16, ne[0], ne[1]);
  limb(ne[0], ne[1], p.nearFore, 0.16, nh[0], nh[1]);
  limb(sx, sy, p.farUpper, 0.16, fe[0], fe[1]);
  limb(fe[0], fe[1], p.farFore, 0.16, fh[0], fh[1]);
  double w = s * 0.045;  // limb radius
  // Darker colours set the far limbs apart from the near ones, which start at the same hip and
  // shoulder.
  Rgb farSkin = Scale(kit.skin, 0.8), farShirt = Scale(kit.shirt, 0.75), farShorts = Scale(kit.shorts, 0.75);
  // Far limbs first, then the body, then the near limbs: each layer outlined.
  std::vector<std::vector<Seg>> layers = {
      {{fk[0], fk[1], ff[0], ff[1], w * 0.85, w * 0.6, farSkin},
       {hx, hy, fk[0], fk[1], w * 1.15, w * 0.9, farShorts},
       {ff[0], ff[1], ff[0] + dir * w * 1.4, ff[1], w * 0.7, w * 0.6, Scale(kit.shoe, 0.8)},
       {fe[0], fe[1], fh[0], fh[1], w * 0.7, w * 0.55, farSkin},
       {sx, sy, fe[0], fe[1], w * 0.85, w * 0.7, farShirt}},
      {{hx, hy, nx, ny, w * 1.3, w * 1.6, kit.shirt}, {hx, hy, hx, hy, w * 1.3, w * 1.3, kit.shorts}},
      {{nk[0], nk[1], nf[0], nf[1], w * 0.9, w * 0.65, kit.skin},
       {hx, hy, nk[0], nk[1], w * 1.2, w * 0.95, kit.shorts},
       {nf[0], nf[1], nf[0] + dir * w * 1.5, nf[1], w * 0.75, w * 0.65, kit.shoe},
       {ne[0], ne[1], nh[0], nh[1], w * 0.75, w * 0.6, kit.skin},
       {sx, sy, ne[0], ne[1], w * 0.9, w * 0.75, kit.shirt}},
  };
  DrawBodyLayers(im, layers, headX, headY, s, kit.skin, [&] {
    FillEllipse(im, headX - dir * s * 0.02, headY - s * 0.035, s * 0.06, s * 0.035, kit.hair);
  });
  return {nh[0], nh[1], fh[0], fh[1]};
}

}  // namespace assetgen
