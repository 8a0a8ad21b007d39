// Preview files: a render through the game's mixer as WAV, with its spectrogram as PNG.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// out: 8-bit unsigned mono at rate; writes base.wav and base.png.
bool WritePreview(const std::string& base, const std::vector<uint8_t>& out, int rate);
