#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/game_process.h"
#include "platform/data_folder.h"
#include "platform/gapi.h"
#include "platform/keyboard_keys.h"
#include "platform/options.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/web/web_keys.h"
#include "platform/system.h"
#include "shell/window_setup.h"
#include "store/settings.h"

namespace {

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A first start: the stored settings are the defaults.
    const std::filesystem::path folder = MakeScratchFolder("keyboard");
    SetDataFolderForTests(folder.string() + "/");
    LoadSettings();
    g_keys = GXGetDefaultKeys(GX_NORMALKEYS);
  }
  void TearDown() override { SetDataFolderForTests(""); }
};

TEST_F(KeyboardTest, WithTheDefaultSettingsSpaceAndXAreButtonAAndZIsButtonB) {
  struct KeyCase {
    SDL_Keycode key;
    const char* name;
    int32_t gameButton;  // the setting the key must match, 0 = neither action button
  };
  const KeyCase cases[] = {
      {SDLK_SPACE, "Space", g_buttonA}, {SDLK_x, "X", g_buttonA},     {SDLK_z, "Z", g_buttonB},
      {SDLK_ESCAPE, "Escape", 0},       {SDLK_RETURN, "Enter", 0},    {SDLK_a, "A", 0},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(MapKeyToButtonIndex(KeyboardButtonCode(c.key)), c.gameButton) << c.name;
  }
}

TEST_F(KeyboardTest, TheOtherKeysAreTheDeviceKeysOfTheirNames) {
  struct KeyCase {
    SDL_Keycode key;
    int16_t deviceKey;
  };
  const KeyCase cases[] = {
      {SDLK_UP, g_keys.vkUp},       {SDLK_DOWN, g_keys.vkDown},     {SDLK_LEFT, g_keys.vkLeft},
      {SDLK_RIGHT, g_keys.vkRight}, {SDLK_ESCAPE, g_keys.vkC},      {SDLK_RETURN, g_keys.vkStart},
      {SDLK_KP_ENTER, g_keys.vkStart}, {SDLK_F12, 0},               {SDLK_a, 0},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(KeyboardButtonCode(c.key), c.deviceKey) << SDL_GetKeyName(c.key);
}

// The page sends KeyboardEvent.key names, for the keyboard and the on-screen pad alike; each must
// be the same device key as the desktop key it names, so both editions play alike.
TEST_F(KeyboardTest, TheBrowserKeysAreTheDesktopKeysOfTheSameName) {
  struct KeyCase {
    const char* browserKey;
    SDL_Keycode desktopKey;
  };
  const KeyCase cases[] = {
      {"ArrowUp", SDLK_UP},       {"ArrowDown", SDLK_DOWN}, {"ArrowLeft", SDLK_LEFT}, {"ArrowRight", SDLK_RIGHT},
      {" ", SDLK_SPACE},          {"x", SDLK_x},            {"X", SDLK_x},            {"z", SDLK_z},
      {"Z", SDLK_z},              {"Escape", SDLK_ESCAPE},  {"Enter", SDLK_RETURN},   {"a", SDLK_a},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(WebKeyButtonCode(c.browserKey), KeyboardButtonCode(c.desktopKey)) << "'" << c.browserKey << "'";
  }
  // Names the page may send that are no button: not even a prefix or a different case matches.
  for (const char* other : {"", "Arrow", "arrowup", "Spacebar", "Esc", "F12", "Shift"}) {
    EXPECT_EQ(WebKeyButtonCode(other), 0) << "'" << other << "'";
  }
}

// --help and the manual page are written from the key table; each item they list must name keys
// that really do what it says, through the backend's binding and the default settings.
TEST_F(KeyboardTest, TheHelpSaysWhatEachKeyDoes) {
  struct RoleCase {
    const char* role;
    int16_t deviceKey;  // what the keys must send
    int32_t gameButton;  // the action button it is with the default settings, 0 = neither
  };
  const RoleCase roles[] = {
      {"Button A", g_keys.vkB, g_buttonA}, {"Button B", g_keys.vkA, g_buttonB}, {"up", g_keys.vkUp, 0},
      {"down", g_keys.vkDown, 0},          {"left", g_keys.vkLeft, 0},         {"right", g_keys.vkRight, 0},
      {"quit", g_keys.vkC, 0},             {"Start (unused)", g_keys.vkStart, 0},
  };
  const std::vector<std::string> items = LaunchKeyItems();
  size_t keysNamed = 0;
  for (const RoleCase& r : roles) {
    const std::string suffix = std::string(" = ") + r.role;
    const std::string* item = nullptr;
    for (const std::string& i : items) {
      if (i.size() > suffix.size() && i.compare(i.size() - suffix.size(), suffix.size(), suffix) == 0) item = &i;
    }
    ASSERT_NE(item, nullptr) << "the help does not say which key is " << r.role << ":\n" << LaunchKeys();
    // "Space or X" names two keys; each is looked up in the table by its label.
    std::string names = item->substr(0, item->size() - suffix.size()) + " or ";
    for (size_t at = 0, next; (next = names.find(" or ", at)) != std::string::npos; at = next + 4) {
      const std::string label = names.substr(at, next - at);
      const KeyboardKey* key = nullptr;
      for (const KeyboardKey& k : KEYBOARD_KEYS) {
        if (label == k.label) key = &k;
      }
      ASSERT_NE(key, nullptr) << "'" << label << "' in '" << *item << "' is no key of the table";
      const int16_t sent = KeyboardButtonCode(SDL_GetKeyFromName(key->sdlName));
      EXPECT_EQ(sent, r.deviceKey) << label << " is listed as " << r.role;
      const int32_t button = MapKeyToButtonIndex(sent);
      if (r.gameButton != 0) {
        EXPECT_EQ(button, r.gameButton) << label << " is listed as " << r.role;
      } else {
        EXPECT_TRUE(button != g_buttonA && button != g_buttonB) << label << " is listed as " << r.role;
      }
      ++keysNamed;
    }
  }
  EXPECT_EQ(keysNamed, std::size(KEYBOARD_KEYS)) << "every bound key is in the help once";
  // The usage ends with the same list, in the words a player reads.
  const std::string usage = LaunchUsage();
  EXPECT_NE(usage.find("Space or X = Button A"), std::string::npos) << usage;
  EXPECT_NE(usage.find("Z = Button B"), std::string::npos) << usage;
  EXPECT_NE(usage.find(LaunchKeys()), std::string::npos) << usage;
}

}  // namespace
