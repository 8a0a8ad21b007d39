// Running text of the instructions pages, shared so every page reads alike.
#pragma once
#include <string>

#include "font.h"
#include "image.h"
#include "style.h"

namespace assetgen {

// One line of text with the font's full height, so lines share one baseline spacing.
Mask LineMask(Face face, const std::string& text, double size);
// Words wrapped into the width; returns the y below the last line.
int Paragraph(Image& im, int x, int y, int w, const std::string& text, Face face, double size, Rgb c, int lineH);
// A page with its frame, the title at the top and how to leave it at the bottom.
Image InstructionsPage(const std::string& title, const std::string& footer = "Tap or press Button A to start");
// The gold square in front of an item.
void Bullet(Image& im, int x, int y);
// A small power meter with the bar near the top and the mark where to press.
void MiniMeter(Image& im, int x, int y, int w);
// A round button with its letter, the letter's cell at (x, y).
void ButtonBadge(Image& im, int x, int y, char letter, Rgb colour, Rgb light);
// Sky, infield and a lane with its lines, outlined, as the pages' small pictures stand on.
void InstructionsTrackScene(Image& im, int px, int py, int pw, int ph);

}  // namespace assetgen
