// Shared helpers of the event tests: a scratch data folder with the default records, a log of the
// sound effects asked for, marked sprite sheets, and a driver that feeds an event screen its
// messages and ticks the way the main loop does.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/types.h"

struct EffectCall {
  int32_t n;
  int32_t loop;
  int64_t tick;  // the driver's tick count when it was asked for
};
std::vector<EffectCall>& RequestedEffects();
std::vector<int32_t>& StoppedChannels();
int32_t CountEffect(int32_t n);

constexpr int16_t TEST_KEY_A = 0x41;
constexpr int16_t TEST_KEY_OTHER = 0x42;

// Paints every pixel of a sheet region with one colour, so a test can tell what was drawn where.
void MarkRegion(uint16_t* sheet, int32_t sheetWidth, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour);
uint16_t BackBufferAt(int32_t x, int32_t y);
// Number of pixels in row y from x on that hold colour, counted up to the first that does not.
int32_t RunLength(int32_t x, int32_t y, uint16_t colour);

class EventTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes screen the current one and gives it its first message, as a tap's release would.
  void Enter(int32_t screen);
  void Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  void PressA();
  void Tap(int32_t x, int32_t y);
  // One tick of the loop: the screen counter, then the current screen's frame routine.
  void Tick();
  void Ticks(int32_t n);
  // Ticks until pred holds or limit ticks have run; returns whether it held.
  template <typename Pred>
  bool TickUntil(Pred pred, int32_t limit) {
    for (int32_t i = 0; i < limit; ++i) {
      if (pred()) return true;
      Tick();
    }
    return pred();
  }

  int64_t ticks_ = 0;
  std::filesystem::path folder_;
};

// The tick count the driver is at, for the effect log.
int64_t& CurrentTestTick();
