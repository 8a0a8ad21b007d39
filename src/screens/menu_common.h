// Small pieces the menu screens share.
#pragma once
#include <cstdint>

// Black screen with the LOADING caption, shown at once while a screen decodes its pictures.
void ShowLoadingScreen();

// The blinking arrows beside BACK, NEXT, PREV: frame 0..3, advanced every 4 ticks.
struct ArrowAnimation {
  int32_t frame;
  int32_t ticks;
};
void AdvanceArrowAnimation(ArrowAnimation* animation);

// Plays a click on the menu engine's channel n when sound is on.
void PlayMenuClick(int32_t n);
// Loads WAVE resource id into menu channel n of the menu engine.
void LoadMenuClick(int32_t waveId, int32_t n);
