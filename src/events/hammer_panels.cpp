/*
 * Places the hammer's result labels, taking the row from g_attempt at the time of the call.
 */
#include "events/hammer_panels.h"

#include "events/event_hud.h"
#include "events/event_state.h"
#include "store/records.h"
#include "store/settings.h"

namespace {

// Rows are 16 apart: attempt 1 is at y 25, attempt 2 at 41.
int32_t AttemptRowY() { return 16 * g_attempt + 9; }

}  // namespace

void DrawAttemptPass() { DrawPassLabel(56, AttemptRowY()); }
void DrawAttemptFail() { DrawFailLabel(56, AttemptRowY()); }
void DrawAttemptFoul() { DrawFoulLabel(56, AttemptRowY()); }

void DrawBigFoul() { DrawFromSheet(TextAtlas(), 230, 65, 50, 25, 90, 235); }
