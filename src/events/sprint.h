// The 100m Sprint: the player against a computer runner, each lane with its own camera.
// The hurdles run the same race, so the screen's shared pieces are declared here too.
#pragma once
#include <cstdint>

#include "events/event_screen.h"
#include "events/event_state.h"
#include "events/world_view.h"
#include "platform/types.h"

constexpr int32_t FINISH_X = 3100;  // world x of the 100 m board, 30 pixels a metre from x 100
constexpr int32_t SPRINT_BACKGROUND_GIF = 142;
constexpr int32_t SPRINT_SHEET_GIF = 143;
constexpr int32_t SPRINT_INSTRUCTIONS_GIF = 157;
constexpr int32_t SPRINT_CROWD_TOP = 73;
constexpr int32_t SCENERY_KIND_COUNT = 8;
// The decorations of the athletics sheet, by kind; the hurdles and the Long Jump show them too.
inline constexpr SheetRect SCENERY_KINDS[SCENERY_KIND_COUNT] = {
    {89, 225, 19, 54},   // official in a hat
    {0, 224, 88, 59},    // timing board on a stand
    {109, 225, 24, 47},  // photographer
    {134, 222, 27, 23},  // athlete stretching, seated
    {162, 222, 19, 31},  // athlete stretching, standing
    {201, 225, 164, 29}, // advertising boards
    {182, 222, 18, 15},  // small box
    {134, 246, 22, 15},  // sports bag and bottle
};
constexpr int32_t SPRINT_BOARD_COUNT = 10;

void SprintInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void SprintFrame();
// The race set-up: at the screen's set-up and after a false start that is not the third.
void InitSprintRace();

// What one race's track holds beyond the start: boards, decorations and where the line is.
struct RaceTrack {
  int32_t finishX;
  int32_t boardCount;  // the sprint's ten, and an eleventh for the 110 m
  const SceneryItem* scenery;
  int32_t sceneryCount;
};

// The race screen's pictures and pieces: both races run on the sprint's track and sheets.
constexpr EventScreenSetUp RaceScreenSetUp(int32_t instructionsGif, void (*startVisit)()) {
  return {SPRINT_BACKGROUND_GIF, SPRINT_SHEET_GIF, EVENT_SHEET_MAX_WIDTH, EVENT_SHEET_MAX_HEIGHT, instructionsGif,
          true, true, true, startVisit};
}
// The stands of the race screen, drifting with the computer runner.
void DrawRaceCrowd();
// Boards, decorations and track marks in both views, then the starter.
void DrawRaceScenery(const RaceTrack& track);
// The frame up to the runners: background and HUD, then the stands and the track; false when the
// instructions page covers it all.
bool DrawRaceBackdrop(const RaceTrack& track);
// The marker, both clocks and the meter, in their order within a race frame.
void RunRaceGauges();
// One tick of a runner's camera from its samples, never past finishX; returns the step taken.
int32_t MoveRaceCamera(const int32_t* speeds, int32_t& scroll, int32_t finishX, bool player);
// One running tick of either runner: the camera, the runner's screen x by placeX (given the
// average sample), the line or the next stride, drawn. False once the runner has crossed the line.
bool RunRaceStep(AthleteSprite& a, const int32_t* speeds, int32_t& scroll, int32_t& toggle, int32_t finishX, bool player,
                 void (*placeX)(AthleteSprite&, int32_t));
// The next running frame by the gait mode in the step field; the frame index lives in ticks.
void AdvanceRunningFrame(AthleteSprite& a, int32_t& toggle);
// Button A while running: the tap rule, and the computer runner takes a new sample with it.
void PressWhileRunning();
