// Game API stand-in: a 240x320 RGB565 frame buffer with its pitches, the buttons and their key list.
#pragma once
#include <cstdint>
#include "platform/types.h"

struct GXDisplayProperties {
  uint32_t cxWidth;
  uint32_t cyHeight;
  int32_t cbxPitch;
  int32_t cbyPitch;
  int32_t cBPP;
  uint32_t ffFormat;
};
static_assert(sizeof(GXDisplayProperties) == 24);

struct GXPoint {
  int32_t x;
  int32_t y;
};

struct GXKey {
  int16_t code;
  GXPoint position;
};

struct GXKeyList {
  int16_t vkUp;
  GXPoint ptUp;
  int16_t vkDown;
  GXPoint ptDown;
  int16_t vkLeft;
  GXPoint ptLeft;
  int16_t vkRight;
  GXPoint ptRight;
  int16_t vkA;
  GXPoint ptA;
  int16_t vkB;
  GXPoint ptB;
  int16_t vkC;
  GXPoint ptC;
  int16_t vkStart;
  GXPoint ptStart;
};
static_assert(sizeof(GXKeyList) == 96);

constexpr uint32_t GX_FULLSCREEN = 0x01;
constexpr int GX_NORMALKEYS = 0x02;

// Key codes the backends deliver for the eight buttons.
constexpr int16_t KEYCODE_UP = 0x26;
constexpr int16_t KEYCODE_DOWN = 0x28;
constexpr int16_t KEYCODE_LEFT = 0x25;
constexpr int16_t KEYCODE_RIGHT = 0x27;
constexpr int16_t KEYCODE_A = 0xC1;
constexpr int16_t KEYCODE_B = 0xC2;
constexpr int16_t KEYCODE_C = 0xC3;
constexpr int16_t KEYCODE_START = 0xC4;

int GXOpenDisplay(HWND hwnd, uint32_t flags);
int GXCloseDisplay();
// Null when the display is not open or is suspended.
void* GXBeginDraw();
int GXEndDraw();
int GXOpenInput();
int GXCloseInput();
GXDisplayProperties GXGetDisplayProperties();
GXKeyList GXGetDefaultKeys(int layout);
int GXSuspend();
int GXResume();
