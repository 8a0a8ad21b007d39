// The SDL window backend in this process, on SDL's invisible video driver: input events as SDL
// delivers them go in, the game's messages and the drawn window come out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/game_process.h"
#include "platform/backend.h"
#include "platform/data_folder.h"
#include "platform/gapi.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/window.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t PICTURE_COLOR = 0x07E0;  // pure green

// Each test gets a fresh backend and window. Input goes in through Mouse, Finger and Key, which
// queue an SDL event and pump the backend at once, so the resulting game messages can be taken as
// soon as they return. Output is read with TakeMessages and Stylus, or with ShowPicture followed
// by WindowPixel.
class SdlWindowTest : public ::testing::Test {
 protected:
  // The order matters: SDL reads the video driver's name when it starts, so the environment is set
  // before Start, and the backend is made the active one before the display is opened. The window
  // can only be looked up after that.
  void SetUp() override {
    scratch_ = MakeScratchFolder("sdl_window");
    SaveEnv("SDL_VIDEODRIVER", "dummy");
    // A lock folder of our own, so a game the developer is running does not take our start.
    SaveEnv("XDG_RUNTIME_DIR", scratch_.string().c_str());
    ClearQueue();
    SdlConfig config;
    config.scale = 2;
    backend_ = std::make_unique<SdlBackend>(config);
    ASSERT_TRUE(backend_->Start());
    SetActiveBackend(backend_.get());
    ASSERT_EQ(GXOpenDisplay(reinterpret_cast<HWND>(this), GX_FULLSCREEN), 1);
    window_ = SDL_GetWindowFromID(FindWindowId());
    ASSERT_NE(window_, nullptr);
    // The screenshot key then writes below the scratch folder, where the F12 test looks for its
    // files.
    SetDataFolderForTests(scratch_.string() + "/");
  }
  void TearDown() override {
    GXCloseDisplay();
    // The global pointer is cleared before the backend is destroyed, so it never points to a dead
    // object.
    SetActiveBackend(nullptr);
    backend_.reset();
    ClearQueue();
    SetDataFolderForTests("");
    // Entries are restored front to back, so a name should be saved only once per test: a second
    // entry would hold the test's own value and win.
    for (const auto& [name, value] : savedEnv_) {
      if (value.has_value()) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }

  void SaveEnv(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // The old value is copied before setenv, which may invalidate the pointer from getenv. An
    // empty optional records that the variable was not set, so TearDown removes it instead of
    // leaving it blank.
    savedEnv_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
    setenv(name, value, 1);
  }
  // SDL numbers windows from 1 upwards and every test opens a new one, so the id is not fixed and
  // the title decides. The result 0 is no valid id; SDL then returns no window and SetUp stops at
  // its assertion.
  static Uint32 FindWindowId() {
    for (Uint32 id = 1; id < 1000; ++id) {
      SDL_Window* w = SDL_GetWindowFromID(id);
      if (w != nullptr && std::string(SDL_GetWindowTitle(w)) == "Velmora") return id;
    }
    return 0;
  }
  void Resize(int w, int h) {
    SDL_SetWindowSize(window_, w, h);
    // The size change reaches the backend as an event, so it is pumped before a click relies on
    // the new size.
    backend_->Pump(false);
  }
  // Fills the game's picture, lets the backend show it and returns the pixel of the window.
  void ShowPicture() {
    // The colour is written straight into the game's frame; the draw pair after it brings the
    // frame to the window. Nothing is returned, the window is read separately with WindowPixel.
    uint16_t* frame = FrameBufferBase();
    for (int i = 0; i < 240 * 320; ++i) frame[i] = PICTURE_COLOR;
    GXBeginDraw();
    GXEndDraw();
  }
  uint32_t WindowPixel(int x, int y) {
    SDL_Renderer* renderer = SDL_GetRenderer(window_);
    uint32_t pixel = 0;
    const SDL_Rect one = {x, y, 1, 1};
    // The format takes 32 bits per pixel with an unused top byte, which is masked off below. The
    // pitch is 4 because one pixel is read. The picture's 0x07E0 comes back as 0x00FF00.
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGB888, &pixel, 4);
    return pixel & 0xFFFFFF;
  }
  std::vector<MSG> TakeMessages() {
    std::vector<MSG> out;
    MSG m;
    while (PeekMessageRemove(&m)) out.push_back(m);
    return out;
  }
  // Empties the whole queue and drops everything but presses and releases, so key messages still
  // of interest must be taken before this call.
  std::vector<MSG> Stylus() {
    std::vector<MSG> out;
    for (const MSG& m : TakeMessages()) {
      if (m.message == WM_LBUTTONDOWN || m.message == WM_LBUTTONUP) out.push_back(m);
    }
    return out;
  }
  void Push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
    backend_->Pump(false);
  }
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e = {};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window_);
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  // Finger positions are fractions of the window, not pixels: 0.5 in a window 1000 wide means x
  // 500.
  void Finger(Uint32 type, float x, float y, SDL_FingerID finger = 1) {
    SDL_Event e = {};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.windowID = SDL_GetWindowID(window_);
    Push(e);
  }
  // Only the keycode is filled in and the scan code stays zero, so the key has to be recognised by
  // its keycode.
  void Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e = {};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.windowID = SDL_GetWindowID(window_);
    Push(e);
  }

  fs::path scratch_;
  std::unique_ptr<SdlBackend> backend_;
  // Borrowed from SDL by id; the fixture never destroys it.
  SDL_Window* window_ = nullptr;
  std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv_;
};

struct TapCase {
  const char* what;
  int windowW, windowH;
  int x, y;            // window coordinates
  bool reaches;        // a press arrives at all
  int pictureX, pictureY;
};

TEST_F(SdlWindowTest, MouseClicksArriveAtThePicturePixelUnderThemInAnyWindowSize) {
  // The picture keeps its 240:320 shape and is centred. At 1000x700 the scale is 700 / 320 =
  // 2.1875, the picture is 525 wide and starts at 237, so x 761 gives (761 - 237) / 2.1875 = 239,
  // the last column. At 500x1000 the scale is 500 / 240, the picture is about 667 high and the bar
  // above it ends just before row 167.
  const TapCase cases[] = {
      {"scale 2, middle", 480, 640, 240, 320, true, 120, 160},
      {"scale 2, last pixel", 480, 640, 479, 639, true, 239, 319},
      {"bars left and right", 1000, 700, 10, 350, false, 0, 0},
      {"bars left and right, picture's left edge", 1000, 700, 238, 0, true, 0, 0},
      {"bars left and right, picture's right edge", 1000, 700, 761, 699, true, 239, 319},
      {"bars above and below", 500, 1000, 250, 5, false, 0, 0},
      {"bars above and below, top edge", 500, 1000, 0, 167, true, 0, 0},
  };
  for (const TapCase& c : cases) {
    Resize(c.windowW, c.windowH);
    // Drops whatever the resize itself has queued.
    TakeMessages();
    Mouse(SDL_MOUSEBUTTONDOWN, c.x, c.y);
    Mouse(SDL_MOUSEBUTTONUP, c.x, c.y);
    const std::vector<MSG> stylus = Stylus();
    // On a bar the release must stay away as well as the press, or the game would see a release
    // without its press.
    if (!c.reaches) {
      EXPECT_TRUE(stylus.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(stylus.size(), 2u) << c.what;
    EXPECT_EQ(stylus[0].message, WM_LBUTTONDOWN) << c.what;
    EXPECT_EQ(PointParamX(stylus[0].lParam), c.pictureX) << c.what;
    EXPECT_EQ(PointParamY(stylus[0].lParam), c.pictureY) << c.what;
    EXPECT_EQ(stylus[1].message, WM_LBUTTONUP) << c.what;
  }
}

TEST_F(SdlWindowTest, TouchesTakeTheirOwnPathAndTheMouseCopiesOfThemAreSkipped) {
  Resize(1000, 700);  // the picture is 525x700 from x = 237
  TakeMessages();
  // The finger is at window (500, 350), which is picture ((500 - 237) / 2.1875, 350 / 2.1875) =
  // (120, 160). The events are nested, so the copies and the second finger arrive while the first
  // is still down; six events must leave two messages.
  Finger(SDL_FINGERDOWN, 0.5f, 0.5f);
  Mouse(SDL_MOUSEBUTTONDOWN, 500, 350, SDL_TOUCH_MOUSEID);  // what SDL makes of the same touch
  Finger(SDL_FINGERDOWN, 0.9f, 0.9f, 2);                     // a second finger is no stylus
  Finger(SDL_FINGERUP, 0.9f, 0.9f, 2);
  Mouse(SDL_MOUSEBUTTONUP, 500, 350, SDL_TOUCH_MOUSEID);
  Finger(SDL_FINGERUP, 0.5f, 0.5f);
  const std::vector<MSG> stylus = Stylus();
  ASSERT_EQ(stylus.size(), 2u);
  EXPECT_EQ(stylus[0].message, WM_LBUTTONDOWN);
  EXPECT_EQ(PointParamX(stylus[0].lParam), 120);
  EXPECT_EQ(PointParamY(stylus[0].lParam), 160);
  EXPECT_EQ(stylus[1].message, WM_LBUTTONUP);

  Finger(SDL_FINGERDOWN, 0.01f, 0.5f);  // on the left bar
  Finger(SDL_FINGERUP, 0.01f, 0.5f);
  EXPECT_TRUE(Stylus().empty());
}

TEST_F(SdlWindowTest, SpaceIsTheDeviceKeyOfButtonAAndF12WritesBothScreenshots) {
  TakeMessages();
  Key(SDL_KEYDOWN, SDLK_SPACE);
  Key(SDL_KEYUP, SDLK_SPACE);
  const std::vector<MSG> keys = TakeMessages();
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].message, WM_KEYDOWN);
  EXPECT_EQ(static_cast<int16_t>(keys[0].wParam), KEYCODE_B);
  EXPECT_EQ(keys[1].message, WM_KEYUP);

  // Gives the window a known picture before the screenshot is asked for.
  ShowPicture();
  Key(SDL_KEYDOWN, SDLK_F12);
  EXPECT_TRUE(TakeMessages().empty()) << "the screenshot key is not the game's";
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(scratch_ / "screenshots")) names.push_back(entry.path().filename());
  ASSERT_EQ(names.size(), 2u);
  // Both names share the stamp, and '-' sorts before '.', so the three times copy comes first.
  std::sort(names.begin(), names.end());
  // The stamp comes from the real clock, so only the length is compared; the date in the sample
  // name has no meaning.
  EXPECT_EQ(names[0].size(), std::string("velmora-20261218-201502-3x.png").size()) << names[0];
  EXPECT_EQ(names[0].substr(names[0].size() - 7), "-3x.png");
  EXPECT_EQ(names[1].substr(0, 8), "velmora-");
}

TEST_F(SdlWindowTest, ThePadsPointerIsDrawnOverTheScaledPictureAndNeverIntoTheGamesFrame) {
  Resize(480, 640);
  // The invisible window never has the focus, and SDL keeps pads quiet for unfocused windows.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_VirtualJoystickDesc desc = {};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  // The test opens the virtual pad itself because it needs a handle to move the axis and the
  // buttons. The pump that follows lets the backend notice the new device.
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  backend_->Pump(false);

  ShowPicture();
  EXPECT_EQ(WindowPixel(240, 320), 0x00FF00u) << "no pointer before the stick is used";
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  // SDL applies a virtual axis value only when it updates its joysticks, so each change needs a
  // pump. The pointer then moves with the ticks, here three of them.
  backend_->Pump(false);
  for (int t = 0; t < 3; ++t) backend_->TickStarted();
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
  backend_->Pump(false);
  ShowPicture();
  // The pointer stands at picture (150, 160), window (300, 320) at scale 2.
  EXPECT_EQ(WindowPixel(300, 320), 0xFFFFFFu) << "the pointer's white centre";
  EXPECT_EQ(WindowPixel(300 - 8, 320), 0x000000u) << "its dark outline";
  EXPECT_EQ(WindowPixel(240, 320), 0x00FF00u) << "the picture away from the pointer";
  // The frame was refilled before the pointer was drawn, so a pointer painted into it would still
  // be there and lower the count.
  int untouched = 0;
  for (int i = 0; i < 240 * 320; ++i) untouched += FrameBufferBase()[i] == PICTURE_COLOR;
  EXPECT_EQ(untouched, 240 * 320) << "the game's frame holds no pointer";

  TakeMessages();
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_X, 1);
  // Press and release need a pump each; set back to back, the release would overwrite the press
  // before SDL saw it.
  backend_->Pump(false);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_X, 0);
  backend_->Pump(false);
  const std::vector<MSG> stylus = Stylus();
  ASSERT_EQ(stylus.size(), 2u);
  EXPECT_EQ(PointParamX(stylus[0].lParam), 150);
  EXPECT_EQ(PointParamY(stylus[0].lParam), 160);

  SDL_JoystickClose(joystick);
  SDL_JoystickDetachVirtual(index);
  // Lets the backend handle the pad's removal while it still exists.
  backend_->Pump(false);
  SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

}  // namespace
