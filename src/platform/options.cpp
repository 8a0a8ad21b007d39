#include "platform/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

LaunchOptions g_currentOptions;

bool ParseInteger(const std::string& text, int64_t low, int64_t high, int64_t* out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || end == nullptr || *end != 0 || value < low || value > high) return false;
  *out = value;
  return true;
}

bool IsLeapYear(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

bool ParseDate(const std::string& text, LaunchOptions* o) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  int64_t y, m, d;
  if (!ParseInteger(text.substr(0, 4), 1, 9999, &y) || !ParseInteger(text.substr(5, 2), 1, 12, &m) ||
      !ParseInteger(text.substr(8, 2), 1, 31, &d)) {
    return false;
  }
  constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int64_t days = DAYS[m - 1] + ((m == 2 && IsLeapYear(y)) ? 1 : 0);
  if (d > days) return false;
  o->hasDate = true;
  o->dateYear = static_cast<int32_t>(y);
  o->dateMonth = static_cast<int32_t>(m);
  o->dateDay = static_cast<int32_t>(d);
  return true;
}

bool ParseTickList(const std::string& text, std::vector<int64_t>* out) {
  out->clear();
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    int64_t tick;
    if (!ParseInteger(item, 1, INT64_MAX, &tick)) return false;
    out->push_back(tick);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return !out->empty();
}

}  // namespace

const char* LaunchUsage() {
  return "Usage: velmora [options]\n"
         "\n"
         "Play:\n"
         "  --scale N          window scale factor (default: largest that fits the desktop)\n"
         "  --fullscreen       start in full screen (F11 or Alt+Enter toggles)\n"
         "  --data-dir DIR     folder for settings and records (default: per-user data folder)\n"
         "  --resources DIR    use resource files in DIR (gif/ID.gif, mod/ID.mod, wave/ID.wav)\n"
         "  --record FILE      write every input event to FILE for replay with --headless --input\n"
         "\n"
         "Headless runs (tests and tools):\n"
         "  --headless         no window and no audio device; a virtual clock\n"
         "  --ticks N          stop after N ticks (default 3000)\n"
         "  --input FILE       scripted input, one '<ms> <event>' per line\n"
         "  --shots DIR        write the display after every tick as DIR/NNNNNN.png\n"
         "  --shot-ticks LIST  only after these ticks, e.g. 10,90,200\n"
         "  --wav FILE         write everything the audio output played to FILE\n"
         "\n"
         "Both:\n"
         "  --seed N           seed of the random numbers\n"
         "  --date YYYY-MM-DD  the date the game sees\n"
         "  --trace            print screen and event-phase changes on stderr\n"
         "  --help, --version\n"
         "\n"
         "Keys: arrows = up/down/left/right, Z or Space = A, X = B, Escape = C (quit), Enter = Start,\n"
         "      F11 or Alt+Enter = full screen. Mouse or touch = stylus.\n";
}

bool ParseLaunchOptions(int argc, const char* const* argv, LaunchOptions* o, std::string* error) {
  *o = LaunchOptions{};
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) {
        *error = "option " + arg + " needs a value";
        return false;
      }
      *out = argv[++i];
      return true;
    };
    std::string v;
    int64_t n = 0;
    if (arg == "--help" || arg == "-h") {
      o->help = true;
    } else if (arg == "--version") {
      o->version = true;
    } else if (arg == "--headless") {
      o->headless = true;
    } else if (arg == "--fullscreen") {
      o->fullscreen = true;
    } else if (arg == "--trace") {
      o->trace = true;
    } else if (arg == "--scale") {
      if (!value(&v)) return false;
      if (!ParseInteger(v, 1, 16, &n)) {
        *error = "--scale needs a whole number from 1 to 16, not '" + v + "'";
        return false;
      }
      o->scale = static_cast<int>(n);
    } else if (arg == "--ticks") {
      if (!value(&v)) return false;
      if (!ParseInteger(v, 0, INT64_MAX, &n)) {
        *error = "--ticks needs a whole number of 0 or more, not '" + v + "'";
        return false;
      }
      o->ticks = n;
    } else if (arg == "--seed") {
      if (!value(&v)) return false;
      errno = 0;
      char* end = nullptr;
      const unsigned long long seed = std::strtoull(v.c_str(), &end, 10);
      if (v.empty() || v[0] == '-' || errno != 0 || *end != 0) {
        *error = "--seed needs a whole number of 0 or more, not '" + v + "'";
        return false;
      }
      o->hasSeed = true;
      o->seed = seed;
    } else if (arg == "--date") {
      if (!value(&v)) return false;
      if (!ParseDate(v, o)) {
        *error = "--date needs a real date as YYYY-MM-DD, not '" + v + "'";
        return false;
      }
    } else if (arg == "--data-dir") {
      if (!value(&o->dataDir)) return false;
    } else if (arg == "--resources") {
      if (!value(&o->resourcesDir)) return false;
    } else if (arg == "--input") {
      if (!value(&o->inputFile)) return false;
    } else if (arg == "--record") {
      if (!value(&o->recordFile)) return false;
    } else if (arg == "--shots") {
      if (!value(&o->shotsDir)) return false;
    } else if (arg == "--shot-ticks") {
      if (!value(&v)) return false;
      if (!ParseTickList(v, &o->shotTicks)) {
        *error = "--shot-ticks needs tick numbers of 1 or more separated by commas, not '" + v + "'";
        return false;
      }
    } else if (arg == "--wav") {
      if (!value(&o->wavFile)) return false;
    } else {
      *error = "unknown option '" + arg + "'";
      return false;
    }
  }
  const bool headlessOnly = !o->inputFile.empty() || !o->shotsDir.empty() || !o->shotTicks.empty() || !o->wavFile.empty();
  if (headlessOnly && !o->headless) {
    *error = "--input, --shots, --shot-ticks and --wav need --headless";
    return false;
  }
  if (o->headless && (!o->recordFile.empty() || o->fullscreen || o->scale != 0)) {
    *error = "--record, --fullscreen and --scale need the window (not --headless)";
    return false;
  }
  if (!o->shotTicks.empty() && o->shotsDir.empty()) {
    *error = "--shot-ticks needs --shots DIR";
    return false;
  }
  return true;
}

const LaunchOptions& CurrentLaunchOptions() { return g_currentOptions; }
void SetCurrentLaunchOptions(const LaunchOptions& options) { g_currentOptions = options; }
