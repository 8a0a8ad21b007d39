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

// A command prefix under which file permissions bind the game: empty for an ordinary user, and a
// switch to the unprivileged user "nobody" for root, whom a read-only folder does not stop.
// False when this process is root and cannot give up the rights.
bool PermissionBoundPrefix(std::string* prefix);

// Makes folder and everything under it reachable by the unprivileged user of that prefix.
void OpenToEveryone(const std::filesystem::path& folder);
