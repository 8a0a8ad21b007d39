// Lets services that run on the clock (the headless audio output) follow the virtual time.
#pragma once
#include <cstdint>

using TimeAdvanceHook = void (*)(uint32_t nowMs);
void SetTimeAdvanceHook(TimeAdvanceHook hook);
// Called by the headless backend whenever its virtual clock moves forward.
void RunTimeAdvanceHook(uint32_t nowMs);
