// Shared helpers of the fuzz targets.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// A fresh scratch folder (on /dev/shm when there is one, so that the game's fsyncs cost
// nothing), with a trailing '/', made the first time and removed at exit.
const std::string& ScratchFolder();
// Writes the bytes as file name in the scratch folder; size 0 removes it instead, which is the
// missing file.
void PutScratchFile(const char* name, const uint8_t* data, size_t size);
// A plain hash of the bytes, for choices the file format leaves free (buffer sizes, rates).
uint32_t HashBytes(const uint8_t* data, size_t size);
// Aborts with the message when the condition does not hold, so that the fuzzer keeps the input.
void Require(bool condition, const char* what);
