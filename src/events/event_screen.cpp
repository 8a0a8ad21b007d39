/*
 * Takes an event screen from its first message to its first frame, and holds the sound and input
 * helpers the events share. The caller runs the set-up once, while g_screenReady is 0, with a
 * record that names its pictures and its own start function. When instructions are on, their phase
 * replaces whatever phase that start left, until a tap or Button A moves the event on to its
 * firstPhase.
 */
#include "events/event_screen.h"

#include <algorithm>
#include <new>

#include "events/event_hud.h"
#include "events/event_state.h"
#include "events/power_meter.h"
#include "events/race.h"
#include "events/start_sequence.h"
#include "gfx/gif.h"
#include "gfx/present.h"
#include "gfx/surfaces.h"
#include "sound/sound.h"
#include "state/handles.h"
#include "state/screen_state.h"
#include "store/settings.h"

uint16_t g_instructionsImage[240 * 320];

void SetUpEventScreen(const EventScreenSetUp& s) {
  CreateEventSounds();
  g_screenReady = 1;
  g_startStep = g_startTicks = 0;
  // The size must be in place before anything draws from the event sheet, because EventSheet()
  // hands out these two values as row length and bounds.
  g_eventSheetWidth = s.sheetWidth;
  g_eventSheetHeight = s.sheetHeight;
  s.startVisit();
  ShowEventLoading();
  LoadGifResource(g_hInstance, s.backgroundGif, g_background, SCREEN_PIXELS);
  LoadEventSheet(s.sheetGif, g_eventSheet, s.sheetWidth * s.sheetHeight);
  if (s.cpuSheet) LoadEventSheet(CPU_SHEET_GIF, g_cpuSheet, CPU_SHEET_WIDTH * CPU_SHEET_HEIGHT);
  if (s.gaugeSheet) LoadEventSheet(GAUGE_SHEET_GIF, g_gaugeSheet, GAUGE_SHEET_WIDTH * GAUGE_SHEET_HEIGHT);
  if (!s.loadingStays) CopyBackgroundToBackBuffer();
  PresentFrame();
  g_frameActive = 1;
  // This has to follow startVisit: an event's start may set g_eventPhase itself and would then
  // overwrite the instructions phase.
  if (PrepareInstructions(s.instructionsGif)) g_eventPhase = PHASE_INSTRUCTIONS;
  StartEventSounds();
}

void CreateEventSounds() {
  CloseEffects();
  // A failed allocation gives null instead of an exception, and StartEventSounds then returns
  // early.
  g_effects = new (std::nothrow) SoundEngine(g_hInstance, EVENT_SOUND_MODULE);
  if (g_effects != nullptr) LoadEventSounds(g_effects);
}

void ShowEventLoading() {
  std::fill(std::begin(g_backBuffer), std::end(g_backBuffer), 0);
  DrawFromSheet(TextAtlas(), 19, 23, 80, 20, 80, 130);
  PresentFrame();
}

void LoadEventSheet(int32_t gifId, uint16_t* sheet, int32_t pixels) {
  LoadGifResourceOrFill(g_hInstance, gifId, sheet, pixels, KEY_COLOR);
}

int32_t PrepareInstructions(int32_t gifId) {
  if (g_instructionMode != INSTRUCTIONS_SHOW) return 0;
  // Without its picture the page is black, never another event's instructions.
  LoadGifResourceOrFill(g_hInstance, gifId, g_instructionsImage, SCREEN_PIXELS, 0);
  return 1;
}

void StartEventSounds() {
  if (g_effects == nullptr) return;
  g_effects->SetMusicVolume(0);
  g_effects->Open();
  // Archery is played in silence.
  if (g_screen != SCREEN_ARCHERY) PlayEffect(EFFECT_STADIUM, 1);
}

void DrawInstructionsPage() { CopyScreen(g_backBuffer, g_instructionsImage); }

int32_t LeaveInstructions(UINT message, WPARAM wParam, int32_t firstPhase) {
  if (g_eventPhase != PHASE_INSTRUCTIONS) return 0;
  const bool tap = message == WM_LBUTTONDOWN && g_screenTicks > 9;
  const bool buttonA = message == WM_KEYDOWN && IsButtonA(wParam) != 0;
  if (!tap && !buttonA) return 0;
  g_eventPhase = firstPhase;
  // Returning 1 lets the caller drop the message, so the press that closes the page does not also
  // act in the event.
  return 1;
}

int32_t IsButtonA(WPARAM wParam) { return MapKeyToButtonIndex(static_cast<int32_t>(wParam)) == g_buttonA ? 1 : 0; }
int32_t IsButtonB(WPARAM wParam) { return MapKeyToButtonIndex(static_cast<int32_t>(wParam)) == g_buttonB ? 1 : 0; }

void StopEffect(int32_t n) { StopChannel(g_effects, n); }
