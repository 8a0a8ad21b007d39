// Running text of the instructions pages: wrapped paragraphs and their bullets.
#pragma once
#include <string>

#include "font.h"
#include "image.h"

namespace assetgen {

// Words wrapped into the width; returns the y below the last line.
int Paragraph(Image& im, int x, int y, int w, const std::string& text, Face face, double size, Rgb c, int lineH);
// The gold square in front of a paragraph.
void Bullet(Image& im, int x, int y);
// The page's blue ground, its border and the event's name over a gold rule.
void DrawInstructionsFrame(Image& im, const std::string& title);
// How to leave the page, along its foot.
void DrawInstructionsFooter(Image& im);

}  // namespace assetgen
