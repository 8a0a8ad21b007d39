// The 100m Sprint: the player against a computer runner, each lane with its own camera.
#pragma once
#include <cstdint>

#include "platform/types.h"

constexpr int32_t FINISH_X = 3100;  // world x of the 100 m board, 30 pixels a metre from x 100
constexpr int32_t SPRINT_BACKGROUND_GIF = 142;
constexpr int32_t SPRINT_SHEET_GIF = 143;
constexpr int32_t SPRINT_INSTRUCTIONS_GIF = 157;
constexpr int32_t SPECTATOR_TOP = 73;
constexpr int32_t SPECTATOR_ROWS = 67;

extern int32_t g_spectatorOffset;
extern int32_t g_playerStepToggle;
extern int32_t g_cpuStepToggle;

void SprintInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void SprintFrame();
// The race set-up: at the screen's set-up and after a false start that is not the third.
void InitSprintRace();
