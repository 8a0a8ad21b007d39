// The start of the browser edition: the page's store as the data folder and the web backend; the
// game's own main loop, handed in, sleeps through Asyncify whenever it is idle.
#pragma once
#include "platform/app_entry.h"

// Sets up the page's data folder and the web backend, runs game() and tells the page its end.
int RunWebApp(GameEntry game);
