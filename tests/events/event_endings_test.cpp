// Every event left alone from its first phase to its end: in a tournament it ends the tournament
// on the results table; in a single-event game it hands back to the event selection on itself.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "event_test_support.h"
#include "events/event_state.h"
#include "gfx/surfaces.h"
#include "screens/results.h"
#include "screens/select_event.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"

namespace {

struct Ending {
  const char* name;
  int32_t event;
  bool startsOnButtonA;  // the run-up waits at READY for Button A; with no other press it runs over
};

// Names the case in test names and failures ("Sprint (event 1)") instead of dumping its bytes.
void PrintTo(const Ending& e, std::ostream* os) { *os << e.name << " (event " << e.event << ")"; }

constexpr Ending ENDINGS[] = {
    {"Sprint", 1, false},  {"Archery", 2, false}, {"LongJump", 3, true}, {"Skeet", 4, false},
    {"Javelin", 5, true}, {"Hurdles", 6, false}, {"Hammer", 7, false},
};

constexpr int32_t READY_PHASE = 52;  // of the Long Jump and the Javelin Throw

constexpr int32_t EVENT_TICK_LIMIT = 20000;  // far beyond the longest event played without a press
constexpr int32_t SCORE_BEFORE = 20000;      // above every stored total, so it must take first place

class EventEnding : public EventTest, public ::testing::WithParamInterface<Ending> {
 protected:
  int32_t Event() const { return GetParam().event; }
  int32_t Screen() const { return 10 + GetParam().event; }

  // Plays the event with no button at all (but the one that starts a run-up) until it hands over
  // to another screen.
  void PlayWithoutPressing() {
    Enter(Screen());
    const bool ended = TickUntil(
        [this] {
          if (GetParam().startsOnButtonA && g_screen == Screen() && g_eventPhase == READY_PHASE) PressA();
          return g_screen != Screen();
        },
        EVENT_TICK_LIMIT);
    ASSERT_TRUE(ended) << "the event never ends";
    EXPECT_EQ(g_screenReady, 0);
  }

  // Whether the piece of the results sheet at (sx, sy) w x h stands at (x, y) of the display.
  static bool SheetPieceAt(int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t x, int32_t y) {
    for (int32_t r = 0; r < h; ++r) {
      for (int32_t c = 0; c < w; ++c) {
        const uint16_t p = g_resultsSheet[(sy + r) * RESULTS_SHEET_WIDTH + sx + c];
        if (p != KEY_COLOR && BackBufferAt(x + c, y + r) != p) return false;
      }
    }
    return true;
  }
};

TEST_P(EventEnding, FailingInATournamentEndsItOnTheResultsTableAndMainLeadsToTheTitle) {
  g_gameMode = MODE_TOURNAMENT;
  g_level = LEVEL_HARD;
  g_selectedEvent = Event();
  // The earlier events were passed at the mark.
  for (int32_t i = 0; i < Event() - 1; ++i) g_gameResults[i] = g_qualifyMark[LEVEL_HARD - 1][i];
  g_score = SCORE_BEFORE;
  PlayWithoutPressing();

  ASSERT_EQ(g_screen, SCREEN_RESULTS);
  EXPECT_EQ(g_selectedEvent, Event()) << "the table marks the event that ended the tournament";
  for (int32_t i = 0; i < Event() - 1; ++i) EXPECT_EQ(g_gameResults[i], g_qualifyMark[LEVEL_HARD - 1][i]) << "event " << i + 1;
  for (int32_t i = Event(); i < EVENT_COUNT; ++i) EXPECT_EQ(g_gameResults[i], RESULT_NOT_PLAYED) << "event " << i + 1;
  EXPECT_GE(g_score, SCORE_BEFORE);
  EXPECT_EQ(g_gameResults[GAME_RESULT_TOTAL], g_score) << "the total is entered before the table opens";
  EXPECT_EQ(g_best5[0].value[0], g_score);

  // The table, with its own pictures: FAILED on the event's row, the later rows blanked.
  Send(WM_LBUTTONUP);
  Ticks(1);
  EXPECT_TRUE(SheetPieceAt(175, 242, 53, 17, 176, 22 * Event() + 79)) << "FAILED";
  for (int32_t r = Event(); r < EVENT_COUNT; ++r) {
    EXPECT_TRUE(SheetPieceAt(159, 211, 53, 17, 176, 101 + 22 * r)) << "row " << r << " is empty";
  }
  for (int32_t r = 0; r < EVENT_COUNT; ++r) {
    if (r == Event() - 1) continue;
    EXPECT_FALSE(SheetPieceAt(175, 242, 53, 17, 176, 22 * (r + 1) + 79)) << "no FAILED on row " << r;
  }

  Ticks(10);
  Tap(40, 300);
  EXPECT_EQ(g_screen, SCREEN_TITLE) << "no congratulations after a failed tournament";
}

TEST_P(EventEnding, ASingleEventHandsBackToTheSelectionOnItselfWithTheScoreAtZero) {
  g_gameMode = MODE_SINGLE;
  g_selectedEvent = Event() % EVENT_COUNT + 1;  // another event, so that the exit must set it
  PlayWithoutPressing();

  ASSERT_EQ(g_screen, SCREEN_SELECT_EVENT);
  EXPECT_EQ(g_selectedEvent, Event());
  EXPECT_EQ(g_score, 0) << "a single event never keeps points";
  EXPECT_EQ(g_gameResults[GAME_RESULT_TOTAL], 0) << "no tournament total is entered";
  EXPECT_EQ(g_best5[0].value[0], 5000) << "the best totals are untouched";

  Send(WM_LBUTTONUP);
  EXPECT_EQ(g_carousel[1], Event()) << "the carousel opens on the event just played";
  Ticks(11);
  Tap(190, 300);
  EXPECT_EQ(g_screen, Screen()) << "PLAY starts it again";
}

INSTANTIATE_TEST_SUITE_P(EveryEvent, EventEnding, ::testing::ValuesIn(ENDINGS),
                         [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

}  // namespace
