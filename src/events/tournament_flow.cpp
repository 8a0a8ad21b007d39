#include "events/tournament_flow.h"

#include "events/event_state.h"
#include "shell/screen_change.h"
#include "sound/sound.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"

void TakePassExit(int32_t eventNumber) {
  CloseEffects();
  g_selectedEvent = g_gameMode == MODE_TOURNAMENT ? eventNumber + 1 : eventNumber;
  HandOverNow(SCREEN_SELECT_EVENT);
}

void TakeFailExit(int32_t eventNumber) {
  CloseEffects();
  if (g_gameMode == MODE_TOURNAMENT) {
    // The total is entered before the results screen sets itself up, so that it shows it.
    SubmitTournamentTotal();
    HandOverNow(SCREEN_RESULTS);
  } else {
    g_selectedEvent = eventNumber;
    HandOverNow(SCREEN_SELECT_EVENT);
  }
}
