// One reset of the game's shared state for every test fixture, so that no test sees what an
// earlier one left behind (a window handle, replaced screen routines, an open sound engine).
#pragma once

void ResetGameState();
