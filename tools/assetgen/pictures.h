// The pictures the generator writes, each drawn into an RGBA image in memory.
#pragma once
#include <vector>

#include "image.h"
#include "manifest.h"

namespace assetgen {

// Sizes and colour-table sizes come from the game's picture table.
struct PictureDef {
  int id;
  const char* what;
  Image (*draw)(const Manifest&);
};

const std::vector<PictureDef>& Pictures();

Image DrawTextAtlas(const Manifest& m);    // 124
Image DrawDialogs(const Manifest& m);      // 154
Image DrawSplash(const Manifest& m);       // 178
Image DrawTitle(const Manifest& m);        // 138
Image DrawLogoTile(const Manifest& m);     // 144
Image DrawStartScreen(const Manifest& m);  // 148
Image DrawStartSheet(const Manifest& m);   // 149
Image DrawMenuAtlas(const Manifest& m);    // 145
Image DrawIcon(int size);
Image DrawPowerMeterSheet(const Manifest& m);    // 141
Image DrawRaceBackground(const Manifest& m);     // 142
Image DrawEventSheet143(const Manifest& m);      // 143
Image DrawCpuSheet(const Manifest& m);           // 130
Image DrawSprintInstructions(const Manifest& m); // 157
Image DrawAboutPicture(const Manifest& m);       // 150
Image DrawCreditsStrip(const Manifest& m);       // 177
Image DrawCongratulations(const Manifest& m);    // 209
Image DrawBestBackground(const Manifest& m);     // 129
Image DrawOptionsScreen(const Manifest& m);      // 139
Image DrawOptionsSheet(const Manifest& m);       // 140
Image DrawResultsSheet(const Manifest& m);       // 131
Image DrawHammerCircle(const Manifest& m);       // 132
Image DrawHammerField(const Manifest& m);        // 133
Image DrawHammerSheet(const Manifest& m);        // 135
Image DrawHammerInstructions(const Manifest& m); // 206

// Shared pieces.
void DrawArrowFrame(Image& im, int x, int y, bool right, int frame);
void DrawButtonPlate(Image& im, int x, int y, int w, int h);
void DrawVelmoraLogo(Image& im, int x, int y, int w, int h);

}  // namespace assetgen
