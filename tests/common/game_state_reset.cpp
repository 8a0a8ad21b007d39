#include "game_state_reset.h"

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "app/game_registration.h"
#include "events/event_state.h"
#include "events/power_meter.h"
#include "events/start_sequence.h"
#include "gfx/mosaic.h"
#include "gfx/surfaces.h"
#include "platform/backend.h"
#include "platform/data_files.h"
#include "platform/data_folder.h"
#include "platform/gapi.h"
#include "platform/options.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "platform/time_hooks.h"
#include "platform/wave_out.h"
#include "platform/window.h"
#include "screens/about.h"
#include "screens/best5.h"
#include "screens/logo_tiles.h"
#include "screens/menu_atlas.h"
#include "screens/options.h"
#include "screens/results.h"
#include "screens/select_event.h"
#include "screens/splash.h"
#include "screens/start_game.h"
#include "shell/window_setup.h"
#include "sound/sound.h"
#include "sound/sound_engine.h"
#include "sound/wave_sample.h"
#include "state/shared_state.h"
#include "store/records.h"

namespace {

// A plain global and its bytes as they were when the program started.
struct StartValue {
  void* global;
  std::vector<uint8_t> bytes;
};

template <typename T>
void Keep(std::vector<StartValue>* kept, T& global) {
  static_assert(std::is_trivially_copyable_v<T>, "a global that owns something needs a reset routine of its own");
  const auto* bytes = reinterpret_cast<const uint8_t*>(&global);
  kept->push_back({&global, std::vector<uint8_t>(bytes, bytes + sizeof(T))});
}

// Every plain global outside the shared state (which has its own reset) and the events' own
// state. Taken at the first reset, which the test main runs before any test, so these are the
// values the program starts with.
std::vector<StartValue> TakeStartValues() {
  std::vector<StartValue> kept;
  // The shell.
  Keep(&kept, g_hIcon);
  // Graphics.
  Keep(&kept, g_backBuffer);
  Keep(&kept, g_background);
  Keep(&kept, g_textAtlas);
  Keep(&kept, g_dialogSheet);
  Keep(&kept, g_mosaicBlock);
  // Sound (the engines and the samples are released by their own routines).
  Keep(&kept, g_outputRate);
  Keep(&kept, g_playEffectStandIn);
  Keep(&kept, g_stopChannelStandIn);
  // The records.
  Keep(&kept, g_best5);
  Keep(&kept, g_topThree);
  Keep(&kept, g_qualifyMark);
  Keep(&kept, g_gameResults);
  Keep(&kept, g_newRecord);
  Keep(&kept, g_newRecordRank);
  // The front-end screens.
  Keep(&kept, g_splashTicks);
  Keep(&kept, g_tiles);
  Keep(&kept, g_tilePicture);
  Keep(&kept, g_menuAtlas);
  Keep(&kept, g_nameCursor);
  Keep(&kept, g_confirmOpen);
  Keep(&kept, g_nameWarned);
  Keep(&kept, g_carousel);
  Keep(&kept, g_soundMenuOpen);
  Keep(&kept, g_levelMenuOpen);
  Keep(&kept, g_buttonSetup);
  Keep(&kept, g_setupStep);
  Keep(&kept, g_setupChanged);
  Keep(&kept, g_setupChangedTicks);
  Keep(&kept, g_optionsAtlas);
  Keep(&kept, g_best5Category);
  Keep(&kept, g_best5Scroll);
  Keep(&kept, g_creditsStrip);
  Keep(&kept, g_resultsSheet);
  // The event framework every event shares.
  Keep(&kept, g_eventSheet);
  Keep(&kept, g_eventSheetWidth);
  Keep(&kept, g_eventSheetHeight);
  Keep(&kept, g_athlete);
  Keep(&kept, g_distanceMarker);
  Keep(&kept, g_throwAngle);
  Keep(&kept, g_angleRising);
  Keep(&kept, g_gaugeSheet);
  Keep(&kept, g_powerMeter);
  Keep(&kept, g_tapSpeeds);
  Keep(&kept, g_tapSpeed);
  Keep(&kept, g_meterFill);
  Keep(&kept, g_runSpeed);
  Keep(&kept, g_maxStrip);
  Keep(&kept, g_stripOffset);
  Keep(&kept, g_meterFrameRow);
  Keep(&kept, g_meterBarRow);
  Keep(&kept, g_angleBox);
  Keep(&kept, g_startStep);
  Keep(&kept, g_startTicks);
  return kept;
}

// The platform layer's state, as the program starts it but headless.
void ResetPlatform() {
  // First, so that nothing below reaches a backend a finished test has destroyed.
  SetActiveBackend(nullptr);
  DestroyPlatformWindow(CurrentWindow());
  ClearQueue();
  GXCloseInput();
  GXCloseDisplay();
  SetCurrentLaunchOptions(TestLaunchOptions());
  SetDataFolderForTests("");
  SetDataSavingAllowed(true);
  SetDataWriteFaultForTests(DataWriteFault::NONE, 0);
  SetDataWriteHookForTests(0, nullptr);
  SetResourceOverrideFolder(nullptr);
  SetHeadlessWaveFile(nullptr);
  SetTimeAdvanceHook(AdvanceHeadlessWaveOut);
  ResetSystemServicesForTests();
}

}  // namespace

LaunchOptions TestLaunchOptions() {
  LaunchOptions options;
  options.headless = true;
  return options;
}

void ResetGameState() {
  static const std::vector<StartValue> START = TakeStartValues();
  // What owns memory or a device goes through its own routine, before the resources it was made from.
  CloseEffects();
  StopMusic();
  for (WaveSample& sample : g_waveSamples) {
    FreeWaveSample(&sample);
    sample = {};
  }
  ResetPlatform();
  // The screens' routines and the records' sound routine, as the entry points register them.
  RegisterGame();
  ResetSharedState();
  for (const StartValue& value : START) std::memcpy(value.global, value.bytes.data(), value.bytes.size());
  ResetEventStates();
}
