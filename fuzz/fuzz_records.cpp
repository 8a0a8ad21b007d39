// The records file: the input's first 616 bytes as vLra.dat (an empty input is a missing file),
// LoadRecords, and everything that draws or updates the tables. Bytes past the file's 616 choose
// the game state around it (result, level, attempts, score); the game does not read them.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "events/event_hud.h"
#include "events/event_state.h"
#include "fuzz_support.h"
#include "gfx/surfaces.h"
#include "platform/data_files.h"
#include "platform/data_folder.h"
#include "platform/system.h"
#include "screens/menu_atlas.h"
#include "screens/select_event.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"

namespace {

// The state bytes after the file, read as zero where the input ends.
struct StateBytes {
  const uint8_t* data;
  size_t size;
  size_t at = RECORDS_FILE_BYTES;
  uint8_t Byte() { return at < size ? data[at++] : 0; }
  int32_t Int() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(Byte()) << (8 * i);
    return static_cast<int32_t>(v);
  }
};

// Everything that draws the tables: the HUD of the input's event, the best-5 values and dates of
// one category, and now and then the event selection frame (a whole screen of logo tiles).
void DrawEverythingWithRecords(int32_t event, int32_t category, bool withSelection) {
  g_screen = EventScreen(event);
  DrawEventHud();
  if (withSelection) {
    g_screen = SCREEN_SELECT_EVENT;
    for (int32_t slot = 0; slot < CAROUSEL_SLOTS; ++slot) g_carousel[slot] = (event - 2 + slot + EVENT_COUNT) % EVENT_COUNT + 1;
    SelectEventFrame();
  }
  const int32_t c = category;
  for (int32_t i = 0; i < BEST5_PLACES; ++i) {
    DrawEventValue(20, 40 + 20 * i, c, g_best5[c].value[i], c == BEST5_TOTAL || c == EVENT_SKEET);
    for (int32_t k = 0; k < DATE_DIGITS; ++k) DrawWhiteChar(150 + 10 * k, 40 + 20 * i, g_best5[c].date[i].digits[k]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetDataFolderForTests(ScratchFolder());
  OverrideLocalDate(CalendarDate{2026, 12, 18});
  // Any colour but the key, so that every glyph really is copied.
  std::fill(std::begin(g_textAtlas), std::end(g_textAtlas), uint16_t{0x1234});
  std::fill(std::begin(g_menuAtlas), std::end(g_menuAtlas), uint16_t{0x4321});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Each input is a run of its own: nothing the data files knew of the last one carries over.
  ForgetDataFiles();
  PutScratchFile(RECORDS_FILE_NAME, data, std::min<size_t>(size, RECORDS_FILE_BYTES));
  StateBytes state{data, size};
  const int32_t value = state.Int();
  const int32_t event = state.Byte() % EVENT_COUNT + 1;
  g_level = state.Byte() % 5;  // 1..3, and two the game never sets
  g_gameMode = state.Byte() & 1 ? MODE_TOURNAMENT : MODE_SINGLE;
  g_attempt = state.Byte() % (ATTEMPT_COUNT + 2);
  for (int32_t& r : g_attemptResult) r = state.Int();
  const int32_t score = state.Int();
  for (int32_t i = 0; i < NAME_LETTERS; ++i) g_playerName[i] = state.Byte();

  // What the tables hold before the first load; a short file keeps them for the bytes it lacks.
  std::memset(g_best5, 0, sizeof g_best5);
  std::memset(g_topThree, 0, sizeof g_topThree);
  for (int32_t& r : g_gameResults) r = RESULT_NOT_PLAYED;
  LoadRecords();
  // The input chooses the best-5 category drawn and whether, and with which tables (as loaded or
  // as updated), the selection frame is drawn.
  const uint8_t view = state.Byte();
  const int32_t category = view % BEST5_CATEGORY_COUNT;
  const int32_t selection = (view >> 3) % 32;  // 0: before the update, 1: after, else none
  DrawEverythingWithRecords(event, category, selection == 0);

  // A score the game can reach: it only ever adds bonuses of a few thousand to it.
  g_score = std::clamp(score, 0, 999999);
  g_screen = EventScreen(event);
  SubmitEventResult(value);
  SubmitTournamentTotal();
  DrawEverythingWithRecords(event, category, selection == 1);

  // What was written reads back as the same tables.
  Best5Category best5[BEST5_CATEGORY_COUNT];
  TopThreeRow topThree[EVENT_COUNT];
  std::memcpy(best5, g_best5, sizeof best5);
  std::memcpy(topThree, g_topThree, sizeof topThree);
  LoadRecords();
  Require(std::memcmp(best5, g_best5, sizeof best5) == 0, "best 5 lists read back as written");
  Require(std::memcmp(topThree, g_topThree, sizeof topThree) == 0, "world records read back as written");
  return 0;
}
