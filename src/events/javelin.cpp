/*
 * Plays a throw as a state machine on g_eventPhase: key messages start the run, the wind-up and
 * the release, and the frame handler draws the current phase and moves it on by one tick. The tap
 * speeds scroll the world during the run. Run speed and angle fix the flight length and the
 * distance at the release, so the flight merely plays out a known result before it is judged and
 * displayed. g_javelinThrow is cleared for every attempt, while the attempt number, results and
 * pass flags carry over and decide the exit after the last one.
 */
#include "events/javelin.h"

#include <algorithm>
#include <cstdlib>

#include "events/distance_panels.h"
#include "events/event_hud.h"
#include "events/event_screen.h"
#include "events/javelin_state.h"
#include "events/power_meter.h"
#include "events/race.h"
#include "events/start_sequence.h"
#include "events/tournament_flow.h"
#include "events/world_view.h"
#include "gfx/surfaces.h"
#include "sound/sound.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"

JavelinState g_javelinThrow = {};

namespace {

constexpr int32_t EFFECT_THROW = 0;
constexpr int32_t EFFECT_LANDING = 1;
constexpr int32_t EFFECT_WHISTLE = 8;
constexpr int32_t EFFECT_FOUL = 9;

constexpr int32_t ATHLETE_Y = 195;
constexpr int32_t ATHLETE_W = 76;
constexpr int32_t ATHLETE_H = 69;
constexpr int32_t STAND_SRC_X = 462;
constexpr int32_t STAND_SRC_Y = 411;
constexpr int32_t WINDUP_SRC_X = 178;
constexpr int32_t WINDUP_SRC_Y = 551;
constexpr int32_t FOLLOW_THROUGH_SRC_X = 409;  // also the last wind-up frame
constexpr int32_t WINDUP_FRAMES = 4;
constexpr int32_t WINDUP_FRAME_TICKS = 3;
constexpr int32_t FRAME_STEP = 77;             // athlete frames stand 77 px apart in the sheet
constexpr int32_t JAVELIN_FRAMES = 15;
constexpr int32_t JAVELIN_STEP = 6;            // px a tick, of the javelin or of the camera following it
constexpr int32_t CAMERA_JAVELIN_X = 90;
constexpr int32_t MARKER_OFFSET_X = 37;
constexpr int32_t RUN_FRAMES = 12;
constexpr int32_t DRIFT_SCROLL = 473;

constexpr int32_t FOUL_TICKS = 50;
constexpr int32_t OVERRUN_TICKS = 80;
constexpr int32_t NEW_RECORD_TICKS = 120;
constexpr int32_t PASS_TICKS = 80;
constexpr int32_t FAIL_TICKS = 100;

constexpr SheetRect BIG_FOUL = {230, 65, 50, 25};
constexpr SheetRect FOUL_LINE_TILE = {538, 411, 46, 72};
constexpr SheetRect FIELD_TILE = {0, 550, 178, 72};
constexpr SheetRect BOARD_POLE = {576, 206, 9, 43};

constexpr int32_t FIELD_TILES = 20;
// The field starts where the foul line's tile ends: 900 + 46.
constexpr int32_t FIELD_TILE_X = 946;
constexpr int32_t FIELD_Y = 220;
constexpr int32_t BOARDS = 10;
// At 30 px a metre the boards' spacing of 300 px is 10 m. Counted from x 924, the first stands at
// 10 m and the tenth, at 3924, at 100 m.
constexpr int32_t FIRST_BOARD_X = 1224;
constexpr int32_t BOARD_Y = 227;
constexpr int32_t POLE_Y = 249;

constexpr SheetRect SCENERY_KINDS[8] = {
    {89, 225, 19, 54},    // official in a hat
    {402, 258, 84, 59},   // measuring display on a stand
    {109, 225, 24, 47},   // photographer
    {134, 222, 27, 23},   // athlete stretching, seated
    {162, 222, 19, 31},   // athlete stretching, standing
    {280, 667, 310, 38},  // row of advertising boards
    {182, 222, 18, 15},   // small box
    {134, 246, 22, 15},   // sports bag and bottle
};

constexpr SceneryItem SCENERY[8] = {
    {1, 91, 192}, {0, 248, 183}, {7, 325, 212}, {3, 349, 204},
    {6, 462, 212}, {4, 481, 196}, {2, 578, 190}, {5, 578, 210},
};

// Gait 2 strides through the frames two at a time.
constexpr int32_t SKIPPING_FRAMES[RUN_FRAMES] = {0, 2, 4, 6, 8, 10, 1, 3, 5, 7, 9, 11};

void DrawWorld(const SheetRect& src, int32_t worldX, int32_t y) { DrawAtWorld(EventSheet(), src, worldX, g_scrollX, y); }

// The band is drawn before it moves on.
void DrawJavelinCrowd() {
  DrawCrowdBand(JAVELIN_CROWD_TOP, g_javelinThrow.crowdOffset);
  int32_t a = 0;
  for (int32_t s : g_tapSpeeds) a += s;
  a /= MAX_TAP_SAMPLES;
  // The stands hold still while the athlete winds up and while the throw is judged.
  if (g_eventPhase == PHASE_WINDUP || g_eventPhase == PHASE_LANDED) a = 0;
  // 15 is the smallest average that still moves the band by a pixel after the division below, so
  // the stands never freeze during a run.
  if (g_eventPhase == PHASE_RUN && a < 15) a = 15;
  AdvanceCrowdBand(g_javelinThrow.crowdOffset, a / 15);
}

void DrawField() {
  DrawWorld(FOUL_LINE_TILE, FOUL_LINE_X, FIELD_Y);
  for (int32_t i = 0; i < FIELD_TILES; ++i) DrawWorld(FIELD_TILE, FIELD_TILE_X + FIELD_TILE.w * i, FIELD_Y);
  for (int32_t i = 0; i < BOARDS; ++i) {
    const int32_t x = FIRST_BOARD_X + 300 * i;
    DrawWorld({399 + 31 * (i % 5), i < 5 ? 138 : 157, 30, 18}, x, BOARD_Y);
    DrawWorld(BOARD_POLE, x + 14, POLE_Y);
  }
  DrawScenery(SCENERY, 8, SCENERY_KINDS, SCENERY_SHIFT, g_scrollX, 0);
}

void DrawAthlete() { DrawSprite(g_athlete, EventSheet(), g_athlete.srcX); }

void DrawJavelin() {
  DrawSpriteRecord(g_javelinThrow.javelin, EventSheet());
}

int32_t LabelY() { return 16 * g_attempt + 9; }

// Called again on every tick of a foul flight or foul display, so it must run while g_attempt
// still names the fouled attempt.
void ShowFoul() {
  DrawSheetRect(TextAtlas(), BIG_FOUL, 90, 235);
  g_attemptPassed[g_attempt - 1] = 0;
  DrawFoulLabel(56, LabelY());
}

// Stopping the angle here also freezes Lift for the whole flight. The travel is not cleared:
// pixels already flown while aiming count towards the flight length.
void BeginFlight(int32_t base) {
  g_eventPhase = PHASE_FLIGHT;
  g_angleRising = 0;
  ComputeFlightLength(base);
}

// From 21 the angle reaches 45 on the 12th tick and 71 on the 25th; the next tick throws without a
// release. The wind-up lasts 12 ticks, so by then the athlete is already in the follow-through
// frame and it need not be set here.
void StepAngle() {
  if (g_throwAngle < MAX_ANGLE) {
    g_throwAngle += 2;
    return;
  }
  // Held to the end: thrown at the steepest angle, at a smaller cost per degree.
  g_throwAngle = MAX_ANGLE;
  // 2860 is 26 degrees at 110 each; at ANGLE_COST the same angle would lose 5200.
  BeginFlight(g_runSpeed - 2860);
}

// The phase test also drops the repeated key-down messages of a held button, which would otherwise
// restart the wind-up.
void StartJavelinThrow() {
  if (g_eventPhase != PHASE_RUN || g_scrollX <= THROW_MIN_SCROLL) return;
  PlayEffect(EFFECT_THROW, 0);
  PlayEffect(EFFECT_WHISTLE, 0);
  g_eventPhase = PHASE_WINDUP;
  g_throwAngle = START_ANGLE;
  g_angleRising = 1;
  AthleteSprite& a = g_athlete;
  a.srcX = WINDUP_SRC_X;
  a.srcY = WINDUP_SRC_Y;
  a.step = a.ticks = 0;
  g_javelinThrow.travel = 0;
  // The javelin is placed now and not at the end of the wind-up, because an early release goes
  // straight to the flight.
  g_javelinThrow.javelin.x = a.x + 50;
  g_javelinThrow.javelin.y = a.y - 40;
  g_javelinThrow.javelinY = g_javelinThrow.javelin.y;
  // With the athlete at screen x 5, a scroll of 859 gives 924 and is still valid, while 860 gives
  // 925 and is a foul. The foul throw flies on and is shown as a foul when it lands.
  if (a.x + g_scrollX + FOUL_THROW_REACH > FOUL_THROW_LIMIT) {
    g_javelinThrow.throwFoul = 1;
    PlayEffect(EFFECT_FOUL, 0);
  }
  if (g_runSpeed >= CONTROLLED_THROW_SPEED) return;
  // Too slow to wind up: the javelin goes at once, flat.
  g_throwAngle = FLAT_THROW_ANGLE;
  a.srcX = FOLLOW_THROUGH_SRC_X;
  // Speed 6400 gives a base of 800 + 1140 = 1940, with no cost for the angle. The key-up that
  // follows finds the flight under way and is ignored.
  BeginFlight(g_runSpeed / 8 + 1140);
}

// Speed 9000 released at 55 degrees gives 9000 - 200 * 10 = 7000. A release during the wind-up
// cuts it short, so the follow-through frame has to be set here.
void ReleaseJavelin() {
  if (g_eventPhase != PHASE_WINDUP && g_eventPhase != PHASE_AIM) return;
  g_athlete.srcX = FOLLOW_THROUGH_SRC_X;
  BeginFlight(g_runSpeed - ANGLE_COST * std::abs(BEST_ANGLE - g_throwAngle));
}

void PressButtonA() {
  switch (g_eventPhase) {
    case PHASE_READY:
      g_eventPhase = PHASE_RUN;
      g_athlete.step = g_athlete.ticks = 0;
      g_tapSpeed = 100;
      // The samples start at 40 so that the run sets off at 40 / 12 = 3 px a tick before further
      // taps count.
      for (int32_t& s : g_tapSpeeds) s = 40;
      break;
    case PHASE_RUN:
      ApplyTapRule();
      break;
    default:
      break;
  }
}

void RunStart() {
  DrawAthlete();
  RunStartSequence();
  if (g_startStep < START_SEQUENCE_END_STEP) return;
  StopEffect(EFFECT_STADIUM);
  PlayEffect(EFFECT_STADIUM, 1);
  g_startStep = g_startTicks = 0;
  g_eventPhase = PHASE_READY;
}

void RunUp() {
  AthleteSprite& a = g_athlete;
  int32_t sum = 0;
  for (int32_t s : g_tapSpeeds) sum += s;
  // An average of 100 scrolls 8 px a tick; the floor of 1 keeps a run without taps moving towards
  // the line.
  g_scrollX += std::max(sum / MAX_TAP_SAMPLES / 12, 1);
  // The athlete first drifts right to x 80, then back to x 5, which opens the view ahead before
  // the throw.
  if (g_scrollX <= DRIFT_SCROLL) {
    if (a.x < 80) a.x += 1;
  } else if (a.x > 5) {
    a.x -= 1;
  }
  // During the run, step holds the gait and ticks the running frame; gait 4 is shown as gait 3.
  if (a.step == 4) a.step = 3;
  g_javelinThrow.runToggle ^= 1;
  // Gait 3 changes frame on every tick, the others on every second one.
  if (a.step == 3 || g_javelinThrow.runToggle == 0) a.ticks = (a.ticks + 1) % RUN_FRAMES;
  const int32_t f = a.step == 2 ? SKIPPING_FRAMES[a.ticks] : a.ticks;
  // Six frames lie in each sheet row: frame 8 is at x 154 in the row at 481.
  a.srcX = FRAME_STEP * (f % 6);
  a.srcY = f < 6 ? 411 : 481;
  DrawAthlete();
  // Tested on the ground position, so the drift across the screen does not matter. Clearing the
  // samples brings the stands to rest.
  if (a.x + g_scrollX >= OVERRUN_X) {
    PlayEffect(EFFECT_FOUL, 0);
    for (int32_t& s : g_tapSpeeds) s = 0;
    g_eventPhase = PHASE_OVERRUN;
    g_javelinThrow.displayTicks = 0;
  }
}

// Four frames of three ticks each. The last one lies at 178 + 3 * 77 = 409, the follow-through
// frame, and on the 12th tick, as the javelin leaves the hand, the angle has just risen to 45.
void RunWindUp() {
  AthleteSprite& a = g_athlete;
  DrawAthlete();
  a.ticks += 1;
  if (a.ticks % WINDUP_FRAME_TICKS != 0) return;
  a.step += 1;
  if (a.step < WINDUP_FRAMES) {
    a.srcX = WINDUP_SRC_X + FRAME_STEP * a.step;
    return;
  }
  // The javelin leaves the hand; the athlete stays in the follow-through.
  a.step = 0;
  g_javelinThrow.travel = 0;
  g_eventPhase = PHASE_AIM;
  DrawJavelin();
}

// Pixels climbed per tick: 0.35 at 45 degrees, 0.87 at 71. Below 27.5 degrees it is negative and
// the javelin sinks from the start.
double Lift() { return 0.02 * (g_throwAngle - BEST_ANGLE) + 0.35; }

// Both branches move the javelin 6 px over the ground. When the camera moves, the athlete's x
// falls by as much as the scroll grows, so their sum, from which the throw is measured, stays the
// same.
void MoveJavelin() {
  if (g_javelinThrow.javelin.x < CAMERA_JAVELIN_X) {
    g_javelinThrow.javelin.x += JAVELIN_STEP;
  } else {
    // The camera follows; the athlete keeps his place on the ground.
    g_scrollX += JAVELIN_STEP;
    g_athlete.x -= JAVELIN_STEP;
  }
}

// The exact height is kept apart from the drawn one. Stepping the whole-number y by 0.35 would cut
// 154.65 to 154 and climb a full pixel every tick.
void SetJavelinY(double y) {
  g_javelinThrow.javelinY = y;
  g_javelinThrow.javelin.y = static_cast<int32_t>(g_javelinThrow.javelinY);
}

void DrawThrower() {
  if (g_athlete.x > -ATHLETE_W) DrawAthlete();
  DrawJavelin();
}

void RunAim() {
  DrawThrower();
  MoveJavelin();
  g_javelinThrow.travel += JAVELIN_STEP;
  SetJavelinY(g_javelinThrow.javelinY - Lift());
}

// The marker is a screen position; it stays right because nothing scrolls after the landing. A
// foul leaves the attempt's result untouched.
void Land() {
  PlayEffect(EFFECT_LANDING, 0);
  g_distanceMarker.x = g_javelinThrow.javelin.x + MARKER_OFFSET_X;
  g_distanceMarker.y = g_javelinThrow.javelin.y + 15;
  for (int32_t& s : g_tapSpeeds) s = 0;
  if (g_javelinThrow.throwFoul == 0) g_attemptResult[g_attempt - 1] = g_javelinThrow.throwDistance;
  g_eventPhase = PHASE_LANDED;
  g_javelinThrow.displayTicks = 0;
}

// Plays the flight by the share of l travelled. With l = 1500 the javelin climbs up to 700 px,
// flies level, and comes down from 800 px until it lands at 1500.
void RunFlight() {
  DrawThrower();
  if (g_javelinThrow.throwFoul != 0) ShowFoul();
  g_javelinThrow.travel += JAVELIN_STEP;
  const int32_t t = g_javelinThrow.travel;
  const int32_t l = g_javelinThrow.flightLength - 10;
  if (t >= l) {
    Land();
    return;
  }
  const double w = Lift();
  if (t <= 7 * l / 15) {
    SetJavelinY(g_javelinThrow.javelinY - w);
  } else if (t >= 8 * l / 15) {
    // The descent adds 60 px spread over this many ticks to the lift. The divisor is zero when l
    // is below 15; a base of 1140 already gives about 300.
    const int32_t descentTicks = (6 * l / 15) / 6;
    SetJavelinY(g_javelinThrow.javelinY + 60.0 / descentTicks + w);
  }
  // Finds the fifteenth of the flight reached: with l = 1500, travel 306 is past 3 * 100, so k is
  // 4 and the frame lies at x 168. Frames 11 to 15 are in the second row.
  int32_t k = 1;
  while (k < JAVELIN_FRAMES && t > k * l / 15) ++k;
  g_javelinThrow.javelin.srcX = 56 * ((k - 1) % 10);
  g_javelinThrow.javelin.srcY = k <= 10 ? 622 : 667;
  MoveJavelin();
}

// Must come last in a tick: it raises g_attempt, and the displays index the results with g_attempt
// - 1.
void EndAttempt() {
  g_javelinThrow.displayTicks = 0;
  g_attempt += 1;
  if (g_attempt <= ATTEMPT_COUNT) {
    ResetJavelinAttempt();
    return;
  }
  const bool passed = std::any_of(std::begin(g_attemptPassed), std::end(g_attemptPassed), [](int32_t p) { return p == 1; });
  if (passed) {
    TakePassExit(JAVELIN_EVENT);
  } else {
    TakeFailExit(JAVELIN_EVENT);
  }
}

// Counts the display's ticks; at its length the attempt ends.
void CountDisplay(int32_t length) {
  g_javelinThrow.displayTicks += 1;
  if (g_javelinThrow.displayTicks >= length) EndAttempt();
}

// A foul stays in this phase for its whole display. A valid throw passes through once, so its
// result is submitted and scored a single time.
void RunJudging() {
  DrawJavelin();
  if (g_javelinThrow.throwFoul != 0) {
    ShowFoul();
    CountDisplay(FOUL_TICKS);
    return;
  }
  const int32_t d = g_javelinThrow.throwDistance;
  SubmitEventResult(d);
  g_javelinThrow.displayTicks = 0;
  // Read after the submission, and ahead of the mark: a record scores even below the qualifying
  // mark, and RunNewRecord then decides pass or fail by the mark alone.
  if (g_newRecord) {
    g_score += d;
    g_eventPhase = PHASE_NEW_RECORD;
  } else if (d >= CurrentQualifyMark()) {
    g_score += d;
    g_eventPhase = PHASE_PASS;
  } else {
    g_eventPhase = PHASE_FAIL;
  }
}

void DrawPassOrFail(int32_t passed) {
  g_attemptPassed[g_attempt - 1] = passed;
  if (passed) {
    DrawPassLabel(56, LabelY());
  } else {
    DrawFailLabel(56, LabelY());
  }
}

void RunNewRecord() {
  DrawJavelin();
  DrawDistanceRecordPanel(JAVELIN_EVENT);
  DrawPassOrFail(g_javelinThrow.throwDistance >= CurrentQualifyMark() ? 1 : 0);
  CountDisplay(NEW_RECORD_TICKS);
}

void RunResult(int32_t passed, int32_t length) {
  DrawJavelin();
  DrawDistanceBubble(g_distanceMarker.x, g_distanceMarker.y, g_javelinThrow.throwDistance);
  DrawPassOrFail(passed);
  CountDisplay(length);
}

void RunOverrun() {
  DrawAthlete();
  ShowFoul();
  CountDisplay(OVERRUN_TICKS);
}

void RunPhase() {
  switch (g_eventPhase) {
    case PHASE_START:
      RunStart();
      break;
    case PHASE_READY:
      DrawAthlete();
      break;
    case PHASE_RUN:
      RunUp();
      break;
    case PHASE_WINDUP:
      RunWindUp();
      break;
    case PHASE_AIM:
      RunAim();
      break;
    case PHASE_FLIGHT:
      RunFlight();
      break;
    case PHASE_LANDED:
      RunJudging();
      break;
    case PHASE_NEW_RECORD:
      RunNewRecord();
      break;
    case PHASE_PASS:
      RunResult(1, PASS_TICKS);
      break;
    case PHASE_FAIL:
      RunResult(0, FAIL_TICKS);
      break;
    case PHASE_OVERRUN:
      RunOverrun();
      break;
    default:
      break;
  }
}

// Runs when the screen is set up. Later attempts skip it, since ResetAttempts would wipe the
// earlier results.
void StartJavelin() {
  ResetAttempts();
  ResetJavelinAttempt();
}

constexpr EventScreenSetUp JAVELIN_SCREEN = {
    JAVELIN_BACKGROUND_GIF, JAVELIN_SHEET_GIF, EVENT_SHEET_MAX_WIDTH, EVENT_SHEET_MAX_HEIGHT,
    JAVELIN_INSTRUCTIONS_GIF, true, false, false, StartJavelin,
};

}  // namespace

// Base 9000 with a draw of 10 gives 8173 * 30 / 100 = 2451 px. Thrown from ground x 850 it lands
// 2451 + 850 - 900 + 37 = 2438 px past the line, which is 8126 cm.
void ComputeFlightLength(int32_t base) {
  g_javelinThrow.flightLength = (RandomBelow(20) + static_cast<int32_t>(0.9081818181818182 * base) - 10) * 30 / 100;
  // From the athlete's place on the ground, which no later scrolling changes.
  g_javelinThrow.landingOffset = g_javelinThrow.flightLength + g_athlete.x + g_scrollX - FOUL_LINE_X + MARKER_OFFSET_X;
  // A javelin that comes down short of the line measures nothing rather than a negative distance.
  g_javelinThrow.throwDistance = std::max(g_javelinThrow.landingOffset, 0) * 100 / PIXELS_PER_METRE;
}

void ResetJavelinState() { g_javelinThrow = {}; }

void ResetJavelinAttempt() {
  g_javelinThrow = {};
  std::fill(std::begin(g_tapSpeeds), std::end(g_tapSpeeds), 0);
  g_scrollX = 0;
  g_runSpeed = 0;
  g_angleRising = 0;
  g_eventPhase = PHASE_START;
  g_throwAngle = START_ANGLE;
  g_startStep = g_startTicks = 0;
  g_athlete = {0, 0, 1, ATHLETE_Y, STAND_SRC_X, STAND_SRC_Y, ATHLETE_W, ATHLETE_H};
  g_distanceMarker = {};
  ResetPowerMeter();
  g_angleBox = RUNWAY_ANGLE_BOX;
}

// The screen is set up before the first message is handled. A message that LeaveInstructions takes
// goes no further, so it cannot also act as a button press.
void JavelinInput(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (g_screenReady == 0) SetUpEventScreen(JAVELIN_SCREEN);
  if (LeaveInstructions(message, wParam, PHASE_START)) return;
  if (message == WM_KEYDOWN) {
    if (IsButtonA(wParam)) PressButtonA();
    if (IsButtonB(wParam)) StartJavelinThrow();
  } else if (message == WM_KEYUP && IsButtonB(wParam)) {
    ReleaseJavelin();
  }
}

// The angle rises before the phase runs, so a throw forced at the steepest angle already flies in
// the same tick.
void JavelinFrame() {
  CopyBackgroundToBackBuffer();
  DrawEventHud();
  if (g_eventPhase == PHASE_INSTRUCTIONS) {
    DrawInstructionsPage();
    return;
  }
  DrawJavelinCrowd();
  DrawField();
  DrawAngleBox();
  if (g_angleRising != 0) StepAngle();
  UpdateRunSpeed();
  UpdatePowerMeter();
  RunPhase();
}
