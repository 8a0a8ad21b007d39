// Parsing a MOD module into the engine's records, once, at construction.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class SoundEngine;

// The big-endian 16-bit word at *position, as a length in bytes (word x 2); advances by 2.
// Bytes past the end read as zero.
int32_t ReadWordLength(const std::vector<uint8_t>& bytes, int32_t* position);
// Note index of a tracker period in 1/8 semitones (8 = period 856), or -1 for period 0.
int32_t NoteFromPeriod(int32_t period);
// For a module of the override folder: false, with the reason, when it is not one the game can
// play (an unknown layout, a song or sample header out of range, patterns or samples cut off), so
// that the built-in module plays rather than garbage.
bool CheckModule(const uint8_t* bytes, uint32_t size, char* reason, size_t reasonSize);
// Fills the engine's module records from the module's bytes and marks it as having music.
void LoadModule(SoundEngine* engine, const uint8_t* bytes, uint32_t size);
