// Event state shared by every event screen.
#pragma once
#include <cstdint>

constexpr int32_t PHASE_START = 51;
constexpr int32_t PHASE_RUN = 54;
constexpr int32_t PHASE_NEW_RECORD = 68;
constexpr int32_t PHASE_PASS = 72;
constexpr int32_t PHASE_FAIL = 73;
constexpr int32_t PHASE_INSTRUCTIONS = 99;

extern int32_t g_eventPhase;

// The event the selection screen offers (1..7; 8 after a completed tournament).
extern int32_t g_selectedEvent;

// The tournament's running score.
extern int32_t g_score;
