// What the two races share around the running: walk-in, set position, the starter and false
// starts, both clocks, the computer runner's phases, the finish, the result and the exits.
#pragma once
#include <cstdint>

#include "events/event_state.h"

constexpr int32_t PHASE_SET = 51;
constexpr int32_t PHASE_BURST = 52;
constexpr int32_t PHASE_FALSE_START = 53;
constexpr int32_t PHASE_FINISHED = 57;
constexpr int32_t PHASE_WALK_IN = 58;
constexpr int32_t PHASE_FALLEN = 59;
constexpr int32_t PHASE_OUT = 69;

constexpr int32_t RACE_TIME_LIMIT = 40;  // seconds on the player's clock
constexpr int32_t FALSE_STARTS_OUT = 3;
constexpr int32_t UPPER_VIEW_RISE = 81;  // the computer's lane shows the track this much higher
constexpr int32_t CPU_SHEET_GIF = 130;
constexpr int32_t CPU_SHEET_WIDTH = 616;
constexpr int32_t CPU_SHEET_HEIGHT = 206;
constexpr int32_t PLAYER_STANDING_SRC_X = 255;
constexpr int32_t FINISH_POINTS = 2000;

extern uint16_t g_cpuSheet[CPU_SHEET_WIDTH * CPU_SHEET_HEIGHT];

extern AthleteSprite g_cpu;
extern AthleteSprite g_starter;  // x is a world position; drawn in the computer's view only
extern int32_t g_cpuPhase;

extern int32_t g_playerClockOn;
extern int32_t g_raceStarted;
extern int32_t g_cpuClockOn;
extern int32_t g_raceSeconds;
extern int32_t g_raceTenths;
extern int32_t g_raceHundredths;
// Counts from the set position to GO, then the frames of the player's clock.
extern int32_t g_starterTicks;
extern int32_t g_raceTenthsTicks;

struct RaceClock {
  int32_t seconds;
  int32_t tenths;
  int32_t hundredths;
  int32_t frameTicks;
  int32_t tenthsTicks;
};
extern RaceClock g_cpuClock;

extern int32_t g_falseStarts;  // kept across the restarts of one race
extern int32_t g_playerMarker;  // 0 tag and arrow shown, 1 hidden, 2 arrow shown steadily
extern int32_t g_playerMarkerTicks;
extern int32_t g_finishCoast;
extern int32_t g_cpuCoast;
// Step periods; they survive the race set-up and go back to their first values after each use.
extern int32_t g_falseStartPeriod;
extern int32_t g_playerCoastPeriod;
extern int32_t g_cpuCoastPeriod;
extern int32_t g_cpuTapSpeeds[3];
extern int32_t g_scrollX;
extern int32_t g_cpuScrollX;
// Ticks spent in the new-record, pass and out displays.
extern int32_t g_resultTicks;

// The race screen's own set-up of a race, run again after each false start that is not the third.
extern void (*g_raceInit)();

SheetView CpuSheet();
// The part of a race's set-up that both races share: runners, starter, clocks, meter, cameras.
void ResetRaceState();
// The blocks at the start, drawn again over a runner walking to them.
void DrawStartingBlocks(bool upperView);
void DrawFalseStartDots(int32_t count);

// Per tick, in this order, after the scenery.
void DrawPlayerMarker();
void RunStarterAndPlayerClock();
void RunCpuClock();
// The phases both races share; the race runs its own running steps for the others.
void RunCpuRacePhase();
void RunPlayerRacePhase();

// Button A in the set position: GO, nothing, or a false start.
void PressInSetPosition();
// Crossing the line; lastStep is the scroll step of the final running tick.
void FinishPlayer(int32_t lastStep);
void FinishCpu(int32_t lastStep);
