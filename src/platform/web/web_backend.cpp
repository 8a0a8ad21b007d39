#include "platform/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/data_folder.h"
#include "platform/input_script.h"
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
  FS.mount(IDBFS, {}, "/data");
  Module.velmoraPage.mountDataFolder(FS);
});

EM_JS(int, DataFolderMounted, (), { return Module.velmoraPage.dataFolderReady() ? 1 : 0; });

}  // namespace

// The browser's store, mounted by MountWebDataFolder before the game looks for its folder.
std::string DefaultDataFolder() { return "/data/"; }

void MountWebDataFolder() {
  StartDataFolderMount();
  while (DataFolderMounted() == 0) emscripten_sleep(5);
}

uint32_t WebBackend::Now() { return static_cast<uint32_t>(static_cast<uint64_t>(emscripten_get_now())); }

void WebBackend::TakePageInput() {
  int point[2] = {0, 0};
  char keyName[KEY_NAME_CAPACITY] = {};
  for (;;) {
    const int kind = TakePageEvent(point, keyName, KEY_NAME_CAPACITY);
    if (kind == PAGE_NONE) return;
    ScriptEvent e;
    switch (kind) {
      case PAGE_PRESS:
      case PAGE_RELEASE:
        e.kind = kind == PAGE_PRESS ? ScriptEventKind::PRESS : ScriptEventKind::RELEASE;
        e.x = std::clamp(point[0], 0, PICTURE_WIDTH - 1);
        e.y = std::clamp(point[1], 0, PICTURE_HEIGHT - 1);
        PostInputEvent(e);
        break;
      case PAGE_KEY_DOWN:
      case PAGE_KEY_UP:
        e.kind = kind == PAGE_KEY_DOWN ? ScriptEventKind::KEY_DOWN : ScriptEventKind::KEY_UP;
        e.keyCode = WebKeyButtonCode(keyName);
        if (e.keyCode != 0) PostInputEvent(e);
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
  TakePageInput();
  if (!queueEmpty || !QueueEmpty()) return;
  // The one place the game's blocking loop gives the browser its turn: input, drawing and audio
  // callbacks all happen while the loop sleeps here.
  emscripten_sleep(IdleWaitMs(lastTickStart_, Now(), ticks_));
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
  ++ticks_;
  lastTickStart_ = Now();
}

void WebBackend::DataFilesChanged() { KeepDataFolder(); }
