// The two ways a screen hands over to the next one.
#pragma once
#include <cstdint>

// From a tap: the pen-up message of the same tap sets the next screen up, and no tick runs before.
void HandOverOnTap(int32_t next);
// From anywhere else (a frame, a timer): the next screen sets itself up at once, within this tick.
void HandOverNow(int32_t next);
