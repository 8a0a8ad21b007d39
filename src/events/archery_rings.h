// The target's rings, shared by the scoring and by the art that draws the face, so that what the
// player sees on the face is what scores.
#pragma once
#include <cstdint>

constexpr int32_t RING_COUNT = 11;

struct TargetRing {
  int32_t diameter;  // in face pixels
  int32_t limit;     // largest dx * dx + dy * dy inside the ring
  int32_t points;
};

// Innermost first; each limit is the integer part of (diameter / 2) squared.
constexpr TargetRing TARGET_RINGS[RING_COUNT] = {
    {3, 2, 600},    {7, 12, 420},   {11, 30, 355},  {15, 56, 320},  {21, 110, 275}, {25, 156, 240},
    {29, 210, 195}, {33, 272, 160}, {39, 380, 115}, {43, 462, 80},  {49, 600, 35},
};

// The face's centre in face pixels and where face pixel (0, 0) stands on the screen.
constexpr int32_t FACE_CENTRE_X = 23;
constexpr int32_t FACE_CENTRE_Y = 27;
constexpr int32_t FACE_SCREEN_X = 159;
constexpr int32_t FACE_SCREEN_Y = 95;

// The ring a squared distance from the centre falls in, or RING_COUNT outside the rings.
constexpr int32_t RingOf(int32_t squaredDistance) {
  for (int32_t i = 0; i < RING_COUNT; ++i) {
    if (squaredDistance <= TARGET_RINGS[i].limit) return i;
  }
  return RING_COUNT;
}
