// The velmora executable: the platform reads the command line and sets up a backend, then runs
// the game.
#include "app/game_registration.h"
#include "platform/app_entry.h"

int main(int argc, char** argv) { return RunDesktopApp(argc, argv, RunGame); }
