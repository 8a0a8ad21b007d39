/*
 * Runs the Skeet Shooting screen: key presses become shots, and a frame draws the field, then
 * advances the current phase. A round goes from the start sequence through shooting, with a bonus
 * bird after a flawless one, to judging and a result display; the third round ends in the pass or
 * fail exit. The round code moves clays, sights and points through g_skeet and g_athlete, while
 * the code here decides when its steps run. Drawing comes before the phase step, so a new phase
 * shows its shooter in the next frame.
 */
#include "events/skeet.h"

#include "events/clay_paths.h"
#include "events/event_hud.h"
#include "events/event_screen.h"
#include "events/event_state.h"
#include "events/skeet_round.h"
#include "events/start_sequence.h"
#include "events/tournament_flow.h"
#include "gfx/surfaces.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"

namespace {

constexpr int32_t SIGHT_SRC_X = 494;
constexpr int32_t SIGHT_SRC_Y = 100;
constexpr int32_t SHELL_BOX_SRC_X = 509;
constexpr int32_t SHELL_BOX_SRC_Y = 100;
constexpr int32_t SHELL_SRC_X = 494;
constexpr int32_t SHELL_SRC_Y = 115;
constexpr int32_t SHELLS_X = 155;
constexpr int32_t GAUGE_SRC_X = 435;
constexpr int32_t GAUGE_SRC_Y = 133;
// A full round of 30 hits fills 85 pixels; the product is cut to a whole pixel, so 1 hit shows 2
// and 2 hits show 5.
constexpr double GAUGE_PIXELS_PER_HIT = 2.8333333333333335;
constexpr int32_t CHEER_H = 61;
constexpr int32_t CHEER_SRC_Y = 188;
constexpr int32_t NEW_RECORD_CHEER_SRC_X = 136;
constexpr int32_t FAILED_SRC_X = 544;
constexpr int32_t FAILED_SRC_Y = 101;
constexpr int32_t CLOSE_UP_SRC_X = 335;
constexpr int32_t CLOSE_UP_SRC_Y = 156;
constexpr int32_t CLOSE_UP_LAST = 7;
constexpr int32_t DISPLAY_FRAME_TICKS = 5;

bool InResultDisplay() {
  return g_eventPhase == PHASE_NEW_RECORD || g_eventPhase == PHASE_PASS || g_eventPhase == PHASE_FAIL;
}

int32_t RoundPoints() { return g_attemptResult[g_attempt - 1]; }

void DrawAttemptLabel(bool passed) {
  if (passed) {
    DrawPassLabel(56, 16 * g_attempt + 9);
  } else {
    DrawFailLabel(56, 16 * g_attempt + 9);
  }
}

void DrawFieldShooter() {
  AthleteSprite& a = g_athlete;
  const int32_t srcX = (SHOOTER_W + 1) * a.step;
  if (g_skeet.ammo > 0) {
    DrawFromSheet(EventSheet(), srcX, 0, SHOOTER_W, SHOOTER_H, SHOOTER_X, SHOOTER_Y);
  } else {
    // Source and target both move down 22 rows, so the remaining 78 keep their place. The last
    // shell's own shot is drawn this way too, as ammo drops before its frames play.
    DrawFromSheet(EventSheet(), srcX, SHOOTER_EMPTY_CUT, SHOOTER_W, SHOOTER_H - SHOOTER_EMPTY_CUT, SHOOTER_X,
                  SHOOTER_Y + SHOOTER_EMPTY_CUT);
  }
  // A shot plays its frames once and holds the aim.
  if (a.step != POSE_READY && a.step != POSE_LEFT_AIM && a.step != POSE_RIGHT_AIM) a.step += 1;
}

// The shooter of a result display: the ready pose with a cheering upper body over it, or the
// failed stance.
void DrawDisplayShooter() {
  // Here step is the display's frame, not a shot pose: 0 or 1 for the cheers, 0 to 7 for the
  // close-up.
  const int32_t f = g_athlete.step;
  if (g_eventPhase == PHASE_FAIL) {
    DrawFromSheet(EventSheet(), FAILED_SRC_X, FAILED_SRC_Y, SHOOTER_W, SHOOTER_H, SHOOTER_X, SHOOTER_Y);
    DrawFromSheet(EventSheet(), CLOSE_UP_SRC_X + 11 * f, CLOSE_UP_SRC_Y, 10, 26, 111, 218);
    return;
  }
  const int32_t cheerX = (g_eventPhase == PHASE_NEW_RECORD ? NEW_RECORD_CHEER_SRC_X : 0) + (SHOOTER_W + 1) * f;
  DrawFromSheet(EventSheet(), 0, 0, SHOOTER_W, SHOOTER_H, SHOOTER_X, SHOOTER_Y);
  DrawFromSheet(EventSheet(), cheerX, CHEER_SRC_Y, SHOOTER_W, CHEER_H, SHOOTER_X, SHOOTER_Y);
}

void DrawSights() {
  DrawFromSheet(EventSheet(), SIGHT_SRC_X, SIGHT_SRC_Y, SIGHT_SIZE, SIGHT_SIZE, g_skeet.leftSight.x, g_skeet.leftSight.y);
  DrawFromSheet(EventSheet(), SIGHT_SRC_X, SIGHT_SRC_Y, SIGHT_SIZE, SIGHT_SIZE, g_skeet.rightSight.x, g_skeet.rightSight.y);
}

void DrawShells() {
  const int32_t boxes = g_skeet.ammo / 10;
  const int32_t singles = g_skeet.ammo % 10;
  for (int32_t i = 0; i < boxes; ++i) DrawFromSheet(EventSheet(), SHELL_BOX_SRC_X, SHELL_BOX_SRC_Y, 30, 25, SHELLS_X + 28 * i, 295);
  for (int32_t k = 0; k < singles; ++k) {
    // With 27 shells, two boxes put the singles at x 217: five on the upper row, then two below
    // from the same x.
    const int32_t x = SHELLS_X + 31 * boxes + 5 * (k < 5 ? k : k - 5);
    DrawFromSheet(EventSheet(), SHELL_SRC_X, SHELL_SRC_Y, 5, 11, x, k < 5 ? 298 : 309);
  }
}

void DrawHitGauge() {
  const int32_t w = static_cast<int32_t>(g_skeet.roundHits * GAUGE_PIXELS_PER_HIT);
  DrawFromSheet(EventSheet(), GAUGE_SRC_X, GAUGE_SRC_Y, w, 5, 27, 303);
}

// The step is cleared because it may still hold a shot pose up to 8, which the display would take
// for its frame.
void EnterResultDisplay(int32_t phase) {
  g_eventPhase = phase;
  g_athlete.step = 0;
  g_skeet.displayTicks = 0;
}

// Runs once a round, since every branch leaves PHASE_ROUND_OVER. The result is submitted first
// because g_newRecord is read straight after. A record takes precedence over the qualifying mark,
// and its pass or fail is settled in RunResultDisplay.
void JudgeRound() {
  const int32_t points = RoundPoints();
  SubmitEventResult(points);
  if (g_newRecord != 0) {
    EnterResultDisplay(PHASE_NEW_RECORD);
  } else if (points >= CurrentQualifyMark()) {
    g_attemptPassed[g_attempt - 1] = 1;
    DrawAttemptLabel(true);
    EnterResultDisplay(PHASE_PASS);
  } else {
    g_attemptPassed[g_attempt - 1] = 0;
    DrawAttemptLabel(false);
    EnterResultDisplay(PHASE_FAIL);
  }
}

void EndAttempt() {
  g_attempt += 1;
  if (g_attempt <= ATTEMPT_COUNT) {
    ResetSkeetRound();
    return;
  }
  // One pass in the three rounds is enough, whichever round it was.
  const bool passed = g_attemptPassed[0] == 1 || g_attemptPassed[1] == 1 || g_attemptPassed[2] == 1;
  if (passed) {
    TakePassExit(EVENT_SKEET);
  } else {
    TakeFailExit(EVENT_SKEET);
  }
}

void DrawRecordPanel() {
  DrawFromSheet(TextAtlas(), 0, 102, 130, 41, 55, 150);
  const int32_t rank = g_newRecordRank;
  if (rank < 1 || rank > TOP_THREE_PLACES) return;
  DrawFromSheet(TextAtlas(), 254, 13 * (rank - 1), 26, 13, 152, 153);
  for (int32_t i = 0; i < 3; ++i) DrawLargeChar(g_playerName[i], 66 + 9 * i, 172);
  int32_t v = g_topThree[EVENT_SKEET - 1].value[rank - 1];
  // The digits have fixed places: 12300 shows a 1 and then 2300, while 900 shows as 0900.
  if (v >= 10000) {
    DrawBigDigit(1, 110, 170);
    v -= 10000;
  }
  DrawBigDigit((v / 1000) % 10, 121, 170);
  DrawBigDigit((v / 100) % 10, 132, 170);
  DrawBigDigit((v / 10) % 10, 143, 170);
  DrawBigDigit(v % 10, 154, 170);
}

void RunResultDisplay() {
  int32_t length = RESULT_DISPLAY_TICKS;
  if (g_eventPhase == PHASE_NEW_RECORD) {
    length = NEW_RECORD_DISPLAY_TICKS;
    DrawRecordPanel();
    // A record can still miss the qualifying mark, so its round is judged on points here.
    g_attemptPassed[g_attempt - 1] = RoundPoints() >= CurrentQualifyMark() ? 1 : 0;
  } else {
    g_attemptPassed[g_attempt - 1] = g_eventPhase == PHASE_PASS ? 1 : 0;
  }
  DrawAttemptLabel(g_attemptPassed[g_attempt - 1] == 1);
  g_skeet.displayTicks += 1;
  if (g_skeet.displayTicks % DISPLAY_FRAME_TICKS == 0) {
    if (g_eventPhase == PHASE_FAIL) {
      // The close-up reaches frame 7 on tick 35 and holds it until the display ends at tick 100.
      if (g_athlete.step < CLOSE_UP_LAST) g_athlete.step += 1;
    } else {
      g_athlete.step ^= 1;
    }
  }
  if (g_skeet.displayTicks >= length) EndAttempt();
}

void RunPhase() {
  switch (g_eventPhase) {
    case PHASE_START:
      RunStartSequence();
      if (g_startStep >= START_SEQUENCE_END_STEP) {
        g_startStep = 0;
        g_startTicks = 0;
        g_eventPhase = PHASE_SHOOTING;
      }
      break;
    case PHASE_SHOOTING:
      RunLaunchStep();
      RunClayStep();
      // Tested before claysDone, which a flawless round fills as well. The new useTable2 takes
      // effect when the next round's reset builds the clay paths.
      if (g_skeet.hitStreak == CLAY_COUNT) {
        g_skeet.useTable2 = 1;
        g_eventPhase = PHASE_BONUS_BIRD;
      } else if (g_skeet.claysDone >= CLAY_COUNT) {
        g_eventPhase = PHASE_ROUND_OVER;
      }
      break;
    case PHASE_ROUND_OVER:
      RunClayStep();
      JudgeRound();
      break;
    case PHASE_BONUS_BIRD:
      // The bird can add to the round's result, so judging waits until it is gone: from x 240 at 4
      // pixels a tick, that is 63 ticks.
      if (RunBirdStep() != 0) g_eventPhase = PHASE_ROUND_OVER;
      break;
    case PHASE_NEW_RECORD:
    case PHASE_PASS:
    case PHASE_FAIL:
      RunResultDisplay();
      break;
    default:
      break;
  }
}

// A new visit flies the easier paths again.
void StartSkeet() {
  // Must be cleared before ResetSkeetRound, which builds the paths from it.
  g_skeet.useTable2 = 0;
  ResetAttempts();
  ResetSkeetRound();
}

constexpr EventScreenSetUp SKEET_SCREEN = {
    SKEET_BACKGROUND_GIF, SKEET_SHEET_GIF, SKEET_SHEET_WIDTH, SKEET_SHEET_HEIGHT,
    SKEET_INSTRUCTIONS_GIF, false, false, false, StartSkeet,
};

}  // namespace

void ResetSkeetRound() {
  g_eventPhase = PHASE_START;
  g_startStep = 0;
  g_startTicks = 0;
  ResetRoundState();
}

void SkeetInput(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (g_screenReady == 0) {
    SetUpEventScreen(SKEET_SCREEN);
    return;
  }
  // A tap never leaves the instructions here: only Button A does.
  if (message != WM_KEYDOWN) return;
  if (IsButtonA(wParam)) RightShot();
  if (IsButtonB(wParam)) LeftShot();
}

void SkeetFrame() {
  CopyBackgroundToBackBuffer();
  DrawEventHud();
  if (g_eventPhase == PHASE_INSTRUCTIONS) {
    DrawInstructionsPage();
    return;
  }
  if (InResultDisplay()) {
    DrawDisplayShooter();
  } else {
    DrawFieldShooter();
  }
  DrawSights();
  DrawShells();
  DrawScorePopups();
  DrawHitGauge();
  RunPhase();
}
