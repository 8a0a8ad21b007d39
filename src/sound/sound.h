// Sound effects and music control used by the screens.
#pragma once
#include <cstdint>

#include "sound/sound_engine.h"
#include "sound/wave_sample.h"

constexpr int32_t FIRST_WAVE_ID = 161;
constexpr int32_t LAST_WAVE_ID = 213;
constexpr int32_t MENU_MASTER_VOLUME = 60;

// The menus' engine (music plus clicks) and the current event's engine; null when there is none.
extern SoundEngine* g_music;
extern SoundEngine* g_effects;
// One record per WAVE resource, indexed by id - FIRST_WAVE_ID; they live for the whole run.
extern WaveSample g_waveSamples[LAST_WAVE_ID - FIRST_WAVE_ID + 1];

// The record of WAVE resource id, or null for an id outside the game's range.
WaveSample* WaveSampleById(int32_t id);

void StopMusic();
// Replaces the menu music with module id; it does not play until StartMusic.
void LoadMusic(int32_t moduleId);
void StartMusic();
// Plays effect channel n of the event's engine (if there is one and sound is on).
void PlayEffect(int32_t n, int32_t loop);
// A test puts its own routine here to hear which effects the game asks for; the game leaves it
// null. Typed after PlayEffect, so a stand-in that no longer matches does not compile.
using PlayEffectRoutine = decltype(&PlayEffect);
extern PlayEffectRoutine g_playEffectStandIn;
// Closes and destroys the event's sound engine, if there is one.
void CloseEffects();
// Loads the current event's sounds (chosen by g_screen) into the engine's channels.
void LoadEventSounds(SoundEngine* engine);
