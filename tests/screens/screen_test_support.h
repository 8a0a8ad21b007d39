// Drives a menu screen the way the window procedure and the main loop do: messages to its input
// routine, one frame routine call per tick, with a scratch data folder and resource folder.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/types.h"

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes `screen` current and runs its set-up (the pen-up that follows the tap that led here).
  void Enter(int32_t screen);
  void Tap(int x, int y);
  // Only the pen-down, to look at a hand-over before the next screen sets itself up.
  void Press(int x, int y);
  void Key(int16_t code);
  void Ticks(int n);
  // A small WAVE resource in the scratch resource folder, so click channels have data.
  void AddWave(int id);

  std::filesystem::path dataFolder_;
  std::filesystem::path resourceFolder_;
};
