// The pictures the generator writes, each drawn into an RGBA image in memory.
#pragma once
#include <string>
#include <vector>

#include "font.h"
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
// The icon theme's sizes of the desktop icon, and the window's own icon (resource ICON 124).
constexpr int DESKTOP_ICON_SIZES[] = {16, 24, 32, 48, 64, 128, 256};
constexpr int WINDOW_ICON_ID = 124;
constexpr int WINDOW_ICON_SIZE = 64;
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
Image DrawArcheryField(const Manifest& m);       // 126
Image DrawArcherySheet(const Manifest& m);       // 127
Image DrawArcheryInstructions(const Manifest& m);  // 200
Image DrawHurdlesInstructions(const Manifest& m); // 198
Image DrawLongJumpBackground(const Manifest& m);   // 137
Image DrawLongJumpInstructions(const Manifest& m); // 199
Image DrawJavelinBackground(const Manifest& m);  // 136
Image DrawJavelinInstructions(const Manifest& m); // 201
// The "10" of a 100 m throw, which the digit rows lack (text atlas).
void DrawHundredGlyphs(Image& im, const Manifest& m);
Image DrawSkeetBackground(const Manifest& m);    // 146
Image DrawSkeetSheet(const Manifest& m);         // 147
Image DrawSkeetInstructions(const Manifest& m);  // 202
Image DrawHammerCircle(const Manifest& m);       // 132
Image DrawHammerField(const Manifest& m);        // 133
Image DrawHammerSheet(const Manifest& m);        // 135
Image DrawHammerInstructions(const Manifest& m); // 206

// Shared pieces.
void DrawArrowFrame(Image& im, int x, int y, bool right, int frame);
void DrawButtonPlate(Image& im, int x, int y, int w, int h);
void DrawVelmoraLogo(Image& im, int x, int y, int w, int h);
// The event HUDs: a recessed box with a flat face where the game draws, and a word in the
// outlined 5x7 capitals, 6 pixels a character.
constexpr Rgb HUD_WELL_FACE{10, 18, 62};
constexpr Rgb HUD_WELL_EDGE{52, 82, 178};
void HudWell(Image& im, int x, int y, int w, int h);
void HudWord(Image& im, int x, int y, const char* text, const std::vector<Rgb>& fill);

}  // namespace assetgen
