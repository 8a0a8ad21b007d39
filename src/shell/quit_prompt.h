// The quit confirmation raised by the quit key over the events and the later menus.
#pragma once
#include <cstdint>

void DrawQuitPrompt();
void OnQuitPromptTap(int16_t x, int16_t y);
