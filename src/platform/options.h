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
  bool stretch = false;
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

// One option of the command line: --help and the manual page are both written from this table.
struct LaunchOptionInfo {
  const char* name;   // "--scale"
  const char* alias;  // a short form, or null
  const char* value;  // the value's placeholder ("N", "DIR"), or null for a switch
  const char* help;   // one line
  const char* group;  // heading the option is listed under
};

constexpr const char* GROUP_PLAY = "Play";
constexpr const char* GROUP_HEADLESS = "Headless runs (tests and tools)";
constexpr const char* GROUP_BOTH = "Both";

constexpr LaunchOptionInfo LAUNCH_OPTIONS[] = {
    {"--scale", nullptr, "N", "window scale factor (default: largest that fits the desktop)", GROUP_PLAY},
    {"--fullscreen", nullptr, nullptr, "start in full screen (F11 or Alt+Enter toggles)", GROUP_PLAY},
    {"--stretch", nullptr, nullptr, "full screen fills the screen's height instead of whole pixels", GROUP_PLAY},
    {"--data-dir", nullptr, "DIR", "folder for settings and records (default: per-user data folder)", GROUP_PLAY},
    {"--resources", nullptr, "DIR", "use resource files in DIR (gif/ID.gif, mod/ID.mod, wave/ID.wav)", GROUP_PLAY},
    {"--record", nullptr, "FILE", "write every input event to FILE for replay with --headless --input", GROUP_PLAY},
    {"--headless", nullptr, nullptr, "no window and no audio device; a virtual clock", GROUP_HEADLESS},
    {"--ticks", nullptr, "N", "stop after N ticks (default 3000)", GROUP_HEADLESS},
    {"--input", nullptr, "FILE", "scripted input, one '<ms> <event>' per line", GROUP_HEADLESS},
    {"--shots", nullptr, "DIR", "write the display after every tick as DIR/NNNNNN.png", GROUP_HEADLESS},
    {"--shot-ticks", nullptr, "LIST", "only after these ticks, e.g. 10,90,200", GROUP_HEADLESS},
    {"--wav", nullptr, "FILE", "write everything the audio output played to FILE", GROUP_HEADLESS},
    {"--seed", nullptr, "N", "seed of the random numbers", GROUP_BOTH},
    {"--date", nullptr, "YYYY-MM-DD", "the date the game sees", GROUP_BOTH},
    {"--trace", nullptr, nullptr, "print screen and event-phase changes on stderr", GROUP_BOTH},
    {"--help", "-h", nullptr, "print this help and exit", GROUP_BOTH},
    {"--version", nullptr, nullptr, "print the version and exit", GROUP_BOTH},
};

// Fills options from argv. On a mistake returns false with a message naming the problem.
bool ParseLaunchOptions(int argc, const char* const* argv, LaunchOptions* options, std::string* error);
const char* LaunchUsage();
// What the keyboard and the mouse do, as the last lines of the usage; made from the backend's
// key table, one item per button ("Space or X = Button A").
const char* LaunchKeys();
std::vector<std::string> LaunchKeyItems();
constexpr const char* LAUNCH_KEYS_NOTE = "with the default settings; Options > Button Setup reassigns Button A and B";

// The options of this run (set once by the entry before the game starts).
const LaunchOptions& CurrentLaunchOptions();
void SetCurrentLaunchOptions(const LaunchOptions& options);
