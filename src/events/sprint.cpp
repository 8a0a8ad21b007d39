#include "events/sprint.h"

#include <algorithm>

#include "events/event_hud.h"
#include "events/event_screen.h"
#include "events/event_state.h"
#include "events/power_meter.h"
#include "events/race.h"
#include "gfx/gif.h"
#include "gfx/present.h"
#include "gfx/surfaces.h"
#include "platform/system.h"
#include "shell/screen_state.h"
#include "shell/window_setup.h"

int32_t g_spectatorOffset = 0;
int32_t g_playerStepToggle = 0;
int32_t g_cpuStepToggle = 0;

namespace {

constexpr int32_t RUN_FRAMES = 12;
constexpr int32_t BOARD_COUNT = 10;
constexpr int32_t SCENERY_SHIFT = 35;  // decorations stand this far beyond their world x

struct SceneryKind {
  int32_t srcX, srcY, w, h;
};
constexpr SceneryKind SCENERY_KINDS[8] = {
    {89, 225, 19, 54},   // official in a hat
    {0, 224, 88, 59},    // timing board on a stand
    {109, 225, 24, 47},  // photographer
    {134, 222, 27, 23},  // athlete stretching, seated
    {162, 222, 19, 31},  // athlete stretching, standing
    {201, 225, 164, 29}, // advertising boards
    {182, 222, 18, 15},  // small box
    {134, 246, 22, 15},  // sports bag and bottle
};

struct SceneryItem {
  int32_t kind, worldX, y;
};
constexpr SceneryItem SCENERY[18] = {
    {5, 120, 241},  {0, 400, 215},  {2, 500, 213},  {3, 700, 211},  {7, 730, 219},  {4, 1200, 217},
    {6, 1330, 254}, {7, 1380, 254}, {5, 1600, 241}, {3, 1920, 213}, {6, 1948, 221}, {4, 2320, 217},
    {6, 2342, 233}, {7, 2570, 255}, {2, 2594, 213}, {0, 2900, 215}, {1, 2920, 213}, {5, 3100, 241},
};

struct TrackMark {
  int32_t worldX, y, srcX, upperSrcX, srcY, w, h;
};
constexpr TrackMark TRACK_MARKS[6] = {
    {65, 274, 451, 451, 176, 25, 12},    // starting blocks
    {100, 274, 477, 477, 176, 14, 14},   // start line
    {3105, 274, 477, 477, 176, 14, 14},  // finish line
    {0, 268, 399, 418, 176, 19, 17},     // lane number, 1 below and 2 above
    {3119, 274, 492, 507, 176, 14, 14},  // finish line
    {3133, 274, 477, 477, 176, 14, 14},  // finish line
};

// A track sprite at world x, in one of the two lane views.
void DrawTrackSprite(int32_t worldX, int32_t y, int32_t srcX, int32_t srcY, int32_t w, int32_t h, bool upperView) {
  const int32_t x = worldX - (upperView ? g_cpuScrollX : g_scrollX);
  if (x <= -w || x >= 240) return;
  DrawFromSheet(EventSheet(), srcX, srcY, w, h, x, upperView ? y - UPPER_VIEW_RISE : y);
}

void DrawScenery() {
  for (int32_t view = 0; view < 2; ++view) {
    const bool upper = view == 1;
    for (int32_t k = 0; k < BOARD_COUNT; ++k) {
      const int32_t srcX = 399 + 31 * (k % 5);
      const int32_t srcY = k < 5 ? 138 : 157;
      DrawTrackSprite(400 + 300 * k, 251, srcX, srcY, 30, 18, upper);
    }
    for (const SceneryItem& s : SCENERY) {
      const SceneryKind& kind = SCENERY_KINDS[s.kind];
      DrawTrackSprite(s.worldX + SCENERY_SHIFT, s.y, kind.srcX, kind.srcY, kind.w, kind.h, upper);
    }
    for (const TrackMark& m : TRACK_MARKS) {
      DrawTrackSprite(m.worldX, m.y, upper ? m.upperSrcX : m.srcX, m.srcY, m.w, m.h, upper);
    }
  }
  DrawTrackSprite(g_starter.x, g_starter.y + UPPER_VIEW_RISE, g_starter.srcX, g_starter.srcY, g_starter.width,
                  g_starter.height, true);
}

// The stands drift sideways while the computer runs, a wrapped copy of the background's band.
void DrawSpectatorBand() {
  int32_t v = (g_cpuTapSpeeds[0] + g_cpuTapSpeeds[1] + g_cpuTapSpeeds[2]) / 3;
  if (g_cpuPhase == PHASE_RUN) {
    if (v < 16) v = 16;
  } else {
    v = 0;
  }
  g_spectatorOffset += v / 16;
  if (g_spectatorOffset >= 240) g_spectatorOffset = 0;
  const int32_t offset = g_spectatorOffset;
  for (int32_t row = SPECTATOR_TOP; row < SPECTATOR_TOP + SPECTATOR_ROWS; ++row) {
    const uint16_t* src = g_background + row * SCREEN_WIDTH;
    uint16_t* dst = g_backBuffer + row * SCREEN_WIDTH;
    std::copy(src + offset, src + SCREEN_WIDTH, dst);
    std::copy(src, src + offset, dst + SCREEN_WIDTH - offset);
  }
}

int32_t NextRunFrame(int32_t frame, int32_t gait) {
  if (gait == 2 || gait == 4) {
    if (frame == 10) return 1;
    if (frame == 11) return 0;
    return (frame + 2) % RUN_FRAMES;
  }
  return (frame + 1) % RUN_FRAMES;
}

// One running tick of either runner; returns after its finish once it crosses the line.
void RunSprintStep(AthleteSprite& a, const int32_t* speeds, int32_t& scroll, int32_t& toggle, bool player) {
  const double v = static_cast<double>((speeds[0] + speeds[1] + speeds[2]) / 3);
  int32_t step = static_cast<int32_t>(v * 0.125);
  if (step == 0) step = 1;
  if (player && g_tapSpeed == 100) step += 1;
  scroll = std::min(scroll + step, FINISH_X);
  if (a.x > 100) a.x -= 1;
  if (a.x < static_cast<int32_t>(v)) {
    a.x += 1;
  } else {
    a.x -= 1;
  }
  if (a.x + scroll > FINISH_X) {
    if (player) {
      FinishPlayer(step);
    } else {
      FinishCpu(step);
    }
    DrawSprite(a, player ? EventSheet() : CpuSheet(), a.srcX);
    return;
  }
  const int32_t gait = a.step;
  bool advance = true;
  if (gait == 1 || gait == 2) {
    toggle ^= 1;
    advance = toggle == 0;
  }
  if (advance) a.ticks = NextRunFrame(a.ticks, gait);
  a.srcX = (a.width + 1) * a.ticks;
  DrawSprite(a, player ? EventSheet() : CpuSheet(), a.srcX);
}

void PressButtonA() {
  switch (g_eventPhase) {
    case PHASE_SET:
      PressInSetPosition();
      break;
    case PHASE_RUN: {
      ApplyTapRule();
      const int32_t c = 70 + static_cast<int32_t>(PlatformRandom() % 20);
      g_cpuTapSpeeds[0] = g_cpuTapSpeeds[1];
      g_cpuTapSpeeds[1] = g_cpuTapSpeeds[2];
      g_cpuTapSpeeds[2] = c;
      break;
    }
    default:
      break;
  }
}

void SetUpSprint() {
  CreateEventSounds();
  g_falseStarts = 0;
  g_screenReady = 1;
  g_eventSheetWidth = EVENT_SHEET_MAX_WIDTH;
  g_eventSheetHeight = EVENT_SHEET_MAX_HEIGHT;
  g_raceInit = InitSprintRace;
  InitSprintRace();
  ShowEventLoading();
  LoadGifResource(g_hInstance, SPRINT_BACKGROUND_GIF, g_background, SCREEN_PIXELS);
  LoadEventSheet(SPRINT_SHEET_GIF, g_eventSheet, EVENT_SHEET_MAX_WIDTH * EVENT_SHEET_MAX_HEIGHT);
  LoadEventSheet(CPU_SHEET_GIF, g_cpuSheet, CPU_SHEET_WIDTH * CPU_SHEET_HEIGHT);
  LoadEventSheet(GAUGE_SHEET_GIF, g_gaugeSheet, GAUGE_SHEET_WIDTH * GAUGE_SHEET_HEIGHT);
  PresentFrame();
  g_frameActive = 1;
  if (PrepareInstructions(SPRINT_INSTRUCTIONS_GIF)) g_eventPhase = PHASE_INSTRUCTIONS;
  StartEventSounds();
}

}  // namespace

void InitSprintRace() {
  ResetRaceState();
  g_spectatorOffset = 0;
  g_playerStepToggle = g_cpuStepToggle = 0;
}

void SprintInput(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (g_screenReady == 0) SetUpSprint();
  if (LeaveInstructions(message, wParam, PHASE_WALK_IN)) return;
  if (message == WM_KEYDOWN && IsButtonA(wParam)) PressButtonA();
}

void SprintFrame() {
  CopyBackgroundToBackBuffer();
  DrawEventHud();
  if (g_eventPhase == PHASE_INSTRUCTIONS) {
    DrawInstructionsPage();
    return;
  }
  DrawSpectatorBand();
  DrawScenery();
  if (g_falseStarts != FALSE_STARTS_OUT) DrawFalseStartDots(g_falseStarts);

  DrawPlayerMarker();
  RunStarterAndPlayerClock();
  UpdateRunSpeed();
  UpdatePowerMeter();
  RunCpuClock();

  if (g_cpuPhase == PHASE_RUN) {
    RunSprintStep(g_cpu, g_cpuTapSpeeds, g_cpuScrollX, g_cpuStepToggle, false);
  } else {
    RunCpuRacePhase();
  }
  if (g_eventPhase == PHASE_RUN) {
    RunSprintStep(g_athlete, g_tapSpeeds, g_scrollX, g_playerStepToggle, true);
  } else {
    RunPlayerRacePhase();
  }
}
