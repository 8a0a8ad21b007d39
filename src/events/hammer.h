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


extern double g_spinSpeed;
extern int32_t g_spinDelay;  // ticks between spin frames; kept from one attempt to the next
extern int32_t g_spinTicks;  // counts up to g_spinDelay; kept as well
extern int32_t g_hammerThrown;
extern int32_t g_throwArmed;  // Button A started an aim in this attempt
extern double g_savedPower;
extern int32_t g_throwDirection;
extern int32_t g_releaseSpeed;
extern double g_hammerVx;
extern double g_hammerVy;
extern int32_t g_gravity;
extern double g_flightTime;
extern int32_t g_predictedDistance;  // centimetres
extern ScreenPoint g_landingPoint;
extern AthleteSprite g_hammer;
extern AthleteSprite g_hammerShadow;
extern int32_t g_netShape;     // which hammer-with-chain picture hangs in the net
extern int32_t g_netPosition;  // where in the net it hit
extern int32_t g_hammerResultTicks;  // ticks spent in the current result display

void HammerInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void HammerFrame();
// A fresh attempt: the thrower in frame 1 at the circle, the start sequence next.
void ResetHammerAttempt();
void HammerButtonDown();
void HammerButtonUp();
// Steps the flight through tick by tick until it is below the ground: sets the predicted
// distance and the landing point.
void PredictHammerLanding();
