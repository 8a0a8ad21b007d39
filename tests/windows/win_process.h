// Child processes for the Windows tests: the game under test, or this program in a helper mode.
#pragma once
#include <string>

struct ChildRun {
  unsigned long exitCode;
  std::string output;  // stdout and stderr together
};

// Runs a command line (UTF-8) and waits at most timeoutMs; exit code 0xFFFFFFFF when it could not
// start or had to be stopped.
ChildRun RunChild(const std::string& commandLine, unsigned long timeoutMs = 120000);
// One argument of a command line, quoted as Windows splits it (a trailing backslash is doubled so
// that it does not escape the closing quote).
std::string QuotedArgument(const std::string& text);
// This test program's own path, and the game's.
std::string OwnExecutable();
std::string GameExecutable();
// A new empty folder under the temporary folder (UTF-8 path, with a trailing backslash).
std::string NewScratchFolder(const std::string& name);
void RemoveFolder(const std::string& folder);
