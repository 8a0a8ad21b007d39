/*
 * Checks how controller input becomes script events and pointer moves, without any hardware. Tests
 * set buttons and axes on a virtual SDL pad; Pump then carries SDL's queued events into the
 * Gamepad and returns the script events it made, while Gamepad::Tick moves the pointer and lets it
 * time out. A change on the pad therefore counts only after the next Pump, and a stick push moves
 * the pointer only in a later Tick. The last test stamps such events with tick times, writes them
 * as a script and has the real game play it.
 */
#include "platform/sdl/gamepad.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "common/game_process.h"
#include "platform/gapi.h"

namespace {

// A controller of SDL's virtual kind: every standard button and axis, set from the test.
class VirtualPad {
 public:
  // If attaching fails, joystick_ stays null and Attached() is false; tests check that before they
  // use the setters, which need an open joystick.
  VirtualPad() {
    SDL_VirtualJoystickDesc desc = {};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return;
    joystick_ = SDL_JoystickOpen(index);
    // The index returned above is only a place in SDL's device list and can shift as devices come
    // and go. The instance id stays with this pad, and Detach finds it again by that.
    id_ = SDL_JoystickInstanceID(joystick_);
    // Triggers rest at the bottom of their range, as on a real pad.
    SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
  }
  ~VirtualPad() { Detach(); }
  void Detach() {
    // Lets a test detach the pad early: the destructor then finds nothing left to do.
    if (joystick_ == nullptr) return;
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
    }
  }
  bool Attached() const { return joystick_ != nullptr; }
  void SetButton(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
  // The value must lie within -32768 to 32767, or the cast changes it.
  void SetAxis(SDL_GameControllerAxis a, int value) {
    SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(value));
  }

 private:
  SDL_Joystick* joystick_ = nullptr;
  SDL_JoystickID id_ = -1;
};

// Hands every waiting SDL event to the gamepad and returns what it made of them.
std::vector<ScriptEvent> Pump(Gamepad* pad) {
  // A value set on a virtual pad turns into an event only when SDL next updates its joysticks,
  // which pumping does.
  SDL_PumpEvents();
  std::vector<ScriptEvent> out;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) pad->Handle(event, &out);
  return out;
}

class GamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // Drops what start-up or an earlier test left in the queue, so that the first Pump sees only
    // what this test does.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // Runs after the test's local variables are destroyed, so the virtual pads are detached while
  // the subsystem is still up.
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
};

TEST_F(GamepadTest, ButtonsAreTheDeviceKeysOfTheGameAndTheWestButtonIsNoKey) {
  Gamepad gamepad;
  VirtualPad pad;
  ASSERT_TRUE(pad.Attached()) << SDL_GetError();
  // Delivers the pad's arrival; until then the gamepad has had no event that tells of it.
  Pump(&gamepad);
  ASSERT_EQ(gamepad.OpenCount(), 1);
  struct ButtonCase {
    SDL_GameControllerButton button;
    const char* name;
    int16_t code;  // 0 = no key
  };
  // South and east cross over: SDL's A gives KEYCODE_B and SDL's B gives KEYCODE_A. The west
  // button is left out because it taps with the pointer, which a later test covers.
  const ButtonCase cases[] = {
      {SDL_CONTROLLER_BUTTON_A, "south", KEYCODE_B},       {SDL_CONTROLLER_BUTTON_B, "east", KEYCODE_A},
      {SDL_CONTROLLER_BUTTON_BACK, "back", KEYCODE_C},     {SDL_CONTROLLER_BUTTON_START, "start", KEYCODE_START},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, "up", KEYCODE_UP},   {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "down", KEYCODE_DOWN},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "left", KEYCODE_LEFT},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "right", KEYCODE_RIGHT},
      {SDL_CONTROLLER_BUTTON_Y, "north", 0},               {SDL_CONTROLLER_BUTTON_GUIDE, "guide", 0},
  };
  for (const ButtonCase& c : cases) {
    pad.SetButton(c.button, true);
    // Pumped before the button is let go: set and cleared between two updates, the press would
    // never be seen.
    const std::vector<ScriptEvent> down = Pump(&gamepad);
    pad.SetButton(c.button, false);
    const std::vector<ScriptEvent> up = Pump(&gamepad);
    if (c.code == 0) {
      EXPECT_TRUE(down.empty()) << c.name;
      EXPECT_TRUE(up.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(down.size(), 1u) << c.name;
    ASSERT_EQ(up.size(), 1u) << c.name;
    EXPECT_EQ(down[0].kind, ScriptEventKind::KEY_DOWN) << c.name;
    EXPECT_EQ(down[0].keyCode, c.code) << c.name;
    EXPECT_EQ(up[0].kind, ScriptEventKind::KEY_UP) << c.name;
    EXPECT_EQ(up[0].keyCode, c.code) << c.name;
  }
}

TEST_F(GamepadTest, ControllersComeAndGoWhileTheGameRuns) {
  VirtualPad early;
  ASSERT_TRUE(early.Attached()) << SDL_GetError();
  // Made after the pad was attached, so the pad could be met both as already present and through
  // its arrival event; the count must still be 1.
  Gamepad gamepad;
  Pump(&gamepad);
  EXPECT_EQ(gamepad.OpenCount(), 1) << "a pad present at start is opened once";
  {
    VirtualPad late;
    Pump(&gamepad);
    EXPECT_EQ(gamepad.OpenCount(), 2) << "a pad plugged in later";
    late.SetButton(SDL_CONTROLLER_BUTTON_A, true);
    const std::vector<ScriptEvent> events = Pump(&gamepad);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].keyCode, KEYCODE_B);
  }
  // The end of the block detached the late pad, and this Pump hands over the news of its removal.
  Pump(&gamepad);
  EXPECT_EQ(gamepad.OpenCount(), 1) << "the unplugged pad is closed";
  early.Detach();
  Pump(&gamepad);
  EXPECT_EQ(gamepad.OpenCount(), 0);
}

TEST_F(GamepadTest, TheStickMovesAPointerThatTapsWithTheWestButtonOrTheTrigger) {
  Gamepad gamepad;
  VirtualPad pad;
  ASSERT_TRUE(pad.Attached()) << SDL_GetError();
  Pump(&gamepad);
  EXPECT_FALSE(gamepad.PointerVisible()) << "no pointer before the stick is used";

  pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 5000);  // inside the dead zone
  Pump(&gamepad);
  gamepad.Tick();
  EXPECT_FALSE(gamepad.PointerVisible());
  EXPECT_FALSE(gamepad.TakePointerChanged());

  pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  Pump(&gamepad);
  // Five ticks of 10 pixels take x from the middle, 120, to 170, while y stays at its middle, 160.
  for (int t = 0; t < 5; ++t) gamepad.Tick();
  EXPECT_TRUE(gamepad.PointerVisible());
  EXPECT_TRUE(gamepad.TakePointerChanged());
  EXPECT_EQ(gamepad.PointerX(), 170) << "from the middle, 10 pixels a tick at full deflection";
  EXPECT_EQ(gamepad.PointerY(), 160);

  pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
  Pump(&gamepad);
  // Forty ticks would carry y from 160 to 560, so the pointer must be held at 319 long before the
  // loop ends.
  for (int t = 0; t < 40; ++t) gamepad.Tick();
  EXPECT_EQ(gamepad.PointerY(), 319) << "the pointer stops at the picture's edge";

  // The stick is centred before the taps, so the position they report is the one just checked.
  pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  Pump(&gamepad);
  pad.SetButton(SDL_CONTROLLER_BUTTON_X, true);
  std::vector<ScriptEvent> events = Pump(&gamepad);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, ScriptEventKind::PRESS);
  EXPECT_EQ(events[0].x, 170);
  EXPECT_EQ(events[0].y, 319);
  pad.SetButton(SDL_CONTROLLER_BUTTON_X, false);
  events = Pump(&gamepad);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, ScriptEventKind::RELEASE);

  pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);  // half way: no tap yet
  EXPECT_TRUE(Pump(&gamepad).empty());
  pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  events = Pump(&gamepad);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, ScriptEventKind::PRESS);
  pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
  events = Pump(&gamepad);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, ScriptEventKind::RELEASE);

  // Takes the change left over from the moves above, so that the last check of this part can only
  // see the hiding.
  gamepad.TakePointerChanged();
  // No tick has run since the trigger was let go, so the count starts here: still visible after 71
  // ticks, hidden at the 72nd, and 72 * 41 ms is 2952 ms.
  for (int t = 0; t < 71; ++t) gamepad.Tick();
  EXPECT_TRUE(gamepad.PointerVisible()) << "still shown shortly after use";
  gamepad.Tick();
  EXPECT_FALSE(gamepad.PointerVisible()) << "hidden about three seconds after the last use";
  EXPECT_TRUE(gamepad.TakePointerChanged());

  pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, -32767);
  Pump(&gamepad);
  gamepad.Tick();
  EXPECT_TRUE(gamepad.PointerVisible());
  // Takes effect at once, with no Tick in between.
  gamepad.MouseUsed();
  EXPECT_FALSE(gamepad.PointerVisible()) << "the mouse takes over";
}

// Steers the pointer onto (x, y) tick by tick, stamping what the pad makes with the tick's time
// as a recording would.
class PadDriver {
 public:
  PadDriver(Gamepad* gamepad, VirtualPad* pad, int tick) : gamepad_(gamepad), pad_(pad), tick_(tick) {}

  void MoveTo(int x, int y) {
    // The position is read again before each tick, so the push follows what the pointer really
    // did. The guard ends the loop if the exact point is never met; a press then lands elsewhere
    // and the test fails at its screen checks.
    for (int guard = 0; guard < 200 && (gamepad_->PointerX() != x || gamepad_->PointerY() != y); ++guard) {
      pad_->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, Push(x - gamepad_->PointerX()));
      pad_->SetAxis(SDL_CONTROLLER_AXIS_LEFTY, Push(y - gamepad_->PointerY()));
      Collect();
      gamepad_->Tick();
      ++tick_;
    }
    // The stick is centred and the change pumped before returning, or the ticks of a following
    // Wait would carry the pointer off its target.
    pad_->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pad_->SetAxis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    Collect();
  }
  // Both events get the same time stamp; their order in events_ is what keeps the press before the
  // release.
  void Press(SDL_GameControllerButton b) {
    pad_->SetButton(b, true);
    Collect();
    pad_->SetButton(b, false);
    Collect();
  }
  void Wait(int ticks) {
    for (int t = 0; t < ticks; ++t) gamepad_->Tick();
    tick_ += ticks;
  }
  const std::vector<ScriptEvent>& Events() const { return events_; }

 private:
  // Full deflection when far; near the target a push that moves about one pixel a tick.
  static int Push(int distance) {
    if (distance == 0) return 0;
    // A full push moves 10 pixels, so it is used only where it cannot overshoot: with 13 to go it
    // leaves 3, which small pushes cover.
    const int magnitude = std::abs(distance) > 12 ? 32767 : 16000;
    return distance < 0 ? -magnitude : magnitude;
  }
  void Collect() {
    for (ScriptEvent e : Pump(gamepad_)) {
      // The 5 ms put the event clearly after its tick: tick 100 gives 4105, whereas 4100 itself
      // would still count as before tick 100.
      e.ms = static_cast<uint32_t>(tick_ * 41 + 5);
      events_.push_back(e);
    }
  }
  Gamepad* gamepad_;
  VirtualPad* pad_;
  int tick_;
  std::vector<ScriptEvent> events_;
};

TEST_F(GamepadTest, APadAloneTakesANewPlayerFromTheTitleIntoTheSprint) {
  Gamepad gamepad;
  VirtualPad pad;
  ASSERT_TRUE(pad.Attached()) << SDL_GetError();
  Pump(&gamepad);
  PadDriver drive(&gamepad, &pad, 100);  // the title is up after the splash's 90 ticks
  drive.MoveTo(119, 131);                // START
  drive.Press(SDL_CONTROLLER_BUTTON_X);
  // No game runs while the pad is driven, so this wait leaves the later replay time to change
  // screens. A press made too early would land on the old screen.
  drive.Wait(15);
  drive.MoveTo(194, 300);                // NEXT
  drive.Press(SDL_CONTROLLER_BUTTON_X);
  drive.Wait(15);
  drive.MoveTo(197, 302);                // PLAY
  drive.Press(SDL_CONTROLLER_BUTTON_X);
  drive.Wait(30);
  drive.Press(SDL_CONTROLLER_BUTTON_A);  // Button A past the instructions

  const std::filesystem::path folder = MakeScratchFolder("gamepad_flow");
  {
    // The inner block closes the file, so the script is fully written before the game opens it.
    std::ofstream script(folder / "pad.txt");
    for (const ScriptEvent& e : drive.Events()) script << FormatScriptEvent(e) << "\n";
  }
  // The drive ends at about tick 200, so 400 ticks leave time for the last key to take effect.
  const GameRun run = RunGameProcess("--headless --ticks 400 --seed 1 --date 2026-12-18 --trace --data-dir " +
                                     (folder / "data").string() + " --input " + (folder / "pad.txt").string());
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  // The three changes answer the three taps in turn: START, NEXT and PLAY.
  EXPECT_NE(run.stderrText.find("screen 1 -> 2"), std::string::npos) << run.stderrText;
  EXPECT_NE(run.stderrText.find("screen 2 -> 3"), std::string::npos) << run.stderrText;
  EXPECT_NE(run.stderrText.find("screen 3 -> 11"), std::string::npos) << run.stderrText;
  EXPECT_NE(run.stderrText.find("phase 99 -> "), std::string::npos) << "south left the instructions\n"
                                                                      << run.stderrText;
}

}  // namespace
