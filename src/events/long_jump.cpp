/*
 * Plays a jump as a state machine on g_eventPhase: run-up, glide to the board, take-off while the
 * angle rises, flight, then either a walk-off with judging or a foul display. Key messages start
 * the run, the take-off and the release; the frame handler draws and advances the phase by one
 * tick. The footprint left at take-off is the fixed point of the attempt: the distance is measured
 * from it and the board foul is judged by it. g_longJump and the athlete start afresh for every
 * attempt, while the results and pass flags last until the exit is chosen.
 */
#include "events/long_jump.h"

#include <algorithm>
#include <cstdlib>

#include "events/athlete_poses.h"
#include "events/distance_panels.h"
#include "events/event_hud.h"
#include "events/event_screen.h"
#include "events/long_jump_state.h"
#include "events/power_meter.h"
#include "events/sprint.h"
#include "events/start_sequence.h"
#include "events/tournament_flow.h"
#include "events/world_view.h"
#include "gfx/surfaces.h"
#include "sound/sound.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"

LongJumpState g_longJump = {};

namespace {

constexpr int32_t EFFECT_LANDING = 0;
constexpr int32_t EFFECT_TAKEOFF = 1;
constexpr int32_t EFFECT_BOARD_FOUL = 5;
constexpr int32_t EFFECT_TAKEOFF_CROWD = 8;
constexpr int32_t EFFECT_OVERSTEP = 9;

constexpr int32_t SAMPLES = 5;
constexpr int32_t RUN_FRAMES = 12;
constexpr int32_t WALK_FRAMES = 6;
constexpr int32_t WALK_SRC_X = 306;
constexpr int32_t FRAME_STRIDE = 51;
// DrawJumpCrowd recognises a landed athlete by this source x, so no flight pose may share it.
constexpr int32_t LANDING_CROUCH_SRC_X = 204;
constexpr int32_t LANDING_TICKS = 16;
constexpr int32_t FOUL_TICKS = 50;
constexpr int32_t NEW_RECORD_TICKS = 120;
constexpr int32_t PASS_TICKS = 80;
constexpr int32_t FAIL_TICKS = 100;
constexpr int32_t MARK_MISSED = 99;  // kept in the ticks field through the fail display
constexpr int32_t STOP_X = 180;
constexpr int32_t FOUL_WALK_X = 140;

constexpr SheetRect STANDING = {255, 69, 50, 68};
constexpr SheetRect GLIDE = {408, 0, 50, 68};  // the ninth running frame
constexpr SheetRect TAKEOFF = {0, 69, 50, 68};
constexpr SheetRect WALKING = {WALK_SRC_X, 69, 50, 68};
constexpr SheetRect AFTER_ATTEMPT = {561, 137, 50, 68};
constexpr SheetRect FOOTPRINT = {182, 238, 11, 3};
constexpr SheetRect SPLASH = {239, 271, 26, 13};
constexpr SheetRect BIG_FOUL = {230, 65, 50, 25};

// The flight poses by the share of the flight flown (in fifteenths): take-off, rising, hang,
// reaching forward, landing.
struct FlightPose {
  int32_t upTo;  // fifteenths of L; the last pose has no limit
  SheetRect frame;
};
constexpr FlightPose FLIGHT_POSES[5] = {
    {4, TAKEOFF}, {6, {51, 69, 50, 68}}, {8, {102, 69, 50, 68}}, {12, {153, 69, 50, 68}}, {15, {351, 255, 50, 68}},
};

// Track pieces and decorations at world x (the sprint's scenery kinds, without its offset).
struct WorldSprite {
  int32_t worldX, y;
  SheetRect src;
};
constexpr WorldSprite TRACK_PIECES[2] = {
    {0, 233, {0, 352, 25, 59}},        // start of the runway
    {PIT_X, 233, {26, 352, 528, 59}},  // runway end, board, sand pit and metre scale
};
constexpr SceneryItem DECORATIONS[8] = {
    {1, 100, 194},  // timing board
    {2, 320, 185},  // photographer
    {6, 420, 196},  // small box
    {4, 440, 180},  // athlete stretching, standing
    {3, 580, 184},  // athlete stretching, seated
    {7, 608, 192},  // sports bag
    {0, 790, 185},  // official
    {5, 855, 222},  // advertising boards
};

// The order of the running frames in gait mode 2: every other frame, then the ones between.
constexpr int32_t SKIPPING_ORDER[RUN_FRAMES] = {0, 2, 4, 6, 8, 10, 1, 3, 5, 7, 9, 11};

void DrawPiece(const WorldSprite& s) { DrawAtWorld(EventSheet(), s.src, s.worldX, g_scrollX, s.y); }

void DrawAthlete() { DrawSprite(g_athlete, EventSheet(), g_athlete.srcX); }

void DrawSplash() {
  if (g_longJump.splash.visible != 0) DrawSheetRect(EventSheet(), SPLASH, g_longJump.splash.x, g_longJump.splash.y);
}

int32_t SampleAverage() {
  int32_t sum = 0;
  for (int32_t i = 0; i < SAMPLES; ++i) sum += g_tapSpeeds[i];
  return sum / SAMPLES;
}

// The stands drift with the athlete; a band panned back below 0 wraps into the picture.
void DrawJumpCrowd() {
  // Unlike a whole-number quotient kept throughout, the floor of 24 works on the average itself:
  // it is the least value that moves the band by one pixel.
  double v = SampleAverage();
  if (g_eventPhase == PHASE_RUN && v < 24) v = 24;
  // TakeOff clears the samples, so the flight needs its own floor. It applies while the camera
  // follows, from x 80 on, and ends with the landing crouch, when the ground stops moving too.
  if (g_eventPhase == PHASE_JUMP && v < 24 && g_athlete.srcX != LANDING_CROUCH_SRC_X && g_athlete.x >= 80) v = 24;
  AdvanceCrowdBand(g_longJump.crowdOffset, static_cast<int32_t>(v / 24));
  DrawCrowdBand(LONG_JUMP_CROWD_TOP, g_longJump.crowdOffset);
}

void DrawTrack() {
  for (const WorldSprite& s : TRACK_PIECES) DrawPiece(s);
  // The footprint is kept in world coordinates and so stays on the ground while the camera moves,
  // unlike the splash.
  if (g_longJump.footprint.visible != 0) DrawPiece({g_longJump.footprint.x, g_longJump.footprint.y, FOOTPRINT});
  DrawScenery(DECORATIONS, 8, SCENERY_KINDS, 0, g_scrollX, 0);
}

void EndAttempt();

// The button was held to the end of the angle's rise. The cost is the usual 110 per degree, but
// the jump is measured from LATE_MEASURE_X.
void FixLateJump() {
  g_angleRising = 0;
  g_eventPhase = PHASE_JUMP;
  g_throwAngle = MAX_ANGLE;
  FixJump(g_runSpeed - 110 * (MAX_ANGLE - 45), LATE_MEASURE_X);
}

// Called once a tick while g_angleRising is set; the tick after the angle has reached its maximum
// fixes the jump without a release.
void RiseAngle() {
  if (g_throwAngle < MAX_ANGLE) {
    g_throwAngle += 2;
  } else {
    FixLateJump();
  }
}

void StartRun() {
  AthleteSprite& a = g_athlete;
  SetPose(a, {0, 0, 50, 68});
  a.ticks = a.step = 0;
  g_longJump.runToggle = g_longJump.runCounter = 0;
  g_tapSpeed = 100;
  // Samples of 40 let the run set off at 3 px a tick before further taps count.
  std::fill(g_tapSpeeds, g_tapSpeeds + SAMPLES, 40);
  g_eventPhase = PHASE_RUN;
}

void PressButtonA() {
  switch (g_eventPhase) {
    case PHASE_READY:
      StartRun();
      break;
    case PHASE_RUN:
      ApplyTapRule();
      break;
    default:
      break;  // the glide and the flight ignore it
  }
}

// The caller admits this in the glide alone, so repeated key-downs of a held button do not take
// off again. From here step counts the pixels flown, and it runs on through the release into the
// flight.
void TakeOff() {
  AthleteSprite& a = g_athlete;
  PlayEffect(EFFECT_TAKEOFF, 0);
  PlayEffect(EFFECT_TAKEOFF_CROWD, 0);
  g_throwAngle = MIN_ANGLE;
  g_angleRising = 1;
  g_eventPhase = PHASE_TAKEOFF;
  g_longJump.jumpDistance = g_longJump.jumpPixels = 0;
  SetPose(a, TAKEOFF);
  a.step = a.ticks = 0;
  // Set before any call of FixJump, which measures from it. The mark lies 25 px into the 50 px
  // wide athlete and is stored as a ground position.
  g_longJump.footprint = {a.x + g_scrollX + 25, a.y + 60, 1};
  std::fill(g_tapSpeeds, g_tapSpeeds + SAMPLES, 0);
  // The height is kept with its fraction, because ClimbPerTick is rarely a whole number and a.y
  // would drop the rest on every tick.
  g_longJump.jumpHeight = a.y;
  // A slow jump is fixed at once with a set angle. Speed 6400 would give a base of 800 + 1140 =
  // 1940, and the later key-up is ignored because the phase is already the jump.
  if (g_runSpeed < CONTROL_SPEED) {
    g_angleRising = 0;
    g_throwAngle = SLOW_ANGLE;
    g_eventPhase = PHASE_JUMP;
    FixJump(g_runSpeed / 8 + 1140, MEASURE_X);
  }
}

// Each degree away from 45, either way, takes 110 off the speed: ten degrees cost 1100.
void ReleaseButtonB() {
  g_angleRising = 0;
  g_eventPhase = PHASE_JUMP;
  FixJump(g_runSpeed - 110 * std::abs(45 - g_throwAngle), MEASURE_X);
}

// Gaits 1 and 2 change frame on every second tick, the others on every tick. Gait 2 needs its own
// counter, since ticks holds the frame taken from SKIPPING_ORDER and not the place in that order.
void AdvanceRunFrame(AthleteSprite& a) {
  // The fastest gait looks the same as the third on the runway.
  if (a.step == 4) a.step = 3;
  const int32_t gait = a.step;
  if (gait == 1 || gait == 2) {
    g_longJump.runToggle ^= 1;
    if (g_longJump.runToggle != 0) return;
  }
  if (gait == 2) {
    g_longJump.runCounter = (g_longJump.runCounter + 1) % RUN_FRAMES;
    a.ticks = SKIPPING_ORDER[g_longJump.runCounter];
  } else {
    a.ticks = (a.ticks + 1) % RUN_FRAMES;
  }
}

void RunUp() {
  AthleteSprite& a = g_athlete;
  // An average of 100 gives 8 px a tick. The floor of 1 below keeps a run without taps moving, and
  // a newest sample of 100 adds one more pixel.
  const int32_t s = SampleAverage() / 12;
  g_scrollX += s == 0 ? 1 : s;
  if (g_tapSpeeds[SAMPLES - 1] == 100) g_scrollX += 1;
  // Tested after the scroll and on the ground position, so the athlete's drift to x 80 and back to
  // x 5 does not shift the place where the glide begins.
  if (a.x + g_scrollX < GLIDE_X) {
    if (g_scrollX <= 500) {
      if (a.x < 80) a.x += 1;
    } else if (a.x > 5) {
      a.x -= 1;
    }
    AdvanceRunFrame(a);
    a.srcX = FRAME_STRIDE * a.ticks;
    a.y = LONG_JUMP_RUN_Y;
    DrawAthlete();
    return;
  }
  // The last running frame is drawn once more; the glide pose appears from the next tick.
  DrawAthlete();
  SetPose(a, GLIDE);
  g_eventPhase = PHASE_GLIDE;
}

// The athlete keeps his screen x and only the camera moves, more slowly than in the run: an
// average of 100 gives 50 / 8 = 6 px a tick, and the floor of 8 gives at least 1.
void Glide() {
  AthleteSprite& a = g_athlete;
  const double u = std::max(SampleAverage() * 0.5, 8.0);
  g_scrollX = std::min(g_scrollX + std::max(static_cast<int32_t>(u / 8), 1), CAMERA_LIMIT_X);
  DrawAthlete();
  // No take-off came in time. The samples are cleared so that the stands rest while he walks on to
  // the foul display.
  if (a.x + g_scrollX >= OVERSTEP_X) {
    PlayEffect(EFFECT_OVERSTEP, 0);
    std::fill(g_tapSpeeds, g_tapSpeeds + SAMPLES, 0);
    SetPose(a, WALKING);
    a.step = a.ticks = 0;
    g_longJump.phaseTicks = 0;
    g_eventPhase = PHASE_OVERRUN;
  }
}

// At 45 degrees the athlete climbs 1 px a tick, at 55 degrees 1.2 px. Fly uses the same amount for
// the descent.
double ClimbPerTick() { return 1 + (g_throwAngle - 45) * 0.02; }

// Either branch carries the athlete 2 px over the ground, in step with the 2 added to a.step by
// the callers.
void MoveThroughTheAir(AthleteSprite& a) {
  if (a.x < 80) {
    a.x += 2;
  } else {
    g_scrollX += 2;
  }
}

// Plays the climb while the angle is still rising, so each tick climbs by the angle of the moment.
// Keeping ticks at 0 matters because Fly counts the landing with it.
void RiseOffTheBoard() {
  AthleteSprite& a = g_athlete;
  DrawAthlete();
  a.ticks = 0;
  MoveThroughTheAir(a);
  a.step += 2;
  g_longJump.jumpHeight -= ClimbPerTick();
  a.y = static_cast<int32_t>(g_longJump.jumpHeight);
}

void JudgeLanding() {
  AthleteSprite& a = g_athlete;
  SetPose(a, WALKING);
  a.step = a.ticks = 0;
  g_longJump.phaseTicks = 0;
  // The board foul is tested first, so a foot past the edge is a foul however far the jump went. A
  // jump that measures 0 is shown as an overrun and reaches neither the result nor the score.
  if (g_longJump.footprint.x > BOARD_EDGE_X) {
    PlayEffect(EFFECT_BOARD_FOUL, 0);
    SetPose(a, STANDING);
    g_eventPhase = PHASE_BOARD_FOUL;
  } else if (g_longJump.jumpDistance == 0) {
    PlayEffect(EFFECT_OVERSTEP, 0);
    g_eventPhase = PHASE_OVERRUN;
  } else {
    g_longJump.distanceBubble = {a.x + 10, a.y + 38, 1};
    g_eventPhase = PHASE_FINISHED;
  }
}

// Plays the flight that FixJump has fixed. With a jumpLength of 245, l is 260: the climb lasts
// until step 104, the descent starts at 156, and the landing begins at 260. Both slopes then span
// the same distance.
void Fly() {
  AthleteSprite& a = g_athlete;
  const int32_t l = g_longJump.jumpLength + 15;
  DrawSplash();
  DrawAthlete();
  a.step += 2;
  if (a.step < l) {
    const double dy = ClimbPerTick();
    if (a.step <= 4 * l / 10) {
      g_longJump.jumpHeight -= dy;
    } else if (a.step >= 6 * l / 10) {
      g_longJump.jumpHeight += dy;
    }
    a.y = static_cast<int32_t>(g_longJump.jumpHeight);
    for (const FlightPose& p : FLIGHT_POSES) {
      // The first pose whose limit is not yet passed is taken: with l = 260, step 100 is past 69
      // but within 104, so the second one is. The last pose catches all the rest.
      if (p.upTo == 15 || a.step <= p.upTo * l / 15) {
        SetPose(a, p.frame);
        break;
      }
    }
    MoveThroughTheAir(a);
    return;
  }
  a.ticks += 1;
  // The splash and its sound belong to the first landing tick; the crouch then holds until ticks
  // reaches LANDING_TICKS.
  if (a.ticks == 1) {
    // Landing short of the sand leaves no splash.
    g_longJump.splash = {a.x + 10, a.y + 57, a.x + g_scrollX + 10 < SAND_X ? 0 : 1};
    PlayEffect(EFFECT_LANDING, 0);
  }
  SetPose(a, {LANDING_CROUCH_SRC_X, 69, 50, 68});
  if (a.ticks == LANDING_TICKS) JudgeLanding();
}

void DrawAttemptLabel(int32_t passed) {
  const int32_t y = 16 * g_attempt + 9;
  if (passed != 0) {
    DrawPassLabel(56, y);
  } else {
    DrawFailLabel(56, y);
  }
}

// Called once, at the end of the walk-off. The samples play no part here: the distance was fixed
// at the release, and this stores it, scores it and chooses the display.
void JudgeDistance() {
  AthleteSprite& a = g_athlete;
  const int32_t v = g_longJump.jumpDistance;
  const int32_t mark = CurrentQualifyMark();
  const int32_t passed = v >= mark ? 1 : 0;
  g_attemptResult[g_attempt - 1] = v;
  g_attemptPassed[g_attempt - 1] = passed;
  DrawAttemptLabel(passed);
  SubmitEventResult(v);
  a.step = a.ticks = 0;
  g_longJump.phaseTicks = 0;
  // Read after SubmitEventResult, and ahead of the mark, so a record scores even when the jump
  // does not qualify. Celebrate still takes pass or fail from the mark.
  if (g_newRecord) {
    g_score += v;
    a.y -= 19;
    SetPose(a, POSE_CELEBRATION);
    g_eventPhase = PHASE_NEW_RECORD;
  } else if (passed == 0) {
    a.x += 1;
    SetPose(a, POSE_DISAPPOINTED);
    a.ticks = MARK_MISSED;
    g_eventPhase = PHASE_FAIL;
  } else {
    g_score += v;
    a.x += 2;
    a.y -= 10;
    SetPose(a, POSE_WAVING);
    g_eventPhase = PHASE_PASS;
  }
}

// Walks 5 px every fifth tick with the camera at rest, so the stored bubble position stays valid.
// From x 80 it takes 21 steps to pass 180, where he is set back to exactly 180 and judged.
void WalkOff() {
  AthleteSprite& a = g_athlete;
  DrawSplash();
  DrawAthlete();
  a.ticks += 1;
  if (a.ticks % 5 == 0) {
    a.x += 5;
    a.step = (a.step + 1) % WALK_FRAMES;
    a.srcX = WALK_SRC_X + FRAME_STRIDE * a.step;
  }
  if (a.x > STOP_X) {
    a.x = STOP_X;
    SetPose(a, AFTER_ATTEMPT);
    JudgeDistance();
  }
}

// EndAttempt has to come last, as it raises g_attempt and the label and flag above belong to the
// old number.
void ShowFoul() {
  g_attemptPassed[g_attempt - 1] = 0;
  DrawFoulLabel(56, 16 * g_attempt + 9);
  DrawSheetRect(TextAtlas(), BIG_FOUL, 90, 235);
  g_longJump.phaseTicks += 1;
  if (g_longJump.phaseTicks >= FOUL_TICKS) EndAttempt();
}

void Overrun() {
  AthleteSprite& a = g_athlete;
  DrawAthlete();
  if (a.x < FOUL_WALK_X) {
    a.ticks += 1;
    if (a.ticks % 4 == 0) {
      // The last step lands exactly on 140: from x 80 there are eleven steps to 135 and a twelfth
      // that snaps, 48 ticks in all. The foul display starts counting after that.
      if (a.x >= FOUL_WALK_X - 5) {
        a.x = FOUL_WALK_X;
        SetPose(a, STANDING);
      } else {
        a.x += 5;
        a.step = (a.step + 1) % WALK_FRAMES;
        a.srcX = WALK_SRC_X + FRAME_STRIDE * a.step;
      }
    }
    return;
  }
  ShowFoul();
}

// Moves the camera back 4 px a tick until the board is in view. Athlete and splash have screen
// positions, so they shift by the same 4 px to stay on the ground; the stands move back at half
// that speed.
void PanBackToTheBoard() {
  AthleteSprite& a = g_athlete;
  DrawSplash();
  DrawAthlete();
  if (g_scrollX > PAN_BACK_X) {
    g_scrollX -= 4;
    a.x += 4;
    g_longJump.splash.x += 4;
    g_longJump.crowdOffset -= 2;
    return;
  }
  ShowFoul();
}

void Celebrate() {
  AthleteSprite& a = g_athlete;
  DrawSplash();
  DrawSprite(a, EventSheet(), POSE_CELEBRATION.srcX + POSE_FRAME_STEP * a.step);
  DrawDistanceRecordPanel(EVENT_LONG_JUMP);
  const int32_t passed = g_longJump.jumpDistance >= CurrentQualifyMark() ? 1 : 0;
  g_attemptPassed[g_attempt - 1] = passed;
  DrawAttemptLabel(passed);
  g_longJump.phaseTicks += 1;
  if (g_longJump.phaseTicks % 3 == 0) {
    // Frame 0 is shown once as the lead-in, then frames 1 to 7 repeat.
    a.step += 1;
    if (a.step >= 8) a.step = 1;
  }
  if (g_longJump.phaseTicks >= NEW_RECORD_TICKS) EndAttempt();
}

void ShowResult(bool passed) {
  AthleteSprite& a = g_athlete;
  DrawSplash();
  DrawDistanceBubble(g_longJump.distanceBubble.x, g_longJump.distanceBubble.y, g_longJump.jumpDistance);
  const SheetRect& base = passed ? POSE_WAVING : POSE_DISAPPOINTED;
  DrawSprite(a, EventSheet(), base.srcX + POSE_FRAME_STEP * a.step);
  g_attemptPassed[g_attempt - 1] = passed ? 1 : 0;
  DrawAttemptLabel(passed ? 1 : 0);
  g_longJump.phaseTicks += 1;
  // A pass plays frames 0 and 1 once and then alternates 2 and 3; a fail alternates 0 and 1. The
  // step is added while drawing, so a.srcX itself does not change.
  if (passed && g_longJump.phaseTicks % 6 == 0) {
    a.step += 1;
    if (a.step >= 4) a.step = 2;
  }
  if (!passed && g_longJump.phaseTicks % 5 == 0) a.step ^= 1;
  if (g_longJump.phaseTicks >= (passed ? PASS_TICKS : FAIL_TICKS)) EndAttempt();
}

void RunStart() {
  DrawAthlete();
  RunStartSequence();
  // The start counters are cleared on leaving, and the athlete then stands until Button A starts
  // the run.
  if (g_startStep >= START_SEQUENCE_END_STEP) {
    PlayEffect(EFFECT_STADIUM, 1);
    g_startStep = g_startTicks = 0;
    g_eventPhase = PHASE_READY;
  }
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
    case PHASE_GLIDE:
      Glide();
      break;
    case PHASE_TAKEOFF:
      RiseOffTheBoard();
      break;
    case PHASE_JUMP:
      Fly();
      break;
    case PHASE_FINISHED:
      WalkOff();
      break;
    case PHASE_OVERRUN:
      Overrun();
      break;
    case PHASE_BOARD_FOUL:
      PanBackToTheBoard();
      break;
    case PHASE_NEW_RECORD:
      Celebrate();
      break;
    case PHASE_PASS:
      ShowResult(true);
      break;
    case PHASE_FAIL:
      ShowResult(false);
      break;
    default:
      break;
  }
}

// The phase is read first because a new attempt overwrites it. After the last attempt a single
// passed one is enough for the pass exit.
void EndAttempt() {
  const bool endedInPass = g_eventPhase == PHASE_PASS;
  g_attempt += 1;
  if (g_attempt <= ATTEMPT_COUNT) {
    InitLongJumpAttempt();
    return;
  }
  const bool anyPassed = std::any_of(g_attemptPassed, g_attemptPassed + ATTEMPT_COUNT, [](int32_t p) { return p == 1; });
  if (endedInPass || anyPassed) {
    TakePassExit(EVENT_LONG_JUMP);
  } else {
    TakeFailExit(EVENT_LONG_JUMP);
  }
}

// Runs when the screen is set up; between attempts InitLongJumpAttempt is called alone, so earlier
// results survive.
void StartLongJump() {
  ResetAttempts();
  InitLongJumpAttempt();
}

constexpr EventScreenSetUp LONG_JUMP_SCREEN = {
    LONG_JUMP_BACKGROUND_GIF, LONG_JUMP_SHEET_GIF, EVENT_SHEET_MAX_WIDTH, EVENT_SHEET_MAX_HEIGHT,
    LONG_JUMP_INSTRUCTIONS_GIF, true, false, false, StartLongJump,
};

}  // namespace

void InitLongJumpAttempt() {
  g_longJump = {};
  std::fill(g_tapSpeeds, g_tapSpeeds + SAMPLES, 0);
  ResetPowerMeter();
  g_runSpeed = 0;
  g_scrollX = 0;
  g_angleRising = 0;
  g_eventPhase = PHASE_START;
  g_throwAngle = MIN_ANGLE;
  g_startStep = g_startTicks = 0;
  // Cleared so that a record from one attempt does not send the next one to the record display.
  g_newRecord = 0;
  g_athlete = {0, 0, 10, LONG_JUMP_RUN_Y, STANDING.srcX, STANDING.srcY, STANDING.w, STANDING.h};
  g_angleBox = RUNWAY_ANGLE_BOX;
}

void ResetLongJumpState() { g_longJump = {}; }

// Needs the footprint in place. Base 9900 with a draw of 10 gives t = 828 and a length of 248 px;
// taking off 5 px before the origin leaves 243 px, which is 810 cm. A jump ending short of the
// origin measures 0, which JudgeLanding treats as a foul.
void FixJump(int32_t b, int32_t origin) {
  const int32_t t = static_cast<int32_t>(b * 23.0 / 275.0);
  g_longJump.jumpLength = (RandomBelow(20) + t - 10) * 30 / 100;
  const int32_t d = g_longJump.footprint.x + g_longJump.jumpLength - origin;
  g_longJump.jumpPixels = d > 0 ? d : 0;
  g_longJump.jumpDistance = g_longJump.jumpPixels * 100 / 30;
}

// The phase tests pair the two edges of Button B: down in the glide takes off, up during the
// take-off fixes the jump. In other phases the button does nothing.
void LongJumpInput(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (g_screenReady == 0) SetUpEventScreen(LONG_JUMP_SCREEN);
  if (LeaveInstructions(message, wParam, PHASE_START)) return;
  if (message == WM_KEYDOWN) {
    if (IsButtonA(wParam)) PressButtonA();
    if (IsButtonB(wParam) && g_eventPhase == PHASE_GLIDE) TakeOff();
  } else if (message == WM_KEYUP) {
    if (IsButtonB(wParam) && g_eventPhase == PHASE_TAKEOFF) ReleaseButtonB();
  }
}

void LongJumpFrame() {
  CopyBackgroundToBackBuffer();
  DrawEventHud();
  if (g_eventPhase == PHASE_INSTRUCTIONS) {
    DrawInstructionsPage();
    return;
  }
  // Done before the phase runs, so a jump fixed at the largest angle is already handled by Fly in
  // the same tick.
  if (g_angleRising != 0) RiseAngle();
  DrawJumpCrowd();
  DrawTrack();
  UpdateRunSpeed();
  UpdatePowerMeter();
  RunPhase();
  DrawAngleBox();
}
