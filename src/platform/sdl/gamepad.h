// Game controllers as the handheld's buttons and stylus: the d-pad is the cross, south and east
// are the game's two action buttons with the default settings, Back is the quit key, Start is
// Start; the left stick moves a pointer over the picture and the west button or the right
// trigger taps with it. Controllers may come and go while the game runs.
#pragma once
#include <SDL.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/input_script.h"

class Gamepad {
 public:
  Gamepad();
  ~Gamepad();
  Gamepad(const Gamepad&) = delete;
  Gamepad& operator=(const Gamepad&) = delete;

  // Translates a controller event into key and stylus events for the game; false when the event
  // is not a controller's.
  bool Handle(const SDL_Event& event, std::vector<ScriptEvent>* out);
  // Once per game tick: the stick moves the pointer, and a pointer left alone hides again.
  void Tick();
  // The mouse took over: the pointer hides until the stick moves again.
  void MouseUsed();

  bool PointerVisible() const { return pointerVisible_; }
  int PointerX() const { return static_cast<int>(pointerX_); }
  int PointerY() const { return static_cast<int>(pointerY_); }
  // Whether the pointer moved, appeared or hid since the last call.
  bool TakePointerChanged();
  int OpenCount() const { return static_cast<int>(controllers_.size()); }

 private:
  struct CloseController {
    void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
  };
  void Attach(int deviceIndex);
  void PenDown(std::vector<ScriptEvent>* out);
  void PenUp(std::vector<ScriptEvent>* out);

  bool started_ = false;
  std::map<SDL_JoystickID, std::unique_ptr<SDL_GameController, CloseController>> controllers_;
  double pointerX_ = 120;
  double pointerY_ = 160;
  bool pointerVisible_ = false;
  bool pointerChanged_ = false;
  int idleTicks_ = 0;
  int stickX_ = 0, stickY_ = 0;
  bool westHeld_ = false;
  bool triggerHeld_ = false;
  bool penDown_ = false;
};
