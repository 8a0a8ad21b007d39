// The same seed, date and input must give the same frames, however often the run is repeated.
#include <gtest/gtest.h>

#include <filesystem>

#include "../shell/loop_harness.h"
#include "common/game_process.h"
#include "gfx/surfaces.h"
#include "platform/system.h"

namespace {

namespace fs = std::filesystem;

// A stand-in screen whose picture depends on random numbers, ticks and taps.
int32_t g_tapX = 0, g_tapY = 0;

// Only one pixel in 97 gets fresh noise, so the rest keeps what earlier frames left there and a
// picture depends on the whole run before it. The white block goes on last, over the noise, and
// wraps at the edges: a tap at x 236 fills columns 236 to 239 and then 0 to 3.
void NoisyFrame() {
  for (int i = 0; i < SCREEN_PIXELS; i += 97) g_backBuffer[i] = static_cast<uint16_t>(PlatformRandom());
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) g_backBuffer[((g_tapY + y) % 320) * 240 + (g_tapX + x) % 240] = 0xFFFF;
}

void NoisyInput(HWND, UINT message, WPARAM, LPARAM lParam) {
  if (g_screenReady == 0) {
    g_screenReady = 1;
    g_frameActive = 1;
  }
  if (message == WM_LBUTTONDOWN) {
    g_tapX = PointParamX(lParam);
    g_tapY = PointParamY(lParam);
  }
}

fs::path RunOnce(const std::string& name, uint64_t seed) {
  const fs::path dir = fs::temp_directory_path() / ("velmora_replay_" + name + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  HeadlessConfig config;
  config.tickLimit = 30;
  config.shotsDir = dir.string();
  config.script = Script("100 tap 30 40\n333 press 100 200\n350 release 100 200\n");
  LoopHarness h(config);
  g_frameRoutines[SCREEN_SPLASH] = NoisyFrame;
  g_inputRoutines[SCREEN_SPLASH] = NoisyInput;
  // These globals outlive a run. Without the reset the second run would start with the first one's
  // tap position and leftover pixels, and equal seeds could give different files.
  g_tapX = g_tapY = 0;
  std::fill(std::begin(g_backBuffer), std::end(g_backBuffer), 0);
  SeedPlatformRandom(seed);
  h.Run();
  EXPECT_EQ(h.Backend().TicksRun(), 30);
  return dir;
}

TEST(Replay, SameSeedAndInputGiveByteIdenticalShots) {
  const fs::path a = RunOnce("a", 7), b = RunOnce("b", 7), c = RunOnce("c", 8);
  int shots = 0;
  for (const auto& entry : fs::directory_iterator(a)) {
    ++shots;
    const std::string name = entry.path().filename().string();
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole PNG files.
    EXPECT_TRUE(ReadFileText(entry.path()) == ReadFileText(b / name)) << name;
  }
  // The count also guards the loop above, which would pass on an empty folder without comparing
  // anything.
  EXPECT_EQ(shots, 30);
  EXPECT_TRUE(fs::exists(a / "000001.png"));
  EXPECT_TRUE(fs::exists(a / "000030.png"));
  EXPECT_FALSE(ReadFileText(a / "000010.png") == ReadFileText(c / "000010.png")) << "another seed gives other frames";
  for (const fs::path& d : {a, b, c}) fs::remove_all(d);
}

}  // namespace
