// The browser edition's entry: the platform sets up the page's store and the web backend, then
// runs the game.
#include "app/game_registration.h"
#include "app/journal_player.h"
#include "platform/web/web_entry.h"

int main() {
  TellJournalWhoPlays();
  return RunWebApp(RunGame);
}
