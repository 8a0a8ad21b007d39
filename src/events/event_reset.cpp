// Every event's state back to how the program starts, for a fresh game in one process.
#include <algorithm>
#include <iterator>

#include "events/archery.h"
#include "events/clay_paths.h"
#include "events/event_state.h"
#include "events/hammer.h"
#include "events/hurdles.h"
#include "events/power_meter.h"
#include "events/race.h"
#include "events/skeet_round.h"
#include "events/start_sequence.h"

// Puts the shared event globals back to their starting values, mostly by assigning a freshly
// initialised object, so a field added to one of those structs is reset without a change here.
// State that needs its own routine goes through a Reset function, and g_angleBox gets a named
// starting value.
void ResetEventStates() {
  ResetLongJumpState();
  ResetJavelinState();
  g_hammerThrow = {};
  g_archery = {};
  g_skeet = {};
  g_race = {};
  g_hurdlesRace = {};
  std::fill(std::begin(g_clays), std::end(g_clays), ClayRecord{});
  std::fill(std::begin(g_clayScratch), std::end(g_clayScratch), ClayRecord{});

  g_athlete = {};
  g_cpu = {};
  g_distanceMarker = {};
  g_scrollX = 0;
  g_startStep = g_startTicks = 0;
  ResetPowerMeter();
  std::fill(std::begin(g_tapSpeeds), std::end(g_tapSpeeds), 0);
  g_runSpeed = 0;
  g_angleBox = RUNWAY_ANGLE_BOX;
}
