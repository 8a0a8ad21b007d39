#include "event_test_support.h"

#include <algorithm>
#include <cstdlib>

#include "events/event_state.h"
#include "gfx/surfaces.h"
#include "platform/data_folder.h"
#include "platform/options.h"
#include "platform/system.h"
#include "shell/screen_table.h"
#include "shell/window_setup.h"
#include "sound/sound.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"

namespace {
// Stand in for the two effect calls the events make: what was asked for is logged, nothing plays.
void LogEffect(int32_t n, int32_t loop) { RequestedEffects().push_back({n, loop, CurrentTestTick()}); }
int32_t LogStoppedChannel(SoundEngine*, int32_t n) {
  StoppedChannels().push_back(n);
  return 1;
}
}  // namespace

std::vector<EffectCall>& RequestedEffects() {
  static std::vector<EffectCall> effects;
  return effects;
}

std::vector<int32_t>& StoppedChannels() {
  static std::vector<int32_t> channels;
  return channels;
}

int32_t CountEffect(int32_t n) {
  return static_cast<int32_t>(
      std::count_if(RequestedEffects().begin(), RequestedEffects().end(), [n](const EffectCall& e) { return e.n == n; }));
}

// Kept outside the fixture because LogEffect is a plain function with no fixture to ask; a test
// that calls a routine directly instead of through Tick sets it by hand.
int64_t& CurrentTestTick() {
  static int64_t tick = 0;
  return tick;
}

// Nothing is clipped: the region must lie inside the sheet, and sheetWidth must be the sheet's
// real row length.
void MarkRegion(uint16_t* sheet, int32_t sheetWidth, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour) {
  for (int32_t r = y; r < y + h; ++r) {
    for (int32_t c = x; c < x + w; ++c) sheet[r * sheetWidth + c] = colour;
  }
}

uint16_t BackBufferAt(int32_t x, int32_t y) { return g_backBuffer[y * SCREEN_WIDTH + x]; }

// Gives 0 when the first pixel already differs. The width check comes first, so a run that reaches
// the right edge does not go on into the next row.
int32_t RunLength(int32_t x, int32_t y, uint16_t colour) {
  int32_t n = 0;
  while (x + n < SCREEN_WIDTH && BackBufferAt(x + n, y) == colour) ++n;
  return n;
}

void EventTest::SetUp() {
  g_playEffectStandIn = LogEffect;
  g_stopChannelStandIn = LogStoppedChannel;
  std::string pattern = (std::filesystem::temp_directory_path() / "velmora-events-XXXXXX").string();
  // mkdtemp writes the unique name over the X's in place, hence the writable string; folder_ takes
  // the name only afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  folder_ = pattern;
  SetDataFolderForTests(folder_.string() + "/");
  OverrideLocalDate(CalendarDate{2026, 12, 18});
  SeedPlatformRandom(7);
  // Must come after the data folder is switched: the new folder is empty, so the default records
  // are loaded.
  LoadRecords();
  for (int32_t e = 0; e < EVENT_COUNT; ++e) g_gameResults[e] = RESULT_NOT_PLAYED;
  g_gameResults[GAME_RESULT_TOTAL] = 0;
  g_keys = {};
  g_keys.vkA = TEST_KEY_A;
  g_keys.vkB = TEST_KEY_OTHER;
  g_buttonA = BUTTON_INDEX_KEY_A;
  g_buttonB = BUTTON_INDEX_KEY_B;
  g_gameMode = MODE_SINGLE;
  g_level = LEVEL_NORMAL;
  g_instructionMode = INSTRUCTIONS_SKIP;
  g_soundMode = SOUND_ON;
  g_score = 0;
  g_selectedEvent = 1;
  g_playerName[0] = 'A';
  g_playerName[1] = 'B';
  g_playerName[2] = 'C';
  // With both sheets blank, only the regions a test marks itself can show up in its pixel checks.
  std::fill(std::begin(g_textAtlas), std::end(g_textAtlas), KEY_COLOR);
  std::fill(std::begin(g_eventSheet), std::end(g_eventSheet), KEY_COLOR);
  RequestedEffects().clear();
  StoppedChannels().clear();
  CurrentTestTick() = 0;
  ticks_ = 0;
}

void EventTest::TearDown() {
  CloseEffects();
  SetDataFolderForTests("");
  std::error_code ignored;
  // The error_code form does not throw, so a failed clean-up cannot fail the test.
  std::filesystem::remove_all(folder_, ignored);
}

void EventTest::Enter(int32_t screen) {
  g_screen = screen;
  // Cleared before the message goes out, so the screen treats it as its first one.
  g_screenReady = 0;
  g_screenTicks = 0;
  Send(WM_LBUTTONUP);
}

void EventTest::Send(UINT message, WPARAM wParam, LPARAM lParam) {
  RunScreenInput(g_screen, g_hwnd, message, wParam, lParam);
}

void EventTest::PressA() {
  Send(WM_KEYDOWN, static_cast<WPARAM>(TEST_KEY_A));
  Send(WM_KEYUP, static_cast<WPARAM>(TEST_KEY_A));
}

void EventTest::Tap(int32_t x, int32_t y) {
  Send(WM_LBUTTONDOWN, 0, MakePointParam(x, y));
  Send(WM_LBUTTONUP, 0, MakePointParam(x, y));
}

void EventTest::Tick() {
  ++ticks_;
  CurrentTestTick() = ticks_;
  // The counter stops at 101: 100 still goes up by one, 101 no longer does.
  if (g_screenTicks <= 100) ++g_screenTicks;
  RunScreenFrame(g_screen);
}

void EventTest::Ticks(int32_t n) {
  for (int32_t i = 0; i < n; ++i) Tick();
}
