/*
 * Runs archery as a state machine over g_eventPhase. ArcheryInput turns key messages into flags in
 * g_archery and the shared event state, and ArcheryFrame draws the scene and advances the current
 * phase by one step per call. A try passes through the start sequence, the shooting, the judgement
 * and, after a record, a panel. FinishTry then begins the next try or leaves the event.
 */
#include "events/archery.h"

#include "events/archery_shot.h"
#include "events/event_hud.h"
#include "events/event_screen.h"
#include "events/event_state.h"
#include "events/start_sequence.h"
#include "events/tournament_flow.h"
#include "gfx/surfaces.h"
#include "sound/sound.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"

ArcheryState g_archery = {};

namespace {

constexpr int32_t TRY_OVER_TICKS = 100;
constexpr int32_t NEW_RECORD_TICKS = 150;

void StartArchery() {
  ResetAttempts();
  InitArcheryTry();
}

constexpr EventScreenSetUp ARCHERY_SCREEN = {
    ARCHERY_BACKGROUND_GIF, ARCHERY_SHEET_GIF, ARCHERY_SHEET_WIDTH, ARCHERY_SHEET_HEIGHT,
    ARCHERY_INSTRUCTIONS_GIF, false, false, false, StartArchery,
};

// Windows repeats WM_KEYDOWN while a key is held, so the latch stops a long press from firing
// again before the key comes up. shotActive separately refuses a new shot while one is under way.
void PressButtonA() {
  if (g_archery.shotActive != 0 || g_eventPhase != PHASE_READY || g_archery.shotLatch != 0) return;
  PlayEffect(EFFECT_BOW, 0);
  g_archery.shotActive = 1;
  g_angleRising = 1;
  g_archery.shotLatch = 1;
}

// Only the aim stops rising here; shotActive stays set, so the shot itself goes on. The phase is
// not checked, so a release after the shooting still counts.
void ReleaseButtonA() {
  if (g_archery.shotLatch == 0) return;
  g_angleRising = 0;
  g_archery.shotLatch = 0;
}

int32_t TryResult() { return g_attempt >= 1 && g_attempt <= ATTEMPT_COUNT ? g_attemptResult[g_attempt - 1] : 0; }

// The field of the try: what phases 52, 67 and 68 draw before their own part.
void DrawField() {
  DrawAngleGauge();
  DrawWind();
  DrawHitMarks();
  DrawArcher();
}

void DrawJudgement() {
  if (g_attempt < 1 || g_attempt > ATTEMPT_COUNT) return;
  // One row per try: 25, 41 and 57.
  const int32_t y = 16 * g_attempt + 9;
  if (g_attemptPassed[g_attempt - 1] != 0) {
    DrawPassLabel(56, y);
  } else {
    DrawFailLabel(56, y);
  }
}

void DrawNewRecordPanel() {
  DrawFromSheet(TextAtlas(), 0, 102, 130, 41, 55, 175);
  const int32_t rank = g_newRecordRank;
  if (rank < 1 || rank > TOP_THREE_PLACES) return;
  DrawFromSheet(TextAtlas(), 254, 13 * rank - 13, 26, 13, 152, 178);
  for (int32_t i = 0; i < 3; ++i) DrawLargeChar(g_playerName[i], 66 + 9 * i, 197);
  // Events and ranks count from 1, the arrays from 0. A value of 4375 is drawn as 4, 3, 7, 5.
  const int32_t v = g_topThree[EVENT_ARCHERY - 1].value[rank - 1];
  DrawBigDigit((v / 1000) % 10, 121, 195);
  DrawBigDigit((v / 100) % 10, 132, 195);
  DrawBigDigit((v / 10) % 10, 143, 195);
  DrawBigDigit(v % 10, 154, 195);
}

// The attempt number goes up first, so after the last try it is past ATTEMPT_COUNT. One passed try
// is enough to pass the event.
void FinishTry() {
  g_attempt += 1;
  if (g_attempt <= ATTEMPT_COUNT) {
    InitArcheryTry();
    return;
  }
  bool passed = false;
  for (int32_t i = 0; i < ATTEMPT_COUNT; ++i) passed = passed || g_attemptPassed[i] != 0;
  if (passed) {
    TakePassExit(EVENT_ARCHERY);
  } else {
    TakeFailExit(EVENT_ARCHERY);
  }
}

void RunTryOver() {
  g_archery.tryTicks += 1;
  if (g_attempt >= 1 && g_attempt <= ATTEMPT_COUNT) {
    g_attemptPassed[g_attempt - 1] = TryResult() >= CurrentQualifyMark() ? 1 : 0;
  }
  DrawJudgement();
  // This function runs every frame of the judgement, so the result is submitted on the first tick
  // only. The record flag is tested after that, and clearing the counter gives the panel its full
  // 150 ticks.
  if (g_archery.tryTicks == 1) SubmitEventResult(TryResult());
  if (g_newRecord != 0) {
    g_archery.tryTicks = 0;
    g_eventPhase = PHASE_NEW_RECORD;
    return;
  }
  if (g_archery.tryTicks >= TRY_OVER_TICKS) FinishTry();
}

// The record panel keeps its own count: the try was judged and submitted once already.
void RunNewRecord() {
  g_archery.tryTicks += 1;
  DrawJudgement();
  DrawNewRecordPanel();
  if (g_archery.tryTicks >= NEW_RECORD_TICKS) FinishTry();
}

}  // namespace

void InitArcheryTry() {
  // The right side is evaluated before the assignment, so the colour step survives while every
  // other member returns to its default.
  g_archery = {.pointsColourStep = g_archery.pointsColourStep};
  g_eventPhase = PHASE_START;
  g_angleRising = 0;
  g_newRecord = 0;
  g_frameActive = 1;
  g_throwAngle = AIM_MIN;
  g_archery.windDirection = RandomBelow(9) + 1;
  // Calm draws no second random number, so the direction also decides how far the random sequence
  // advances.
  g_archery.windSpeed = g_archery.windDirection == WIND_CALM ? 0 : RandomBelow(5) + 1;
  g_athlete = {0, 0, 0, 216, 24, 0, 31, 21};
}

void ArcheryInput(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (g_screenReady == 0) SetUpEventScreen(ARCHERY_SCREEN);
  if (LeaveInstructions(message, wParam, PHASE_START)) return;
  if (message == WM_KEYDOWN && IsButtonA(wParam)) PressButtonA();
  if (message == WM_KEYUP && IsButtonA(wParam)) ReleaseButtonA();
}

void ArcheryFrame() {
  CopyBackgroundToBackBuffer();
  DrawEventHud();
  if (g_eventPhase == PHASE_INSTRUCTIONS) {
    DrawInstructionsPage();
    return;
  }
  DrawArrowStrip();
  DrawExcellent();
  switch (g_eventPhase) {
    case PHASE_START:
      DrawArcher();
      RunStartSequence();
      if (g_startStep >= START_SEQUENCE_END_STEP) {
        // InitArcheryTry does not clear these, so without the reset the next try would skip its
        // start sequence.
        g_startStep = 0;
        g_startTicks = 0;
        g_eventPhase = PHASE_READY;
      }
      break;
    case PHASE_READY:
      DrawField();
      RunTargetPass();
      UpdateAim();
      RunArrow();
      RunPointsDisplay();
      break;
    case PHASE_TRY_OVER:
      DrawField();
      UpdateAim();
      // RunTargetPass does not run in this phase, so the target is drawn directly where it
      // stopped.
      DrawSpriteRecord(g_archery.target, EventSheet());
      RunTryOver();
      break;
    case PHASE_NEW_RECORD:
      DrawField();
      UpdateAim();
      RunNewRecord();
      break;
    default:
      break;
  }
}
