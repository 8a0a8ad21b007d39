#include "events/hammer_panels.h"

#include "events/event_hud.h"
#include "events/event_state.h"
#include "store/records.h"
#include "store/settings.h"

namespace {

int32_t AttemptRowY() { return 16 * g_attempt + 9; }

}  // namespace

void DrawHammerRecordPanel() {
  DrawFromSheet(TextAtlas(), 0, 102, 130, 41, 55, 220);
  const int32_t rank = g_newRecordRank;
  if (rank < 1 || rank > TOP_THREE_PLACES) return;
  DrawFromSheet(TextAtlas(), 254, 13 * (rank - 1), 26, 13, 152, 223);
  for (int32_t i = 0; i < 3; ++i) DrawLargeChar(g_playerName[i], 66 + 9 * i, 242);
  const int32_t v = g_topThree[EVENT_HAMMER - 1].value[rank - 1];
  DrawBigDigit(v / 1000, 111, 240);
  DrawBigDigit((v % 1000) / 100, 122, 240);
  DrawFromSheet(TextAtlas(), 228, 90, 13, 13, 133, 244);
  DrawBigDigit((v % 100) / 10, 146, 240);
  DrawBigDigit(v % 10, 157, 240);
}

void DrawDistanceBubble(int32_t x, int32_t y, int32_t distance) {
  DrawFromSheet(TextAtlas(), 199, 12, 55, 19, x, y);
  DrawSmallDigit(distance / 1000, x + 3, y + 2, GLYPH_LIGHT_BLUE);
  DrawSmallDigit((distance % 1000) / 100, x + 12, y + 2, GLYPH_LIGHT_BLUE);
  DrawSmallDigit((distance % 100) / 10, x + 34, y + 2, GLYPH_LIGHT_BLUE);
  DrawSmallDigit(distance % 10, x + 43, y + 2, GLYPH_LIGHT_BLUE);
}

void DrawAttemptPass() { DrawPassLabel(56, AttemptRowY()); }
void DrawAttemptFail() { DrawFailLabel(56, AttemptRowY()); }
void DrawAttemptFoul() { DrawFoulLabel(56, AttemptRowY()); }

void DrawBigFoul() { DrawFromSheet(TextAtlas(), 230, 65, 50, 25, 90, 235); }
