/*
 * Turns argv into a LaunchOptions and builds the usage text from the same LAUNCH_OPTIONS table.
 * ParseLaunchOptions looks each argument up with FindLaunchOption, converts its value with the
 * small parsers above it, and checks combinations only once the whole line is read, so options may
 * come in any order. LaunchUsage ends with LaunchKeys, which wraps the items of LaunchKeyItems;
 * both texts are built on the first call and then kept. The options of the run are shared through
 * one file-level copy, which holds the defaults until SetCurrentLaunchOptions is called.
 */
#include "platform/options.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/keyboard_keys.h"

namespace {

LaunchOptions g_currentOptions;

// Both bounds are inclusive, and *out is written only on success. The end pointer must reach the
// terminator, so "12x" is refused rather than read as 12.
bool ParseInteger(const std::string& text, int64_t low, int64_t high, int64_t* out) {
  if (text.empty()) return false;
  // strtoll sets errno on overflow but does not clear it on success, so a stale error would reject
  // a good number.
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || end == nullptr || *end != 0 || value < low || value > high) return false;
  *out = value;
  return true;
}

bool IsLeapYear(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

bool ParseDate(const std::string& text, LaunchOptions* o) {
  // The fixed length and dashes make the substr positions below valid. "2024-2-05" has 9
  // characters and fails here.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  int64_t y, m, d;
  if (!ParseInteger(text.substr(0, 4), 1, 9999, &y) || !ParseInteger(text.substr(5, 2), 1, 12, &m) ||
      !ParseInteger(text.substr(8, 2), 1, 31, &d)) {
    return false;
  }
  constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2024 gives February 29 days; 1900 gives 28, being divisible by 100 but not by 400.
  const int64_t days = DAYS[m - 1] + ((m == 2 && IsLeapYear(y)) ? 1 : 0);
  if (d > days) return false;
  // Written only after every check has passed, so a refused date leaves the options as they were.
  o->hasDate = true;
  o->dateYear = static_cast<int32_t>(y);
  o->dateMonth = static_cast<int32_t>(m);
  o->dateDay = static_cast<int32_t>(d);
  return true;
}

// Keeps the ticks in the given order, duplicates included. On failure the items before the bad one
// stay in *out.
bool ParseTickList(const std::string& text, std::vector<int64_t>* out) {
  out->clear();
  size_t start = 0;
  // The <= gives a trailing comma one last, empty item: "10," has start == size after the 10, and
  // ParseInteger then refuses the list. With < it would pass as just 10.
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

const LaunchOptionInfo* FindLaunchOption(const std::string& arg) {
  for (const LaunchOptionInfo& info : LAUNCH_OPTIONS) {
    if (arg == info.name || (info.alias != nullptr && arg == info.alias)) return &info;
  }
  return nullptr;
}

}  // namespace

std::vector<std::string> LaunchKeyItems() {
  // One item per device key, its keyboard keys joined by "or".
  std::vector<std::string> items;
  // The outer loop sets the order of the items. Keyboard keys sharing a code are joined on one
  // line, and a role with no keyboard key gets no item.
  for (const DeviceKeyRole& role : DEVICE_KEY_ROLES) {
    std::string names;
    for (const KeyboardKey& key : KEYBOARD_KEYS) {
      if (key.code != role.code) continue;
      names += (names.empty() ? "" : " or ") + std::string(key.label);
    }
    if (!names.empty()) items.push_back(names + " = " + role.role);
  }
  items.push_back("F11 or Alt+Enter = full screen");
  items.push_back("F12 = screenshot");
  items.push_back("mouse or touch = stylus");
  return items;
}

const char* LaunchKeys() {
  // A static string, so the returned pointer stays valid after the call.
  static const std::string keys = [] {
    const std::vector<std::string> items = LaunchKeyItems();
    std::string text = std::string("Keys (") + LAUNCH_KEYS_NOTE + "):\n";
    std::string line = "    ";
    for (size_t i = 0; i < items.size(); ++i) {
      const std::string item = " " + items[i] + (i + 1 < items.size() ? "," : ".");
      // Each item brings its own leading space, so the four spaces of a fresh line put the text at
      // the fifth column. The comma or period is counted in the 80.
      if (line.size() + item.size() > 80) {
        text += line + "\n";
        line = "    ";
      }
      line += item;
    }
    return text + line + "\n";
  }();
  return keys.c_str();
}

const char* LaunchUsage() {
  static const std::string usage = [] {
    std::string text = "Usage: velmora [options]\n";
    const char* group = nullptr;
    for (const LaunchOptionInfo& info : LAUNCH_OPTIONS) {
      // A heading is written when the group differs from the row before, so rows of one group must
      // stay adjacent in the table or their heading appears twice.
      if (group == nullptr || std::strcmp(group, info.group) != 0) {
        group = info.group;
        text += std::string("\n") + group + ":\n";
      }
      std::string left = std::string("  ") + info.name;
      if (info.alias != nullptr) left += std::string(", ") + info.alias;
      if (info.value != nullptr) left += std::string(" ") + info.value;
      // Pads the left part to 21 columns, or by two spaces if it is longer. "  --date YYYY-MM-DD"
      // has 19 characters and just reaches 21.
      left.resize(std::max<size_t>(left.size() + 2, 21), ' ');
      text += left + info.help + "\n";
    }
    return text + "\nValues may also be given as --option=VALUE.\n\n" + LaunchKeys();
  }();
  return usage.c_str();
}

// Starts from the defaults and stops at the first mistake, when *o may already hold the options
// before it. A repeated option replaces its earlier value.
bool ParseLaunchOptions(int argc, const char* const* argv, LaunchOptions* o, std::string* error) {
  *o = LaunchOptions{};
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // --name=VALUE is the same as --name VALUE.
    std::string inlineValue;
    bool hasInlineValue = false;
    const size_t equals = arg.find('=');
    // Cuts at the first '=' only, so "--data-dir=a=b" gives the value "a=b".
    if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
      inlineValue = arg.substr(equals + 1);
      hasInlineValue = true;
      arg.resize(equals);
    }
    const LaunchOptionInfo* info = FindLaunchOption(arg);
    if (info == nullptr) {
      *error = "unknown option '" + arg + "'";
      return false;
    }
    if (info->value == nullptr && hasInlineValue) {
      *error = "option " + arg + " takes no value";
      return false;
    }
    std::string v;
    if (info->value != nullptr) {
      if (hasInlineValue) {
        v = inlineValue;
      } else if (i + 1 < argc) {
        // Takes the next argument whatever it looks like; the increment keeps the loop from
        // reading it again as an option.
        v = argv[++i];
      } else {
        *error = "option " + arg + " needs a value";
        return false;
      }
    }
    // An alias becomes the long name, so the chain below compares long names only: "-h" continues
    // as "--help".
    arg = info->name;
    int64_t n = 0;
    if (arg == "--help") {
      o->help = true;
    } else if (arg == "--version") {
      o->version = true;
    } else if (arg == "--headless") {
      o->headless = true;
    } else if (arg == "--fullscreen") {
      o->fullscreen = true;
    } else if (arg == "--stretch") {
      o->stretch = true;
    } else if (arg == "--trace") {
      o->trace = true;
    } else if (arg == "--scale") {
      if (!ParseInteger(v, 1, 16, &n)) {
        *error = "--scale needs a whole number from 1 to 16, not '" + v + "'";
        return false;
      }
      o->scale = static_cast<int>(n);
    } else if (arg == "--ticks") {
      if (!ParseInteger(v, 0, INT64_MAX, &n)) {
        *error = "--ticks needs a whole number of 0 or more, not '" + v + "'";
        return false;
      }
      o->ticks = n;
    } else if (arg == "--seed") {
      // ParseInteger stops at the signed range, while a seed may use all 64 bits. strtoull accepts
      // a minus sign and wraps "-1" to the largest value, hence the separate test for '-'.
      errno = 0;
      char* end = nullptr;
      const unsigned long long seed = std::strtoull(v.c_str(), &end, 10);
      if (v.empty() || v[0] == '-' || errno != 0 || *end != 0) {
        *error = "--seed needs a whole number of 0 or more, not '" + v + "'";
        return false;
      }
      // Tells an explicit seed of 0 from no seed at all.
      o->hasSeed = true;
      o->seed = seed;
    } else if (arg == "--date") {
      if (!ParseDate(v, o)) {
        *error = "--date needs a real date as YYYY-MM-DD, not '" + v + "'";
        return false;
      }
    } else if (v.empty() && (arg == "--data-dir" || arg == "--resources" || arg == "--input" || arg == "--record" ||
                             arg == "--shots" || arg == "--wav")) {
      // An empty name would quietly mean "the default" or "the current folder".
      *error = arg + " needs a name, not an empty one";
      return false;
    } else if (arg == "--data-dir") {
      o->dataDir = v;
    } else if (arg == "--resources") {
      o->resourcesDir = v;
    } else if (arg == "--input") {
      o->inputFile = v;
    } else if (arg == "--record") {
      o->recordFile = v;
    } else if (arg == "--shots") {
      o->shotsDir = v;
    } else if (arg == "--shot-ticks") {
      if (!ParseTickList(v, &o->shotTicks)) {
        *error = "--shot-ticks needs tick numbers of 1 or more separated by commas, not '" + v + "'";
        return false;
      }
    } else if (arg == "--wav") {
      o->wavFile = v;
    }
  }
  // Checked after the loop, so "--wav out.wav --headless" is accepted as well. --ticks is not in
  // this list and passes without --headless.
  const bool headlessOnly = !o->inputFile.empty() || !o->shotsDir.empty() || !o->shotTicks.empty() || !o->wavFile.empty();
  if (headlessOnly && !o->headless) {
    *error = "--input, --shots, --shot-ticks and --wav need --headless";
    return false;
  }
  // A given scale is at least 1, so 0 here means the option was absent.
  if (o->headless && (!o->recordFile.empty() || o->fullscreen || o->stretch || o->scale != 0)) {
    *error = "--record, --fullscreen, --stretch and --scale need the window (not --headless)";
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
