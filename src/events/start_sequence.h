// The announcement before each attempt: the round caption and READY blink three times, then START.
#pragma once
#include <cstdint>

// The sequence is over when g_startStep reaches this; the event then resets both counters.
constexpr int32_t START_SEQUENCE_END_STEP = 7;

extern int32_t g_startStep;
extern int32_t g_startTicks;

// One tick of the sequence: advances the counters, draws the caption, plays the start signal.
void RunStartSequence();
