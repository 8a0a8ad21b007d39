// Who is playing, for the journal's record lines and the league's submissions: the platform
// cannot see the game's settings, so the composition root hands it this.
#pragma once

void TellJournalWhoPlays();
