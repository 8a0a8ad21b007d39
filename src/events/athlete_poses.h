// The athletics sheet's poses after a race or a jump, shared by the races and the Long Jump.
#pragma once
#include "events/event_state.h"

constexpr SheetRect POSE_CELEBRATION = {0, 712, 49, 86};     // a new record; frames 50 apart
constexpr SheetRect POSE_WAVING = {400, 720, 49, 78};        // the mark reached; frames 50 apart
constexpr SheetRect POSE_DISAPPOINTED = {462, 483, 49, 68};  // the mark missed; two frames 50 apart
constexpr int32_t POSE_FRAME_STEP = 50;

// Puts the sprite's source and size to the pose; its place and counters stay.
inline void SetPose(AthleteSprite& a, const SheetRect& r) {
  a.srcX = r.srcX;
  a.srcY = r.srcY;
  a.width = r.w;
  a.height = r.h;
}
