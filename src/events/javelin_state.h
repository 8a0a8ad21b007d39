// The javelin's phases and its state, shared by the screen and its tests.
#pragma once
#include <cstdint>

#include "events/event_state.h"

constexpr int32_t PHASE_READY = 52;
constexpr int32_t PHASE_OVERRUN = 53;
constexpr int32_t PHASE_WINDUP = 62;
constexpr int32_t PHASE_AIM = 63;
constexpr int32_t PHASE_FLIGHT = 64;
constexpr int32_t PHASE_LANDED = 65;

constexpr int32_t JAVELIN_EVENT = 5;
constexpr int32_t JAVELIN_BACKGROUND_GIF = 136;
constexpr int32_t JAVELIN_SHEET_GIF = 143;
constexpr int32_t JAVELIN_INSTRUCTIONS_GIF = 201;

constexpr int32_t PIXELS_PER_METRE = 30;
constexpr int32_t FOUL_LINE_X = 900;
constexpr int32_t THROW_MIN_SCROLL = 500;    // Button B does nothing before the run has come this far
constexpr int32_t FOUL_THROW_REACH = 60;     // the javelin leaves the hand this far ahead of the athlete
constexpr int32_t FOUL_THROW_LIMIT = 924;    // FOUL_LINE_X + 24
constexpr int32_t OVERRUN_X = 950;           // FOUL_LINE_X + 50
constexpr int32_t CONTROLLED_THROW_SPEED = 7000;
constexpr int32_t BEST_ANGLE = 45;
constexpr int32_t START_ANGLE = 21;
constexpr int32_t FLAT_THROW_ANGLE = 29;
constexpr int32_t MAX_ANGLE = 71;
constexpr int32_t ANGLE_COST = 200;          // speed units lost per degree away from the best angle
constexpr int32_t JAVELIN_CROWD_TOP = 153;
constexpr int32_t JAVELIN_W = 55;
constexpr int32_t JAVELIN_H = 44;

// The javelin's own state, all of it started afresh by every attempt.
struct JavelinState {
  SpriteRecord javelin = {0, 0, 0, 622, JAVELIN_W, JAVELIN_H};
  double javelinY = 0;
  int32_t throwFoul = 0;
  int32_t travel = 0;
  int32_t flightLength = 0;
  int32_t landingOffset = 0;
  int32_t throwDistance = 0;  // centimetres
  int32_t crowdOffset = 0;    // of the wrapped crowd band, 0..239
  int32_t displayTicks = 0;   // ticks of the current result display
  int32_t runToggle = 0;
};
extern JavelinState g_javelinThrow;

// The flight from the base speed B: flight length, landing offset and distance.
void ComputeFlightLength(int32_t base);
void ResetJavelinAttempt();
