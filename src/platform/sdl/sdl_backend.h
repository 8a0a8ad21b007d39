// The backend players use: an SDL2 window showing the 240x320 picture scaled up, mouse and touch
// as the stylus, the keyboard and game controllers as the eight buttons.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/picture_mapping.h"
#include "platform/sdl/gamepad.h"
#include "platform/input_recorder.h"
#include "platform/sdl/single_instance.h"
#include "platform/watch.h"

struct SdlConfig {
  int scale = 0;  // 0 = largest integer factor that fits the desktop
  bool fullscreen = false;
  bool stretch = false;  // full screen fills the screen's height at any scale
  bool trace = false;
  std::string recordFile;
  uint64_t seed = 0;
  std::string date;
  // Watching: these events are played in real time and the player's own input is ignored.
  bool watching = false;
  std::vector<ScriptEvent> watchScript;
};

// The device key a keyboard key stands for, or 0.
int16_t KeyboardButtonCode(SDL_Keycode key);

class SdlBackend final : public Backend {
 public:
  explicit SdlBackend(SdlConfig config);
  ~SdlBackend() override;
  // False (with a message on stderr) when SDL cannot start.
  bool Start();

  void Pump(bool queueEmpty) override;
  uint32_t Now() override;
  bool OpenDisplay() override;
  GXDisplayProperties DisplayProperties() override { return {240, 320, 2, 480, 16, 0}; }
  void FrameDrawn() override;
  void TickStarted() override;
  void GameStateSeen(int screen, int phase) override;
  bool OtherInstanceRunning() override;
  void RaiseOtherInstance() override;
  void IconSet(void* icon) override;
  void WindowDestroyed() override;

 private:
  void Handle(const SDL_Event& event);
  // While watching: the quit key and closing the window stop; the rest of the player's input is
  // dropped (true), the window's own keys go on (false).
  bool HandleWhileWatching(const SDL_Event& event);
  // Hands one input event to the game and to the recording.
  void Post(const ScriptEvent& event);
  void PostStylus(bool down, double windowX, double windowY);
  void PostTouch(bool down, const SDL_TouchFingerEvent& finger);
  void PostKey(bool down, SDL_Keycode key);
  void DrawPointer(int drawableW, int drawableH);
  void ToggleFullscreen();
  void TakeScreenshot();
  int ChooseScale() const;
  PictureFit Fit() const;

  SdlConfig config_;
  std::unique_ptr<SingleInstance> instance_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool videoStarted_ = false;
  bool penDown_ = false;
  SDL_FingerID touchFinger_ = 0;
  std::unique_ptr<Gamepad> gamepad_;
  std::vector<ScriptEvent> padEvents_;
  InputRecorder recorder_;
  bool recording_ = false;
  StateTracer tracer_;
  int64_t ticks_ = 0;
  uint32_t lastTickStart_ = 0;
  uint32_t startMs_ = 0;
  uint32_t lastNow_ = 0;    // the clock as last read by the game
  uint32_t tickClock_ = 0;  // the clock the game took as the start of the last tick
  std::unique_ptr<WatchFeeder> watch_;
  std::vector<ScriptEvent> dueEvents_;
  std::vector<uint16_t> shownFrame_ = std::vector<uint16_t>(240 * 320);
  bool redrawNeeded_ = true;
  // After F12 the window's title names the shot for a while.
  static constexpr uint32_t SCREENSHOT_SIGN_MS = 2000;
  uint32_t titleResetAt_ = 0;
  bool titleChanged_ = false;
};
