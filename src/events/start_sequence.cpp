/*
 * Counts calls through six 18-tick steps, with captions on the even ones, then a 25-tick START:
 * 133 ticks in all.
 */
#include "events/start_sequence.h"

#include "events/event_hud.h"
#include "events/event_state.h"
#include "sound/sound.h"

int32_t g_startStep = 0;
int32_t g_startTicks = 0;

namespace {
constexpr int32_t STEP_TICKS = 18;
constexpr int32_t START_STEP = 6;
constexpr int32_t START_STEP_TICKS = 25;
constexpr int32_t EFFECT_START_SIGNAL = 3;
}  // namespace

void RunStartSequence() {
  g_startTicks += 1;
  const int32_t length = g_startStep == START_STEP ? START_STEP_TICKS : STEP_TICKS;
  // Tested before the parity check, because step 6 is even too.
  if (g_startStep == START_STEP) {
    DrawFromSheet(TextAtlas(), 0, 77, 81, 25, 80, 170);
    // The tick is counted before drawing, so 1 marks the step's first call and the signal plays
    // once.
    if (g_startTicks == 1) PlayEffect(EFFECT_START_SIGNAL, 0);
  } else if (g_startStep % 2 == 0) {
    const int32_t n = (g_attempt >= 1 && g_attempt <= ATTEMPT_COUNT) ? g_attempt : 1;
    DrawFromSheet(TextAtlas(), 87 * (n - 1), 168, 86, 16, 77, 170);
    DrawFromSheet(TextAtlas(), 0, 64, 86, 13, 77, 190);
  }
  if (g_startTicks >= length) {
    g_startTicks = 0;
    g_startStep += 1;
  }
}
