// The command line of the velmora executable.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct LaunchOptions {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool fullscreen = false;
  bool trace = false;
  int scale = 0;  // 0 = largest integer factor that fits the desktop
  int64_t ticks = 3000;
  bool hasSeed = false;
  uint64_t seed = 0;
  bool hasDate = false;
  int32_t dateYear = 0, dateMonth = 0, dateDay = 0;
  std::string dataDir;
  std::string resourcesDir;
  std::string inputFile;
  std::string recordFile;
  std::string shotsDir;
  std::vector<int64_t> shotTicks;  // empty = every tick
  std::string wavFile;
};

// Fills options from argv. On a mistake returns false with a message naming the problem.
bool ParseLaunchOptions(int argc, const char* const* argv, LaunchOptions* options, std::string* error);
const char* LaunchUsage();

// The options of this run (set once by the entry before the game starts).
const LaunchOptions& CurrentLaunchOptions();
void SetCurrentLaunchOptions(const LaunchOptions& options);
