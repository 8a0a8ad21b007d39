// Sound effects and music control used by the screens.
#pragma once
#include <cstdint>

// Closes and destroys the event's sound engine, if there is one.
void CloseEffects();
