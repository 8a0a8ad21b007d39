/*
 * Stops the ticks and marks the next screen unready, so its first input message sets it up.
 */
#include "shell/screen_change.h"

#include "shell/main_loop.h"
#include "state/screen_state.h"

void HandOverOnTap(int32_t next) {
  g_frameActive = 0;
  g_screenReady = 0;
  g_screen = next;
}

void HandOverNow(int32_t next) {
  HandOverOnTap(next);
  SendScreenChangeMessage();
}
