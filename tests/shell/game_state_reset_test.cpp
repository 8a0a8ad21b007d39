// The one reset every test starts from: it reaches every global of the game outside the events'
// own state, and a test finds the program's start values whatever ran before it.
#include "common/game_state_reset.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "events/event_state.h"
#include "gfx/mosaic.h"
#include "gfx/surfaces.h"
#include "platform/data_folder.h"
#include "platform/options.h"
#include "platform/system.h"
#include "screens/splash.h"
#include "sound/sound.h"
#include "state/event_state.h"
#include "state/handles.h"
#include "state/screen_state.h"
#include "state/settings_values.h"
#include "store/records.h"

namespace fs = std::filesystem;

namespace {

std::string ReadSource(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The globals defined at namespace scope in a source file (not constants).
std::set<std::string> GlobalsDefinedIn(const fs::path& path) {
  static const std::regex DEFINITION(
      R"(^(?:static\s+)?[A-Za-z_][\w:<>]*(?:\s+[A-Za-z_][\w:<>]*)*\s*\*?\s*(g_\w+)\s*(?:\[[^\]]*\])*\s*(?:=|;|\{))");
  std::set<std::string> names;
  std::istringstream lines(ReadSource(path));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("const", 0) == 0 || line.rfind("static const", 0) == 0 || line.rfind("extern", 0) == 0) continue;
    std::smatch match;
    if (std::regex_search(line, match, DEFINITION)) names.insert(match[1]);
  }
  return names;
}

TEST(GameStateReset, ReachesEveryGlobalOutsideTheEventsOwnState) {
  const fs::path src = fs::path(VELMORA_SOURCE_DIR) / "src";
  std::set<std::string> globals;
  // The shared state in src/state has a reset of its own, ResetSharedState, with its own test.
  for (const char* folder : {"app", "shell", "gfx", "sound", "store", "screens"}) {
    if (!fs::is_directory(src / folder)) continue;
    for (const fs::directory_entry& file : fs::directory_iterator(src / folder)) {
      if (file.path().extension() != ".cpp") continue;
      for (const std::string& name : GlobalsDefinedIn(file.path())) globals.insert(name);
    }
  }
  // The event framework every event shares; each event's own state has a reset of its own.
  for (const char* file : {"event_state.cpp", "power_meter.cpp", "start_sequence.cpp"}) {
    for (const std::string& name : GlobalsDefinedIn(src / "events" / file)) globals.insert(name);
  }
  ASSERT_GT(globals.size(), 60u) << "the scan finds the game's globals";

  // Put back by a routine: RegisterGame, CloseEffects, StopMusic, FreeWaveSample.
  const std::set<std::string> byRoutine = {"g_frameRoutines", "g_inputRoutines", "g_recordEffect",
                                           "g_music",         "g_effects",       "g_waveSamples"};
  // Private to one screen's file and set again by that screen's own set-up before it is read.
  const std::set<std::string> bySetUp = {"g_splashPicture", "g_startSheet",     "g_cursorBlink",   "g_startArrows",
                                         "g_selectArrows",  "g_resultsArrows",  "g_optionsArrows", "g_best5Arrows",
                                         "g_storedSettings"};
  const std::string reset = ReadSource(fs::path(VELMORA_SOURCE_DIR) / "tests/common/game_state_reset.cpp");
  for (const std::string& name : globals) {
    if (byRoutine.count(name) != 0 || bySetUp.count(name) != 0) continue;
    EXPECT_TRUE(std::regex_search(reset, std::regex("(^|\n)\\s*Keep\\(&kept, " + name + "\\);")))
        << name << " is not put back before each test: add it to tests/common/game_state_reset.cpp";
  }
  for (const std::string& name : bySetUp) EXPECT_EQ(globals.count(name), 1u) << name << " is gone: drop it from the list";
}

// What an earlier test could have left behind, put back to the start values.
TEST(GameStateReset, GivesTheStartValuesBackAndStaysHeadless) {
  g_screen = SCREEN_RESULTS;
  g_buttonA = BUTTON_INDEX_KEY_A;
  g_playerName[0] = 'Z';
  g_best5[1].value[0] = 123;
  g_topThree[0].value[0] = 456;
  g_keys.vkA = 0x41;
  g_athlete.x = 77;
  g_backBuffer[100] = 0x1234;
  g_mosaicBlock = 3;
  g_splashTicks = 50;
  g_playEffectStandIn = [](int32_t, int32_t) {};
  SetCurrentLaunchOptions(LaunchOptions{});
  SetDataFolderForTests("/nowhere/");
  OverrideLocalDate(CalendarDate{1999, 1, 2});

  ResetGameState();

  EXPECT_EQ(g_screen, SCREEN_SPLASH);
  EXPECT_EQ(g_buttonA, BUTTON_INDEX_KEY_B) << "the default mapping";
  EXPECT_EQ(g_playerName[0], 'A');
  EXPECT_EQ(g_best5[1].value[0], 0);
  EXPECT_EQ(g_topThree[0].value[0], 0);
  EXPECT_EQ(g_keys.vkA, 0);
  EXPECT_EQ(g_athlete.x, 0);
  EXPECT_EQ(g_backBuffer[100], 0);
  EXPECT_EQ(g_mosaicBlock, MOSAIC_FIRST_BLOCK + 1) << "the next splash starts at the coarsest mosaic";
  EXPECT_EQ(g_splashTicks, 0);
  EXPECT_EQ(g_playEffectStandIn, nullptr);
  EXPECT_TRUE(CurrentLaunchOptions().headless);
  EXPECT_STREQ(DataFolder(), "");
  EXPECT_NE(LocalDate().year, 1999);
}

// The test main chose these before this test; a fixture of its own would find them the same.
TEST(GameStateReset, EveryTestStartsHeadlessOnSdlsDummyDrivers) {
  EXPECT_TRUE(CurrentLaunchOptions().headless);
  ASSERT_NE(std::getenv("SDL_AUDIODRIVER"), nullptr);
  EXPECT_STREQ(std::getenv("SDL_AUDIODRIVER"), "dummy");
  ASSERT_NE(std::getenv("SDL_VIDEODRIVER"), nullptr);
  EXPECT_STREQ(std::getenv("SDL_VIDEODRIVER"), "dummy");
}

}  // namespace
