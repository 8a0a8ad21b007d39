#include <gtest/gtest.h>

#include <filesystem>

#include "common/game_process.h"
#include "platform/data_folder.h"
#include "platform/gapi.h"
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

}  // namespace
