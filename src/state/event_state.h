// Where the game stands in an event and in a tournament: read by the events, the menus around
// them, the records and the main loop.
#pragma once
#include <cstdint>

// Phase codes that keep one meaning in every event; each event adds its own.
constexpr int32_t PHASE_START = 51;
constexpr int32_t PHASE_RUN = 54;
constexpr int32_t PHASE_JUMP = 55;
constexpr int32_t PHASE_NEW_RECORD = 68;
constexpr int32_t PHASE_PASS = 72;
constexpr int32_t PHASE_FAIL = 73;
constexpr int32_t PHASE_INSTRUCTIONS = 99;

constexpr int32_t ATTEMPT_COUNT = 3;

extern int32_t g_eventPhase;

// The attempt in progress, 1..3, and each attempt's result (index attempt - 1, 0 for a foul).
extern int32_t g_attempt;
extern int32_t g_attemptResult[ATTEMPT_COUNT];
// 1 when the attempt reached the qualifying mark; the races keep their qualified flag in entry 0.
extern int32_t g_attemptPassed[ATTEMPT_COUNT];

// The event the selection screen offers (1..7; 8 after a completed tournament).
extern int32_t g_selectedEvent;

// The tournament's running score.
extern int32_t g_score;
