// The Long Jump's phases, landmarks and per-attempt state.
#pragma once
#include <cstdint>

#include "events/event_state.h"
#include "events/race.h"  // the camera g_scrollX and PHASE_FINISHED, shared with the races

constexpr int32_t PHASE_READY = 52;
constexpr int32_t PHASE_OVERRUN = 53;
constexpr int32_t PHASE_GLIDE = 56;
constexpr int32_t PHASE_TAKEOFF = 60;
constexpr int32_t PHASE_BOARD_FOUL = 61;

constexpr int32_t LONG_JUMP_BACKGROUND_GIF = 137;
constexpr int32_t LONG_JUMP_SHEET_GIF = 143;
constexpr int32_t LONG_JUMP_INSTRUCTIONS_GIF = 199;

constexpr int32_t PIT_X = 1000;                   // world x of the runway end piece
constexpr int32_t GLIDE_X = PIT_X - 80;           // the run-up ends, the last strides begin
constexpr int32_t OVERSTEP_X = PIT_X + 20;        // the athlete has run over the board
constexpr int32_t BOARD_EDGE_X = PIT_X + 12;      // a footprint beyond it is a take-off foul
constexpr int32_t MEASURE_X = PIT_X + 24;         // distances count from here
constexpr int32_t LATE_MEASURE_X = PIT_X + 30;    // ... or from here after an automatic release
constexpr int32_t SAND_X = PIT_X + 117;
constexpr int32_t CAMERA_LIMIT_X = PIT_X + 80;    // before the take-off
constexpr int32_t PAN_BACK_X = PIT_X - 40;        // the camera returns here after a board foul
constexpr int32_t MIN_ANGLE = 21;
constexpr int32_t MAX_ANGLE = 71;
constexpr int32_t SLOW_ANGLE = 29;
constexpr int32_t CONTROL_SPEED = 7000;           // below 7 m/s the jump cannot be controlled
constexpr int32_t LONG_JUMP_CROWD_TOP = 131;

struct JumpMark {
  int32_t x, y;  // world x, screen y for the footprint; screen x, y for the splash and bubble
  int32_t visible;
};

constexpr int32_t LONG_JUMP_RUN_Y = 200;

// The Long Jump's own state, all of it started afresh by every attempt.
struct LongJumpState {
  JumpMark footprint = {};
  JumpMark splash = {};
  JumpMark distanceBubble = {};
  double jumpHeight = LONG_JUMP_RUN_Y;  // the athlete's y as a real number in the air
  int32_t jumpLength = 0;               // e, in pixels
  int32_t jumpPixels = 0;               // the measured distance in pixels
  int32_t jumpDistance = 0;             // ... and in centimetres
  int32_t crowdOffset = 0;
  int32_t phaseTicks = 0;  // ticks spent in the current result or foul display
  int32_t runToggle = 0;
  int32_t runCounter = 0;  // position in the frame order of gait mode 2
};
extern LongJumpState g_longJump;

// The fresh start of an attempt (at set-up and before attempts 2 and 3).
void InitLongJumpAttempt();
// Fixes the jump from base b, measured from origin.
void FixJump(int32_t b, int32_t origin);
