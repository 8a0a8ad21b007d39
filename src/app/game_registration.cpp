/*
 * Ties the separately written screens to the shell through one constant table that pairs a screen
 * number with its frame and input routines. RunGame registers the table and the sound hook, then
 * enters the main loop and passes its exit code back. A new screen needs its header and a row
 * here.
 */
#include "app/game_registration.h"

#include <iterator>

#include "events/archery.h"
#include "events/hammer.h"
#include "events/hurdles.h"
#include "events/javelin.h"
#include "events/long_jump.h"
#include "events/skeet.h"
#include "events/sprint.h"
#include "platform/window.h"
#include "screens/about.h"
#include "screens/best5.h"
#include "screens/congrats.h"
#include "screens/options.h"
#include "screens/results.h"
#include "screens/select_event.h"
#include "screens/splash.h"
#include "screens/start_game.h"
#include "screens/title.h"
#include "shell/main_loop.h"
#include "shell/screen_table.h"
#include "sound/sound.h"
#include "store/records.h"

namespace {

// The screens that exist; each screen's file pair provides its two routines.
constexpr ScreenRoutines SCREENS[] = {
    {SCREEN_SPLASH, SplashFrame, SplashInput},
    {SCREEN_TITLE, TitleFrame, TitleInput},
    {SCREEN_START, StartGameFrame, StartGameInput},
    {SCREEN_SELECT_EVENT, SelectEventFrame, SelectEventInput},
    {SCREEN_SPRINT, SprintFrame, SprintInput},
    {SCREEN_ARCHERY, ArcheryFrame, ArcheryInput},
    {SCREEN_HURDLES, HurdlesFrame, HurdlesInput},
    {SCREEN_LONG_JUMP, LongJumpFrame, LongJumpInput},
    {SCREEN_JAVELIN, JavelinFrame, JavelinInput},
    {SCREEN_SKEET, SkeetFrame, SkeetInput},
    {SCREEN_HAMMER, HammerFrame, HammerInput},
    {SCREEN_OPTIONS, OptionsFrame, OptionsInput},
    {SCREEN_BEST5, Best5Frame, Best5Input},
    {SCREEN_ABOUT, AboutFrame, AboutInput},
    {SCREEN_CONGRATS, CongratsFrame, CongratsInput},
    {SCREEN_RESULTS, ResultsFrame, ResultsInput},
};

}  // namespace

void RegisterGame() {
  // The count comes from the table itself, so adding or removing a row needs no second edit.
  RegisterScreens(SCREENS, static_cast<int32_t>(std::size(SCREENS)));
  // The store calls sound through this pointer, which spares it a dependency on the sound code.
  g_recordEffect = PlayEffect;
}

int RunGame() {
  RegisterGame();
  return RunMainLoop(PlatformModuleHandle(), nullptr, "", 1);
}
