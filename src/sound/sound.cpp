/*
 * Owns the menu music engine and the event's effects engine, and passes the screens' requests on
 * to them. LoadMusic replaces the music engine and StartMusic then opens it, in that order.
 * LoadEventSounds looks up g_screen in a fixed table and fills the shared wave records that the
 * event engine's channels are given.
 */
#include "sound/sound.h"

#include <new>

#include "state/handles.h"
#include "state/screen_state.h"
#include "state/settings_values.h"

SoundEngine* g_music = nullptr;
SoundEngine* g_effects = nullptr;
WaveSample g_waveSamples[LAST_WAVE_ID - FIRST_WAVE_ID + 1];

namespace {

constexpr int32_t EVENT_SOUND_CHANNELS = 13;

// WAVE id per effect channel for each event screen, 0 = channel left empty.
struct EventSounds {
  int32_t screen;
  int32_t waves[EVENT_SOUND_CHANNELS];
};

constexpr EventSounds EVENT_SOUNDS[EVENT_COUNT] = {
    {SCREEN_SPRINT, {161, 162, 163, 164, 166, 0, 0, 180, 169, 171, 182, 183, 0}},
    {SCREEN_HURDLES, {161, 162, 163, 164, 166, 212, 0, 180, 169, 171, 182, 183, 203}},
    {SCREEN_LONG_JUMP, {192, 211, 189, 165, 166, 191, 0, 180, 169, 171, 182, 183, 0}},
    {SCREEN_ARCHERY, {187, 188, 189, 165, 166, 191, 210, 180, 169, 171, 0, 0, 0}},
    {SCREEN_JAVELIN, {196, 197, 189, 165, 166, 191, 0, 180, 169, 171, 182, 0, 0}},
    {SCREEN_HAMMER, {204, 205, 189, 165, 166, 191, 213, 180, 169, 171, 182, 183, 0}},
    {SCREEN_SKEET, {193, 194, 189, 165, 166, 191, 195, 180, 169, 171, 182, 0, 0}},
};

// Takes the pointer's address so that it can be cleared too; a second call then finds null and
// does nothing.
void DestroyEngine(SoundEngine** engine) {
  if (*engine == nullptr) return;
  (*engine)->Close();
  delete *engine;
  *engine = nullptr;
}

}  // namespace

WaveSample* WaveSampleById(int32_t id) {
  if (id < FIRST_WAVE_ID || id > LAST_WAVE_ID) return nullptr;
  return &g_waveSamples[id - FIRST_WAVE_ID];
}

void StopMusic() { DestroyEngine(&g_music); }

void LoadMusic(int32_t moduleId) {
  StopMusic();
  g_music = new (std::nothrow) SoundEngine(g_hInstance, moduleId);
}

// With sound off the loaded engine stays closed. It can also be null, when nothing was loaded or
// the allocation failed.
void StartMusic() {
  if (g_soundMode == SOUND_OFF) return;
  if (g_music != nullptr) g_music->Open();
}

PlayEffectRoutine g_playEffectStandIn = nullptr;

void PlayEffect(int32_t n, int32_t loop) {
  if (g_playEffectStandIn != nullptr) {
    g_playEffectStandIn(n, loop);
    return;
  }
  if (g_soundMode == SOUND_OFF || g_effects == nullptr) return;
  PlayChannel(g_effects, n, loop != 0);
}

void CloseEffects() { DestroyEngine(&g_effects); }

void LoadEventSounds(SoundEngine* engine) {
  for (const EventSounds& event : EVENT_SOUNDS) {
    if (event.screen != g_screen) continue;
    for (int32_t channel = 0; channel < EVENT_SOUND_CHANNELS; ++channel) {
      WaveSample* sample = WaveSampleById(event.waves[channel]);
      // Id 0 lies outside the wave range, so empty channels come back as null and are skipped.
      if (sample == nullptr) continue;
      LoadWaveResource(sample, g_hInstance, event.waves[channel]);
      AssignEffect(engine, sample, channel);
    }
  }
}
