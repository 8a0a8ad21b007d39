// The one reset of the game's state. The shared test main runs it before every test (before the
// fixture is made), so a test starts as a fresh program would, headless, and what a fixture sets
// up stays as it set it. Fixtures and harnesses never call it themselves.
#pragma once

struct LaunchOptions;

void ResetGameState();

// What the tests run under: headless, so no test reaches a real audio or video device.
LaunchOptions TestLaunchOptions();
