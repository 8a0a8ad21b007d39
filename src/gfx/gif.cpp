#include "gfx/gif.h"

// Placeholder until the decoder lands: every picture counts as missing.
int LoadGifResource(HINSTANCE, int, uint16_t*, int32_t) { return 1; }
