/*
 * Runs the screen where the player enters a three-character name and picks the game mode and
 * instructions. Taps change the shared settings directly, and each frame redraws the name, cursor
 * and toggles from them. The first DEL opens a warning panel, which takes all taps until it is
 * answered, because clearing the name also resets the best-5 table. BACK and NEXT both pad the
 * name and save the settings before handing over; NEXT also starts a new game.
 */
#include "screens/start_game.h"

#include "gfx/blit.h"
#include "gfx/gif.h"
#include "gfx/present.h"
#include "gfx/surfaces.h"
#include "screens/logo_tiles.h"
#include "screens/menu_common.h"
#include "shell/hit_rect.h"
#include "shell/screen_change.h"
#include "sound/sound.h"
#include "state/event_state.h"
#include "state/handles.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"

// The underlined slot, counted from 1 to 3, while g_nameLength counts the characters entered, from
// 0.
int32_t g_nameCursor = 3;
int32_t g_confirmOpen = 0;
// Set by the first DEL, so that later ones erase letters without asking. NO clears it, and so does
// entering the screen again.
int32_t g_nameWarned = 0;

namespace {

constexpr int32_t START_BACKGROUND_GIF = 148;
constexpr int32_t START_SHEET_GIF = 149;
constexpr int32_t DIALOG_GIF = 154;
constexpr int32_t START_MUSIC = 160;
constexpr int32_t SHEET_WIDTH = 178;
constexpr int32_t SHEET_HEIGHT = 143;

// Menu channels of the clicks: 1 letter, 2 DEL, 3 toggles (0 is loaded but never played).
constexpr int32_t CLICK_LETTER = 1;
constexpr int32_t CLICK_DELETE = 2;
constexpr int32_t CLICK_TOGGLE = 3;
struct ClickSound {
  int32_t waveId;
  int32_t channel;
};
constexpr ClickSound CLICK_SOUNDS[] = {{168, 0}, {186, 1}, {185, 2}, {184, 3}};

constexpr HitRect LETTER_GRID = {31, 75, 209, 169};
constexpr HitRect GAME_MODE = {25, 223, 215, 241};
constexpr HitRect INSTRUCTIONS = {25, 253, 153, 271};
constexpr HitRect BACK_BUTTON = {17, 291, 84, 312};
constexpr HitRect NEXT_BUTTON = {161, 291, 228, 312};
constexpr HitRect WARNING_YES = {77, 134, 117, 159};
constexpr HitRect WARNING_NO = {129, 134, 169, 159};

constexpr int32_t GRID_CELL_WIDTH = 18;
constexpr int32_t GRID_CELL_HEIGHT = 24;
constexpr int32_t DEL_ROW = 3;
// Row 3 ends with a space at column 7; columns 8 and 9 are the DEL key and must never be looked up
// here.
constexpr char LETTER_GRID_CHARS[4][11] = {"ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ.012", "3456789 "};

constexpr int32_t NAME_SLOTS = 3;
constexpr int32_t CURSOR_BLINK_PERIOD = 21;
constexpr int32_t CURSOR_VISIBLE_COUNTS = 9;

uint16_t g_startSheet[SHEET_WIDTH * SHEET_HEIGHT];
int32_t g_cursorBlink = 0;
ArrowAnimation g_startArrows = {};

void SetUpStartGame() {
  g_screenReady = 1;
  g_frameActive = 1;
  // BACK and NEXT leave the name padded to three characters, which fits a cursor on the last slot.
  g_nameCursor = 3;
  g_confirmOpen = 0;
  g_nameWarned = 0;
  g_cursorBlink = 0;
  g_startArrows = {};
  ResetLogoTiles();
  LoadGifResource(g_hInstance, START_BACKGROUND_GIF, g_background, SCREEN_PIXELS);
  LoadGifResource(g_hInstance, LOGO_TILE_GIF, g_tilePicture, LOGO_TILE_WIDTH * LOGO_TILE_HEIGHT);
  LoadGifResource(g_hInstance, START_SHEET_GIF, g_startSheet, SHEET_WIDTH * SHEET_HEIGHT);
  PresentFrame();
  // The title menu hands over to this screen with its music still playing, so it is stopped here
  // before the new track is loaded.
  StopMusic();
  LoadMusic(START_MUSIC);
  for (const ClickSound& click : CLICK_SOUNDS) LoadMenuClick(click.waveId, click.channel);
  StartMusic();
}

// Fills the unused slots with spaces, so "AB" becomes "AB " with length 3; a full name is left as
// it is.
void PadName() {
  for (int32_t slot = g_nameLength; slot < NAME_SLOTS; ++slot) {
    // Guards the array against a negative g_nameLength.
    if (slot >= 0) g_playerName[slot] = ' ';
  }
  g_nameLength = NAME_SLOTS;
}

void OnLetterGrid(int32_t x, int32_t y) {
  // The grid is 178 x 94 pixels, so the divisions give columns 0..9 and rows 0..3. A tap at (70,
  // 100) gives column 2, row 1, the letter M.
  const int32_t column = (x - LETTER_GRID.left) / GRID_CELL_WIDTH;
  const int32_t row = (y - LETTER_GRID.top) / GRID_CELL_HEIGHT;
  if (row == DEL_ROW && column >= 8) {
    PlayMenuClick(CLICK_DELETE);
    // The first DEL erases nothing; it only loads the dialog picture and opens the warning.
    if (g_nameWarned == 0) {
      g_confirmOpen = 1;
      g_nameWarned = 1;
      LoadGifResource(g_hInstance, DIALOG_GIF, g_dialogSheet, DIALOG_SHEET_WIDTH * DIALOG_SHEET_HEIGHT);
    } else {
      if (g_nameCursor > 1) --g_nameCursor;
      if (g_nameLength > 0) {
        --g_nameLength;
        if (g_nameLength < NAME_SLOTS) g_playerName[g_nameLength] = ' ';
      }
    }
    return;
  }
  PlayMenuClick(CLICK_LETTER);
  // With three characters entered, a further letter still clicks but changes nothing.
  if (g_nameLength < NAME_SLOTS && g_nameLength >= 0) {
    g_playerName[g_nameLength] = static_cast<uint8_t>(LETTER_GRID_CHARS[row][column]);
    ++g_nameLength;
    if (g_nameCursor < NAME_SLOTS) ++g_nameCursor;
  }
}

void OnWarningPanel(int32_t x, int32_t y) {
  if (WARNING_YES.Contains(x, y)) {
    // g_nameWarned stays set after YES, so the next DEL works as a plain erase.
    for (int32_t slot = 0; slot < NAME_SLOTS; ++slot) g_playerName[slot] = ' ';
    g_nameCursor = 1;
    g_nameLength = 0;
    g_confirmOpen = 0;
    ResetBest5();
  } else if (WARNING_NO.Contains(x, y)) {
    // The name is kept, and the next DEL asks again.
    g_nameWarned = 0;
    g_confirmOpen = 0;
  }
}

void OnBack() {
  StopMusic();
  PadName();
  SaveSettings();
  HandOverOnTap(SCREEN_TITLE);
}

void OnNext() {
  StopMusic();
  // Results, score and selected event are all reset together, so nothing from the previous game
  // carries over into the new one.
  for (int32_t e = 0; e < EVENT_COUNT; ++e) g_gameResults[e] = RESULT_NOT_PLAYED;
  PadName();
  g_score = 0;
  SaveSettings();
  g_screenTicks = 0;
  g_selectedEvent = 1;
  HandOverOnTap(SCREEN_SELECT_EVENT);
}

void OnTap(int32_t x, int32_t y) {
  // Checked first, so the buttons under the open panel cannot be reached.
  if (g_confirmOpen != 0) {
    OnWarningPanel(x, y);
  } else if (LETTER_GRID.Contains(x, y)) {
    OnLetterGrid(x, y);
  } else if (GAME_MODE.Contains(x, y)) {
    PlayMenuClick(CLICK_TOGGLE);
    g_gameMode = g_gameMode == MODE_TOURNAMENT ? MODE_SINGLE : MODE_TOURNAMENT;
  } else if (INSTRUCTIONS.Contains(x, y)) {
    PlayMenuClick(CLICK_TOGGLE);
    g_instructionMode = g_instructionMode == 1 ? 2 : 1;
  } else if (BACK_BUTTON.Contains(x, y)) {
    OnBack();
  } else if (NEXT_BUTTON.Contains(x, y)) {
    OnNext();
  }
}

// Where a name character's letter tile sits on the sheet; false for a character without one.
bool LetterTileFor(uint8_t c, int32_t* sx, int32_t* sy) {
  // Tiles lie on the same 18 x 24 pitch as the tap grid: M is letter 12, so it sits at sx 36, sy
  // 24.
  if (c >= 'A' && c <= 'Z') {
    *sx = 18 * ((c - 'A') % 10);
    *sy = 24 * ((c - 'A') / 10);
  } else if (c >= '0' && c <= '2') {
    *sx = 126 + 18 * (c - '0');
    *sy = 48;
  } else if (c >= '3' && c <= '9') {
    *sx = 18 * (c - '3');
    *sy = 72;
  } else if (c == '.') {
    *sx = 108;
    *sy = 48;
  } else if (c == ' ') {
    *sx = 126;
    *sy = 72;
  } else {
    return false;
  }
  return true;
}

void DrawFromSheet(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy) {
  BlitKeyed(g_backBuffer, x, y, w, h, SCREEN_WIDTH, SCREEN_HEIGHT, g_startSheet, sx, sy, SHEET_WIDTH);
}

}  // namespace

void StartGameInput(HWND, UINT message, WPARAM, LPARAM lParam) {
  if (g_screenReady == 0) SetUpStartGame();
  if (message == WM_LBUTTONDOWN) OnTap(PointParamX(lParam), PointParamY(lParam));
}

void StartGameFrame() {
  DrawAndMoveLogoTiles();
  BlitKeyed(g_backBuffer, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_WIDTH, SCREEN_HEIGHT, g_background, 0, 0,
            SCREEN_WIDTH);

  DrawFromSheet(20, 294, 16, 18, 68 + 17 * g_startArrows.frame, 125);
  DrawFromSheet(204, 294, 16, 18, 17 * g_startArrows.frame, 125);
  AdvanceArrowAnimation(&g_startArrows);

  for (int32_t slot = 0; slot < g_nameLength && slot < NAME_SLOTS; ++slot) {
    int32_t sx = 0, sy = 0;
    if (LetterTileFor(g_playerName[slot], &sx, &sy)) DrawFromSheet(124 + 33 * slot, 188, 16, 22, sx, sy);
  }

  // The count runs 1..21 and the cursor shows during 1..9, a little under half the time.
  if (++g_cursorBlink > CURSOR_BLINK_PERIOD) g_cursorBlink = 1;
  // Cursor 1 gives x 124, the left edge of the first name character.
  if (g_cursorBlink <= CURSOR_VISIBLE_COUNTS) DrawFromSheet(91 + 33 * g_nameCursor, 211, 16, 3, 144, 72);

  DrawFromSheet(114, 227, 115, 14, 0, g_gameMode == MODE_TOURNAMENT ? 95 : 110);
  DrawFromSheet(114, 257, 39, 14, 116, g_instructionMode == 1 ? 95 : 110);

  // Drawn last so that the panel covers the rest of the screen.
  if (g_confirmOpen != 0) {
    BlitKeyed(g_backBuffer, 38, 79, 164, 86, SCREEN_WIDTH, SCREEN_HEIGHT, g_dialogSheet, 0, 0, DIALOG_SHEET_WIDTH);
  }
}
