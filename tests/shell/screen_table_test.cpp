/*
 * Registers counting routines and then the game's own, and checks which ids the screen table runs.
 * Registering replaces the whole table, ids outside it do nothing and a null routine is skipped.
 * The tables are global, so the fixture resets the game state before and after each test.
 */
#include "shell/screen_table.h"

#include <gtest/gtest.h>

#include <iterator>

#include "app/game_registration.h"
#include "common/game_state_reset.h"
#include "screens/title.h"

namespace {

// The routines are plain functions with no object to count in, so the counters are global and
// SetUp clears them.
int g_framesRun[SCREEN_ID_COUNT];
int g_inputsRun[SCREEN_ID_COUNT];

// A frame routine is not told its id, so the template makes one function per screen and the slot
// that grows shows which one ran.
template <int32_t SCREEN>
void CountFrame() { ++g_framesRun[SCREEN]; }
template <int32_t SCREEN>
void CountInput(HWND, UINT, WPARAM, LPARAM) { ++g_inputsRun[SCREEN]; }

class ScreenTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    std::fill(std::begin(g_framesRun), std::end(g_framesRun), 0);
    std::fill(std::begin(g_inputsRun), std::end(g_inputsRun), 0);
  }
  void TearDown() override { ResetGameState(); }
};

TEST_F(ScreenTable, RegisteredScreensAreTheOnlyOnesThatRun) {
  // The last two ids lie one step outside either end. They count in slot 0, which neither valid
  // entry uses, so a count there means such an id was accepted.
  const ScreenRoutines screens[] = {
      {SCREEN_TITLE, CountFrame<SCREEN_TITLE>, CountInput<SCREEN_TITLE>},
      {SCREEN_RESULTS, CountFrame<SCREEN_RESULTS>, nullptr},
      {-1, CountFrame<0>, CountInput<0>},
      {SCREEN_ID_COUNT, CountFrame<0>, CountInput<0>},
  };
  RegisterScreens(screens, static_cast<int32_t>(std::size(screens)));
  // Starts below 0 and ends past the table, so running an unknown id is tried as well as
  // registering one.
  for (int32_t s = -2; s <= SCREEN_ID_COUNT + 1; ++s) {
    RunScreenFrame(s);
    RunScreenInput(s, nullptr, WM_LBUTTONDOWN, 0, 0);
  }
  EXPECT_EQ(g_framesRun[SCREEN_TITLE], 1);
  EXPECT_EQ(g_inputsRun[SCREEN_TITLE], 1);
  EXPECT_EQ(g_framesRun[SCREEN_RESULTS], 1);
  EXPECT_EQ(g_inputsRun[SCREEN_RESULTS], 0);
  EXPECT_EQ(g_framesRun[0] + g_inputsRun[0], 0) << "ids outside the table are left out";
  // The splash, registered by the game before, is gone.
  EXPECT_EQ(g_frameRoutines[SCREEN_SPLASH], nullptr);
}

TEST_F(ScreenTable, TheGameRegistersEveryScreenOfTheMachine) {
  // Empties the table that SetUp filled, so whatever is found below comes from RegisterGame.
  RegisterScreens(nullptr, 0);
  RegisterGame();
  const int32_t screens[] = {SCREEN_SPLASH, SCREEN_TITLE, SCREEN_START, SCREEN_SELECT_EVENT, SCREEN_OPTIONS,
                             SCREEN_BEST5, SCREEN_ABOUT, SCREEN_CONGRATS, SCREEN_SPRINT, SCREEN_ARCHERY,
                             SCREEN_LONG_JUMP, SCREEN_SKEET, SCREEN_JAVELIN, SCREEN_HURDLES, SCREEN_HAMMER,
                             SCREEN_RESULTS};
  int32_t registered = 0;
  for (int32_t s = 0; s < SCREEN_ID_COUNT; ++s) {
    const bool expected = std::find(std::begin(screens), std::end(screens), s) != std::end(screens);
    EXPECT_EQ(g_frameRoutines[s] != nullptr, expected) << s;
    EXPECT_EQ(g_inputRoutines[s] != nullptr, expected) << s;
    registered += g_frameRoutines[s] != nullptr;
  }
  // Also guards the list above: an id repeated in it would give fewer than 16.
  EXPECT_EQ(registered, 16);
  EXPECT_EQ(g_frameRoutines[SCREEN_TITLE], TitleFrame);
  EXPECT_EQ(g_inputRoutines[SCREEN_TITLE], TitleInput);
}

}  // namespace
