/*
 * Checks the carousel of three events, whose middle one PLAY starts. Events 1 to 7 form a ring, so
 * the neighbours wrap at both ends. Taps count from the tenth tick after entry while keys act at
 * once. In a tournament PLAY works only with the next due event in the middle.
 */
#include "screens/select_event.h"

#include <vector>

#include "events/event_state.h"
#include "platform/gapi.h"
#include "screen_test_support.h"
#include "shell/screen_table.h"
#include "shell/window_setup.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"

namespace {

constexpr int PREV_X = 40, PREV_Y = 240;
constexpr int NEXT_X = 200, NEXT_Y = 240;
constexpr int PLAY_X = 190, PLAY_Y = 300;

std::vector<int32_t> Carousel() { return {g_carousel[0], g_carousel[1], g_carousel[2]}; }

class SelectEvent : public ScreenTest {
 protected:
  // Both globals must be set before Enter, whose set-up builds the carousel from the selected
  // event.
  void EnterFromStart(int32_t gameMode, int32_t selected) {
    g_gameMode = gameMode;
    g_selectedEvent = selected;
    Enter(SCREEN_SELECT_EVENT);
  }
};

TEST_F(SelectEvent, OpensOnTheSelectedEventWithItsNeighbours) {
  EnterFromStart(MODE_SINGLE, 1);
  EXPECT_EQ(Carousel(), (std::vector<int32_t>{7, 1, 2}));
  EXPECT_EQ(g_screenTicks, 0);
  EnterFromStart(MODE_SINGLE, 7);
  EXPECT_EQ(Carousel(), (std::vector<int32_t>{6, 7, 1}));
}

TEST_F(SelectEvent, TapsWithinTenTicksAreIgnoredKeysAreNot) {
  EnterFromStart(MODE_SINGLE, 1);
  Ticks(9);
  Tap(NEXT_X, NEXT_Y);
  EXPECT_EQ(Carousel(), (std::vector<int32_t>{7, 1, 2})) << "a tap on the ninth tick";
  Key(g_keys.vkRight);
  EXPECT_EQ(Carousel(), (std::vector<int32_t>{1, 2, 3}));
  // Up steps back like Left, so the two keys lead from 1, 2, 3 over 7, 1, 2 to 6, 7, 1. Down steps
  // forward like Right.
  Key(g_keys.vkUp);
  Key(g_keys.vkLeft);
  EXPECT_EQ(Carousel(), (std::vector<int32_t>{6, 7, 1}));
  Key(g_keys.vkDown);
  EXPECT_EQ(Carousel(), (std::vector<int32_t>{7, 1, 2}));
  Ticks(1);
  Tap(NEXT_X, NEXT_Y);
  EXPECT_EQ(Carousel(), (std::vector<int32_t>{1, 2, 3})) << "the tenth tick lets taps through";
  Tap(PREV_X, PREV_Y);
  Tap(PREV_X, PREV_Y);
  EXPECT_EQ(Carousel(), (std::vector<int32_t>{6, 7, 1}));
  Tap(120, 240);  // between PREV and NEXT
  EXPECT_EQ(g_screen, SCREEN_SELECT_EVENT);
}

TEST_F(SelectEvent, PlayStartsTheCentreEventInASingleEventGame) {
  EnterFromStart(MODE_SINGLE, 1);
  Ticks(10);
  Tap(NEXT_X, NEXT_Y);
  Tap(NEXT_X, NEXT_Y);
  // Two steps from event 1 put event 3 in the middle. With the pen-down alone, the cleared flags
  // can be seen before the event sets itself up.
  Press(PLAY_X, PLAY_Y);
  EXPECT_EQ(g_screen, SCREEN_LONG_JUMP);
  EXPECT_EQ(g_screenReady, 0);
  EXPECT_EQ(g_frameActive, 0);
  EXPECT_EQ(g_screenTicks, 0);
}

TEST_F(SelectEvent, ATournamentOnlyStartsItsNextEvent) {
  EnterFromStart(MODE_TOURNAMENT, 2);
  EXPECT_EQ(Carousel(), (std::vector<int32_t>{1, 2, 3}));
  Ticks(10);
  Tap(NEXT_X, NEXT_Y);  // Long Jump in the centre
  // Event 3 is in the middle but event 2 is due, so neither the tap nor the B key starts it.
  Tap(PLAY_X, PLAY_Y);
  EXPECT_EQ(g_screen, SCREEN_SELECT_EVENT);
  Key(g_keys.vkB);
  EXPECT_EQ(g_screen, SCREEN_SELECT_EVENT);
  Tap(PREV_X, PREV_Y);  // back to Archery
  RunScreenInput(g_screen, nullptr, WM_KEYDOWN, static_cast<uint16_t>(g_keys.vkB), 0);  // B is PLAY
  EXPECT_EQ(g_screen, SCREEN_ARCHERY);
}

}  // namespace
