// The run-up shared by the running events: the self-filling power meter, the press that samples it,
// the running speed from the samples, the speed display and the angle box.
#pragma once
#include <cstdint>

#include "events/event_state.h"

constexpr int32_t POWER_METER_FULL = 110;
constexpr int32_t MAX_SPEED_THRESHOLD = 95;
constexpr int32_t MAX_TAP_SAMPLES = 5;
constexpr int32_t GAUGE_SHEET_WIDTH = 116;
constexpr int32_t GAUGE_SHEET_HEIGHT = 107;
constexpr int32_t GAUGE_SHEET_GIF = 141;

extern uint16_t g_gaugeSheet[GAUGE_SHEET_WIDTH * GAUGE_SHEET_HEIGHT];

extern int32_t g_powerMeter;
// The last samples, newest last: three in the races, five in the jump and the throw.
extern int32_t g_tapSpeeds[MAX_TAP_SAMPLES];
extern int32_t g_tapSpeed;
extern int32_t g_meterFill;
extern int32_t g_runSpeed;  // 1/1000 m/s
extern int32_t g_maxStrip;  // 0 plain strip, 1..4 MAX
extern int32_t g_stripOffset;
extern int32_t g_meterFrameRow;  // 0 blue, 21 red
extern int32_t g_meterBarRow;    // 42 normal, 66 fast

// Where the current event's angle panel stands and where it is in its sheet.
extern SpriteRecord g_angleBox;
constexpr SpriteRecord RUNWAY_ANGLE_BOX = {200, 275, 239, 255, 27, 15};

// Samples the current event keeps: five in the Long Jump and the Javelin Throw, else three.
int32_t TapSampleCount();
// The meter as at the start of a run: empty, blue, plain strip.
void ResetPowerMeter();
// A press of Button A while running.
void ApplyTapRule();
void UpdatePowerMeter();
void UpdateRunSpeed();
void DrawSpeedDisplay();
void DrawAngleBox();
