/*
 * Keeps one 16-bit frame buffer that is drawn into between GXBeginDraw and GXEndDraw, the latter
 * telling the active backend that a frame is done. GXOpenDisplay has to succeed first, because it
 * sizes the buffer from the backend's pitches. ReadDisplayUpright walks the layout saved then to
 * copy the picture out row by row.
 */
#include "platform/gapi.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/backend.h"

namespace {

bool g_displayOpen = false;
bool g_inputOpen = false;
bool g_suspended = false;
bool g_drawing = false;
std::vector<uint16_t> g_frameMemory;
std::ptrdiff_t g_frameOrigin = 0;
GXDisplayProperties g_layout = {};

// Lays out memory so that every pixel reached through the pitches stays inside it.
void AllocateFrameMemory(const GXDisplayProperties& p) {
  const std::ptrdiff_t xStep = p.cbxPitch / 2;
  const std::ptrdiff_t yStep = p.cbyPitch / 2;
  std::ptrdiff_t lowest = 0, highest = 0;
  // Pitches may be negative, so the extreme offsets lie at the corners. With cbxPitch 2 and
  // cbyPitch -480 the steps are 1 and -240: lowest is -76560, highest 239, giving 76800 pixels
  // with the origin at index 76560.
  for (std::ptrdiff_t corner : {std::ptrdiff_t{0}, 239 * xStep, 319 * yStep, 239 * xStep + 319 * yStep}) {
    lowest = std::min(lowest, corner);
    highest = std::max(highest, corner);
  }
  g_frameMemory.assign(static_cast<size_t>(highest - lowest + 1), 0);
  g_frameOrigin = -lowest;
  g_layout = p;
}

}  // namespace

int GXOpenDisplay(HWND hwnd, uint32_t) {
  Backend* backend = ActiveBackend();
  if (hwnd == nullptr || backend == nullptr || !backend->OpenDisplay()) return 0;
  AllocateFrameMemory(backend->DisplayProperties());
  g_displayOpen = true;
  g_suspended = false;
  return 1;
}

int GXCloseDisplay() {
  // The frame memory stays allocated, so ReadDisplayUpright can still copy the last picture.
  g_displayOpen = false;
  return 1;
}

void* GXBeginDraw() {
  if (!g_displayOpen || g_suspended) return nullptr;
  g_drawing = true;
  return g_frameMemory.data() + g_frameOrigin;
}

int GXEndDraw() {
  // Without a successful GXBeginDraw before it, the backend hears of no frame.
  if (!g_drawing) return 0;
  g_drawing = false;
  if (ActiveBackend() != nullptr) ActiveBackend()->FrameDrawn();
  return 1;
}

int GXOpenInput() {
  g_inputOpen = true;
  return 1;
}

int GXCloseInput() {
  g_inputOpen = false;
  return 1;
}

GXDisplayProperties GXGetDisplayProperties() {
  return ActiveBackend() != nullptr ? ActiveBackend()->DisplayProperties() : GXDisplayProperties{};
}

GXKeyList GXGetDefaultKeys(int) {
  GXKeyList keys = {};
  keys.vkUp = KEYCODE_UP;
  keys.vkDown = KEYCODE_DOWN;
  keys.vkLeft = KEYCODE_LEFT;
  keys.vkRight = KEYCODE_RIGHT;
  keys.vkA = KEYCODE_A;
  keys.vkB = KEYCODE_B;
  keys.vkC = KEYCODE_C;
  keys.vkStart = KEYCODE_START;
  return keys;
}

int GXSuspend() {
  g_suspended = true;
  return 1;
}

int GXResume() {
  g_suspended = false;
  return 1;
}

bool ButtonInputOpen() { return g_inputOpen; }

uint16_t* FrameBufferBase() { return g_frameMemory.empty() ? nullptr : g_frameMemory.data() + g_frameOrigin; }

void ReadDisplayUpright(uint16_t* out) {
  const std::ptrdiff_t xStep = g_layout.cbxPitch / 2;
  const std::ptrdiff_t yStep = g_layout.cbyPitch / 2;
  const uint16_t* base = FrameBufferBase();
  for (int i = 0; i < 320; ++i) {
    // Output is packed 240 pixels to a row whatever the pitches; before the first open it is all
    // zero.
    for (int j = 0; j < 240; ++j) out[i * 240 + j] = base != nullptr ? base[i * yStep + j * xStep] : 0;
  }
}
