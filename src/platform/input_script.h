// The text form of recorded and scripted input: one "<ms> <event>" per line, '#' starts a comment.
// Events: down KEY, up KEY (KEY: up down left right a b c start), press X Y, release X Y, tap X Y, close.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class ScriptEventKind { KEY_DOWN, KEY_UP, PRESS, RELEASE, TAP, CLOSE };

struct ScriptEvent {
  uint32_t ms = 0;
  ScriptEventKind kind = ScriptEventKind::CLOSE;
  int16_t keyCode = 0;
  int32_t x = 0;
  int32_t y = 0;
};

// On a malformed line returns false and names it (with its number) in error.
bool ParseInputScript(const std::string& text, std::vector<ScriptEvent>* events, std::string* error);
bool ReadInputScript(const std::string& path, std::vector<ScriptEvent>* events, std::string* error);
std::string FormatScriptEvent(const ScriptEvent& event);

// The text's lines as std::getline reads them (split at '\n', a last line without one included)
// and a line's words as operator>> reads them (split at white space); without streams, which the
// browser edition would otherwise carry for these alone.
std::vector<std::string> SplitLines(const std::string& text);
std::vector<std::string> SplitWords(const std::string& line);

// The key code of a script key name, or 0.
int16_t KeyCodeForName(const std::string& name);
const char* KeyNameForCode(int16_t code);
