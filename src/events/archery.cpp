#include "events/archery.h"

#include "events/archery_shot.h"
#include "events/event_hud.h"
#include "events/event_screen.h"
#include "events/event_state.h"
#include "events/start_sequence.h"
#include "events/tournament_flow.h"
#include "gfx/gif.h"
#include "gfx/present.h"
#include "gfx/surfaces.h"
#include "platform/system.h"
#include "sound/sound.h"
#include "state/handles.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"

SpriteRecord g_target = {};
SpriteRecord g_arrow = {};
double g_arrowX = 0.0;
double g_arrowY = 0.0;
int32_t g_arrowStuck = 0;
int32_t g_arrowOffset = 0;
int32_t g_windDirection = WIND_CALM;
int32_t g_windSpeed = 0;
int32_t g_arrowsLeft = ARROWS_PER_TRY;
int32_t g_trySum = 0;
int32_t g_arrowPoints = 0;
HitMark g_hits[ARROWS_PER_TRY] = {};
int32_t g_hitCount = 0;
int32_t g_shotActive = 0;
int32_t g_shotLatch = 0;
int32_t g_scorePending = 0;
int32_t g_markFlash = 0;
int32_t g_excellentTimer = 0;
int32_t g_excellentShown = 0;
int32_t g_scoreSlideX = SCORE_SLIDE_START;
int32_t g_stripSlide = 0;
int32_t g_tryTicks = 0;

namespace {

constexpr int32_t TRY_OVER_TICKS = 100;
constexpr int32_t NEW_RECORD_TICKS = 150;

void SetUpArchery() {
  CreateEventSounds();
  g_startStep = 0;
  g_startTicks = 0;
  g_eventSheetWidth = ARCHERY_SHEET_WIDTH;
  g_eventSheetHeight = ARCHERY_SHEET_HEIGHT;
  g_screenReady = 1;
  ResetAttempts();
  InitArcheryTry();
  ShowEventLoading();
  LoadGifResource(g_hInstance, ARCHERY_BACKGROUND_GIF, g_background, SCREEN_PIXELS);
  LoadEventSheet(ARCHERY_SHEET_GIF, g_eventSheet, ARCHERY_SHEET_WIDTH * ARCHERY_SHEET_HEIGHT);
  CopyBackgroundToBackBuffer();
  PresentFrame();
  if (PrepareInstructions(ARCHERY_INSTRUCTIONS_GIF)) g_eventPhase = PHASE_INSTRUCTIONS;
  StartEventSounds();
}

void PressButtonA() {
  if (g_shotActive != 0 || g_eventPhase != PHASE_READY || g_shotLatch != 0) return;
  PlayEffect(EFFECT_BOW, 0);
  g_shotActive = 1;
  g_angleRising = 1;
  g_shotLatch = 1;
}

void ReleaseButtonA() {
  if (g_shotLatch == 0) return;
  g_angleRising = 0;
  g_shotLatch = 0;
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
  const int32_t v = g_topThree[EVENT_ARCHERY - 1].value[rank - 1];
  DrawBigDigit((v / 1000) % 10, 121, 195);
  DrawBigDigit((v / 100) % 10, 132, 195);
  DrawBigDigit((v / 10) % 10, 143, 195);
  DrawBigDigit(v % 10, 154, 195);
}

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
  g_tryTicks += 1;
  if (g_attempt >= 1 && g_attempt <= ATTEMPT_COUNT) {
    g_attemptPassed[g_attempt - 1] = TryResult() >= CurrentQualifyMark() ? 1 : 0;
  }
  DrawJudgement();
  if (g_tryTicks == 1) SubmitEventResult(TryResult());
  if (g_newRecord != 0) {
    g_tryTicks = 0;
    g_eventPhase = PHASE_NEW_RECORD;
    return;
  }
  if (g_tryTicks >= TRY_OVER_TICKS) FinishTry();
}

// The record panel keeps its own count: the try was judged and submitted once already.
void RunNewRecord() {
  g_tryTicks += 1;
  DrawJudgement();
  DrawNewRecordPanel();
  if (g_tryTicks >= NEW_RECORD_TICKS) FinishTry();
}

}  // namespace

void InitArcheryTry() {
  g_eventPhase = PHASE_START;
  g_angleRising = 0;
  g_shotActive = 0;
  g_stripSlide = 0;
  g_excellentShown = 0;
  g_excellentTimer = 0;
  g_newRecord = 0;
  g_shotLatch = 0;
  g_markFlash = 0;
  g_tryTicks = 0;
  g_frameActive = 1;
  g_throwAngle = AIM_MIN;
  g_arrowsLeft = ARROWS_PER_TRY;
  g_hitCount = 0;
  g_arrowPoints = 0;
  g_trySum = 0;
  ResetPointsDisplay();
  g_windDirection = static_cast<int32_t>(PlatformRandom() % 9) + 1;
  g_windSpeed = g_windDirection == WIND_CALM ? 0 : static_cast<int32_t>(PlatformRandom() % 5) + 1;
  g_target = {TARGET_X, TARGET_TOP, 0, 0, 24, 51};
  g_athlete = {};
  g_athlete.x = 0;
  g_athlete.y = 216;
  g_athlete.srcX = 24;
  g_athlete.width = 31;
  g_athlete.height = 21;
  g_arrow = {ARROW_START_X, ARROW_START_Y, 91, 0, 15, 3};
  g_arrowX = g_arrowY = 0.0;
  g_arrowStuck = 0;
  g_arrowOffset = 0;
}

void ArcheryInput(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (g_screenReady == 0) SetUpArchery();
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
      DrawFromSheet(EventSheet(), g_target.srcX, g_target.srcY, g_target.width, g_target.height, g_target.x, g_target.y);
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
