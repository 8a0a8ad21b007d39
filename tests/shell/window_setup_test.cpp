/*
 * Creates the main window on the headless backend and checks the state it leaves: display and keys
 * by OEM name, the splash and start values, and drawing as the focus goes and returns. The window
 * class is registered before the window is created, and the window is destroyed while the harness
 * still lives.
 */
#include "shell/window_setup.h"

#include <gtest/gtest.h>

#include <cstring>

#include "events/event_state.h"
#include "loop_harness.h"
#include "platform/system.h"

namespace {

struct OemCase {
  const char* oem;
  bool deviceWithoutInput;
};

// Case is ignored but the whole name must match: 545 or a trailing space makes it another device.
TEST(WindowSetup, Jornada540InAnyCaseLeavesDisplayAndKeysZero) {
  const OemCase cases[] = {{"HP,Jornada 540", true},  {"hp,jornada 540", true}, {"HP,JORNADA 540", true},
                           {"hP,jOrNaDa 540", true},  {"HP,Jornada 545", false}, {"HP,Jornada 540 ", false},
                           {"Velmora desktop", false}, {"", false}};
  for (const OemCase& c : cases) {
    LoopHarness h{HeadlessConfig{}};
    SetOemInfo(c.oem);
    // Cleared so that values from the case before cannot pass for ones filled in by this window.
    g_display = {};
    g_keys = {};
    ASSERT_EQ(RegisterMainClass(PlatformModuleHandle()), 1);
    ASSERT_EQ(CreateMainWindow(PlatformModuleHandle()), 1) << c.oem;
    const GXDisplayProperties zero = {};
    EXPECT_EQ(std::memcmp(&g_display, &zero, sizeof(zero)) == 0, c.deviceWithoutInput) << c.oem;
    EXPECT_EQ(g_keys.vkC == 0, c.deviceWithoutInput) << c.oem;
    EXPECT_EQ(ButtonInputOpen(), !c.deviceWithoutInput) << c.oem;
    if (!c.deviceWithoutInput) {
      EXPECT_EQ(g_display.cBPP, 16);
    }
    DestroyPlatformWindow(g_hwnd);
  }
  // The name outlasts the harness, so later tests must not be left with the last case's empty one.
  SetOemInfo("Velmora desktop");
}

TEST(WindowSetup, CreationSetsUpTheSplashBeforeTheDisplayOpens) {
  LoopHarness h{HeadlessConfig{}};
  h.AddLoggingScreen(SCREEN_SPLASH);
  g_eventPhase = 0;
  // 5 and 1 differ from the 1 and 0 expected below, so creation must have written both.
  g_selectedEvent = 5;
  g_quitPrompt = 1;
  ASSERT_EQ(RegisterMainClass(PlatformModuleHandle()), 1);
  ASSERT_EQ(CreateMainWindow(PlatformModuleHandle()), 1);
  ASSERT_FALSE(h.entries.empty());
  EXPECT_EQ(h.entries[0].message, WM_CREATE);
  EXPECT_EQ(h.setups.size(), 1u);
  EXPECT_EQ(g_eventPhase, PHASE_START);
  EXPECT_EQ(g_selectedEvent, 1);
  EXPECT_EQ(g_quitPrompt, 0);
  EXPECT_EQ(h.Backend().TicksRun(), 0);
  DestroyPlatformWindow(g_hwnd);
}

TEST(WindowSetup, DrawingStopsWhileTheFocusIsLostAndComesBack) {
  LoopHarness h(HeadlessConfig{});
  ASSERT_EQ(RegisterMainClass(PlatformModuleHandle()), 1);
  ASSERT_EQ(CreateMainWindow(PlatformModuleHandle()), 1);
  const int64_t before = h.Backend().FramesDrawn();
  MainWndProc(g_hwnd, WM_KILLFOCUS, 0, 0);
  MainWndProc(g_hwnd, WM_PAINT, 0, 0);
  EXPECT_EQ(h.Backend().FramesDrawn(), before);
  MainWndProc(g_hwnd, WM_SETFOCUS, 0, 0);
  MainWndProc(g_hwnd, WM_PAINT, 0, 0);
  // Exactly one more: the paint dropped without focus is not made up for.
  EXPECT_EQ(h.Backend().FramesDrawn(), before + 1);
  DestroyPlatformWindow(g_hwnd);
}

}  // namespace
