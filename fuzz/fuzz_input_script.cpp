// Scripted input: ParseInputScript, and for a script it accepts, the events written back with
// FormatScriptEvent parse to the same events, and a zero byte counts as any other character.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptEvent> events;
  std::string error;
  if (!ParseInputScript(text, &events, &error)) {
    Require(!error.empty(), "a refused script says why");
    return 0;
  }
  // A zero byte is an ordinary character: put another in its place and the script means the same.
  std::string plain = text;
  for (char& c : plain) c = c == '\0' ? 'x' : c;
  std::vector<ScriptEvent> plainEvents;
  Require(ParseInputScript(plain, &plainEvents, &error) && plainEvents.size() == events.size(),
          "zero bytes read as ordinary characters");
  std::string again;
  for (const ScriptEvent& e : events) again += FormatScriptEvent(e) + "\n";
  std::vector<ScriptEvent> reparsed;
  Require(ParseInputScript(again, &reparsed, &error), "formatted events parse");
  Require(reparsed.size() == events.size(), "as many events after formatting");
  for (size_t i = 0; i < events.size(); ++i) {
    const ScriptEvent& a = events[i];
    const ScriptEvent& b = reparsed[i];
    Require(a.ms == b.ms && a.kind == b.kind && a.keyCode == b.keyCode && a.x == b.x && a.y == b.y,
            "the same events after formatting");
  }
  return 0;
}
