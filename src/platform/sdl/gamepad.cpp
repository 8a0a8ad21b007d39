/*
 * Turns controller events into the key and stylus events the game understands. Handle does the
 * buttons at once but only stores the stick's position; Tick later moves the pointer by it, so
 * speed follows game ticks and not the rate of events. The west button and the right trigger share
 * one pen, which PenDown and PenUp keep to a single press and release. Changes to the pointer are
 * gathered in a flag that TakePointerChanged reads and clears.
 */
#include "platform/sdl/gamepad.h"

#include <cstdlib>

#include "platform/gapi.h"
#include "platform/picture_mapping.h"

namespace {

struct ButtonBinding {
  SDL_GameControllerButton button;
  int16_t code;
};
// South is the game's Button A and east its Button B under the default settings (the device's
// B and A keys), like Space and Z on the keyboard.
constexpr ButtonBinding BUTTON_BINDINGS[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, KEYCODE_UP},       {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KEYCODE_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KEYCODE_LEFT},   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KEYCODE_RIGHT},
    {SDL_CONTROLLER_BUTTON_A, KEYCODE_B},              {SDL_CONTROLLER_BUTTON_B, KEYCODE_A},
    {SDL_CONTROLLER_BUTTON_BACK, KEYCODE_C},           {SDL_CONTROLLER_BUTTON_START, KEYCODE_START},
};

constexpr int STICK_DEAD_ZONE = 8000;
constexpr int TRIGGER_PRESSED = 20000;
constexpr int TRIGGER_RELEASED = 10000;
// Picture pixels per tick at full deflection: across the picture in about a second.
constexpr double POINTER_SPEED = 10.0;
// Ticks without stick or tap before the pointer hides (about three seconds).
constexpr int POINTER_IDLE_TICKS = 72;

// Gives 0 for a button without a binding, which Handle takes as nothing to send.
int16_t CodeFor(Uint8 button) {
  for (const ButtonBinding& b : BUTTON_BINDINGS) {
    if (b.button == button) return b.code;
  }
  return 0;
}

double Deflection(int value) {
  if (std::abs(value) < STICK_DEAD_ZONE) return 0;
  const double sign = value < 0 ? -1.0 : 1.0;
  // The range beyond the dead zone is stretched to 0..1, so movement starts gently at its edge. A
  // value of 20000 gives 12000 / 24767 = 0.48, squared 0.23, or about 2.3 pixels per tick. The cap
  // is for -32768, which lies just beyond 1.
  const double f = (std::abs(value) - STICK_DEAD_ZONE) / (32767.0 - STICK_DEAD_ZONE);
  // Squared, so that a small push moves the pointer precisely onto a button.
  return sign * (f > 1 ? 1 : f * f);
}

}  // namespace

Gamepad::Gamepad() {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) Attach(i);
}

Gamepad::~Gamepad() {
  // The controllers must be closed while the subsystem still runs; left to the member's own
  // destructor they would be closed after it had quit.
  controllers_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepad::Attach(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (c == nullptr) return;
  // The map is keyed by instance id because a removal event carries that id, while an added event
  // carries a device index.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  if (controllers_.count(id) != 0) {
    SDL_GameControllerClose(c);  // already open: SDL counts the second open
    return;
  }
  controllers_[id].reset(c);
}

void Gamepad::PenDown(std::vector<ScriptEvent>* out) {
  // With one of the two tap buttons already holding the pen down, the second adds no further
  // press.
  if (penDown_) return;
  penDown_ = true;
  if (!pointerVisible_) pointerChanged_ = true;
  pointerVisible_ = true;
  idleTicks_ = 0;
  ScriptEvent e;
  e.kind = ScriptEventKind::PRESS;
  e.x = PointerX();
  e.y = PointerY();
  out->push_back(e);
}

void Gamepad::PenUp(std::vector<ScriptEvent>* out) {
  // The pen lifts only when both tap buttons are up, so Handle must update its held flag before
  // calling this.
  if (!penDown_ || westHeld_ || triggerHeld_) return;
  penDown_ = false;
  ScriptEvent e;
  e.kind = ScriptEventKind::RELEASE;
  e.x = PointerX();
  e.y = PointerY();
  out->push_back(e);
}

bool Gamepad::Handle(const SDL_Event& event, std::vector<ScriptEvent>* out) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Attach(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      controllers_.erase(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_X) {
        westHeld_ = down;
        if (down) PenDown(out); else PenUp(out);
        return true;
      }
      const int16_t code = CodeFor(event.cbutton.button);
      // An unbound button still counts as handled, since the event was a controller's.
      if (code == 0) return true;
      ScriptEvent e;
      e.kind = down ? ScriptEventKind::KEY_DOWN : ScriptEventKind::KEY_UP;
      e.keyCode = code;
      out->push_back(e);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = event.caxis.value;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = event.caxis.value;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        // Two thresholds, so a trigger resting half way does not chatter.
        if (!triggerHeld_ && event.caxis.value >= TRIGGER_PRESSED) {
          triggerHeld_ = true;
          PenDown(out);
        } else if (triggerHeld_ && event.caxis.value < TRIGGER_RELEASED) {
          triggerHeld_ = false;
          PenUp(out);
        }
      }
      return true;
    default:
      return false;
  }
}

void Gamepad::Tick() {
  const double dx = Deflection(stickX_), dy = Deflection(stickY_);
  if (dx == 0 && dy == 0) {
    // Idle ticks count only while the pointer is visible and the pen is up, so a long press cannot
    // hide it.
    if (pointerVisible_ && !penDown_ && ++idleTicks_ >= POINTER_IDLE_TICKS) {
      pointerVisible_ = false;
      pointerChanged_ = true;
    }
    return;
  }
  idleTicks_ = 0;
  pointerVisible_ = true;
  pointerChanged_ = true;
  pointerX_ += dx * POINTER_SPEED;
  pointerY_ += dy * POINTER_SPEED;
  // The position stays within 0..239 across and 0..319 down, so a tap always lands on the picture.
  pointerX_ = pointerX_ < 0 ? 0 : (pointerX_ > PICTURE_WIDTH - 1 ? PICTURE_WIDTH - 1 : pointerX_);
  pointerY_ = pointerY_ < 0 ? 0 : (pointerY_ > PICTURE_HEIGHT - 1 ? PICTURE_HEIGHT - 1 : pointerY_);
}

void Gamepad::MouseUsed() {
  // A pointer in the middle of a tap stays, as its release is still to come.
  if (!pointerVisible_ || penDown_) return;
  pointerVisible_ = false;
  pointerChanged_ = true;
}

bool Gamepad::TakePointerChanged() {
  const bool changed = pointerChanged_;
  pointerChanged_ = false;
  return changed;
}
