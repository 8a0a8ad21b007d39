/*
 * Turns taps and keys into messages for the current screen and ticks into frame calls, all on the
 * program's own globals. Folders, settings and records are therefore prepared before each test,
 * and sound and folders are released after it. g_screen is read anew for each message, so the
 * pen-up of a tap reaches the screen that its pen-down led to.
 */
#include "screen_test_support.h"

#include <unistd.h>

#include <fstream>
#include <vector>

#include "common/game_state_reset.h"
#include "gfx/surfaces.h"
#include "platform/data_folder.h"
#include "platform/gapi.h"
#include "platform/options.h"
#include "platform/resources.h"
#include "shell/screen_table.h"
#include "shell/window_setup.h"
#include "sound/sound.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"

void ScreenTest::SetUp() {
  const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  // The process id and test name keep tests that run side by side out of each other's folders.
  const auto base = std::filesystem::temp_directory_path() / ("velmora_screens_" + std::to_string(getpid()) + "_" + name);
  dataFolder_ = base / "data";
  resourceFolder_ = base / "res";
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(dataFolder_);
  std::filesystem::create_directories(resourceFolder_ / "wave");
  SetDataFolderForTests(dataFolder_.string() + "/");
  SetResourceOverrideFolder(resourceFolder_.string().c_str());
  g_keys = GXGetDefaultKeys(GX_NORMALKEYS);
  // Settings and records load only after the folders are redirected, so they come from the empty
  // scratch folder.
  LoadSettings();
  LoadRecords();
}

void ScreenTest::TearDown() {
  StopMusic();
  CloseEffects();
  SetResourceOverrideFolder("");
  SetDataFolderForTests("");
  // The parent holds both scratch folders, so one call removes them.
  std::filesystem::remove_all(dataFolder_.parent_path());
}

void ScreenTest::Enter(int32_t screen) {
  g_screen = screen;
  // With the flag down the next message sets the screen up, even if it was entered before.
  g_screenReady = 0;
  RunScreenInput(g_screen, nullptr, WM_LBUTTONUP, 0, 0);
}

void ScreenTest::Press(int x, int y) { RunScreenInput(g_screen, nullptr, WM_LBUTTONDOWN, 1, MakePointParam(x, y)); }

void ScreenTest::Tap(int x, int y) {
  Press(x, y);
  RunScreenInput(g_screen, nullptr, WM_LBUTTONUP, 0, MakePointParam(x, y));
}

void ScreenTest::Key(int16_t code) {
  RunScreenInput(g_screen, nullptr, WM_KEYDOWN, static_cast<uint16_t>(code), 0);
  RunScreenInput(g_screen, nullptr, WM_KEYUP, static_cast<uint16_t>(code), 0);
}

void ScreenTest::Ticks(int n) {
  for (int i = 0; i < n; ++i) {
    // The count rises before the frame call and stops at 101.
    if (g_screenTicks <= 100) ++g_screenTicks;
    RunScreenFrame(g_screen);
  }
}

void ScreenTest::AddWave(int id) {
  // The canonical 44-byte header of 8-bit mono 11025 Hz, then 64 samples.
  std::vector<uint8_t> wav = {'R', 'I', 'F', 'F', 100, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                              1,   0,   1,   0,   0x11, 0x2B, 0, 0, 0x11, 0x2B, 0, 0, 1, 0, 8, 0,
                              'd', 'a', 't', 'a', 64, 0, 0, 0};
  // The 64 samples must match the sizes in the header: 64 for the data and 36 + 64 = 100 for the
  // whole.
  for (int i = 0; i < 64; ++i) wav.push_back(static_cast<uint8_t>(128 + (i % 2 ? 40 : -40)));
  std::ofstream(resourceFolder_ / "wave" / (std::to_string(id) + ".wav"), std::ios::binary)
      .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
  SetResourceOverrideFolder(resourceFolder_.string().c_str());
}
