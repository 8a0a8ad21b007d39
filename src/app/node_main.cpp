// The game for node (headless, for comparing WebAssembly with the desktop build): the platform
// reads the command line and sets up the headless backend, then runs the game.
#include "app/game_registration.h"
#include "app/journal_player.h"
#include "platform/node/node_entry.h"

int main(int argc, char** argv) {
  TellJournalWhoPlays();
  return RunNodeApp(argc, argv, RunGame);
}
