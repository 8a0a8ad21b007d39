#include "platform/web/web_keys.h"

#include "platform/gapi.h"

namespace {

struct WebKeyBinding {
  std::string_view key;
  int16_t code;
};
// As on the desktop: with the default settings Space and X are the game's Button A (the device's
// B key) and Z its Button B; Escape is the quit key, Enter the device's Start.
constexpr WebKeyBinding WEB_KEY_BINDINGS[] = {
    {"ArrowUp", KEYCODE_UP},       {"ArrowDown", KEYCODE_DOWN}, {"ArrowLeft", KEYCODE_LEFT},
    {"ArrowRight", KEYCODE_RIGHT}, {" ", KEYCODE_B},            {"x", KEYCODE_B},
    {"X", KEYCODE_B},              {"z", KEYCODE_A},            {"Z", KEYCODE_A},
    {"Escape", KEYCODE_C},         {"Enter", KEYCODE_START}};

}  // namespace

int16_t WebKeyButtonCode(std::string_view key) {
  for (const WebKeyBinding& b : WEB_KEY_BINDINGS) {
    if (b.key == key) return b.code;
  }
  return 0;
}
