/*
 * Defines the event and tournament state with the start values ResetSharedState repeats.
 */
#include "state/event_state.h"

int32_t g_eventPhase = PHASE_START;
int32_t g_attempt = 1;
int32_t g_attemptResult[ATTEMPT_COUNT] = {};
int32_t g_attemptPassed[ATTEMPT_COUNT] = {};
int32_t g_selectedEvent = 1;
int32_t g_score = 0;
