// Scratch folders and runs of the velmora executable, for the tests that play as a user would.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

std::string ReadFileText(const std::filesystem::path& path);
// The little-endian signed 32-bit value at byte at of a file's bytes (records, saved files).
int32_t ReadLe32(const std::string& bytes, size_t at);

// An empty folder of this name under the temporary folder, unique to this test process.
std::filesystem::path MakeScratchFolder(const std::string& name);

struct GameRun {
  int exitCode;  // -1 when the process did not exit normally
  std::string stderrText;
};

// Runs the executable with these arguments; envPrefix (e.g. "env X=1") goes before it.
GameRun RunGameProcess(const std::string& args, const std::string& envPrefix = "");
