// The 100m Sprint: the player against a computer runner, each lane with its own camera.
// The hurdles run the same race, so the screen's shared pieces are declared here too.
#pragma once
#include <cstdint>

#include "events/event_state.h"
#include "platform/types.h"

constexpr int32_t FINISH_X = 3100;  // world x of the 100 m board, 30 pixels a metre from x 100
constexpr int32_t SPRINT_BACKGROUND_GIF = 142;
constexpr int32_t SPRINT_SHEET_GIF = 143;
constexpr int32_t SPRINT_INSTRUCTIONS_GIF = 157;
constexpr int32_t SPECTATOR_TOP = 73;
constexpr int32_t SPECTATOR_ROWS = 67;
constexpr int32_t SPRINT_BOARD_COUNT = 10;

extern int32_t g_spectatorOffset;
extern int32_t g_playerStepToggle;
extern int32_t g_cpuStepToggle;

void SprintInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void SprintFrame();
// The race set-up: at the screen's set-up and after a false start that is not the third.
void InitSprintRace();

// A trackside decoration: its kind picks the picture.
struct SceneryItem {
  int32_t kind, worldX, y;
};
// What one race's track holds beyond the start: boards, decorations and where the line is.
struct RaceTrack {
  int32_t finishX;
  int32_t boardCount;  // the sprint's ten, and an eleventh for the 110 m
  const SceneryItem* scenery;
  int32_t sceneryCount;
};

// The race screen's set-up: sounds, sheets, instructions page, the race's first set-up.
void SetUpRaceScreen(int32_t instructionsGif, void (*initRace)());
// A track sprite at world x, in one of the two lane views; off-screen sprites are skipped.
void DrawTrackSprite(int32_t worldX, int32_t y, int32_t srcX, int32_t srcY, int32_t w, int32_t h, bool upperView);
void DrawSpectatorBand();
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
