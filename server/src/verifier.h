// Proves a submission by playing it again with the game's own headless executable, in a child
// process held by limits, and reading the records file the replay leaves behind.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "storage.h"
#include "submission.h"

namespace league {

struct VerifierConfig {
  std::string game;          // the game's executable
  std::string gameVersion;   // what `game --version` says, e.g. "0.1.0"
  std::string scratchRoot;   // replays run in folders made here and removed after
  int cpuSeconds = 30;
  int wallSeconds = 60;
  int64_t memoryBytes = int64_t{1} << 30;  // 0 = no limit (sanitizer builds need their shadow memory)
  int64_t tickCap = 150000;  // no session plays longer than this many ticks
  size_t outputCap = 8u << 20;  // bytes of stdout and stderr together
};

struct Verdict {
  bool proved = false;
  std::string reason;  // why it was rejected, for the player
  std::vector<ProvedResult> results;
  // What the replay gave, for the tests and the logs.
  int level = 0;
  std::string name;
  bool networkIsolated = false;
};

// "0.1.0" from "velmora 0.1.0"; empty when the executable cannot be run.
std::string GameVersion(const std::string& game);
// The ticks a session needs: its last input event plus time for the last result to be shown and
// saved, never more than the cap.
int64_t TicksFor(const std::string& input, int64_t cap);

Verdict Verify(const Submission& s, const VerifierConfig& config);

}  // namespace league
