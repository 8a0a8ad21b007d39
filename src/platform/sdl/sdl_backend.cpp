#include "platform/sdl/sdl_backend.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/resources.h"
#include "platform/sdl/window_icon.h"
#include "platform/window.h"

namespace {

constexpr int PICTURE_WIDTH = 240;
constexpr int PICTURE_HEIGHT = 320;
constexpr uint32_t TICK_SPACING_MS = 41;

struct KeyBinding {
  SDL_Keycode key;
  int16_t code;
};
// Arrows for the cross, Z/Space and X for the two action buttons, Escape quits, Enter is Start.
constexpr KeyBinding KEY_BINDINGS[] = {
    {SDLK_UP, KEYCODE_UP},       {SDLK_DOWN, KEYCODE_DOWN}, {SDLK_LEFT, KEYCODE_LEFT},
    {SDLK_RIGHT, KEYCODE_RIGHT}, {SDLK_z, KEYCODE_A},       {SDLK_SPACE, KEYCODE_A},
    {SDLK_x, KEYCODE_B},         {SDLK_ESCAPE, KEYCODE_C},  {SDLK_RETURN, KEYCODE_START},
    {SDLK_KP_ENTER, KEYCODE_START}};

int16_t ButtonCodeFor(SDL_Keycode key) {
  for (const KeyBinding& b : KEY_BINDINGS) {
    if (b.key == key) return b.code;
  }
  return 0;
}

}  // namespace

SdlBackend::SdlBackend(SdlConfig config) : config_(std::move(config)) {}

SdlBackend::~SdlBackend() {
  WindowDestroyed();
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlBackend::Start() {
  instance_ = std::make_unique<SingleInstance>();
  if (instance_->OtherRunning()) return true;  // the entry only raises the other copy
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
  if (invisible && requested == nullptr) {
    std::fprintf(stderr, "velmora: no desktop display found (is DISPLAY or WAYLAND_DISPLAY set?); try --headless\n");
    return false;
  }
  if (!config_.recordFile.empty()) {
    recording_ = recorder_.Open(config_.recordFile, config_.seed, config_.date, SDL_GetTicks());
    if (!recording_) {
      std::fprintf(stderr, "velmora: cannot write the recording '%s'\n", config_.recordFile.c_str());
      return false;
    }
  }
  return true;
}

int SdlBackend::ChooseScale() const {
  if (config_.scale > 0) return config_.scale;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 2;
  // Leave room for the window's own decorations.
  const int byWidth = (usable.w - 16) / PICTURE_WIDTH;
  const int byHeight = (usable.h - 48) / PICTURE_HEIGHT;
  const int scale = byWidth < byHeight ? byWidth : byHeight;
  return scale < 1 ? 1 : scale;
}

bool SdlBackend::OpenDisplay() {
  if (window_ != nullptr) return true;
  const int scale = ChooseScale();
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Velmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, PICTURE_WIDTH * scale,
                             PICTURE_HEIGHT * scale, flags);
  if (window_ == nullptr) {
    std::fprintf(stderr, "velmora: cannot create the window: %s\n", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, PICTURE_WIDTH, PICTURE_HEIGHT);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    std::fprintf(stderr, "velmora: cannot draw into the window: %s\n", SDL_GetError());
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_RenderSetLogicalSize(renderer_, PICTURE_WIDTH, PICTURE_HEIGHT);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, PICTURE_WIDTH,
                               PICTURE_HEIGHT);
  if (texture_ == nullptr) {
    std::fprintf(stderr, "velmora: cannot create the picture texture: %s\n", SDL_GetError());
    return false;
  }
  IconSet(nullptr);
  return true;
}

void SdlBackend::FrameDrawn() {
  if (texture_ == nullptr) return;
  // The game presents every tick; the window is redrawn only when the picture changed or the
  // window needs it, so a still screen costs next to nothing.
  const uint16_t* frame = FrameBufferBase();
  const size_t bytes = sizeof(uint16_t) * PICTURE_WIDTH * PICTURE_HEIGHT;
  if (!redrawNeeded_ && std::memcmp(shownFrame_.data(), frame, bytes) == 0) return;
  std::memcpy(shownFrame_.data(), frame, bytes);
  redrawNeeded_ = false;
  SDL_UpdateTexture(texture_, nullptr, frame, PICTURE_WIDTH * 2);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void SdlBackend::TickStarted() {
  ++ticks_;
  lastTickStart_ = SDL_GetTicks();
  if (recording_) recorder_.TickStarted(SDL_GetTicks());
}

void SdlBackend::GameStateSeen(int screen, int phase) {
  if (config_.trace) tracer_.Seen(ticks_, screen, phase);
}

bool SdlBackend::OtherInstanceRunning() { return instance_ != nullptr && instance_->OtherRunning(); }

void SdlBackend::RaiseOtherInstance() {
  if (instance_ != nullptr) instance_->RaiseOther();
}

void SdlBackend::IconSet(void*) { SetWindowIconFromResources(window_); }

void SdlBackend::WindowDestroyed() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
}

void SdlBackend::ToggleFullscreen() {
  if (window_ == nullptr) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  redrawNeeded_ = true;
}

void SdlBackend::PostStylus(UINT message, int windowX, int windowY) {
  // Window coordinates to picture coordinates through the letterboxed logical size.
  float logicalX = 0, logicalY = 0;
  SDL_RenderWindowToLogical(renderer_, windowX, windowY, &logicalX, &logicalY);
  int x = static_cast<int>(logicalX);
  int y = static_cast<int>(logicalY);
  const bool inside = logicalX >= 0 && logicalY >= 0 && x < PICTURE_WIDTH && y < PICTURE_HEIGHT;
  if (message == WM_LBUTTONDOWN) {
    if (!inside) return;
    penDown_ = true;
  } else {
    if (!penDown_) return;  // the press was outside the picture
    penDown_ = false;
    x = x < 0 ? 0 : (x >= PICTURE_WIDTH ? PICTURE_WIDTH - 1 : x);
    y = y < 0 ? 0 : (y >= PICTURE_HEIGHT ? PICTURE_HEIGHT - 1 : y);
  }
  PostToQueue(MSG{CurrentWindow(), message, message == WM_LBUTTONDOWN ? 1u : 0u, MakePointParam(x, y)});
  if (recording_) {
    ScriptEvent e;
    e.kind = message == WM_LBUTTONDOWN ? ScriptEventKind::PRESS : ScriptEventKind::RELEASE;
    e.x = x;
    e.y = y;
    recorder_.Record(e, SDL_GetTicks());
  }
}

void SdlBackend::PostKey(UINT message, SDL_Keycode key) {
  const int16_t code = ButtonCodeFor(key);
  if (code == 0) return;
  PostToQueue(MSG{CurrentWindow(), message, static_cast<WPARAM>(static_cast<uint16_t>(code)), 0});
  if (recording_) {
    ScriptEvent e;
    e.kind = message == WM_KEYDOWN ? ScriptEventKind::KEY_DOWN : ScriptEventKind::KEY_UP;
    e.keyCode = code;
    recorder_.Record(e, SDL_GetTicks());
  }
}

void SdlBackend::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      PostToQueue(MSG{CurrentWindow(), WM_CLOSE, 0, 0});
      if (recording_) recorder_.Record(ScriptEvent{}, SDL_GetTicks());  // a default event is "close"
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) PostToQueue(MSG{CurrentWindow(), WM_SETFOCUS, 0, 0});
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) PostToQueue(MSG{CurrentWindow(), WM_KILLFOCUS, 0, 0});
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        redrawNeeded_ = true;
        PostToQueue(MSG{CurrentWindow(), WM_PAINT, 0, 0});
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) PostStylus(WM_LBUTTONDOWN, event.button.x, event.button.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) PostStylus(WM_LBUTTONUP, event.button.x, event.button.y);
      break;
    case SDL_KEYDOWN: {
      const SDL_Keycode key = event.key.keysym.sym;
      const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
      if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        if (event.key.repeat == 0) ToggleFullscreen();
        break;
      }
      // A held button is one press, as on the handheld's buttons.
      if (event.key.repeat == 0) PostKey(WM_KEYDOWN, key);
      break;
    }
    case SDL_KEYUP:
      PostKey(WM_KEYUP, event.key.keysym.sym);
      break;
    default:
      break;
  }
}

void SdlBackend::Pump(bool queueEmpty) {
  if (instance_ != nullptr && window_ != nullptr && instance_->TakeRaiseRequest()) {
    SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
    if (config_.trace) std::fprintf(stderr, "raise request\n");
  }
  SDL_Event event;
  bool any = false;
  while (SDL_PollEvent(&event) != 0) {
    Handle(event);
    any = true;
  }
  if (!any && queueEmpty && SDL_WaitEventTimeout(&event, IdleWaitMs()) != 0) Handle(event);
}

int SdlBackend::IdleWaitMs() const {
  // Sleep until input arrives or until just before the next tick can be due, so an idle game
  // does not hold a core; the loop's own tick test decides as always, 1 ms polls at the end.
  const uint32_t now = SDL_GetTicks();
  const uint32_t wakeAt = lastTickStart_ + TICK_SPACING_MS - 1;
  if (ticks_ == 0 || static_cast<int32_t>(wakeAt - now) <= 1) return 1;
  return static_cast<int>(std::min<uint32_t>(wakeAt - now, TICK_SPACING_MS));
}
