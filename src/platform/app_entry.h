// The start of the desktop executable, up to the game and back: the command line, the backend
// (window or headless), the data folder; the game itself is handed in, so the platform knows none
// of it.
#pragma once

// Runs the game's main loop and returns its exit code.
using GameEntry = int (*)();

// Reads the command line (a mistake: a message and exit code 2), sets up the backend and the data
// folder, runs game() and returns its exit code.
int RunDesktopApp(int argc, char** argv, GameEntry game);
