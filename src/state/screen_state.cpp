/*
 * Starts the game on the splash screen, with the other values zero.
 */
#include "state/screen_state.h"

int32_t g_screen = SCREEN_SPLASH;
int32_t g_screenReady = 0;
int32_t g_frameActive = 0;
int32_t g_running = 0;
int32_t g_quitPrompt = 0;
int32_t g_screenTicks = 0;
uint32_t g_lastTickTime = 0;
