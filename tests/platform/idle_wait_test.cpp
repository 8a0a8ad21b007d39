#include <gtest/gtest.h>

#include <cstdint>

#include "platform/backend.h"

namespace {

// An idle backend sleeps until 1 ms before the next tick can be due, never longer than one tick
// spacing and never 0 ms (a 0 ms sleep would spin); the clock wraps at 2^32.
TEST(IdleWaitTest, SleepsUntilJustBeforeTheNextTickIsDue) {
  struct WaitCase {
    const char* what;
    uint32_t lastTickStart, now;
    int64_t ticksRun;
    int waitMs;
  };
  constexpr uint32_t NEAR_WRAP = 0xFFFFFFF0u;
  const WaitCase cases[] = {
      {"before the first tick", 0, 5000, 0, 1},
      {"right after a tick", 1000, 1000, 1, 40},
      {"10 ms after a tick", 1000, 1010, 7, 30},
      {"2 ms before the tick is due", 1000, 1039, 7, 1},
      {"when the tick is due", 1000, 1041, 7, 1},
      {"long after a slow frame", 1000, 9000, 7, 1},
      {"across the clock's wrap", NEAR_WRAP, NEAR_WRAP + 20, 7, 20},
      {"a clock that went back", 1000, 990, 7, 41},
  };
  for (const WaitCase& c : cases) EXPECT_EQ(IdleWaitMs(c.lastTickStart, c.now, c.ticksRun), c.waitMs) << c.what;
}

}  // namespace
