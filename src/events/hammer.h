// The Hammer Throw: a spin that speeds up by itself, a release timed to the throwing position,
// the angle held up, and the hammer's flight over the field.
#pragma once
#include <cstdint>

#include "events/event_state.h"
#include "platform/types.h"

constexpr int32_t HAMMER_CIRCLE_GIF = 132;
constexpr int32_t HAMMER_FIELD_GIF = 133;
constexpr int32_t HAMMER_SHEET_GIF = 135;
constexpr int32_t HAMMER_INSTRUCTIONS_GIF = 206;
constexpr int32_t HAMMER_SHEET_WIDTH = 496;
constexpr int32_t HAMMER_SHEET_HEIGHT = 560;

constexpr int32_t PHASE_SPIN = 52;
constexpr int32_t PHASE_WRONG_RELEASE = 53;
constexpr int32_t PHASE_OVERSPIN = 61;
constexpr int32_t PHASE_LANDED = 65;
constexpr int32_t PHASE_SECTOR_FOUL = 74;

constexpr int32_t THROWER_Y = 137;
constexpr int32_t THROWER_FRAMES = 12;
constexpr int32_t OVERSPIN_X = 68;     // the thrower drifts this far right at the top speed
constexpr int32_t MAX_THROW_ANGLE = 71;
constexpr int32_t FIRST_THROW_ANGLE = 21;
constexpr int32_t SECTOR_FOUL_DIRECTION = 340;  // the throw released a frame late
constexpr int32_t FIELD_ORIGIN_X = 13;  // the circle on the field view; flights start here
constexpr int32_t FIELD_ORIGIN_Y = 250;
constexpr SheetRect HAMMER_BALL = {403, 399, 5, 5};
constexpr SheetRect HAMMER_SHADOW = {408, 399, 5, 3};

// The hammer's own state: the attempt's, and the spin's pace that runs on from one to the next.
struct HammerState {
  int32_t spinDelay = 5;  // ticks between spin frames
  int32_t spinTicks = 0;  // counts up to spinDelay

  // What every attempt starts afresh.
  double spinSpeed = 20.0;
  int32_t thrown = 0;
  int32_t armed = 0;  // Button A started an aim in this attempt
  double savedPower = 0.0;
  int32_t direction = 354;
  int32_t releaseSpeed = 0;
  double vx = 0.0;
  double vy = 0.0;
  int32_t gravity = 70;
  double flightTime = 0.0;
  int32_t predictedDistance = 0;  // centimetres
  ScreenPoint landingPoint = {};
  AthleteSprite hammer = {0, 0, 13, 248, HAMMER_BALL.srcX, HAMMER_BALL.srcY, HAMMER_BALL.w, HAMMER_BALL.h};
  AthleteSprite shadow = {0, 0, 13, 252, HAMMER_SHADOW.srcX, HAMMER_SHADOW.srcY, HAMMER_SHADOW.w, HAMMER_SHADOW.h};
  int32_t netShape = 0;     // which hammer-with-chain picture hangs in the net
  int32_t netPosition = 0;  // where in the net it hit
  int32_t resultTicks = 0;  // ticks spent in the current result display
};
extern HammerState g_hammerThrow;

void HammerInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void HammerFrame();
// A fresh attempt: the thrower in frame 1 at the circle, the start sequence next.
void ResetHammerAttempt();
void HammerButtonDown();
void HammerButtonUp();
// Steps the flight through tick by tick until it is below the ground: sets the predicted
// distance and the landing point.
void PredictHammerLanding();
