/*
 * Lets the player change sound, level and two key assignments, all held in live global settings.
 * The first input message loads the stored settings and keeps a copy; taps and keys then write
 * straight into the globals, Apply saves them and Cancel writes the copy back. An open list or a
 * running button setup takes a tap before the other controls. The button setup is a small state
 * machine shared by OnTap, OnKey and DrawButtonSetup: keys move it forward and drawn frames bring
 * it to its end.
 */
#include "screens/options.h"

#include <iterator>

#include "gfx/blit.h"
#include "gfx/gif.h"
#include "gfx/present.h"
#include "gfx/surfaces.h"
#include "screens/menu_common.h"
#include "shell/hit_rect.h"
#include "shell/screen_change.h"
#include "sound/sound.h"
#include "state/handles.h"
#include "state/screen_state.h"
#include "store/settings.h"

int32_t g_soundMenuOpen = 0;
int32_t g_levelMenuOpen = 0;
int32_t g_buttonSetup = 0;
int32_t g_setupStep = 0;
int32_t g_setupChanged = 0;
int32_t g_setupChangedTicks = 0;
uint16_t g_optionsAtlas[OPTIONS_ATLAS_WIDTH * OPTIONS_ATLAS_HEIGHT];

namespace {

constexpr int32_t OPTIONS_GIF = 139;
constexpr int32_t OPTIONS_ATLAS_GIF = 140;
constexpr int32_t OPTIONS_MUSIC = 167;
constexpr int32_t CLICK_WAVE = 184;
constexpr int32_t CLICK = 0;

// The setup runs through steps 1, 2 and 3 and back to 0; DrawButtonSetup also uses steps 1 and 2
// to pick the prompt from the atlas.
constexpr int32_t STEP_BUTTON_A = 1;
constexpr int32_t STEP_BUTTON_B = 2;
constexpr int32_t STEP_DONE = 3;
constexpr int32_t SETUP_CHANGED_TICKS = 11;

struct Choice {
  HitRect rect;
  int32_t value;
};
constexpr Choice SOUND_CHOICES[] = {{{167, 108, 202, 130}, SOUND_ON}, {{167, 131, 202, 153}, SOUND_OFF}};
// Normal is tested before Hard, so the row both cover chooses Normal.
constexpr Choice LEVEL_CHOICES[] = {
    {{167, 144, 237, 166}, LEVEL_EASY}, {{167, 167, 237, 189}, LEVEL_NORMAL}, {{167, 188, 237, 210}, LEVEL_HARD}};

constexpr HitRect SETUP_CANCEL = {121, 237, 179, 252};
constexpr HitRect SOUND_FIELD = {24, 109, 229, 132};
constexpr HitRect LEVEL_FIELD = {24, 144, 229, 167};
constexpr HitRect BUTTON_SETUP = {38, 208, 202, 260};
constexpr HitRect APPLY_BUTTON = {15, 276, 95, 313};
constexpr HitRect CANCEL_BUTTON = {132, 276, 212, 313};

struct AtlasPiece {
  int32_t sx, sy, w, h;
};
constexpr AtlasPiece SETUP_CHANGED_PANEL = {0, 104, 164, 52};
constexpr AtlasPiece LEVEL_LIST = {164, 0, 75, 73};
constexpr AtlasPiece SOUND_LIST = {164, 73, 40, 52};
constexpr int32_t PANEL_WIDTH = 164;
constexpr int32_t PANEL_HEIGHT = 52;
constexpr int32_t VALUE_SX = 239;
constexpr int32_t VALUE_WIDTH = 61;
constexpr int32_t VALUE_HEIGHT = 21;
constexpr int32_t VALUE_PITCH = 22;
constexpr int32_t ARROW_SX = 233;
constexpr int32_t ARROW_SY = 109;
constexpr int32_t ARROW_PITCH = 17;
constexpr int32_t ARROW_WIDTH = 16;
constexpr int32_t ARROW_HEIGHT = 18;

ArrowAnimation g_optionsArrows = {};

// The settings this screen changes, as stored when it was entered: cancel puts them back, so a
// cancelled change cannot reach the store through the start screen's later save.
int32_t* const CHANGED_SETTINGS[] = {&g_soundMode, &g_level, &g_buttonA, &g_buttonB};
int32_t g_storedSettings[std::size(CHANGED_SETTINGS)] = {};

void Draw(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy) {
  BlitKeyed(g_backBuffer, x, y, w, h, SCREEN_WIDTH, SCREEN_HEIGHT, g_optionsAtlas, sx, sy, OPTIONS_ATLAS_WIDTH);
}

void Draw(const AtlasPiece& piece, int32_t x, int32_t y) { Draw(x, y, piece.w, piece.h, piece.sx, piece.sy); }

// Heard only when the music output was opened at set-up: the sound mode is not tested here.
void Click() {
  if (g_music != nullptr) PlayChannel(g_music, CLICK, 0);
}

void SetUpOptions() {
  g_soundMenuOpen = 0;
  g_levelMenuOpen = 0;
  g_buttonSetup = 0;
  g_setupStep = 0;
  g_setupChanged = 0;
  g_setupChangedTicks = 0;
  g_optionsArrows = {};
  LoadSettings();
  // Must follow LoadSettings, or Cancel would restore whatever the globals held before the stored
  // values were read.
  for (size_t i = 0; i < std::size(CHANGED_SETTINGS); ++i) g_storedSettings[i] = *CHANGED_SETTINGS[i];
  LoadGifResource(g_hInstance, OPTIONS_GIF, g_background, SCREEN_PIXELS);
  LoadGifResource(g_hInstance, OPTIONS_ATLAS_GIF, g_optionsAtlas, OPTIONS_ATLAS_WIDTH * OPTIONS_ATLAS_HEIGHT);
  g_frameActive = 1;
  g_screenReady = 1;
  PresentFrame();
  LoadMusic(OPTIONS_MUSIC);
  LoadMenuClick(CLICK_WAVE, CLICK);
  StartMusic();
}

// A tap on an open list closes it, also outside it.
void ChooseFromList(const Choice* choices, size_t count, int32_t x, int32_t y, int32_t* setting) {
  for (size_t i = 0; i < count; ++i) {
    // The first match wins, and a tap outside the rows leaves the setting as it was, without a
    // click.
    if (choices[i].rect.Contains(x, y)) {
      Click();
      *setting = choices[i].value;
      return;
    }
  }
}

void LeaveOptions() {
  HandOverOnTap(SCREEN_TITLE);
  StopMusic();
}

void OnTap(int32_t x, int32_t y) {
  // The open list or setup is modal: a tap on Apply while a list is open only closes the list, and
  // a second tap is needed to save.
  if (g_soundMenuOpen != 0) {
    ChooseFromList(SOUND_CHOICES, std::size(SOUND_CHOICES), x, y, &g_soundMode);
    g_soundMenuOpen = 0;
  } else if (g_levelMenuOpen != 0) {
    ChooseFromList(LEVEL_CHOICES, std::size(LEVEL_CHOICES), x, y, &g_level);
    g_levelMenuOpen = 0;
  } else if (g_buttonSetup != 0) {
    // A button already assigned in this setup keeps its new key.
    if (SETUP_CANCEL.Contains(x, y)) {
      Click();
      g_setupStep = 0;
      g_buttonSetup = 0;
      g_setupChanged = 0;
    }
  } else if (SOUND_FIELD.Contains(x, y)) {
    Click();
    g_soundMenuOpen = 1;
  } else if (LEVEL_FIELD.Contains(x, y)) {
    Click();
    g_levelMenuOpen = 1;
  } else if (BUTTON_SETUP.Contains(x, y)) {
    Click();
    g_buttonSetup = 1;
    g_setupStep = STEP_BUTTON_A;
  } else if (APPLY_BUTTON.Contains(x, y)) {
    SaveSettings();
    LeaveOptions();
  } else if (CANCEL_BUTTON.Contains(x, y)) {
    // Only the globals are put back here; on this screen the store is written by Apply alone.
    for (size_t i = 0; i < std::size(CHANGED_SETTINGS); ++i) *CHANGED_SETTINGS[i] = g_storedSettings[i];
    LeaveOptions();
  }
}

void OnKey(WPARAM wParam) {
  // Keys are dropped while the changed panel shows, so the repeats Windows sends for a held key do
  // not fill Button B at once.
  if (g_buttonSetup == 0 || g_setupChanged != 0) return;
  const int32_t index = MapKeyToButtonIndex(static_cast<int32_t>(wParam & 0xFFFFu));
  if (index == BUTTON_INDEX_NONE) return;
  if (g_setupStep == STEP_BUTTON_A) {
    g_buttonA = index;
    g_setupStep = STEP_BUTTON_B;
  } else {
    g_buttonB = index;
    g_setupStep = STEP_DONE;
  }
  g_setupChanged = 1;
  g_setupChangedTicks = 0;
}

void DrawButtonSetup() {
  if (g_setupChanged != 0) {
    Draw(SETUP_CHANGED_PANEL, 38, 213);
    // Counts drawn frames, not time: the panel is drawn in eleven frames and the eleventh clears
    // the flag. After Button A the next frame shows the Button B prompt; after Button B the whole
    // setup closes.
    if (++g_setupChangedTicks >= SETUP_CHANGED_TICKS) {
      g_setupChanged = 0;
      if (g_setupStep == STEP_DONE) {
        g_buttonSetup = 0;
        g_setupStep = 0;
      }
    }
  } else if (g_setupStep == STEP_BUTTON_A || g_setupStep == STEP_BUTTON_B) {
    // Step 1 reads the prompt at sy 0 and step 2 the one at 52; the changed panel follows at 104.
    Draw(38, 213, PANEL_WIDTH, PANEL_HEIGHT, 0, PANEL_HEIGHT * g_setupStep - PANEL_HEIGHT);
  }
}

}  // namespace

void OptionsInput(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (g_screenReady == 0) SetUpOptions();
  if (message == WM_LBUTTONDOWN) {
    OnTap(PointParamX(lParam), PointParamY(lParam));
  } else if (message == WM_KEYDOWN) {
    OnKey(wParam);
  }
}

void OptionsFrame() {
  CopyBackgroundToBackBuffer();
  if (g_buttonSetup != 0) DrawButtonSetup();

  if (g_levelMenuOpen != 0) {
    Draw(LEVEL_LIST, 165, 142);
  } else if (g_level >= LEVEL_EASY && g_level <= LEVEL_HARD) {
    // Level n shows row n - 1 of the value column, so level 2 reads sy 22. The range test keeps a
    // value outside the known levels from picking an unrelated part of the atlas.
    Draw(168, 146, VALUE_WIDTH, VALUE_HEIGHT, VALUE_SX, VALUE_PITCH * g_level - VALUE_PITCH);
  }
  // Sound is drawn after level because the open sound list covers y 106 to 157 and overlaps the
  // level value, which starts at y 146.
  if (g_soundMenuOpen != 0) {
    Draw(SOUND_LIST, 165, 106);
  } else if (g_soundMode == SOUND_ON || g_soundMode == SOUND_OFF) {
    Draw(168, 110, VALUE_WIDTH, VALUE_HEIGHT, VALUE_SX, VALUE_PITCH * g_soundMode + 2 * VALUE_PITCH);
  }

  Draw(24, 285, ARROW_WIDTH, ARROW_HEIGHT, ARROW_SX + ARROW_PITCH * g_optionsArrows.frame, ARROW_SY);
  AdvanceArrowAnimation(&g_optionsArrows);
}
