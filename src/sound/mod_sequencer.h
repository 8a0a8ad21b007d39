// Playing a loaded module: the row and tick effects and the music mixing, on the audio thread.
#pragma once
#include <cstdint>

class SoundEngine;

constexpr int32_t PERIOD_COUNT = 296;
extern const int32_t PERIOD_TABLE[PERIOD_COUNT];
extern const uint8_t SINE_TABLE[32];
constexpr float CLOCK_CONSTANT = 3579545.25f;
constexpr int32_t PORTA_UP_FLOOR = 54;

// Moves the song counters on by one row and points the engine's current row at the row they named.
void AdvanceSong(SoundEngine* engine);
void ProcessRow(SoundEngine* engine);
void ProcessTick(SoundEngine* engine);
// Zeroes the first n entries of both work arrays and adds n samples of every music channel.
void MixMusic(SoundEngine* engine, int32_t* left, int32_t* right, int32_t n);
