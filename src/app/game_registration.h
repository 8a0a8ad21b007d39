// The composition root: the one place that knows every screen and event and hands them, and the
// routines the lower folders call back, to the shell and the store.
#pragma once

// Registers every screen's routines with the shell and the records' sound routine with the store.
// The entry points call it before the main loop; tests call it again to put back what they replaced.
void RegisterGame();

// Registers the game and runs its main loop; returns the loop's exit code.
int RunGame();
