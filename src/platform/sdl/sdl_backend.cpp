/*
 * Runs the game's window, input and clock on SDL. Start checks for another running copy and brings
 * up video and the gamepad; OpenDisplay then makes window, renderer and texture, and FrameDrawn
 * sends the game's frame buffer through them to the screen. Pump drains SDL's events into Handle,
 * which turns keys, mouse, touches and controllers into ScriptEvents, and Post hands these to the
 * game, the journal and the recording. With a watched script, Pump posts the script's due events
 * and live game input is swallowed. Now and TickStarted keep the tick count and clock that time
 * those events.
 */
#include "platform/sdl/sdl_backend.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/data_folder.h"
#include "platform/journal.h"
#include "platform/keyboard_keys.h"
#include "platform/options.h"
#include "platform/picture_mapping.h"
#include "platform/resources.h"
#include "platform/sdl/window_icon.h"
#include "platform/screenshot.h"
#include "platform/system.h"
#include "platform/wave_out_backend.h"
#include "platform/window.h"
#include "platform/window_fit.h"

namespace {

DesktopArea UsableDesktop() {
  SDL_Rect usable;
  // When SDL cannot report the desktop, the answer is an area for scale 2 plus a margin: 496 by
  // 688 for a 240x320 picture.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {0, 0, PICTURE_WIDTH * 2 + 16, PICTURE_HEIGHT * 2 + 48};
  return {usable.x, usable.y, usable.w, usable.h};
}

bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code errorA, errorB;
  // The weak form also accepts a folder that does not exist yet. An error on either side counts as
  // a different folder.
  const std::filesystem::path x = std::filesystem::weakly_canonical(a, errorA);
  const std::filesystem::path y = std::filesystem::weakly_canonical(b, errorB);
  // Appending an empty name gives both paths a trailing separator, so "/a/b" and "/a/b/" compare
  // equal.
  return !errorA && !errorB && (x / "") == (y / "");
}

}  // namespace

int16_t KeyboardButtonCode(SDL_Keycode key) {
  // SDL's names of the keys are its own: no video driver is needed to read them.
  static const auto keycodes = [] {
    std::array<SDL_Keycode, std::size(KEYBOARD_KEYS)> codes{};
    // Runs once, on the first call; the table stays in the order of KEYBOARD_KEYS, so an index
    // found in it is valid in both.
    for (size_t i = 0; i < codes.size(); ++i) codes[i] = SDL_GetKeyFromName(KEYBOARD_KEYS[i].sdlName);
    return codes;
  }();
  for (size_t i = 0; i < keycodes.size(); ++i) {
    // SDL answers SDLK_UNKNOWN for a name it does not know, so without the second test an unknown
    // key would match such an entry.
    if (keycodes[i] == key && key != SDLK_UNKNOWN) return KEYBOARD_KEYS[i].code;
  }
  return 0;
}

SdlBackend::SdlBackend(SdlConfig config) : config_(std::move(config)) {}

SdlBackend::~SdlBackend() {
  // Window, renderer and texture depend on the video subsystem and must go before it is shut down.
  // videoStarted_ is still false when Start left early, and then there is nothing to shut down.
  WindowDestroyed();
  gamepad_.reset();
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// True does not promise a display: with another copy running it returns before video starts, so
// gamepad_ and watch_ stay null and callers of them have to check.
bool SdlBackend::Start() {
  instance_ = std::make_unique<SingleInstance>();
  if (instance_->OtherRunning()) return true;  // the entry only raises the other copy
  // SDL keeps the screensaver off by default and reads this hint while video starts, so it has to
  // be set first.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "velmora: cannot open the display: %s\n", SDL_GetError());
    return false;
  }
  videoStarted_ = true;
  // Without a desktop SDL falls back to an invisible driver; a player would see nothing at all.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  const bool invisible = driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
  // An invisible driver named in SDL_VIDEODRIVER was asked for and is accepted; only SDL's own
  // fallback to one ends the start.
  if (invisible && requested == nullptr) {
    std::fprintf(stderr, "velmora: no desktop display found (is DISPLAY or WAYLAND_DISPLAY set?); try --headless\n");
    return false;
  }
  startMs_ = SDL_GetTicks();
  // Needed even when nothing is recorded, because Post stamps every event for the journal too.
  recorder_.Begin(startMs_);
  // The script is moved out of config_, so it can be handed over only once.
  if (config_.watching) watch_ = std::make_unique<WatchFeeder>(std::move(config_.watchScript));
  if (!config_.recordFile.empty()) {
    recording_ = recorder_.Open(config_.recordFile, config_.seed, config_.date);
    if (!recording_) {
      std::fprintf(stderr, "velmora: cannot write the recording '%s'\n", config_.recordFile.c_str());
      return false;
    }
  }
  gamepad_ = std::make_unique<Gamepad>();
  return true;
}

int SdlBackend::ChooseScale() const {
  bool lowered = false;
  const int scale = ChooseWindowScale(config_.scale, UsableDesktop(), &lowered);
  if (lowered) {
    std::fprintf(stderr, "velmora: --scale %d does not fit the desktop; using %d\n", config_.scale, scale);
  }
  return scale;
}

bool SdlBackend::OpenDisplay() {
  // A second call changes nothing while the window stands; after WindowDestroyed the next call
  // builds everything anew.
  if (window_ != nullptr) return true;
  const int scale = ChooseScale();
  const int w = PICTURE_WIDTH * scale, h = PICTURE_HEIGHT * scale;
  int x = 0, y = 0;
  PlaceWindow(UsableDesktop(), w, h, &x, &y);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Velmora", x, y, w, h, flags);
  if (window_ == nullptr) {
    std::fprintf(stderr, "velmora: cannot create the window: %s\n", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, PICTURE_WIDTH, PICTURE_HEIGHT);
  // Vsync keeps a moving picture from tearing; the game's own tick decides the pace either way.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Each fallback gives up one thing more, first hardware drawing and then vsync, so that the
  // window can still open on a machine that offers neither.
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    std::fprintf(stderr, "velmora: cannot draw into the window: %s\n", SDL_GetError());
    return false;
  }
  // SDL applies this hint to textures as they are created, so it must come before
  // SDL_CreateTexture; set later, it would leave this texture as it was.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, PICTURE_WIDTH,
                               PICTURE_HEIGHT);
  if (texture_ == nullptr) {
    std::fprintf(stderr, "velmora: cannot create the picture texture: %s\n", SDL_GetError());
    return false;
  }
  IconSet(nullptr);
  return true;
}

void SdlBackend::DrawPointer(int drawableW, int drawableH) {
  int cx = 0, cy = 0;
  PictureToDrawable(gamepad_->PointerX(), gamepad_->PointerY(), drawableW, drawableH, &cx, &cy, Fit());
  const PictureRect rect = PictureRectFor(drawableW, drawableH, Fit());
  // One picture pixel in drawable pixels, at least 1 so the cross never vanishes in a small
  // window. With rect.w 720 and a 240-wide picture it is 3: the outline's bar is 27 by 9, the
  // white one 21 by 3, which leaves a black edge of 3 all round.
  const int unit = std::max(1, rect.w / PICTURE_WIDTH);
  // A small cross, white on a black outline so it shows on every background.
  const SDL_Rect outline[] = {{cx - 4 * unit, cy - unit, 9 * unit, 3 * unit}, {cx - unit, cy - 4 * unit, 3 * unit, 9 * unit}};
  const SDL_Rect inner[] = {{cx - 3 * unit, cy, 7 * unit, unit}, {cx, cy - 3 * unit, unit, 7 * unit}};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderFillRects(renderer_, outline, 2);
  SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
  SDL_RenderFillRects(renderer_, inner, 2);
}

void SdlBackend::FrameDrawn() {
  if (texture_ == nullptr) return;
  // The game presents every tick; the window is redrawn only when the picture changed or the
  // window needs it, so a still screen costs next to nothing.
  const uint16_t* frame = FrameBufferBase();
  const size_t bytes = sizeof(uint16_t) * PICTURE_WIDTH * PICTURE_HEIGHT;
  // The pointer is not part of the frame buffer, so the comparison below cannot see it move; its
  // change has to force the redraw.
  if (gamepad_ != nullptr && gamepad_->TakePointerChanged()) redrawNeeded_ = true;
  if (!redrawNeeded_ && std::memcmp(shownFrame_.data(), frame, bytes) == 0) return;
  std::memcpy(shownFrame_.data(), frame, bytes);
  redrawNeeded_ = false;
  // The last argument is the length of a row in bytes, two per RGB565 pixel.
  SDL_UpdateTexture(texture_, nullptr, frame, PICTURE_WIDTH * 2);
  int drawableW = 0, drawableH = 0;
  SDL_GetRendererOutputSize(renderer_, &drawableW, &drawableH);
  const PictureRect rect = PictureRectFor(drawableW, drawableH, Fit());
  const SDL_Rect target = {rect.x, rect.y, rect.w, rect.h};
  // Clearing to black paints the bars beside the picture, and is needed for each redraw because
  // SDL does not promise to keep the old contents after a present.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  // The pointer is the window's, drawn over the scaled picture: shots and replays never see it.
  if (gamepad_ != nullptr && gamepad_->PointerVisible()) DrawPointer(drawableW, drawableH);
  SDL_RenderPresent(renderer_);
}

uint32_t SdlBackend::Now() {
  uint32_t now = SDL_GetTicks();
  // Before the first tick there is no tick clock yet, so the start time serves as the reference.
  if (watch_ != nullptr) now = watch_->HeldClock(now, ticks_, ticks_ == 0 ? startMs_ : tickClock_);
  lastNow_ = now;
  return now;
}

void SdlBackend::TickStarted() {
  // Two starts are kept for a tick. tickClock_ is the last time Now gave out, which watch_ may
  // have altered, so Now must be asked before this call. lastTickStart_ is SDL's own time, used
  // for the recorder and for the idle wait in Pump.
  tickClock_ = lastNow_;
  ++ticks_;
  lastTickStart_ = SDL_GetTicks();
  recorder_.TickStarted(lastTickStart_);
  if (gamepad_ != nullptr) gamepad_->Tick();
}

void SdlBackend::GameStateSeen(int screen, int phase) {
  if (config_.trace) tracer_.Seen(ticks_, screen, phase);
}

bool SdlBackend::OtherInstanceRunning() { return instance_ != nullptr && instance_->OtherRunning(); }

void SdlBackend::RaiseOtherInstance() {
  if (instance_ == nullptr) return;
  std::string otherFolder;
  if (!instance_->RaiseOther(&otherFolder)) {
    std::fprintf(stderr, "velmora: the game is already running, but did not answer the request to come forward\n");
    return;
  }
  std::fprintf(stderr, "velmora: the game is already running; its window was brought to the front\n");
  const std::string& asked = CurrentLaunchOptions().dataDir;
  // An empty option stands for the default folder, which is spelt out here so that it can be
  // compared with the one the running copy reports.
  const std::string requested = asked.empty() ? DefaultDataFolder() : asked;
  if (!otherFolder.empty() && !SameFolder(requested, otherFolder)) {
    std::fprintf(stderr, "velmora: the data folder '%s' is not used: the running copy keeps its own, '%s'\n",
                 requested.c_str(), otherFolder.c_str());
  }
}

// The argument is ignored because the icon comes from the resources; that is why OpenDisplay can
// pass null once it has a window.
void SdlBackend::IconSet(void*) { SetWindowIconFromResources(window_); }

void SdlBackend::WindowDestroyed() {
  // SDL frees a renderer's textures along with it, so the texture has to go first. Setting the
  // pointers to null lets the destructor call this again after the window is already gone.
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
}

// Drawing, the pointer and PostStylus all ask here, so that a tap is mapped with the same fit the
// picture was drawn with.
PictureFit SdlBackend::Fit() const {
  // Full screen keeps every picture pixel the same size unless asked to fill the screen.
  const bool full = window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  return full && !config_.stretch ? PictureFit::WHOLE_PIXELS : PictureFit::FILL;
}

void SdlBackend::ToggleFullscreen() {
  if (window_ == nullptr) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // The frame itself may be unchanged, and FrameDrawn would then skip the redraw at the new size.
  redrawNeeded_ = true;
}

void SdlBackend::TakeScreenshot() {
  if (FrameBufferBase() == nullptr) return;
  std::vector<uint16_t> picture(PICTURE_WIDTH * PICTURE_HEIGHT);
  ReadDisplayUpright(picture.data());
  const std::string folder = DataFolder();
  std::vector<std::string> written;
  // The subfolder's name is appended directly, so DataFolder has to end with a separator. An empty
  // folder is treated as a failed write, which keeps the shot out of the current directory.
  if (folder.empty() || !WriteScreenshots(folder + "screenshots", ScreenshotStamp(std::time(nullptr)), picture.data(),
                                          &written)) {
    std::fprintf(stderr, "velmora: cannot write the screenshot into '%sscreenshots'\n", folder.c_str());
    return;
  }
  std::fprintf(stderr, "velmora: screenshot %s and %s\n", written[0].c_str(), written[1].c_str());
  // The sign stays out of the picture, so the next shot and every recording never show it.
  if (window_ != nullptr) {
    SDL_SetWindowTitle(window_, ("Velmora - screenshot saved: " + written[0]).c_str());
    // Pump puts the plain title back once this time has passed; another shot before then simply
    // moves it further on.
    titleResetAt_ = SDL_GetTicks() + SCREENSHOT_SIGN_MS;
    titleChanged_ = true;
  }
}

void SdlBackend::Post(const ScriptEvent& e) {
  ScriptEvent stamped = e;
  stamped.ms = recorder_.Stamp(SDL_GetTicks());
  // The game gets the event as it came; only the copy for the journal and the recording carries
  // the stamp.
  PostInputEvent(e);
  JournalInput(stamped);
  if (recording_) recorder_.Record(stamped);
}

// Takes window coordinates, which differ from drawable pixels on a high-density display, so both
// sizes go into the mapping. penDown_ keeps mouse and touch events in pairs: a release is sent
// only after a press was, so a drag that leaves the picture still ends.
void SdlBackend::PostStylus(bool down, double windowX, double windowY) {
  if (window_ == nullptr) return;
  int windowW = 0, windowH = 0, drawableW = 0, drawableH = 0;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  SDL_GetRendererOutputSize(renderer_, &drawableW, &drawableH);
  const PicturePoint p = WindowToPicture(windowX, windowY, windowW, windowH, drawableW, drawableH, Fit());
  if (down) {
    if (!p.inside || penDown_) return;  // a press on the bars is no tap
    penDown_ = true;
  } else {
    if (!penDown_) return;  // the press was outside the picture; the release lands clamped
    penDown_ = false;
  }
  ScriptEvent e;
  e.kind = down ? ScriptEventKind::PRESS : ScriptEventKind::RELEASE;
  e.x = p.x;
  e.y = p.y;
  Post(e);
}

void SdlBackend::PostTouch(bool down, const SDL_TouchFingerEvent& finger) {
  // One finger is the stylus; touches come normalised to the window.
  if (down && penDown_) return;
  if (down) touchFinger_ = finger.fingerId;
  else if (finger.fingerId != touchFinger_) return;
  int windowW = 0, windowH = 0;
  if (window_ != nullptr) SDL_GetWindowSize(window_, &windowW, &windowH);
  // A finger at 0.25 in a window 480 wide becomes x 120.
  PostStylus(down, finger.x * windowW, finger.y * windowH);
}

void SdlBackend::PostKey(bool down, SDL_Keycode key) {
  const int16_t code = KeyboardButtonCode(key);
  if (code == 0) return;
  ScriptEvent e;
  e.kind = down ? ScriptEventKind::KEY_DOWN : ScriptEventKind::KEY_UP;
  e.keyCode = code;
  Post(e);
}

// True means the event is used up. Live input must not mix with the script, so only a quit or
// Escape reaches the game, without passing through Post. F11, F12 and Alt+Enter return false and
// go on to Handle, as do window and audio events and mouse motion, which only hides the pointer.
// The range test at the end relies on SDL numbering joystick, controller, touch and gesture events
// in one stretch.
bool SdlBackend::HandleWhileWatching(const SDL_Event& event) {
  if (event.type == SDL_QUIT || (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE)) {
    PostInputEvent(ScriptEvent{});  // a default event is "close"
    return true;
  }
  if (event.type == SDL_KEYDOWN) {
    const SDL_Keycode key = event.key.keysym.sym;
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    return !(key == SDLK_F11 || key == SDLK_F12 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)));
  }
  // Keys released, the mouse's buttons, touches, joysticks and controllers.
  return event.type == SDL_KEYUP || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
         (event.type >= SDL_JOYAXISMOTION && event.type <= SDL_MULTIGESTURE);
}

void SdlBackend::Handle(const SDL_Event& event) {
  if (watch_ != nullptr && HandleWhileWatching(event)) return;
  if (gamepad_ != nullptr) {
    padEvents_.clear();
    // One controller event may yield no ScriptEvent or several; either way it is finished here and
    // does not reach the switch below.
    if (gamepad_->Handle(event, &padEvents_)) {
      for (const ScriptEvent& e : padEvents_) Post(e);
      return;
    }
  }
  switch (event.type) {
    case SDL_QUIT: {
      Post(ScriptEvent{});  // a default event is "close"
      break;
    }
    case SDL_WINDOWEVENT:
      // Focus and repaint go to the game as queued window messages, not through Post, so they are
      // not stamped as input.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) PostToQueue(MSG{CurrentWindow(), WM_SETFOCUS, 0, 0});
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) PostToQueue(MSG{CurrentWindow(), WM_KILLFOCUS, 0, 0});
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        redrawNeeded_ = true;
        PostToQueue(MSG{CurrentWindow(), WM_PAINT, 0, 0});
      }
      break;
    // Mouse events that SDL makes from touches are skipped: the touches have their own path.
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID && gamepad_ != nullptr) gamepad_->MouseUsed();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        PostStylus(event.type == SDL_MOUSEBUTTONDOWN, event.button.x, event.button.y);
      }
      break;
    case SDL_AUDIODEVICEADDED:
      if (event.adevice.iscapture == 0) AudioOutputDeviceAdded();
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
      PostTouch(event.type == SDL_FINGERDOWN, event.tfinger);
      break;
    case SDL_KEYDOWN: {
      const SDL_Keycode key = event.key.keysym.sym;
      const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
      if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        // Without the repeat test a held key would flip the window back and forth. The break also
        // covers repeats, so they never reach PostKey.
        if (event.key.repeat == 0) ToggleFullscreen();
        break;
      }
      if (key == SDLK_F12) {
        if (event.key.repeat == 0) TakeScreenshot();
        break;
      }
      // A held button is one press, as on the handheld's buttons.
      if (event.key.repeat == 0) PostKey(true, key);
      break;
    }
    case SDL_KEYUP:
      PostKey(false, event.key.keysym.sym);
      break;
    default:
      break;
  }
}

void SdlBackend::Pump(bool queueEmpty) {
  // The signed difference stays right when the 32-bit millisecond count wraps: with a reset time
  // of 100 just after the wrap and a clock 16 before it, the result is -116, so not yet due.
  if (titleChanged_ && window_ != nullptr && static_cast<int32_t>(SDL_GetTicks() - titleResetAt_) >= 0) {
    SDL_SetWindowTitle(window_, "Velmora");
    titleChanged_ = false;
  }
  // The window is tested before the request is taken, so a request that comes too early is not
  // used up with nothing to raise.
  if (instance_ != nullptr && window_ != nullptr && instance_->TakeRaiseRequest(DataFolder())) {
    SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
    if (config_.trace) std::fprintf(stderr, "raise request\n");
  }
  if (watch_ != nullptr) {
    dueEvents_.clear();
    watch_->TakeDue(ticks_, SDL_GetTicks() - (ticks_ == 0 ? startMs_ : tickClock_), &dueEvents_);
    for (const ScriptEvent& e : dueEvents_) PostInputEvent(e);
    // The script's events are now waiting in the queue; keeping the caller's answer could put the
    // loop to sleep with work to do.
    if (!dueEvents_.empty()) queueEmpty = false;
  }
  SDL_Event event;
  bool any = false;
  while (SDL_PollEvent(&event) != 0) {
    Handle(event);
    any = true;
  }
  // Sleeps only when this call found no event and the queue is empty. The limit is worked out from
  // the last tick's start, and an arriving event ends the wait early and is handled at once.
  if (!any && queueEmpty && SDL_WaitEventTimeout(&event, IdleWaitMs(lastTickStart_, SDL_GetTicks(), ticks_)) != 0) {
    Handle(event);
  }
}
