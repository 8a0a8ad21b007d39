/*
 * Assigns each global of the folder's other source files its start value again. The values are
 * written out a second time here, so a changed initialiser or a new global has to be repeated in
 * ResetSharedState.
 */
#include "state/shared_state.h"

#include <algorithm>
#include <iterator>

#include "state/event_state.h"
#include "state/handles.h"
#include "state/screen_state.h"
#include "state/settings_values.h"

void ResetSharedState() {
  g_screen = SCREEN_SPLASH;
  g_screenReady = 0;
  g_frameActive = 0;
  g_running = 0;
  g_quitPrompt = 0;
  g_screenTicks = 0;
  g_lastTickTime = 0;

  // The handles are only forgotten here; nothing is closed or destroyed.
  g_hInstance = nullptr;
  g_hwnd = nullptr;
  g_display = {};
  g_keys = {};

  g_soundMode = SOUND_ON;
  g_gameMode = MODE_SINGLE;
  g_instructionMode = INSTRUCTIONS_SHOW;
  g_level = LEVEL_NORMAL;
  g_buttonA = BUTTON_INDEX_KEY_B;
  g_buttonB = BUTTON_INDEX_KEY_A;
  g_nameLength = NAME_LETTERS;
  // Copied element by element, as an array cannot be assigned a braced list.
  constexpr uint8_t START_NAME[PLAYER_NAME_BYTES] = {'A', 'A', 'A', 0, 0};
  std::copy(std::begin(START_NAME), std::end(START_NAME), g_playerName);

  g_eventPhase = PHASE_START;
  g_attempt = 1;
  std::fill(std::begin(g_attemptResult), std::end(g_attemptResult), 0);
  std::fill(std::begin(g_attemptPassed), std::end(g_attemptPassed), 0);
  g_selectedEvent = 1;
  g_score = 0;
}
