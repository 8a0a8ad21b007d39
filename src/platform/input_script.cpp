/*
 * Turns input-script text into a list of timed events, and single events back into text.
 * ReadInputScript loads a file and hands its text to ParseInputScript, which cuts it up with
 * SplitLines and SplitWords, checks each line and reports the first bad one through error.
 * FormatScriptEvent goes the other way and leaves the line end to its caller. One key table serves
 * both directions, and nothing here keeps state between calls.
 */
#include "platform/input_script.h"

#include <cerrno>
#include <cstdlib>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/gapi.h"

namespace {

struct KeyName {
  const char* name;
  int16_t code;
};
constexpr KeyName KEY_NAMES[] = {{"up", KEYCODE_UP},       {"down", KEYCODE_DOWN}, {"left", KEYCODE_LEFT},
                                 {"right", KEYCODE_RIGHT}, {"a", KEYCODE_A},       {"b", KEYCODE_B},
                                 {"c", KEYCODE_C},         {"start", KEYCODE_START}};

bool ParseNumber(const std::string& word, int64_t low, int64_t high, int64_t* out) {
  // For an empty word strtoll leaves end at the start, which is also the word's end, so the
  // whole-word test below would accept it as the number 0.
  if (word.empty()) return false;
  // strtoll sets errno on overflow but does not clear it on success, so a value left by an earlier
  // call would make a good number fail.
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(word.c_str(), &end, 10);
  // The whole word, zero bytes included, must be the number.
  if (errno != 0 || end != word.c_str() + word.size() || v < low || v > high) return false;
  *out = v;
  return true;
}

}  // namespace

int16_t KeyCodeForName(const std::string& name) {
  for (const KeyName& k : KEY_NAMES) {
    if (name == k.name) return k.code;
  }
  return 0;
}

const char* KeyNameForCode(int16_t code) {
  for (const KeyName& k : KEY_NAMES) {
    if (code == k.code) return k.name;
  }
  return nullptr;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    // "a\n\nb" gives "a", "" and "b", while "a\n" gives just "a", as at then equals the size.
    // Empty lines must stay in the list because ParseInputScript counts them for its messages.
    at = end + 1;
  }
  return lines;
}

std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  size_t at = 0;
  // The casts to unsigned char matter: isspace is undefined for the negative values that bytes
  // above 127 can have in a plain char. '\r' is white space too, so lines ending in CR LF yield
  // the same words.
  for (;;) {
    while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at])) != 0) ++at;
    if (at >= line.size()) return words;
    const size_t start = at;
    while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at])) == 0) ++at;
    words.push_back(line.substr(start, at - start));
  }
}

bool ParseInputScript(const std::string& text, std::vector<ScriptEvent>* events, std::string* error) {
  // After a failure the list holds the events of the lines before the bad one, so callers must
  // look at the result first.
  events->clear();
  int lineNumber = 0;
  uint32_t previousMs = 0;
  for (std::string line : SplitLines(text)) {
    ++lineNumber;
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    const std::vector<std::string> w = SplitWords(line);
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) {
      *error = "line " + std::to_string(lineNumber) + ": " + why;
      return false;
    };
    int64_t ms;
    if (!ParseNumber(w[0], 0, UINT32_MAX, &ms)) return fail("time '" + w[0] + "' is not a number of milliseconds");
    // Equal times pass and keep their order in the text: 5, 5, 7 is accepted, 5, 4 is not.
    if (static_cast<uint32_t>(ms) < previousMs) return fail("time goes backwards");
    if (w.size() < 2) return fail("missing event after the time");
    ScriptEvent e;
    e.ms = static_cast<uint32_t>(ms);
    const std::string& what = w[1];
    if (what == "down" || what == "up") {
      if (w.size() != 3) return fail("'" + what + "' needs one key name");
      e.kind = what == "down" ? ScriptEventKind::KEY_DOWN : ScriptEventKind::KEY_UP;
      e.keyCode = KeyCodeForName(w[2]);
      if (e.keyCode == 0) return fail("unknown key '" + w[2] + "' (up down left right a b c start)");
    } else if (what == "press" || what == "release" || what == "tap") {
      if (w.size() != 4) return fail("'" + what + "' needs X and Y");
      int64_t x, y;
      if (!ParseNumber(w[2], -32768, 32767, &x) || !ParseNumber(w[3], -32768, 32767, &y)) {
        return fail("'" + what + "' needs whole numbers X and Y");
      }
      e.kind = what == "press" ? ScriptEventKind::PRESS
               : what == "release" ? ScriptEventKind::RELEASE
                                   : ScriptEventKind::TAP;
      e.x = static_cast<int32_t>(x);
      e.y = static_cast<int32_t>(y);
    } else if (what == "close") {
      if (w.size() != 2) return fail("'close' takes nothing more");
      e.kind = ScriptEventKind::CLOSE;
    } else {
      return fail("unknown event '" + what + "'");
    }
    previousMs = e.ms;
    events->push_back(e);
  }
  return true;
}

bool ReadInputScript(const std::string& path, std::vector<ScriptEvent>* events, std::string* error) {
  std::error_code ignored;
  // On some platforms a folder opens as a stream without an error, and would then read as an empty
  // script. The error code keeps is_directory from throwing; a path that does not exist falls
  // through to the open below.
  if (std::filesystem::is_directory(std::filesystem::u8path(path), ignored)) {
    *error = "input file '" + path + "' is a folder";
    return false;
  }
  std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
  if (!in) {
    *error = "cannot read input file '" + path + "'";
    return false;
  }
  std::ostringstream text;
  // An empty file sets only text's fail bit; str() is then empty and the result is a valid script
  // with no events.
  text << in.rdbuf();
  if (!ParseInputScript(text.str(), events, error)) {
    *error = path + ": " + *error;
    return false;
  }
  return true;
}

std::string FormatScriptEvent(const ScriptEvent& e) {
  std::string s = std::to_string(e.ms) + " ";
  switch (e.kind) {
    case ScriptEventKind::KEY_DOWN:
    case ScriptEventKind::KEY_UP: {
      const char* name = KeyNameForCode(e.keyCode);
      s += e.kind == ScriptEventKind::KEY_DOWN ? "down " : "up ";
      s += name != nullptr ? name : "?";
      break;
    }
    case ScriptEventKind::PRESS:
      s += "press " + std::to_string(e.x) + " " + std::to_string(e.y);
      break;
    case ScriptEventKind::RELEASE:
      s += "release " + std::to_string(e.x) + " " + std::to_string(e.y);
      break;
    case ScriptEventKind::TAP:
      s += "tap " + std::to_string(e.x) + " " + std::to_string(e.y);
      break;
    case ScriptEventKind::CLOSE:
      s += "close";
      break;
  }
  return s;
}
