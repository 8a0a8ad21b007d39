/*
 * Gives the journal a callback that reads the current level and name whenever called, with zero
 * letters turned into spaces.
 */
#include "app/journal_player.h"

#include <string>

#include "platform/journal.h"
#include "state/settings_values.h"

namespace {

void PlayerOfTheMoment(int32_t* level, std::string* name) {
  *level = g_level;
  name->clear();
  for (int i = 0; i < NAME_LETTERS; ++i) *name += g_playerName[i] == 0 ? ' ' : static_cast<char>(g_playerName[i]);
}

}  // namespace

void TellJournalWhoPlays() { SetJournalPlayerSource(PlayerOfTheMoment); }
