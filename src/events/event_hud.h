// The heads-up display over the top rows of every event, and the text atlas glyphs it draws.
#pragma once
#include <cstdint>

#include "events/event_state.h"

// Glyph sets of the text atlas.
enum GlyphColour : int32_t { GLYPH_WHITE, GLYPH_LIGHT_BLUE };

SheetView TextAtlas();
// One 8x12 digit; a value outside 0..9 draws nothing.
void DrawHudYellowDigit(int32_t d, int32_t x, int32_t y);
void DrawHudWhiteDigit(int32_t d, int32_t x, int32_t y);
void DrawHudLightBlueDigit(int32_t d, int32_t x, int32_t y);
void DrawHudRedDigit(int32_t d, int32_t x, int32_t y);
// One 9x9 digit.
void DrawSmallDigit(int32_t d, int32_t x, int32_t y, GlyphColour colour);
// Three characters 8 pixels apart in small letters and digits; other characters leave a gap.
void DrawSmallName(const uint8_t* name, int32_t x, int32_t y, GlyphColour colour);
// One large letter, digit or "." drawn 9x13 (the record panels); other characters draw nothing.
void DrawLargeChar(uint8_t c, int32_t x, int32_t y);
// One 11x17 big digit.
void DrawBigDigit(int32_t d, int32_t x, int32_t y);
// The rows of attempts use these labels.
void DrawPassLabel(int32_t x, int32_t y);
void DrawFailLabel(int32_t x, int32_t y);
void DrawFoulLabel(int32_t x, int32_t y);
void DrawRowArrow(int32_t x, int32_t y);

// The qualifying mark of the current level for the current event (0 outside an event).
int32_t CurrentQualifyMark();

// The score, the mark, the world records and the player's name or the attempts.
void DrawEventHud();
