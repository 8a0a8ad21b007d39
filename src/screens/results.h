// The results table at the end of a tournament: this game's result and best-5 place per event
// and the total; Main leads to the congratulations page after a completed tournament.
#pragma once
#include <cstdint>
#include "platform/types.h"

constexpr int32_t RESULTS_SHEET_WIDTH = 230;
constexpr int32_t RESULTS_SHEET_HEIGHT = 284;
// g_selectedEvent after the Hammer Throw was passed.
constexpr int32_t TOURNAMENT_COMPLETED = 8;

extern uint16_t g_resultsSheet[RESULTS_SHEET_WIDTH * RESULTS_SHEET_HEIGHT];

void ResultsInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void ResultsFrame();
// The best-5 place (1..5) that a result of row r (0..6 the events, 7 the total) equals or
// beats, or 0.
int32_t ResultPlace(int32_t row, int32_t value);
