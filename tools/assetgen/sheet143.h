// The athlete sheet (143) is shared by the sprint, the hurdles, the long jump and the javelin:
// each event paints its own rectangles, so the events' art can grow apart without colliding.
#pragma once
#include "image.h"
#include "manifest.h"

#include <vector>

namespace assetgen {

struct AdvertBoard {
  const char* name;
  Rgb top, bottom;
  std::vector<Rgb> fill;
};
// The boards side by side across the rectangle, each with its name.
void DrawAdvertBoards(Image& im, const Region& r, const std::vector<AdvertBoard>& boards);
// A display panelH rows high with its black face, on a post postX columns in, with its foot.
void DrawDisplayOnStand(Image& im, const Region& r, int postX, int panelH);

void PaintSprint143(Image& im, const Manifest& m);
void PaintHurdles143(Image& im, const Manifest& m);
// The computer runner's hurdle jump in its own sheet (130), in the same model as the player's.
void PaintHurdlesCpu130(Image& im, const Manifest& m);
// A distance board with its metres, as the races' boards all look.
void DrawDistanceBoard(Image& im, const Region& r, int metres);
void PaintLongJump143(Image& im, const Manifest& m);
void PaintJavelin143(Image& im, const Manifest& m);

}  // namespace assetgen
