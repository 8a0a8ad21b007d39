/*
 * Adds hurdles, a jump and a fall to the shared race and sprint code. Each frame draws the track
 * and the hurdles, then steps the computer and the player by their own phases; phases not handled
 * here go to the shared race functions. Hurdles are held in track positions, so a runner's screen
 * x plus his scroll is what gets compared with them. Running steps test for a collision, while a
 * jump leaves that test out and checks only the landing. The computer jumps by looking ahead and
 * has no fall.
 */
#include "events/hurdles.h"

#include <algorithm>

#include "events/event_hud.h"
#include "events/event_screen.h"
#include "events/event_state.h"
#include "events/power_meter.h"
#include "events/race.h"
#include "events/sprint.h"
#include "gfx/surfaces.h"
#include "platform/hit_rect.h"
#include "sound/sound.h"
#include "state/screen_state.h"

HurdlesState g_hurdlesRace = {};

namespace {

constexpr int32_t EFFECT_JUMP = 5;
constexpr int32_t EFFECT_FALL = 12;

constexpr int32_t HURDLE_SRC_X = 453;
constexpr int32_t HURDLE_SRC_Y = 215;
constexpr int32_t HURDLE_STATE_STRIDE = 41;  // the three pictures side by side
constexpr int32_t PLAYER_HURDLE_Y = 246;
constexpr int32_t CPU_HURDLE_Y = 165;
constexpr int32_t FIRST_HURDLE_X = 500;
constexpr int32_t HURDLE_SPACING = 280;

// What of a runner and a hurdle can meet: the runner's middle, the hurdle's near part.
constexpr int32_t RUNNER_BOX_LEFT = 14;
constexpr int32_t RUNNER_BOX_RIGHT = 37;
constexpr int32_t HURDLE_BOX_WIDTH = 17;
constexpr int32_t CPU_PROBE_WIDTH = 2;
constexpr int32_t CPU_HURDLE_BOX_WIDTH = 20;

constexpr int32_t JUMP_PERIOD = 4;
constexpr int32_t JUMP_UP = 1;
constexpr int32_t JUMP_DOWN = 2;
constexpr int32_t JUMP_LANDED = 10;
constexpr int32_t JUMP_RISE = 2;
constexpr int32_t JUMP_FRAME_STRIDE = 51;
constexpr int32_t LANDING_REACH = 40;     // the landing test looks no further ahead than this
constexpr int32_t KNOCK_NEAR = 10;        // a landing this close before a hurdle knocks it down...
constexpr int32_t KNOCK_FAR = 2;          // ...up to this close
constexpr int32_t KNOCK_DOWN_COST = 20;   // taken off each sample
constexpr int32_t KNOCK_DOWN_PUSH = 10;

constexpr int32_t FALL_PERIOD = 3;
constexpr int32_t FALL_PUSH = 15;
constexpr int32_t FALL_SLIDE = 4;
constexpr int32_t FALL_FRAME_STRIDE = 62;
constexpr int32_t LYING = 3;
constexpr int32_t GET_UP_PUSH = 25;
constexpr int32_t GET_UP_SAMPLE = 100;

constexpr int32_t JUMP_SRC_Y = 284;
constexpr int32_t PLAYER_JUMP_SRC_X = 0;
constexpr int32_t CPU_JUMP_SRC_X = 408;
constexpr int32_t CPU_JUMP_SRC_Y = 69;
constexpr int32_t FALL_SRC_X = 153;
constexpr int32_t FALL_WIDTH = 61;
constexpr int32_t RUN_WIDTH = 50;
constexpr int32_t RUN_HEIGHT = 68;
constexpr int32_t LANDING_FRAME = 4;  // both runners land into this running frame

constexpr SceneryItem SCENERY[20] = {
    {5, 120, 241},  {0, 400, 215},  {2, 500, 213},  {3, 700, 211},  {7, 730, 219},  {4, 1200, 217}, {6, 1330, 254},
    {7, 1380, 254}, {5, 1600, 241}, {3, 1920, 213}, {6, 1948, 221}, {4, 2320, 217}, {6, 2342, 233}, {7, 2570, 255},
    {2, 2594, 213}, {0, 2900, 215}, {3, 3080, 211}, {4, 3160, 217}, {1, 3220, 213}, {5, 3400, 241},
};
constexpr RaceTrack HURDLES_TRACK = {HURDLES_FINISH_X, SPRINT_BOARD_COUNT + 1, SCENERY, 20};

void ResetHurdles(Hurdle* hurdles, int32_t y) {
  for (int32_t k = 0; k < HURDLE_COUNT; ++k) {
    // The hurdles stand at 500, 780, 1060 and so on. TestLanding relies on this rising order to
    // stop early.
    hurdles[k] = {HURDLE_STANDING, FIRST_HURDLE_X + HURDLE_SPACING * k, y, HURDLE_SRC_X, HURDLE_SRC_Y, 40, 42};
  }
}

void SetHurdleState(Hurdle& h, int32_t state) {
  h.state = state;
  h.srcX = HURDLE_SRC_X + HURDLE_STATE_STRIDE * state;
}

void DrawHurdles() {
  for (int32_t k = 0; k < HURDLE_COUNT; ++k) {
    const Hurdle& h = g_hurdlesRace.hurdles[k];
    DrawTrackSprite({h.srcX, h.srcY, h.width, h.height}, h.worldX, h.y, false);
    // The upper view shows its sprites 81 higher; the computer's hurdles already stand there.
    const Hurdle& c = g_hurdlesRace.cpuHurdles[k];
    // With the 81 added, 165 becomes 246, the same y as the player's hurdles.
    DrawTrackSprite({c.srcX, c.srcY, c.width, c.height}, c.worldX, c.y + UPPER_VIEW_RISE, true);
  }
}

// The hurdler is pushed ahead when he falls, lands or gets up and then drifts back a pixel a
// tick; pulling him back at once would put a runner who has just got up into the hurdle again.
void Settle(AthleteSprite& a, int32_t) {
  if (a.x > HURDLES_SETTLE_X) a.x -= 1;
}

void Fall(int32_t k) {
  AthleteSprite& a = g_athlete;
  PlayEffect(EFFECT_FALL, 0);
  // The samples and the current speed are all cleared, so no speed from before the fall carries
  // over to getting up.
  g_tapSpeeds[0] = g_tapSpeeds[1] = g_tapSpeeds[2] = 0;
  g_tapSpeed = 0;
  // Remembered so that RunFallen can turn this same hurdle from hit to down.
  g_hurdlesRace.fallenHurdle = k;
  SetHurdleState(g_hurdlesRace.hurdles[k], HURDLE_HIT);
  a.x += FALL_PUSH;
  a.srcX = FALL_SRC_X;
  a.srcY = JUMP_SRC_Y;
  a.width = FALL_WIDTH;
  a.height = RUN_HEIGHT;
  a.ticks = a.step = 0;
  g_eventPhase = PHASE_FALLEN;
}

// Every hurdle counts, also one already down.
void TestCollision() {
  const AthleteSprite& a = g_athlete;
  // The first hurdle's box covers 500 to 517 and the runner's p + 14 to p + 37, so they overlap
  // across the track for p from 464 to 502.
  const int32_t p = a.x + g_scrollX;
  const HitRect runner = {p + RUNNER_BOX_LEFT, a.y, p + RUNNER_BOX_RIGHT, a.y + a.height};
  for (int32_t k = 0; k < HURDLE_COUNT; ++k) {
    const Hurdle& h = g_hurdlesRace.hurdles[k];
    if (runner.Intersects({h.worldX, h.y, h.worldX + HURDLE_BOX_WIDTH, h.y + h.height})) {
      Fall(k);
      return;
    }
  }
}

void RunPlayerStep() {
  if (RunRaceStep(g_athlete, g_tapSpeeds, g_scrollX, g_race.playerStepToggle, HURDLES_FINISH_X, true, Settle)) TestCollision();
}

// A landing just before a hurdle knocks it down and costs speed; it pushes the runner past it.
void TestLanding() {
  AthleteSprite& a = g_athlete;
  const int32_t p = a.x + g_scrollX;
  for (int32_t k = 0; k < HURDLE_COUNT; ++k) {
    Hurdle& h = g_hurdlesRace.hurdles[k];
    const int32_t u = h.worldX;
    if (u > p + LANDING_REACH) return;
    // For the hurdle at 500, landing at 490 to 498 knocks it down. Landing earlier leaves it
    // standing, and the running steps then test it as usual.
    if (u - KNOCK_NEAR <= p && p <= u - KNOCK_FAR) {
      SetHurdleState(h, HURDLE_DOWN);
      // Stops at 0, so a slow runner's samples do not turn negative.
      for (int32_t i = 0; i < 3; ++i) g_tapSpeeds[i] = std::max(0, g_tapSpeeds[i] - KNOCK_DOWN_COST);
      a.x += KNOCK_DOWN_PUSH;
      return;
    }
  }
}

void BackToRunning(AthleteSprite& a, int32_t gait, int32_t& phase) {
  // While running, step holds the gait, which the jump has overwritten with its own stages. The
  // value saved at take-off puts the runner back into the gait he left.
  a.step = gait;
  a.ticks = LANDING_FRAME;
  a.srcX = (RUN_WIDTH + 1) * LANDING_FRAME;
  a.srcY = 0;
  phase = PHASE_RUN;
}

// One tick in the air, shared by both runners: up, down (the player's landing test), landed.
void RunJump(AthleteSprite& a, const int32_t* speeds, int32_t& scroll, int32_t& phase, int32_t gait, bool player) {
  // The camera goes on moving with the speeds, so a runner covers ground in the air as well.
  MoveRaceCamera(speeds, scroll, HURDLES_FINISH_X, player);
  DrawSprite(a, player ? EventSheet() : CpuSheet(), a.srcX);
  a.ticks += 1;
  // Each of the three stages lasts 4 ticks, so a jump takes 12. The rise of 2 is taken back at the
  // end of the second stage, which leaves y as it was at take-off.
  if (a.ticks < JUMP_PERIOD) return;
  a.ticks = 0;
  switch (a.step) {
    case JUMP_UP:
      a.step = JUMP_DOWN;
      a.srcX += JUMP_FRAME_STRIDE;
      a.y -= JUMP_RISE;
      break;
    case JUMP_DOWN:
      a.y += JUMP_RISE;
      if (player) TestLanding();
      a.step = JUMP_LANDED;
      a.srcX += JUMP_FRAME_STRIDE;
      break;
    default:
      BackToRunning(a, gait, phase);
      break;
  }
}

void RunFallen() {
  AthleteSprite& a = g_athlete;
  DrawSprite(a, EventSheet(), a.srcX);
  a.ticks += 1;
  if (a.ticks < FALL_PERIOD) return;
  a.ticks = 0;
  // The slide comes on the third tick, and LYING is reached on the ninth. The step then stays
  // there until Button A gets the runner up.
  if (a.step == 0) {
    a.srcX += FALL_FRAME_STRIDE;
    a.x += FALL_SLIDE;
    SetHurdleState(g_hurdlesRace.hurdles[g_hurdlesRace.fallenHurdle], HURDLE_DOWN);
    a.step = 1;
  } else if (a.step < LYING) {
    a.step += 1;
  }
}

void StartCpuJump() {
  AthleteSprite& c = g_cpu;
  c.srcX = CPU_JUMP_SRC_X;
  c.srcY = CPU_JUMP_SRC_Y;
  // Saved before the next line overwrites step.
  g_hurdlesRace.cpuJumpGait = c.step;
  c.step = JUMP_UP;
  c.ticks = 0;
  g_race.cpuPhase = PHASE_JUMP;
}

// The computer looks just ahead of its front edge and jumps when a hurdle is there.
void ProbeCpuHurdles() {
  const AthleteSprite& c = g_cpu;
  const int32_t front = c.x + g_race.cpuScrollX + c.width;
  const HitRect probe = {front, c.y, front + CPU_PROBE_WIDTH, c.y + c.height};
  for (const Hurdle& h : g_hurdlesRace.cpuHurdles) {
    // For the hurdle at 500 the box ends at 520, so a front edge from 499 to 519 starts the jump.
    if (probe.Intersects({h.worldX, h.y, h.worldX + CPU_HURDLE_BOX_WIDTH, h.y + h.height})) {
      StartCpuJump();
      return;
    }
  }
}

void RunCpuStep() {
  if (RunRaceStep(g_cpu, g_race.cpuTapSpeeds, g_race.cpuScrollX, g_race.cpuStepToggle, HURDLES_FINISH_X, false, Settle)) ProbeCpuHurdles();
}

void Jump() {
  // Only a running hurdler can take off, so a repeated key in the air neither restarts the jump
  // nor scores again.
  if (g_eventPhase != PHASE_RUN) return;
  AthleteSprite& a = g_athlete;
  PlayEffect(EFFECT_JUMP, 0);
  a.srcX = PLAYER_JUMP_SRC_X;
  a.srcY = JUMP_SRC_Y;
  g_hurdlesRace.jumpGait = a.step;
  a.step = JUMP_UP;
  a.ticks = 0;
  g_eventPhase = PHASE_JUMP;
  g_score += JUMP_POINTS;
}

void GetUp() {
  AthleteSprite& a = g_athlete;
  g_tapSpeed = GET_UP_SAMPLE;
  // Shifts the samples along and puts in a new one: straight after the fall's zeros this gives 0,
  // 0, 100, so he does not set off from a standstill.
  g_tapSpeeds[0] = g_tapSpeeds[1];
  g_tapSpeeds[1] = g_tapSpeeds[2];
  g_tapSpeeds[2] = GET_UP_SAMPLE;
  // With the 15 of the fall and the 4 of the slide he has moved 44 ahead: a runner who fell at 464
  // gets up at 508, beyond the 502 where the first hurdle's overlap ends.
  a.x += GET_UP_PUSH;
  a.srcX = a.srcY = 0;
  a.width = RUN_WIDTH;
  a.height = RUN_HEIGHT;
  a.ticks = a.step = 0;
  g_eventPhase = PHASE_RUN;
}

void PressButtonA() {
  switch (g_eventPhase) {
    case PHASE_SET:
      PressInSetPosition();
      break;
    case PHASE_RUN:
    case PHASE_JUMP:
      // Presses in the air count like those on the ground, so speed can be kept up through a jump.
      PressWhileRunning();
      break;
    case PHASE_FALLEN:
      // Presses before he lies still are ignored, so a fall costs at least nine ticks.
      if (g_athlete.step == LYING) GetUp();
      break;
    default:
      break;
  }
}

void StartHurdles() { StartRace(InitHurdlesRace); }

}  // namespace

void InitHurdlesRace() {
  InitSprintRace();
  // Cleared before the hurdles are laid out, since clearing afterwards would wipe both rows.
  g_hurdlesRace = {};
  ResetHurdles(g_hurdlesRace.hurdles, PLAYER_HURDLE_Y);
  ResetHurdles(g_hurdlesRace.cpuHurdles, CPU_HURDLE_Y);
}

namespace {
constexpr EventScreenSetUp HURDLES_SCREEN = RaceScreenSetUp(HURDLES_INSTRUCTIONS_GIF, StartHurdles);
}  // namespace

void HurdlesInput(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (g_screenReady == 0) SetUpEventScreen(HURDLES_SCREEN);
  if (LeaveInstructions(message, wParam, PHASE_WALK_IN)) return;
  if (message != WM_KEYDOWN) return;
  if (IsButtonA(wParam)) {
    PressButtonA();
  } else if (IsButtonB(wParam)) {
    Jump();
  }
}

void HurdlesFrame() {
  // When this returns false the rest of the frame is left out, including both runners' steps.
  if (!DrawRaceBackdrop(HURDLES_TRACK)) return;
  // Drawn ahead of the runners, so that they appear in front of the hurdles.
  DrawHurdles();
  // Capped at one less than FALSE_STARTS_OUT, however many false starts have been counted.
  DrawFalseStartDots(std::min(g_race.falseStarts, FALSE_STARTS_OUT - 1));

  RunRaceGauges();

  switch (g_race.cpuPhase) {
    case PHASE_RUN:
      RunCpuStep();
      break;
    case PHASE_JUMP:
      // The computer's own scroll, phase and saved gait go in here, so the shared jump code leaves
      // the player's race untouched.
      RunJump(g_cpu, g_race.cpuTapSpeeds, g_race.cpuScrollX, g_race.cpuPhase, g_hurdlesRace.cpuJumpGait, false);
      break;
    default:
      RunCpuRacePhase();
      break;
  }
  switch (g_eventPhase) {
    case PHASE_RUN:
      RunPlayerStep();
      break;
    case PHASE_JUMP:
      RunJump(g_athlete, g_tapSpeeds, g_scrollX, g_eventPhase, g_hurdlesRace.jumpGait, true);
      break;
    case PHASE_FALLEN:
      RunFallen();
      break;
    default:
      RunPlayerRacePhase();
      break;
  }
}
