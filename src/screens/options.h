// The options screen: Sound and Level drop-down lists, Button A and B set by pressing keys, Apply
// (saves) and cancel (puts the stored settings back).
#pragma once
#include <cstdint>
#include "platform/types.h"

constexpr int32_t OPTIONS_ATLAS_WIDTH = 300;
constexpr int32_t OPTIONS_ATLAS_HEIGHT = 156;


extern int32_t g_soundMenuOpen;
extern int32_t g_levelMenuOpen;
extern int32_t g_buttonSetup;
// 1 waiting for Button A, 2 waiting for Button B, 3 both assigned; 0 when idle.
extern int32_t g_setupStep;
extern int32_t g_setupChanged;  // the Button Changed panel is showing
extern int32_t g_setupChangedTicks;
// The panels, open lists, values and arrows drawn over the background.
extern uint16_t g_optionsAtlas[OPTIONS_ATLAS_WIDTH * OPTIONS_ATLAS_HEIGHT];

void OptionsInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void OptionsFrame();
