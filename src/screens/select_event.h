// Event selection: a carousel of three event icons with the centre event's mark and world record.
#pragma once
#include <cstdint>
#include "platform/types.h"

constexpr int32_t CAROUSEL_SLOTS = 3;
extern int32_t g_carousel[CAROUSEL_SLOTS];  // event numbers, left to right

void SelectEventInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void SelectEventFrame();
