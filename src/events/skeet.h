// Skeet Shooting: thirty clays a round on their curved paths, two sights fired by the two buttons,
// streak bonuses, the bonus bird after a round without a miss, three rounds.
#pragma once
#include <cstdint>

#include "platform/types.h"

constexpr int32_t SKEET_BACKGROUND_GIF = 146;
constexpr int32_t SKEET_SHEET_GIF = 147;
constexpr int32_t SKEET_INSTRUCTIONS_GIF = 202;
constexpr int32_t SKEET_SHEET_WIDTH = 612;
constexpr int32_t SKEET_SHEET_HEIGHT = 249;

constexpr int32_t PHASE_SHOOTING = 52;
constexpr int32_t PHASE_ROUND_OVER = 66;
constexpr int32_t PHASE_BONUS_BIRD = 71;

constexpr int32_t NEW_RECORD_DISPLAY_TICKS = 150;
constexpr int32_t RESULT_DISPLAY_TICKS = 100;

// Where the shooter stands, and his poses: 0 ready, 1-4 a left shot, 5-8 a right shot.
constexpr int32_t SHOOTER_X = 77;
constexpr int32_t SHOOTER_Y = 193;
constexpr int32_t SHOOTER_W = 67;
constexpr int32_t SHOOTER_H = 100;
constexpr int32_t POSE_READY = 0;
constexpr int32_t POSE_LEFT_SHOT = 1;
constexpr int32_t POSE_LEFT_AIM = 4;
constexpr int32_t POSE_RIGHT_SHOT = 5;
constexpr int32_t POSE_RIGHT_AIM = 8;
// Out of shells the shooter is drawn without his top rows, gun lowered out of sight.
constexpr int32_t SHOOTER_EMPTY_CUT = 22;

void SkeetInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void SkeetFrame();
// Every round's fresh start: shooter, sights, shells, pace, counters, popups, bird and paths.
void ResetSkeetRound();
