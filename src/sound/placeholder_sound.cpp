#include "sound/sound.h"

// Placeholder until the sound engine lands: there is never an event engine to close.
void CloseEffects() {}
