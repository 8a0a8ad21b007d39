// How an event ends: back to the event selection, or to the results when the tournament is over.
#pragma once
#include <cstdint>

// Releases the event's sound engine and hands over to the next screen from a frame routine.
void TakePassExit(int32_t eventNumber);
void TakeFailExit(int32_t eventNumber);
