/*
 * Runs the sprint and holds the running code that both races share. A frame draws the backdrop,
 * works the gauges and clocks, then moves the computer and the player, each by its own phase,
 * since one may still run when the other has finished. The average of a runner's three speed
 * samples sets the scroll of his lane, and screen x plus scroll is his place on the track, tested
 * against the finish. What differs between races comes in as a RaceTrack and a function that
 * places the runner.
 */
#include "events/sprint.h"

#include <algorithm>

#include "events/event_hud.h"
#include "events/event_screen.h"
#include "events/event_state.h"
#include "events/power_meter.h"
#include "events/race.h"
#include "events/world_view.h"
#include "gfx/surfaces.h"
#include "state/screen_state.h"
int32_t g_spectatorOffset = 0;
int32_t g_playerStepToggle = 0;
int32_t g_cpuStepToggle = 0;

namespace {

constexpr int32_t RUN_FRAMES = 12;
constexpr SceneryItem SCENERY[18] = {
    {5, 120, 241},  {0, 400, 215},  {2, 500, 213},  {3, 700, 211},  {7, 730, 219},  {4, 1200, 217},
    {6, 1330, 254}, {7, 1380, 254}, {5, 1600, 241}, {3, 1920, 213}, {6, 1948, 221}, {4, 2320, 217},
    {6, 2342, 233}, {7, 2570, 255}, {2, 2594, 213}, {0, 2900, 215}, {1, 2920, 213}, {5, 3100, 241},
};
constexpr RaceTrack SPRINT_TRACK = {FINISH_X, SPRINT_BOARD_COUNT, SCENERY, 18};

struct TrackMark {
  int32_t worldX, y, srcX, upperSrcX, srcY, w, h;
  bool atFinish;  // worldX counts from the finish board
};
constexpr TrackMark TRACK_MARKS[6] = {
    {65, 274, 451, 451, 176, 25, 12, false},  // starting blocks
    {100, 274, 477, 477, 176, 14, 14, false}, // start line
    {5, 274, 477, 477, 176, 14, 14, true},    // finish line
    {0, 268, 399, 418, 176, 19, 17, false},   // lane number, 1 below and 2 above
    {19, 274, 492, 507, 176, 14, 14, true},   // finish line
    {33, 274, 477, 477, 176, 14, 14, true},   // finish line
};

// The distance boards, 10 m apart from the 10 m board on; the last is the 110 m board.
struct Board {
  int32_t srcX, srcY;
};
constexpr Board BOARDS[11] = {
    {399, 138}, {430, 138}, {461, 138}, {492, 138}, {523, 138}, {399, 157},
    {430, 157}, {461, 157}, {492, 157}, {523, 157}, {208, 255},
};

// Gaits 2 and 4 take every second frame: 0, 2 up to 10, then 1, 3 up to 11, then 0 again. Without
// the two special cases the cycle would stay on the even or the odd frames for good.
int32_t NextRunFrame(int32_t frame, int32_t gait) {
  if (gait == 2 || gait == 4) {
    if (frame == 10) return 1;
    if (frame == 11) return 0;
    return (frame + 2) % RUN_FRAMES;
  }
  return (frame + 1) % RUN_FRAMES;
}

// The sprinter leans ahead of screen x 100 with his speed, or falls behind it.
void Lean(AthleteSprite& a, int32_t v) {
  // Past 100 this takes back the step gained below, so a higher v can only hold him there, while a
  // lower one costs 2 a tick: x 104 with v 80 becomes 102.
  if (a.x > 100) a.x -= 1;
  if (a.x < v) {
    a.x += 1;
  } else {
    a.x -= 1;
  }
}

void RunSprintStep(AthleteSprite& a, const int32_t* speeds, int32_t& scroll, int32_t& toggle, bool player) {
  RunRaceStep(a, speeds, scroll, toggle, FINISH_X, player, Lean);
}

void StartSprint() { StartRace(InitSprintRace); }

constexpr EventScreenSetUp SPRINT_SCREEN = RaceScreenSetUp(SPRINT_INSTRUCTIONS_GIF, StartSprint);

void PressButtonA() {
  switch (g_eventPhase) {
    case PHASE_SET:
      PressInSetPosition();
      break;
    case PHASE_RUN:
      PressWhileRunning();
      break;
    default:
      break;
  }
}

}  // namespace

void DrawRaceScenery(const RaceTrack& track) {
  for (int32_t view = 0; view < 2; ++view) {
    const bool upper = view == 1;
    for (int32_t k = 0; k < track.boardCount; ++k) {
      // The start line is at 100 and 10 m are 300 units, so the first board stands at 400 and the
      // 110 m board at 3400. The count must not exceed the 11 entries of BOARDS.
      DrawTrackSprite({BOARDS[k].srcX, BOARDS[k].srcY, 30, 18}, 400 + 300 * k, 251, upper);
    }
    DrawScenery(track.scenery, track.sceneryCount, SCENERY_KINDS, SCENERY_SHIFT, upper ? g_race.cpuScrollX : g_scrollX,
                upper ? UPPER_VIEW_RISE : 0);
    for (const TrackMark& m : TRACK_MARKS) {
      const int32_t worldX = m.atFinish ? track.finishX + m.worldX : m.worldX;
      DrawTrackSprite({upper ? m.upperSrcX : m.srcX, m.srcY, m.w, m.h}, worldX, m.y, upper);
    }
  }
  const AthleteSprite& s = g_race.starter;
  // The starter's y is already a row of the upper view, so the rise is added here to cancel the
  // one that view applies.
  DrawTrackSprite({s.srcX, s.srcY, s.width, s.height}, s.x, s.y + UPPER_VIEW_RISE, true);
}

// The stands drift sideways while the computer runs.
void DrawRaceCrowd() {
  int32_t v = (g_race.cpuTapSpeeds[0] + g_race.cpuTapSpeeds[1] + g_race.cpuTapSpeeds[2]) / 3;
  if (g_race.cpuPhase == PHASE_RUN) {
    if (v < 16) v = 16;
  } else {
    v = 0;
  }
  AdvanceCrowdBand(g_race.crowdOffset, v / 16);
  DrawCrowdBand(SPRINT_CROWD_TOP, g_race.crowdOffset);
}

void RunRaceGauges() {
  DrawPlayerMarker();
  RunStarterAndPlayerClock();
  UpdateRunSpeed();
  UpdatePowerMeter();
  RunCpuClock();
}

// The step is an eighth of the average speed, but at least 1: an average of 80 gives 10. At a tap
// speed of 100 the player gains 1 more. Only the scroll is held at finishX; the returned step is
// not shortened.
int32_t MoveRaceCamera(const int32_t* speeds, int32_t& scroll, int32_t finishX, bool player) {
  const double v = static_cast<double>((speeds[0] + speeds[1] + speeds[2]) / 3);
  int32_t step = static_cast<int32_t>(v * 0.125);
  if (step == 0) step = 1;
  if (player && g_tapSpeed == 100) step += 1;
  scroll = std::min(scroll + step, finishX);
  return step;
}

bool RunRaceStep(AthleteSprite& a, const int32_t* speeds, int32_t& scroll, int32_t& toggle, int32_t finishX, bool player,
                 void (*placeX)(AthleteSprite&, int32_t)) {
  const int32_t step = MoveRaceCamera(speeds, scroll, finishX, player);
  placeX(a, (speeds[0] + speeds[1] + speeds[2]) / 3);
  const bool crossed = a.x + scroll > finishX;
  if (crossed) {
    if (player) {
      FinishPlayer(step);
    } else {
      FinishCpu(step);
    }
  } else {
    AdvanceRunningFrame(a, toggle);
  }
  DrawSprite(a, player ? EventSheet() : CpuSheet(), a.srcX);
  return !crossed;
}

bool DrawRaceBackdrop(const RaceTrack& track) {
  CopyBackgroundToBackBuffer();
  DrawEventHud();
  if (g_eventPhase == PHASE_INSTRUCTIONS) {
    DrawInstructionsPage();
    return false;
  }
  DrawRaceCrowd();
  DrawRaceScenery(track);
  return true;
}

// While running, step holds the gait and ticks the frame. Gaits 1 and 2 move on every second tick,
// the others on each, so with the double stride of 2 and 4, gaits 1 to 4 cover 1, 2, 2 and 4
// frames in two ticks. Each runner needs his own toggle.
void AdvanceRunningFrame(AthleteSprite& a, int32_t& toggle) {
  const int32_t gait = a.step;
  bool advance = true;
  if (gait == 1 || gait == 2) {
    toggle ^= 1;
    advance = toggle == 0;
  }
  if (advance) a.ticks = NextRunFrame(a.ticks, gait);
  a.srcX = (a.width + 1) * a.ticks;
}

// The player's taps also renew the computer's pace: each one drops its oldest sample and adds 70
// plus a random amount. Samples of 70, 80 and 87 average 79, a scroll step of 9.
void PressWhileRunning() {
  ApplyTapRule();
  const int32_t c = 70 + RandomBelow(20);
  g_race.cpuTapSpeeds[0] = g_race.cpuTapSpeeds[1];
  g_race.cpuTapSpeeds[1] = g_race.cpuTapSpeeds[2];
  g_race.cpuTapSpeeds[2] = c;
}

void InitSprintRace() { ResetRaceState(); }

void SprintInput(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (g_screenReady == 0) SetUpEventScreen(SPRINT_SCREEN);
  if (LeaveInstructions(message, wParam, PHASE_WALK_IN)) return;
  if (message == WM_KEYDOWN && IsButtonA(wParam)) PressButtonA();
}

void SprintFrame() {
  if (!DrawRaceBackdrop(SPRINT_TRACK)) return;
  if (g_race.falseStarts != FALSE_STARTS_OUT) DrawFalseStartDots(g_race.falseStarts);

  RunRaceGauges();

  // The computer moves first, so if both cross in one tick, FinishCpu runs before FinishPlayer.
  if (g_race.cpuPhase == PHASE_RUN) {
    RunSprintStep(g_cpu, g_race.cpuTapSpeeds, g_race.cpuScrollX, g_race.cpuStepToggle, false);
  } else {
    RunCpuRacePhase();
  }
  if (g_eventPhase == PHASE_RUN) {
    RunSprintStep(g_athlete, g_tapSpeeds, g_scrollX, g_race.playerStepToggle, true);
  } else {
    RunPlayerRacePhase();
  }
}
