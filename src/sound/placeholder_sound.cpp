#include "sound/sound.h"

// Placeholder until the sound engine lands: there is never an event engine.
void PlayEffect(int32_t, int32_t) {}
void CloseEffects() {}
