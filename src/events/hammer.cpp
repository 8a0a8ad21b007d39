/*
 * Runs the throw as phases: HammerFrame draws and advances the current one on each call, while
 * HammerInput starts the aim and releases it. A press during the spin freezes the thrower's frame
 * and lets the angle rise; letting go, or reaching the top angle, calls Release, which either
 * fouls or sets the velocity for StepFlight. Landing leads through Judge to a timed display, after
 * which EndAttempt resets for the next attempt or leaves the event. g_hammerThrow carries the
 * throw, and g_athlete.step decides between a valid throw, a sector foul and the net.
 */
#include "events/hammer.h"

#include <cmath>

#include "events/distance_panels.h"
#include "events/event_hud.h"
#include "events/event_screen.h"
#include "events/hammer_panels.h"
#include "events/start_sequence.h"
#include "events/tournament_flow.h"
#include "gfx/draw_number.h"
#include "gfx/gif.h"
#include "gfx/surfaces.h"
#include "sound/sound.h"
#include "state/handles.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"

HammerState g_hammerThrow = {};

namespace {

constexpr double DEGREES_TO_RADIANS = 0.01745327777777778;
constexpr double FLIGHT_STEP = 0.03;
constexpr double METRES_PER_FIELD_UNIT = 0.4444444444444444;
constexpr double SPIN_ACCELERATION = 0.125;
constexpr int32_t GRAVITY = 70;
constexpr int32_t GROUND_Y = 250;

constexpr int32_t EFFECT_WHOOSH = 0;
constexpr int32_t EFFECT_LANDING = 1;
constexpr int32_t EFFECT_SECTOR_FOUL = 5;
constexpr int32_t EFFECT_NET = 6;
constexpr int32_t EFFECT_WRONG_RELEASE = 9;
constexpr int32_t EFFECT_RELEASE = 11;

constexpr int32_t NEW_RECORD_TICKS = 120;
constexpr int32_t PASS_TICKS = 80;
constexpr int32_t FAIL_TICKS = 100;
constexpr int32_t SECTOR_FOUL_TICKS = 100;
constexpr int32_t OVERSPIN_TICKS = 80;
constexpr int32_t WRONG_RELEASE_TICKS = 81;
constexpr int32_t TINT_FROM_TICK = 21;
constexpr int32_t FOUL_SIGN_FROM_TICK = 41;

// The width is 0 because DrawPowerBar computes it from the spin speed.
constexpr SheetRect POWER_FILL = {342, 386, 0, 13};
constexpr SheetRect THROW_LABEL_SPIN = {342, 399, 30, 10};
constexpr SheetRect THROW_LABEL_AIM = {373, 399, 30, 10};
constexpr SheetRect AIM_BOX_SPIN = {323, 436, 39, 39};
constexpr SheetRect AIM_BOX_AIM = {362, 436, 39, 39};
constexpr SheetRect CAGE_ABOVE = {0, 387, 167, 173};
constexpr SheetRect RED_TINT = {168, 387, 155, 161};
constexpr SheetRect THROWER_ABOVE = {402, 436, 30, 22};
constexpr SheetRect NET_HAMMER = {323, 417, 27, 18};  // shape k lies 27 k further right
constexpr SheetRect FOUL_SIGN = {323, 476, 77, 77};

// Where the hammer hit the net, by the frame the spin was stopped in.
constexpr ScreenPoint NET_POSITIONS[9] = {
    {89, 217}, {131, 217}, {131, 124}, {115, 122}, {85, 123}, {54, 122}, {55, 152}, {56, 185}, {56, 216},
};

void DrawSheet(const SheetRect& r, int32_t x, int32_t y) { DrawSheetRect(EventSheet(), r, x, y); }

void ShowBackground(int32_t gifId) { LoadGifResource(g_hInstance, gifId, g_background, SCREEN_PIXELS); }

int32_t ThrowerFrame() { return g_athlete.step; }

void SetThrowerFrame(int32_t n) {
  // The frames lie four to a row in cells of 124 x 129: frame 7 is in column 2 of row 1, at (248,
  // 129).
  g_athlete.srcX = 124 * ((n - 1) % 4);
  g_athlete.srcY = 129 * ((n - 1) / 4);
}

void DrawThrower() { DrawSprite(g_athlete, EventSheet(), g_athlete.srcX); }

bool InReleasePosition(int32_t frame) { return frame >= 3 && frame <= 5; }

void Release(bool byHand) {
  // A key-up counts only after a press in the spin has armed the throw. Letting go of the press
  // that closed the instructions does nothing, and neither does letting go once the top angle has
  // thrown the hammer.
  if (g_hammerThrow.thrown != 0 || g_eventPhase == PHASE_START || g_hammerThrow.armed == 0) return;
  const int32_t frame = ThrowerFrame();
  if (!InReleasePosition(frame)) {
    PlayEffect(EFFECT_WRONG_RELEASE, 0);
    // The press had switched to the field view, and the net display is drawn over the circle.
    // g_angleRising stays set, which keeps RunSpin from stepping the spin in the rest of this
    // tick.
    ShowBackground(HAMMER_CIRCLE_GIF);
    g_eventPhase = PHASE_WRONG_RELEASE;
    g_hammerThrow.thrown = 0;
    return;
  }
  if (byHand) PlayEffect(EFFECT_RELEASE, 0);
  // Frames 3 and 4 give 354 to 363 degrees, on both sides of the level 360. Frame 5 gets its fixed
  // direction and becomes a sector foul in Judge.
  g_hammerThrow.direction = frame == 5 ? SECTOR_FOUL_DIRECTION : 354 + RandomBelow(10);
  // savedPower runs from 2 to 50, so the speed is 70 to 122. A spin speed of 50 saves 32 and gives
  // 100 to 104.
  g_hammerThrow.releaseSpeed = RandomBelow(5) + static_cast<int32_t>(g_hammerThrow.savedPower) + 68;
  g_angleRising = 0;
  g_hammerThrow.thrown = 1;
  const double a = g_throwAngle * DEGREES_TO_RADIANS;
  g_hammerThrow.vx = g_hammerThrow.releaseSpeed * std::cos(a);
  g_hammerThrow.vy = g_hammerThrow.releaseSpeed * std::sin(a);
  g_hammerThrow.armed = 0;
}

void StepAngle() {
  if (g_angleRising != 0 && g_throwAngle < MAX_THROW_ANGLE) g_throwAngle += 2;
  DrawNumber(216, 304, g_throwAngle, 2);
  // Starting from 21 degrees this is reached after 25 ticks; the throw then releases itself,
  // without the sound of a release by hand.
  if (g_angleRising != 0 && g_throwAngle >= MAX_THROW_ANGLE) {
    g_throwAngle = MAX_THROW_ANGLE;
    Release(false);
  }
}

void DrawPowerBar() {
  // Two pixels for each unit above the starting speed: 0 at 20 and 96 at 68.
  const int32_t w = static_cast<int32_t>((g_hammerThrow.spinSpeed - 20.0) * 2.0);
  DrawFromSheet(EventSheet(), POWER_FILL.srcX, POWER_FILL.srcY, w, POWER_FILL.h, 55, 304);
}

void DrawAimBox() {
  const int32_t frame = ThrowerFrame();
  if (frame == 3 || frame == 4) {
    DrawSheet(g_angleRising != 0 ? AIM_BOX_AIM : AIM_BOX_SPIN, 189, 255);
    DrawSheet(THROW_LABEL_SPIN, 192, 248);
  }
  if (g_hammerThrow.thrown != 0 && frame != 5) {
    DrawSheet(AIM_BOX_AIM, 189, 255);
    DrawSheet(THROW_LABEL_AIM, 192, 248);
  }
  // Source and target tops both move up by h, so the bar grows upwards with its foot fixed at y
  // 289. At 21 degrees h is 0, at 71 it is 30.
  const int32_t h = static_cast<int32_t>((g_throwAngle - 20) * 0.6);
  DrawFromSheet(TextAtlas(), 0, 43 - h, 19, h, 197, 289 - h);
}

void StepSpin() {
  DrawThrower();
  g_hammerThrow.spinTicks += 1;
  if (g_hammerThrow.spinTicks < g_hammerThrow.spinDelay) return;
  int32_t n = ThrowerFrame() + 1;
  if (n > THROWER_FRAMES) n = 1;
  g_athlete.step = n;
  if (n == 2) PlayEffect(EFFECT_WHOOSH, 0);
  g_hammerThrow.spinTicks = 0;
  // Tested before the speed rises, so the thrower is still shown at x 68 before the foul. Gaining
  // 0.125 a step from 20, the spin gets to 68 after 384 steps, and the next one fouls.
  if (g_athlete.x >= OVERSPIN_X) {
    g_eventPhase = PHASE_OVERSPIN;
    return;
  }
  g_hammerThrow.spinSpeed += SPIN_ACCELERATION;
  g_athlete.x = static_cast<int32_t>(g_hammerThrow.spinSpeed);
  // An x of 20 gives 4 ticks a frame, 40 gives 2 and 41 gives 1. From 51 on the result is 0 or
  // less, which still means one frame a tick, so further speed comes from the skipping below.
  g_hammerThrow.spinDelay = (70 - g_athlete.x) / 10 - 1;
  // The picture follows n, not g_athlete.step: after a skip from 2 the picture shows frame 2 while
  // step, which the release test reads, is already 3.
  SetThrowerFrame(n);
  // At the top speeds a frame on each side of the turn is skipped.
  if (g_hammerThrow.spinDelay < 1 && (n == 2 || n == 8)) g_athlete.step = n + 1;
}

double Direction() { return g_hammerThrow.direction * DEGREES_TO_RADIANS; }

void StepFlight() {
  // Time 0 marks the first tick of a flight. The prediction must run then, because the result and
  // the shadow's slope are taken from it.
  if (g_hammerThrow.flightTime == 0.0) PredictHammerLanding();
  const double t = g_hammerThrow.flightTime;
  const int32_t q = static_cast<int32_t>(g_hammerThrow.vx * t);
  // This is the formula and time step of PredictHammerLanding, so the hammer comes down at the
  // predicted moment. The cast drops the fraction towards zero, so it lands only once it is a
  // whole unit below the ground.
  const int32_t r = static_cast<int32_t>(g_hammerThrow.vy * t - 0.5 * g_hammerThrow.gravity * t * t);
  int32_t h = GROUND_Y - r;
  if (h > GROUND_Y) {
    PlayEffect(EFFECT_LANDING, 0);
    g_attemptResult[g_attempt - 1] = g_hammerThrow.predictedDistance;
    // The hammer's position is still the previous tick's here, so the bubble is placed by the last
    // point in the air.
    g_distanceMarker = {g_hammerThrow.hammer.x - 2, g_hammerThrow.hammer.y - 22};
    g_eventPhase = PHASE_LANDED;
    h = GROUND_Y;
  } else {
    g_hammerThrow.flightTime += FLIGHT_STEP;
  }
  const int32_t height = h - GROUND_Y;
  const double d = Direction();
  // Turns the flight by the direction. height is 0 or negative, as screen y grows downwards;
  // directions below 360 carry the hammer up the screen and those above carry it down.
  g_hammerThrow.hammer.x = static_cast<int32_t>(q * std::cos(d) - height * std::sin(d)) + 12;
  g_hammerThrow.hammer.y = static_cast<int32_t>(height * std::cos(d) + q * std::sin(d)) + 247;
  if (ThrowerFrame() != 5) {
    const double e = g_hammerThrow.direction < 360 ? 360 - g_hammerThrow.direction : g_hammerThrow.direction - 360;
    // Pulls the hammer back by the square of a fifth of the deviation: 1 pixel at 354 and 355
    // degrees, 0 for the directions nearer 360.
    g_hammerThrow.hammer.x -= static_cast<int32_t>((0.2 * e) * (0.2 * e));
  }
  // The shadow runs along the ground from the circle to where the hammer will come down.
  g_hammerThrow.shadow.x = g_hammerThrow.hammer.x;
  const int32_t run = g_hammerThrow.landingPoint.x - FIELD_ORIGIN_X;
  // A landing point with the origin's own x would divide by zero, so the shadow then stays level.
  const double slope = run == 0 ? 0.0 : static_cast<double>(g_hammerThrow.landingPoint.y - GROUND_Y) / run;
  g_hammerThrow.shadow.y = static_cast<int32_t>(slope * (g_hammerThrow.hammer.x - FIELD_ORIGIN_X) + 250.0);
  if (height != 0) DrawSheet(HAMMER_SHADOW, g_hammerThrow.shadow.x, g_hammerThrow.shadow.y);
  DrawSheet(HAMMER_BALL, g_hammerThrow.hammer.x, g_hammerThrow.hammer.y);
}

void DrawLandedHammer() { DrawSheet(HAMMER_BALL, g_hammerThrow.hammer.x, g_hammerThrow.hammer.y); }

bool AnyAttemptPassed() {
  for (int32_t i = 0; i < ATTEMPT_COUNT; ++i) {
    if (g_attemptPassed[i] == 1) return true;
  }
  return false;
}

void EndAttempt() {
  // From here g_attempt names the next attempt, or ATTEMPT_COUNT + 1 after the last, so a result
  // must be stored under the old number before this runs.
  g_attempt += 1;
  if (g_attempt <= ATTEMPT_COUNT) {
    ShowBackground(HAMMER_CIRCLE_GIF);
    ResetHammerAttempt();
    return;
  }
  // The last event: a tournament ends here either way, complete when an attempt passed.
  if (g_gameMode == MODE_TOURNAMENT && AnyAttemptPassed()) g_selectedEvent = EVENT_COUNT + 1;
  TakeFailExit(EVENT_HAMMER);
}

// Counts the display's ticks and ends the attempt when it has run for its length.
void CountDisplay(int32_t length) {
  g_hammerThrow.resultTicks += 1;
  if (g_hammerThrow.resultTicks >= length) EndAttempt();
}

void Judge() {
  // Handled before SubmitEventResult, so a throw out of the sector is not submitted and scores no
  // distance.
  if (ThrowerFrame() == 5) {
    PlayEffect(EFFECT_SECTOR_FOUL, 0);
    g_attemptResult[g_attempt - 1] = 0;
    g_eventPhase = PHASE_SECTOR_FOUL;
    return;
  }
  const int32_t distance = g_attemptResult[g_attempt - 1];
  SubmitEventResult(distance);
  if (g_newRecord != 0) {
    // A record scores its distance even below the qualifying mark; RunResultDisplay then decides
    // between PASS and FAIL.
    g_score += distance;
    g_eventPhase = PHASE_NEW_RECORD;
  } else if (distance >= CurrentQualifyMark()) {
    g_score += distance;
    g_eventPhase = PHASE_PASS;
  } else {
    g_eventPhase = PHASE_FAIL;
  }
}

// Angle, POWER bar and aim box: the first layers of the spin and of every later display.
void DrawGauges() {
  StepAngle();
  DrawPowerBar();
  DrawAimBox();
}

void RunResultDisplay() {
  const int32_t distance = g_attemptResult[g_attempt - 1];
  switch (g_eventPhase) {
    case PHASE_NEW_RECORD:
      DrawDistanceRecordPanel(EVENT_HAMMER);
      // Stored before CountDisplay, because its last tick moves g_attempt on and, after the final
      // attempt, may look through the passes.
      g_attemptPassed[g_attempt - 1] = distance >= CurrentQualifyMark() ? 1 : 0;
      if (g_attemptPassed[g_attempt - 1] != 0) {
        DrawAttemptPass();
      } else {
        DrawAttemptFail();
      }
      CountDisplay(NEW_RECORD_TICKS);
      break;
    case PHASE_PASS:
      DrawDistanceBubble(g_distanceMarker.x, g_distanceMarker.y, distance);
      g_attemptPassed[g_attempt - 1] = 1;
      DrawAttemptPass();
      CountDisplay(PASS_TICKS);
      break;
    case PHASE_FAIL:
      DrawDistanceBubble(g_distanceMarker.x, g_distanceMarker.y, distance);
      g_attemptPassed[g_attempt - 1] = 0;
      DrawAttemptFail();
      CountDisplay(FAIL_TICKS);
      break;
    default:  // PHASE_SECTOR_FOUL
      DrawBigFoul();
      g_attemptPassed[g_attempt - 1] = 0;
      DrawAttemptFoul();
      CountDisplay(SECTOR_FOUL_TICKS);
      break;
  }
}

void RunOverspin() {
  DrawGauges();
  DrawThrower();
  DrawBigFoul();
  g_attemptPassed[g_attempt - 1] = 0;
  DrawAttemptFoul();
  CountDisplay(OVERSPIN_TICKS);
}

void RunWrongRelease() {
  DrawPowerBar();
  DrawAimBox();
  g_attemptPassed[g_attempt - 1] = 0;
  DrawAttemptFoul();
  // The first tick picks the picture and the place, so the hammer hangs still for the rest of the
  // display.
  if (g_hammerThrow.resultTicks == 0) {
    PlayEffect(EFFECT_NET, 0);
    g_hammerThrow.netShape = RandomBelow(4);
    const int32_t frame = ThrowerFrame();
    // Frames 3 to 5 are valid releases and do not come here, so the others close up to nine
    // places: frames 1 and 2 give 0 and 1, frames 6 to 12 give 2 to 8.
    g_hammerThrow.netPosition = frame < 6 ? frame - 1 : frame - 4;
  }
  DrawSheet(CAGE_ABOVE, 22, 90);
  DrawSheet(THROWER_ABOVE, 117, 166);
  if (g_hammerThrow.netPosition >= 0 && g_hammerThrow.netPosition < 9) {
    const ScreenPoint& p = NET_POSITIONS[g_hammerThrow.netPosition];
    DrawFromSheet(EventSheet(), NET_HAMMER.srcX + 27 * g_hammerThrow.netShape, NET_HAMMER.srcY, NET_HAMMER.w, NET_HAMMER.h, p.x, p.y);
  }
  // resultTicks rises only in CountDisplay below, so the current tick is one more than it holds:
  // the tint starts on the 21st tick.
  if (g_hammerThrow.resultTicks + 1 >= TINT_FROM_TICK) DrawSheet(RED_TINT, 28, 96);
  if (g_hammerThrow.resultTicks + 1 >= FOUL_SIGN_FROM_TICK) DrawSheet(FOUL_SIGN, 67, 140);
  CountDisplay(WRONG_RELEASE_TICKS);
}

void RunStart() {
  DrawThrower();
  RunStartSequence();
  if (g_startStep >= START_SEQUENCE_END_STEP) {
    g_startStep = 0;
    g_startTicks = 0;
    g_eventPhase = PHASE_SPIN;
  }
}

void RunSpin() {
  StepAngle();
  DrawPowerBar();
  // The angle step may have released the hammer or ended the attempt with a foul.
  if (g_hammerThrow.thrown != 0) {
    DrawAimBox();
    StepFlight();
  } else {
    // StepSpin also draws the thrower, so he is absent from the field view while the angle rises.
    if (g_angleRising == 0) StepSpin();
    DrawAimBox();
  }
}

void StartHammer() {
  ResetAttempts();
  ResetHammerAttempt();
}

constexpr EventScreenSetUp HAMMER_SCREEN = {
    HAMMER_CIRCLE_GIF, HAMMER_SHEET_GIF, HAMMER_SHEET_WIDTH, HAMMER_SHEET_HEIGHT,
    HAMMER_INSTRUCTIONS_GIF, false, false, false, StartHammer,
};

}  // namespace

void ResetHammerAttempt() {
  // Only the pace is carried over; the other members take HammerState's defaults. The old delay
  // holds until the first spin step, where x becomes 20 and the delay 4.
  g_hammerThrow = {.spinDelay = g_hammerThrow.spinDelay, .spinTicks = g_hammerThrow.spinTicks};
  g_frameActive = 1;
  g_eventPhase = PHASE_START;
  g_startStep = 0;
  g_startTicks = 0;
  g_angleRising = 0;
  g_throwAngle = FIRST_THROW_ANGLE;
  g_athlete = {1, 0, 10, THROWER_Y, 0, 0, 123, 128};
}

void HammerButtonDown() {
  if (g_eventPhase == PHASE_INSTRUCTIONS) {
    g_eventPhase = PHASE_START;
    return;
  }
  // Windows repeats WM_KEYDOWN while a key is held. The angle test drops these repeats, which
  // would otherwise add the points again and again.
  if (g_eventPhase != PHASE_SPIN || g_angleRising != 0 || g_hammerThrow.thrown != 0) return;
  g_hammerThrow.savedPower = g_hammerThrow.spinSpeed - 18.0;
  g_angleRising = 1;
  ShowBackground(HAMMER_FIELD_GIF);
  g_hammerThrow.gravity = GRAVITY;
  g_hammerThrow.flightTime = 0.0;
  g_hammerThrow.armed = 1;
  // Earned by starting the aim, even when the throw ends in a foul.
  g_score += 1000;
}

void HammerButtonUp() { Release(true); }

void PredictHammerLanding() {
  double u = 0.0;
  int32_t b = 0;
  int32_t c = 0;
  // A release angle of at least 21 degrees always comes down; the bound only guards the loop.
  for (int32_t i = 0; i < 100000; ++i) {
    b = static_cast<int32_t>(g_hammerThrow.vx * u);
    c = static_cast<int32_t>(g_hammerThrow.vy * u - 0.5 * g_hammerThrow.gravity * u * u);
    if (c < 0) break;
    u += FLIGHT_STEP;
  }
  // The random part spreads the result by -50 to +49 centimetres: b = 143 gives 6222 before the
  // spread, so 6172 to 6271.
  g_hammerThrow.predictedDistance = static_cast<int32_t>(RandomBelow(100) + (b - 3) * METRES_PER_FIELD_UNIT * 100 - 50);
  const double d = Direction();
  g_hammerThrow.landingPoint = {static_cast<int32_t>(b * std::cos(d) - c * std::sin(d)) + FIELD_ORIGIN_X,
                    static_cast<int32_t>(c * std::cos(d) + b * std::sin(d)) + FIELD_ORIGIN_Y};
}

void HammerInput(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (g_screenReady == 0) SetUpEventScreen(HAMMER_SCREEN);
  if (LeaveInstructions(message, wParam, PHASE_START)) return;
  if (message == WM_KEYDOWN && IsButtonA(wParam)) HammerButtonDown();
  if (message == WM_KEYUP && IsButtonA(wParam)) HammerButtonUp();
}

void HammerFrame() {
  CopyBackgroundToBackBuffer();
  DrawEventHud();
  switch (g_eventPhase) {
    case PHASE_INSTRUCTIONS:
      DrawInstructionsPage();
      break;
    case PHASE_START:
      RunStart();
      break;
    case PHASE_SPIN:
      RunSpin();
      break;
    case PHASE_WRONG_RELEASE:
      RunWrongRelease();
      break;
    case PHASE_OVERSPIN:
      RunOverspin();
      break;
    case PHASE_LANDED:
      DrawGauges();
      DrawLandedHammer();
      // Judge leaves this phase on each of its paths, so a landing is judged and scored once.
      Judge();
      break;
    case PHASE_NEW_RECORD:
    case PHASE_PASS:
    case PHASE_FAIL:
    case PHASE_SECTOR_FOUL:
      DrawGauges();
      DrawLandedHammer();
      RunResultDisplay();
      break;
    default:
      break;
  }
}
