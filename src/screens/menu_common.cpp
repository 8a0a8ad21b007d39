/*
 * Provides the loading caption, arrow blink and click sound for the menu screens; LoadMenuClick
 * has to assign a sample to a channel before PlayMenuClick can sound it.
 */
#include "screens/menu_common.h"

#include <cstring>

#include "gfx/blit.h"
#include "gfx/present.h"
#include "gfx/surfaces.h"
#include "sound/sound.h"
#include "state/handles.h"
#include "store/settings.h"

void ShowLoadingScreen() {
  std::memset(g_backBuffer, 0, sizeof(g_backBuffer));
  BlitKeyed(g_backBuffer, 80, 130, 80, 20, SCREEN_WIDTH, SCREEN_HEIGHT, g_textAtlas, 19, 23, TEXT_ATLAS_WIDTH);
  PresentFrame();
}

void AdvanceArrowAnimation(ArrowAnimation* animation) {
  // The first three calls only count; the fourth clears the count and steps the frame through 0,
  // 1, 2, 3 and back to 0.
  if (++animation->ticks < 4) return;
  animation->ticks = 0;
  animation->frame = (animation->frame + 1) % 4;
}

void PlayMenuClick(int32_t n) {
  if (g_soundMode == SOUND_ON && g_music != nullptr) PlayChannel(g_music, n, 0);
}

void LoadMenuClick(int32_t waveId, int32_t n) {
  WaveSample* sample = WaveSampleById(waveId);
  if (sample == nullptr) return;
  LoadWaveResource(sample, g_hInstance, waveId);
  if (g_music != nullptr) AssignEffect(g_music, sample, n);
}
