// The house look: palette, caption styles and glyph sets shared by every picture.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "font.h"
#include "image.h"

namespace assetgen {

namespace pal {
constexpr Rgb INK{12, 16, 48};         // outlines
constexpr Rgb SHADOW{6, 8, 28};
constexpr Rgb NAVY{18, 30, 92};        // panel body
constexpr Rgb NAVY_DARK{10, 18, 62};
constexpr Rgb NAVY_LIGHT{52, 82, 178};
constexpr Rgb BLUE{36, 70, 170};
constexpr Rgb SKY{110, 180, 250};
constexpr Rgb GOLD_LIGHT{255, 246, 190};
constexpr Rgb GOLD{255, 204, 60};
constexpr Rgb GOLD_DARK{214, 128, 16};
constexpr Rgb WHITE{255, 255, 255};
constexpr Rgb SILVER{196, 212, 240};
constexpr Rgb LBLUE_LIGHT{190, 240, 255};
constexpr Rgb LBLUE{96, 196, 255};
constexpr Rgb LBLUE_DARK{40, 130, 230};
constexpr Rgb RED_LIGHT{255, 170, 150};
constexpr Rgb RED{240, 50, 40};
constexpr Rgb RED_DARK{170, 16, 24};
constexpr Rgb GREEN_LIGHT{190, 255, 150};
constexpr Rgb GREEN{60, 200, 60};
constexpr Rgb GREEN_DARK{20, 120, 40};
constexpr Rgb ORANGE{255, 150, 30};
}  // namespace pal

extern const std::vector<Rgb> FILL_GOLD, FILL_WHITE, FILL_LBLUE, FILL_RED, FILL_GREEN, FILL_ORANGE,
    FILL_YELLOW;

enum class Align { LEFT, CENTER, RIGHT };

struct TextStyle {
  std::vector<Rgb> fill = FILL_WHITE;
  Rgb outline = pal::INK;
  int outlineWidth = 1;
  bool shadow = false;
  Rgb shadowColor = pal::SHADOW;
};

Mask Dilate(const Mask& m, bool diagonal);
// Draws a mask (ink at full value) with outline and shadow, its ink box at (x, y).
void DrawStyledMask(Image& im, const Mask& ink, int x, int y, const TextStyle& st);
// Text fitted into the box and placed by the alignment; the box is never overrun.
void Caption(Image& im, int x, int y, int w, int h, const std::string& text, Face face, const TextStyle& st,
             Align align = Align::CENTER, double aspect = 1.0, int tracking = 0);
// The largest size at which every text fits the box, so a family of captions matches.
double CommonSize(Face face, const std::vector<std::string>& texts, int w, int h, const TextStyle& st,
                  double aspect = 1.0);
// Text at a given size, placed in the box by the alignment.
void CaptionSized(Image& im, int x, int y, int w, int h, const std::string& text, Face face, const TextStyle& st,
                  double size, Align align = Align::CENTER, double aspect = 1.0);
// A glyph from the bitmap sets with its 1-pixel outline, drawn into a cell (cell origin given).
void CellGlyph(Image& im, int cx, int cy, const char* const* rows, int nrows, int ox, int oy,
               const std::vector<Rgb>& fill, Rgb outline);

// Deterministic hash for crowd colours and texture noise; a salt gives another sequence.
inline uint32_t Hash(uint32_t x, uint32_t y, uint32_t salt = 0) {
  uint32_t h = x * 374761393u + y * 668265263u + salt;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Tiers of seats lit from above between rows y0 and y1, each with a row of spectators in
// colourful shirts; one seat in emptyEvery stays empty, one spectator in armEvery raises an arm.
struct CrowdLayout {
  int tierHeight;
  double shadeTiers;  // tiers over which the seats darken
  uint32_t emptyEvery;
  uint32_t armEvery;
};
void DrawCrowdTiers(Image& im, int y0, int y1, const CrowdLayout& layout);

}  // namespace assetgen
