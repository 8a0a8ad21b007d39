// The main of every test program: the environment the tests run in is set here, once.
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/game_state_reset.h"

namespace {

// Runs before each test's fixture is made, so a fixture's own set-up is never undone.
class FreshGameStateForEveryTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ResetGameState(); }
};

}  // namespace

int main(int argc, char** argv) {
  // SDL, in this process and in every game a test starts, finds no real sound card or display.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::testing::InitGoogleTest(&argc, argv);
  // Selects headless and records the values every later reset goes back to.
  ResetGameState();
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshGameStateForEveryTest);
  const int result = RUN_ALL_TESTS();
  // Closes what the last test left open, before the globals are destroyed.
  ResetGameState();
  return result;
}
