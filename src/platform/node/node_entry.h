// The start of the game for node: run like `velmora --headless` (the game compiled to WebAssembly),
// so that a replay's trace, pictures, sound and records can be compared with the desktop build's.
#pragma once
#include "platform/app_entry.h"

// Reads the command line (headless runs only), sets up the headless backend and the data folder,
// runs game() and returns its exit code.
int RunNodeApp(int argc, char** argv, GameEntry game);
