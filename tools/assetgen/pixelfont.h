// Hand-drawn bitmap glyphs for the small HUD cells, where outline fonts turn to mush.
#pragma once
#include "image.h"

namespace assetgen {

// 5x7 capitals, digits and a few marks; nullptr for characters it lacks.
const char* const* SmallGlyph(char c);
// 6x10 digits with two-pixel stems, for the 8x12 digit cells.
const char* const* DigitGlyph(int d);
// 7x11 capitals and digits, for the 10x13 cells (kept within 9 columns with the outline).
const char* const* LargeGlyph(char c);

// Draws rows of '#' (ink) and '.' (none); returns the glyph width.
int DrawBits(Image& im, int x, int y, const char* const* rows, int nrows, Rgb c);
int DrawBitsGradient(Image& im, int x, int y, const char* const* rows, int nrows, const std::vector<Rgb>& stops);
// Plain label text in the 5x7 glyphs, 6 pixels per character (used for previews and small marks).
void DrawSmallText(Image& im, int x, int y, const char* text, Rgb c);

}  // namespace assetgen
