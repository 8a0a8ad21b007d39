#include "platform/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

#include "platform/data_folder.h"
#include "platform/input_script.h"
#include "platform/journal.h"
#include "platform/rgb565.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_wave_out.h"
#include "platform/window.h"

namespace {

constexpr int KEY_NAME_CAPACITY = 32;

// What the page queues; the numbers are the page's own (velmora_page.js).
enum PageInputKind {
  PAGE_NONE = 0,
  PAGE_PRESS = 1,
  PAGE_RELEASE = 2,
  PAGE_KEY_DOWN = 3,
  PAGE_KEY_UP = 4,
  PAGE_FOCUS = 5,
  PAGE_BLUR = 6,
};

// Takes the oldest queued page event: its kind (PAGE_NONE when the queue is empty), a picture
// point for the stylus and a key name for the keys.
EM_JS(int, TakePageEvent, (int* point, char* keyName, int keyCapacity), {
  const e = Module.velmoraPage.takeInput();
  if (!e) return 0;
  HEAP32[point >> 2] = e.x | 0;
  HEAP32[(point >> 2) + 1] = e.y | 0;
  stringToUTF8(e.key || "", keyName, keyCapacity);
  return e.kind;
});

EM_JS(void, ShowPicture, (const uint8_t* rgba, int width, int height), {
  Module.velmoraPage.showPicture(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});

EM_JS(void, KeepDataFolder, (), { Module.velmoraPage.keepDataFolder(); });

EM_JS(void, StartDataFolderMount, (), {
  FS.mkdir("/data");
  Module.velmoraPage.prepare(FS, IDBFS, "/data");
});

EM_JS(int, DataFolderMounted, (), { return Module.velmoraPage.dataFolderReady() ? 1 : 0; });

EM_JS(void, TellPageTick, (double ticks), { Module.velmoraPage.ticks = ticks; });

// The page's strings are handed over in two steps: their length, then their bytes.
EM_JS(int, PageStringLength, (int which), {
  const text = which === 0 ? Module.velmoraPage.leagueUrl() : Module.velmoraPage.watchSession();
  return lengthBytesUTF8(text || "");
});
EM_JS(void, CopyPageString, (int which, char* out, int capacity), {
  const text = which === 0 ? Module.velmoraPage.leagueUrl() : Module.velmoraPage.watchSession();
  stringToUTF8(text || "", out, capacity);
});
EM_JS(void, ShowPageLine, (const char* line), { Module.velmoraPage.say(UTF8ToString(line)); });

std::string PageString(int which) {
  const int length = PageStringLength(which);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  CopyPageString(which, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  return text;
}

// Player input that still counts while watching: QUIT (or Escape) stops it.
bool StopsWatching(int kind, const char* keyName) { return kind == PAGE_KEY_DOWN && std::string(keyName) == "Escape"; }

}  // namespace

// The browser's store, mounted by MountWebDataFolder before the game looks for its folder.
std::string DefaultDataFolder() { return "/data/"; }

void MountWebDataFolder() {
  StartDataFolderMount();
  while (DataFolderMounted() == 0) emscripten_sleep(5);
}

std::string PageLeague() { return PageString(0); }
std::string PageWatchSession() { return PageString(1); }
void SayOnPage(const std::string& line) { ShowPageLine(line.c_str()); }

namespace {
uint32_t RealNow() { return static_cast<uint32_t>(static_cast<uint64_t>(emscripten_get_now())); }
}  // namespace

WebBackend::WebBackend() {
  startMs_ = RealNow();
  recorder_.Begin(startMs_);
}

void WebBackend::StartWatching(std::vector<ScriptEvent> events) { watch_ = std::make_unique<WatchFeeder>(std::move(events)); }

uint32_t WebBackend::Now() {
  uint32_t now = RealNow();
  if (watch_ != nullptr) now = watch_->HeldClock(now, ticks_, ticks_ == 0 ? startMs_ : tickClock_);
  lastNow_ = now;
  return now;
}

void WebBackend::Post(const ScriptEvent& e) {
  ScriptEvent stamped = e;
  stamped.ms = recorder_.Stamp(RealNow());
  PostInputEvent(e);
  JournalInput(stamped);
}

void WebBackend::TakePageInput() {
  int point[2] = {0, 0};
  char keyName[KEY_NAME_CAPACITY] = {};
  for (;;) {
    const int kind = TakePageEvent(point, keyName, KEY_NAME_CAPACITY);
    if (kind == PAGE_NONE) return;
    if (watch_ != nullptr && kind >= PAGE_PRESS && kind <= PAGE_KEY_UP) {
      if (StopsWatching(kind, keyName)) PostInputEvent(ScriptEvent{});  // a default event is "close"
      continue;
    }
    ScriptEvent e;
    switch (kind) {
      case PAGE_PRESS:
      case PAGE_RELEASE:
        e.kind = kind == PAGE_PRESS ? ScriptEventKind::PRESS : ScriptEventKind::RELEASE;
        e.x = std::clamp(point[0], 0, PICTURE_WIDTH - 1);
        e.y = std::clamp(point[1], 0, PICTURE_HEIGHT - 1);
        Post(e);
        break;
      case PAGE_KEY_DOWN:
      case PAGE_KEY_UP:
        e.kind = kind == PAGE_KEY_DOWN ? ScriptEventKind::KEY_DOWN : ScriptEventKind::KEY_UP;
        e.keyCode = WebKeyButtonCode(keyName);
        if (e.keyCode != 0) Post(e);
        break;
      case PAGE_FOCUS:
        PostToQueue(MSG{CurrentWindow(), WM_SETFOCUS, 0, 0});
        break;
      case PAGE_BLUR:
        PostToQueue(MSG{CurrentWindow(), WM_KILLFOCUS, 0, 0});
        break;
      default:
        break;
    }
  }
}

void WebBackend::Pump(bool queueEmpty) {
  ServiceWebWaveOuts();
  if (watch_ != nullptr) {
    dueEvents_.clear();
    watch_->TakeDue(ticks_, RealNow() - (ticks_ == 0 ? startMs_ : tickClock_), &dueEvents_);
    for (const ScriptEvent& e : dueEvents_) PostInputEvent(e);
    if (!dueEvents_.empty()) queueEmpty = false;
  }
  TakePageInput();
  if (!queueEmpty || !QueueEmpty()) return;
  // The one place the game's blocking loop gives the browser its turn: input, drawing and audio
  // callbacks all happen while the loop sleeps here.
  emscripten_sleep(IdleWaitMs(lastTickStart_, RealNow(), ticks_));
  ServiceWebWaveOuts();
  TakePageInput();
}

void WebBackend::FrameDrawn() {
  // The game presents every tick; the canvas is written only when the picture changed.
  ReadDisplayUpright(picture_.data());
  if (shownOnce_ && picture_ == shown_) return;
  shown_ = picture_;
  shownOnce_ = true;
  Rgb565ToRgba(picture_.data(), PICTURE_WIDTH * PICTURE_HEIGHT, rgba_.data());
  ShowPicture(rgba_.data(), PICTURE_WIDTH, PICTURE_HEIGHT);
}

void WebBackend::TickStarted() {
  tickClock_ = lastNow_;
  ++ticks_;
  lastTickStart_ = RealNow();
  recorder_.TickStarted(lastTickStart_);
  TellPageTick(static_cast<double>(ticks_));
}

void WebBackend::DataFilesChanged() { KeepDataFolder(); }
