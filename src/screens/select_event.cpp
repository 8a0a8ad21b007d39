/*
 * Runs the event selection screen on a ring of seven events, three of which are visible in
 * g_carousel. The first input message sets the screen up, and then keys and taps either turn the
 * ring or start the centre event. Each frame redraws everything from g_carousel, so a turn needs
 * no drawing of its own. In a tournament the ring still turns, but only the event that is due,
 * g_selectedEvent, can be started.
 */
#include "screens/select_event.h"

#include "gfx/gif.h"
#include "gfx/present.h"
#include "gfx/surfaces.h"
#include "screens/logo_tiles.h"
#include "screens/menu_atlas.h"
#include "screens/menu_common.h"
#include "shell/hit_rect.h"
#include "shell/screen_change.h"
#include "sound/sound.h"
#include "state/event_state.h"
#include "state/handles.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"

// Each slot stays within 1..EVENT_COUNT, because every write goes through WrapEvent; the drawing
// code relies on this when it indexes tables with e - 1.
int32_t g_carousel[CAROUSEL_SLOTS];

namespace {

constexpr int32_t SELECT_MUSIC = 160;
// Taps count only from the tenth tick after set-up, about 0.4 s at 40 ms a tick; keys are not held
// back.
constexpr int32_t TAP_DELAY_TICKS = 9;
constexpr int32_t ICON_SIZE = 70;
constexpr int32_t SLOT_X[CAROUSEL_SLOTS] = {7, 85, 163};
constexpr int32_t SLOT_Y = 214;
constexpr int32_t CENTRE = 1;

constexpr HitRect PREV_BUTTON = {8, 190, 78, 282};
constexpr HitRect NEXT_BUTTON = {163, 190, 233, 282};
constexpr HitRect PLAY_BUTTON = {162, 285, 232, 320};
// Button B stands for a tap on PLAY.
constexpr int16_t PLAY_TAP_X = 165;
constexpr int16_t PLAY_TAP_Y = 300;

struct AtlasSpot {
  int32_t sx, sy;
};
// The names, 128 x 23, of events 1..7.
constexpr AtlasSpot EVENT_NAMES[EVENT_COUNT] = {{0, 177},   {129, 177}, {258, 177}, {0, 201},
                                                {129, 201}, {258, 201}, {0, 225}};

ArrowAnimation g_selectArrows = {};

// Corrects by one lap at most: 0 becomes 7 and 8 becomes 1. That is enough for the single steps
// and neighbour offsets used here.
int32_t WrapEvent(int32_t e) { return e < 1 ? e + EVENT_COUNT : (e > EVENT_COUNT ? e - EVENT_COUNT : e); }

void TurnCarousel(int32_t step) {
  for (int32_t& e : g_carousel) e = WrapEvent(e + step);
}

void DrawLabels() {
  DrawFromMenuAtlas(24, 15, 191, 27, 0, g_gameMode == MODE_TOURNAMENT ? 277 : 249);
  DrawFromMenuAtlas(8, 193, 16, 18, 387 + 17 * g_selectArrows.frame, 193);
  DrawFromMenuAtlas(217, 193, 16, 18, 188 + 17 * g_selectArrows.frame, 159);
  AdvanceArrowAnimation(&g_selectArrows);

  const int32_t e = g_carousel[CENTRE];
  DrawFromMenuAtlas(56, 70, 128, 23, EVENT_NAMES[e - 1].sx, EVENT_NAMES[e - 1].sy);
  const TopThreeRow& records = g_topThree[e - 1];
  for (int32_t k = 0; k < 3; ++k) DrawWhiteChar(84 + 10 * k, 158, records.name[0][k]);
  // A level outside the table falls back to 2, which keeps the g_qualifyMark index in range.
  const int32_t level = (g_level >= 1 && g_level <= LEVEL_COUNT) ? g_level : 2;
  DrawEventValue(125, 105, e, g_qualifyMark[level - 1][e - 1], false);
  DrawEventValue(116, 158, e, records.value[0], e == EVENT_SKEET);

  DrawFromMenuAtlas(73, 106, 49, 17, 392, 142);
  DrawFromMenuAtlas(78, 137, 86, 15, 387, 177);
  DrawFromMenuAtlas(24, 197, 34, 10, 442, 142);
  DrawFromMenuAtlas(183, 197, 34, 10, 442, 153);
  DrawFromMenuAtlas(81, 210, 78, 78, 418, 226);
  DrawFromMenuAtlas(164, 294, 52, 16, 286, 142);
  DrawFromMenuAtlas(222, 296, 9, 12, 432, 160);
}

void DrawIcons() {
  for (int32_t slot = 0; slot < CAROUSEL_SLOTS; ++slot) {
    const int32_t e = g_carousel[slot];
    // Outside a tournament every icon is lit; in one, only the event that can be started now.
    const bool lit = g_gameMode != MODE_TOURNAMENT || e == g_selectedEvent;
    // Icons are 70 pixels wide on a 71-pixel pitch, so event 3 starts at sx 142; the unlit set
    // lies one pitch lower.
    DrawFromMenuAtlas(SLOT_X[slot], SLOT_Y, ICON_SIZE, ICON_SIZE, 71 * (e - 1), lit ? 0 : 71);
  }
}

void SetUpSelectEvent() {
  g_screenTicks = 0;
  // Puts the selected event in the centre: with g_selectedEvent 1 the slots become 7, 1, 2.
  for (int32_t slot = 0; slot < CAROUSEL_SLOTS; ++slot) g_carousel[slot] = WrapEvent(g_selectedEvent - 1 + slot);
  g_selectArrows = {};
  ResetLogoTiles();
  LoadRecords();
  ShowLoadingScreen();
  LoadGifResource(g_hInstance, LOGO_TILE_GIF, g_tilePicture, LOGO_TILE_WIDTH * LOGO_TILE_HEIGHT);
  LoadGifResource(g_hInstance, MENU_ATLAS_GIF, g_menuAtlas, MENU_ATLAS_WIDTH * MENU_ATLAS_HEIGHT);
  g_frameActive = 1;
  g_screenReady = 1;
  DrawAndMoveLogoTiles();
  DrawLabels();
  PresentFrame();
  LoadMusic(SELECT_MUSIC);
  StartMusic();
}

void StartCentreEvent() {
  const int32_t e = g_carousel[CENTRE];
  // A tournament keeps its order: PLAY does nothing while another event is in the centre.
  if (g_gameMode == MODE_TOURNAMENT && e != g_selectedEvent) return;
  StopMusic();
  g_screenTicks = 0;
  HandOverOnTap(EventScreen(e));
}

void OnTap(int32_t x, int32_t y) {
  if (PREV_BUTTON.Contains(x, y)) {
    TurnCarousel(-1);
  } else if (NEXT_BUTTON.Contains(x, y)) {
    TurnCarousel(1);
  } else if (PLAY_BUTTON.Contains(x, y)) {
    StartCentreEvent();
  }
}

}  // namespace

void SelectEventInput(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  // The message that triggers the set-up is also handled below, as ordinary input.
  if (g_screenReady == 0) SetUpSelectEvent();
  if (message == WM_KEYDOWN) {
    const int16_t key = static_cast<int16_t>(wParam & 0xFFFFu);
    if (key == g_keys.vkUp || key == g_keys.vkLeft) {
      TurnCarousel(-1);
    } else if (key == g_keys.vkDown || key == g_keys.vkRight) {
      TurnCarousel(1);
    } else if (key == g_keys.vkB) {
      // Goes straight to OnTap, so the tap delay does not apply to the key.
      OnTap(PLAY_TAP_X, PLAY_TAP_Y);
    }
  } else if (message == WM_LBUTTONDOWN && g_screenTicks > TAP_DELAY_TICKS) {
    OnTap(PointParamX(lParam), PointParamY(lParam));
  }
}

void SelectEventFrame() {
  DrawAndMoveLogoTiles();
  DrawLabels();
  DrawIcons();
}
