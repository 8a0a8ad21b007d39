#include "events/tournament_flow.h"

#include "events/event_state.h"
#include "shell/main_loop.h"
#include "shell/screen_state.h"
#include "sound/sound.h"
#include "store/records.h"
#include "store/settings.h"

namespace {
void ChangeScreen(int32_t screen) {
  g_screenReady = 0;
  g_screen = screen;
}
}  // namespace

void TakePassExit(int32_t eventNumber) {
  CloseEffects();
  g_selectedEvent = g_gameMode == MODE_TOURNAMENT ? eventNumber + 1 : eventNumber;
  ChangeScreen(SCREEN_SELECT_EVENT);
  SendScreenChangeMessage();
}

void TakeFailExit(int32_t eventNumber) {
  CloseEffects();
  if (g_gameMode == MODE_TOURNAMENT) {
    ChangeScreen(SCREEN_RESULTS);
    // The total is entered before the results screen sets itself up, so that it shows it.
    SubmitTournamentTotal();
  } else {
    g_selectedEvent = eventNumber;
    ChangeScreen(SCREEN_SELECT_EVENT);
  }
  SendScreenChangeMessage();
}
