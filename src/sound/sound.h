// Sound effects and music control used by the screens.
#pragma once
#include <cstdint>

// Plays effect channel n of the event's engine (if there is one and sound is on).
void PlayEffect(int32_t n, int32_t loop);
// Closes and destroys the event's sound engine, if there is one.
void CloseEffects();
