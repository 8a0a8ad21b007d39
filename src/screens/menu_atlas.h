// The menu atlas (event icons, names, titles, fonts, labels) shared by event selection and best 5.
#pragma once
#include <cstdint>

constexpr int32_t MENU_ATLAS_GIF = 145;
constexpr int32_t MENU_ATLAS_WIDTH = 496;
constexpr int32_t MENU_ATLAS_HEIGHT = 360;

extern uint16_t g_menuAtlas[MENU_ATLAS_WIDTH * MENU_ATLAS_HEIGHT];

void DrawFromMenuAtlas(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy);

// White 10 x 17 font: letters, digits and "."; other characters draw nothing.
void DrawWhiteChar(int32_t x, int32_t y, uint8_t c);
// Yellow 10 x 17 digits; a value outside 0..9 draws nothing.
void DrawYellowDigit(int32_t x, int32_t y, int32_t digit);

enum class YellowMark { APOSTROPHE, DOUBLE_QUOTE, METRES, POINTS };
void DrawYellowMark(int32_t x, int32_t y, YellowMark mark);

// An event's result in its own format, 10 pixels per place from x: races as seconds ' hundredths ",
// jumps and throws as metres m centimetres, points with pts. The first place is left empty when its
// digit is 0; fiveDigits gives points a ten-thousands place.
void DrawEventValue(int32_t x, int32_t y, int32_t eventNumber, int32_t value, bool fiveDigits);
