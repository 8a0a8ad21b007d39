#include "game_state_reset.h"

#include <algorithm>
#include <iterator>

#include "app/game_registration.h"
#include "events/event_state.h"
#include "platform/backend.h"
#include "platform/data_files.h"
#include "platform/options.h"
#include "shell/window_setup.h"
#include "sound/sound.h"
#include "state/screen_state.h"
#include "state/shared_state.h"
#include "store/records.h"
#include "store/settings.h"

void ResetGameState() {
  CloseEffects();
  StopMusic();
  SetActiveBackend(nullptr);
  SetDataSavingAllowed(true);
  SetDataWriteFaultForTests(DataWriteFault::NONE, 0);
  ClearQueue();
  SetCurrentLaunchOptions(LaunchOptions{});
  RegisterGame();
  ResetSharedState();

  g_hwnd = nullptr;
  g_screen = SCREEN_SPLASH;
  g_screenReady = 0;
  g_frameActive = 0;
  g_running = 0;
  g_quitPrompt = 0;
  g_screenTicks = 0;
  g_lastTickTime = 0;

  g_soundMode = SOUND_ON;
  g_gameMode = MODE_SINGLE;
  g_instructionMode = INSTRUCTIONS_SHOW;
  g_level = LEVEL_NORMAL;
  g_nameLength = 0;
  std::fill(std::begin(g_playerName), std::end(g_playerName), 0);

  g_eventPhase = 0;
  g_attempt = 1;
  std::fill(std::begin(g_attemptResult), std::end(g_attemptResult), 0);
  std::fill(std::begin(g_attemptPassed), std::end(g_attemptPassed), 0);
  g_selectedEvent = 1;
  g_score = 0;
  g_throwAngle = 0;
  g_eventSheetWidth = EVENT_SHEET_MAX_WIDTH;
  g_eventSheetHeight = EVENT_SHEET_MAX_HEIGHT;
  g_angleRising = 0;
  std::fill(std::begin(g_gameResults), std::end(g_gameResults), RESULT_NOT_PLAYED);
  g_gameResults[GAME_RESULT_TOTAL] = 0;
  g_newRecord = 0;
  g_newRecordRank = 0;
}
