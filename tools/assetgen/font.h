// Text rendered through FreeType into hard-edged coverage masks.
#pragma once
#include <string>

#include "image.h"

namespace assetgen {

enum class Face { SANS_BOLD, CONDENSED_BOLD, SANS, CONDENSED, SERIF_BOLD, MONO_BOLD };

bool FontsAvailable();
// Renders text at a pixel size (sx horizontal, sy vertical, for condensed or widened forms);
// the mask is cropped to the ink plus `pad` pixels on every side.
Mask RenderText(Face face, const std::string& text, double sx, double sy, int pad = 0, int tracking = 0);
// Largest rendering whose ink, plus pad, fits w x h; sy/sx ratio kept.
Mask FitText(Face face, const std::string& text, int w, int h, double aspect = 1.0, int pad = 1,
             int tracking = 0);
// Renders one glyph so that its ink box is exactly w x h (or less for narrow glyphs), hinted.
Mask FitGlyph(Face face, char c, int w, int h, bool keepNarrow);

}  // namespace assetgen
