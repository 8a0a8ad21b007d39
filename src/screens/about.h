// The about picture with the credits strip along its top; a tap returns to the title menu.
#pragma once
#include <cstdint>
#include "platform/types.h"

constexpr int32_t CREDITS_WIDTH = 240;
constexpr int32_t CREDITS_HEIGHT = 105;

extern uint16_t g_creditsStrip[CREDITS_WIDTH * CREDITS_HEIGHT];

void AboutInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void AboutFrame();
