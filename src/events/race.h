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

struct RaceClock {
  int32_t seconds;
  int32_t tenths;
  int32_t hundredths;
  int32_t frameTicks;
  int32_t tenthsTicks;
};

// The race screen's own state, shared by the sprint and the hurdles.
struct RaceState {
  // Kept across the restarts of one race.
  int32_t falseStarts = 0;
  // Step periods; they survive the race set-up and go back to their first values after each use.
  int32_t falseStartPeriod = 8;
  int32_t playerCoastPeriod = 2;
  int32_t cpuCoastPeriod = 2;
  // The race's own set-up, run again after each false start that is not the third.
  void (*restart)() = nullptr;

  // What every set-up of a race starts afresh.
  int32_t cpuPhase = PHASE_WALK_IN;
  int32_t playerClockOn = 0;
  int32_t started = 0;
  int32_t cpuClockOn = 0;
  int32_t seconds = 0;  // the player's clock
  int32_t tenths = 0;
  int32_t hundredths = 0;
  int32_t starterTicks = 0;  // from the set position to GO, then the frames of the player's clock
  int32_t tenthsTicks = 0;
  RaceClock cpuClock = {};
  int32_t playerMarker = 0;  // 0 tag and arrow shown, 1 hidden, 2 arrow shown steadily
  int32_t playerMarkerTicks = 0;
  int32_t finishCoast = 0;
  int32_t cpuCoast = 0;
  int32_t cpuTapSpeeds[3] = {};
  int32_t cpuScrollX = 0;
  int32_t resultTicks = 0;  // ticks spent in the new-record, pass and out displays
  AthleteSprite starter = {0, 0, 115, 119, 276, 254, 24, 72};  // x is a world position; upper view only
  int32_t crowdOffset = 0;
  int32_t playerStepToggle = 0;
  int32_t cpuStepToggle = 0;
};
extern RaceState g_race;

// The camera of the player's lane; the Long Jump and the Javelin Throw scroll by it too.
extern int32_t g_scrollX;

SheetView CpuSheet();
// A race screen's fresh start: no false starts yet, then the race's own set-up, kept for the
// restarts after a false start.
void StartRace(void (*initRace)());
// The part of a race's set-up that both races share: runners, starter, clocks, meter, cameras.
void ResetRaceState();
// A track sprite at world x, in one of the two lane views; off-screen sprites are skipped.
void DrawTrackSprite(const SheetRect& src, int32_t worldX, int32_t y, bool upperView);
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
