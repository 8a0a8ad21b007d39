// The 110m Hurdles: the sprint's race over 110 m with ten hurdles in each lane, jumped with
// Button B; a runner who meets one on the ground falls, a late landing knocks it down.
#pragma once
#include <cstdint>

#include "platform/types.h"

constexpr int32_t HURDLES_FINISH_X = 3400;  // the 110 m board
constexpr int32_t HURDLES_INSTRUCTIONS_GIF = 198;
constexpr int32_t HURDLE_COUNT = 10;
constexpr int32_t HURDLE_STANDING = 0;
constexpr int32_t HURDLE_HIT = 1;
constexpr int32_t HURDLE_DOWN = 2;
constexpr int32_t HURDLES_SETTLE_X = 50;  // the hurdler runs at this screen x, whatever his speed
constexpr int32_t JUMP_POINTS = 300;

struct Hurdle {
  int32_t state, worldX, y, srcX, srcY, width, height;
};

// The hurdles' own state beyond the race's.
struct HurdlesState {
  Hurdle hurdles[HURDLE_COUNT] = {};     // the player's lane
  Hurdle cpuHurdles[HURDLE_COUNT] = {};  // the computer's lane; they always stand
  int32_t fallenHurdle = 0;              // the hurdle the player fell at
  int32_t jumpGait = 1;                  // the gait to go back to after a jump
  int32_t cpuJumpGait = 1;
};
extern HurdlesState g_hurdlesRace;

void HurdlesInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void HurdlesFrame();
// The race set-up: at the screen's set-up and after a false start that is not the third.
void InitHurdlesRace();
