/*
 * Checks how event numbers and screen ids map onto each other, that the menu screens hold fixed
 * numbers, and that one call brings the shared globals back to their start values. The mapping
 * tests only compare constants and call the two conversion functions, so they leave no state
 * behind. The reset test works on globals that the whole process shares: it first overwrites them,
 * then calls ResetSharedState, then reads them back.
 */
#include "state/shared_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "state/event_state.h"
#include "state/handles.h"
#include "state/screen_state.h"
#include "state/settings_values.h"

namespace {

struct ScreenRule {
  int32_t eventNumber;
  int32_t screen;
};

// Every event's screen and back; the ids around them belong to no event.
TEST(ScreenIds, EventScreenIsTenPlusTheEventNumber) {
  constexpr ScreenRule RULES[] = {{EVENT_SPRINT, SCREEN_SPRINT},   {EVENT_ARCHERY, SCREEN_ARCHERY},
                                  {EVENT_LONG_JUMP, SCREEN_LONG_JUMP}, {EVENT_SKEET, SCREEN_SKEET},
                                  {EVENT_JAVELIN, SCREEN_JAVELIN}, {EVENT_HURDLES, SCREEN_HURDLES},
                                  {EVENT_HAMMER, SCREEN_HAMMER}};
  for (const ScreenRule& r : RULES) {
    EXPECT_EQ(r.screen, 10 + r.eventNumber);
    EXPECT_EQ(EventScreen(r.eventNumber), r.screen);
    EXPECT_EQ(EventOfScreen(r.screen), r.eventNumber);
  }
  // An id without an event must give 0, so 0 can never be an event number. Plain subtraction is
  // not enough: 18 - 10 would give 8 and 69 - 10 would give 59, yet both must answer 0.
  for (int32_t screen : {-11, -1, 0, 1, 7, 9, 10, 18, 19, 69, SCREEN_ID_COUNT, 1000}) {
    EXPECT_EQ(EventOfScreen(screen), 0) << screen;
  }
}

TEST(ScreenIds, TheMenusKeepTheirNumbers) {
  const int32_t ids[] = {SCREEN_SPLASH, SCREEN_TITLE, SCREEN_START, SCREEN_SELECT_EVENT, SCREEN_OPTIONS,
                         SCREEN_BEST5,  SCREEN_ABOUT, SCREEN_CONGRATS, SCREEN_RESULTS};
  // Paired with ids by position. std::equal takes its length from ids alone, so a screen added
  // there needs its number here too.
  const int32_t numbers[] = {0, 1, 2, 3, 4, 5, 6, 7, 69};
  EXPECT_TRUE(std::equal(std::begin(ids), std::end(ids), std::begin(numbers)));
  EXPECT_GT(SCREEN_ID_COUNT, SCREEN_RESULTS);
}

// Every global of the floor, written over and reset: each must be back at its start value.
TEST(SharedState, ResetPutsEveryGlobalBackAsTheProgramStarts) {
  // Each value written here has to differ from the start value checked below, or a reset that
  // forgets the global would still pass.
  g_screen = SCREEN_HAMMER;
  g_screenReady = g_frameActive = g_running = g_quitPrompt = 1;
  g_screenTicks = 77;
  g_lastTickTime = 1234;
  // Its address serves only as a handle that is not null; nothing here uses it as a real window.
  static int window = 0;
  g_hInstance = reinterpret_cast<HINSTANCE>(&window);
  g_hwnd = reinterpret_cast<HWND>(&window);
  g_display.cBPP = 16;
  g_display.cbxPitch = 2;
  g_keys.vkA = 90;
  g_keys.vkC = 27;
  g_soundMode = SOUND_OFF;
  g_gameMode = MODE_TOURNAMENT;
  g_instructionMode = INSTRUCTIONS_SKIP;
  g_level = LEVEL_HARD;
  g_buttonA = BUTTON_INDEX_UP;
  g_buttonB = BUTTON_INDEX_DOWN;
  g_nameLength = 1;
  std::fill(std::begin(g_playerName), std::end(g_playerName), 'Z');
  g_eventPhase = PHASE_FAIL;
  g_attempt = 3;
  std::fill(std::begin(g_attemptResult), std::end(g_attemptResult), 900);
  std::fill(std::begin(g_attemptPassed), std::end(g_attemptPassed), 1);
  g_selectedEvent = 8;
  g_score = 4500;

  ResetSharedState();

  EXPECT_EQ(g_screen, SCREEN_SPLASH);
  EXPECT_EQ(g_screenReady + g_frameActive + g_running + g_quitPrompt + g_screenTicks, 0);
  EXPECT_EQ(g_lastTickTime, 0u);
  EXPECT_EQ(g_hInstance, nullptr);
  EXPECT_EQ(g_hwnd, nullptr);
  EXPECT_EQ(g_display.cBPP, 0);
  EXPECT_EQ(g_display.cbxPitch, 0);
  EXPECT_EQ(g_keys.vkA, 0);
  EXPECT_EQ(g_keys.vkC, 0);
  EXPECT_EQ(g_soundMode, SOUND_ON);
  EXPECT_EQ(g_gameMode, MODE_SINGLE);
  EXPECT_EQ(g_instructionMode, INSTRUCTIONS_SHOW);
  EXPECT_EQ(g_level, LEVEL_NORMAL);
  // The start assignment is crossed: button A begins on key B and button B on key A.
  EXPECT_EQ(g_buttonA, BUTTON_INDEX_KEY_B);
  EXPECT_EQ(g_buttonB, BUTTON_INDEX_KEY_A);
  EXPECT_EQ(g_nameLength, NAME_LETTERS);
  // The comparison covers the whole name buffer, so a 'Z' left in the bytes after the three
  // letters fails as well.
  const uint8_t startName[PLAYER_NAME_BYTES] = {'A', 'A', 'A', 0, 0};
  EXPECT_TRUE(std::equal(std::begin(g_playerName), std::end(g_playerName), std::begin(startName)));
  EXPECT_EQ(g_eventPhase, PHASE_START);
  EXPECT_EQ(g_attempt, 1);
  for (int32_t i = 0; i < ATTEMPT_COUNT; ++i) {
    EXPECT_EQ(g_attemptResult[i], 0);
    EXPECT_EQ(g_attemptPassed[i], 0);
  }
  // Events count from 1, as attempts do; 0 is what EventOfScreen gives for no event.
  EXPECT_EQ(g_selectedEvent, 1);
  EXPECT_EQ(g_score, 0);
}

}  // namespace
