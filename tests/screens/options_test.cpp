/*
 * Drives the options screen by taps, keys and ticks, then checks the globals it changes, the
 * pixels it draws and what reaches the settings store. Sound, level and button choices take effect
 * at once in those globals; Apply stores them, and Cancel puts the stored values back. A button
 * setup in progress shuts out the level list, and its notices run on ticks, so tests must let them
 * expire before the next key.
 */
#include "screens/options.h"

#include "atlas_probe.h"
#include "screen_test_support.h"
#include "shell/window_setup.h"
#include "sound/sound.h"
#include "state/screen_state.h"
#include "store/settings.h"

namespace {

// Points inside the controls, in screen pixels. Apply and Cancel share BOTTOM_Y because they sit
// in one row.
constexpr int SOUND_X = 100, SOUND_Y = 120;
constexpr int LEVEL_X = 100, LEVEL_Y = 155;
constexpr int SETUP_X = 60, SETUP_Y = 230;
constexpr int SETUP_CANCEL_X = 150, SETUP_CANCEL_Y = 245;
constexpr int APPLY_X = 50, CANCEL_X = 170, BOTTOM_Y = 295;

class Options : public ScreenTest {};

TEST_F(Options, SoundListSetsOnOrOffAndClosesOnAnyTap) {
  Enter(SCREEN_OPTIONS);
  Tap(SOUND_X, SOUND_Y);
  EXPECT_EQ(g_soundMenuOpen, 1);
  Tap(180, 140);
  EXPECT_EQ(g_soundMenuOpen, 0);
  EXPECT_EQ(g_soundMode, SOUND_OFF);
  Tap(SOUND_X, SOUND_Y);
  Tap(202, 115);  // just right of On
  EXPECT_EQ(g_soundMenuOpen, 0);
  // Off was chosen just before, so a near miss wrongly taken as On would show here.
  EXPECT_EQ(g_soundMode, SOUND_OFF);
  Tap(SOUND_X, SOUND_Y);
  Tap(167, 108);
  EXPECT_EQ(g_soundMode, SOUND_ON);
}

TEST_F(Options, LevelListRowsWithTheSharedRowChoosingNormal) {
  // The points lie on both sides of the row borders: 165 is still Easy and 167 already Normal,
  // while 188 still counts as Normal and 189 is Hard.
  const std::pair<int, int32_t> cases[] = {{144, LEVEL_EASY}, {165, LEVEL_EASY}, {167, LEVEL_NORMAL},
                                           {188, LEVEL_NORMAL}, {189, LEVEL_HARD}, {209, LEVEL_HARD}};
  Enter(SCREEN_OPTIONS);
  for (auto [y, level] : cases) {
    // 0 is none of the three levels, so a tap that chooses nothing cannot pass by leaving the
    // former level in place.
    g_level = 0;
    Tap(LEVEL_X, LEVEL_Y);
    ASSERT_EQ(g_levelMenuOpen, 1);
    Tap(200, y);
    EXPECT_EQ(g_levelMenuOpen, 0);
    EXPECT_EQ(g_level, level) << "row " << y;
  }
  g_level = LEVEL_HARD;
  Tap(LEVEL_X, LEVEL_Y);
  Tap(LEVEL_X, LEVEL_Y);  // outside the open list
  EXPECT_EQ(g_levelMenuOpen, 0);
  EXPECT_EQ(g_level, LEVEL_HARD);
  EXPECT_EQ(g_soundMenuOpen, 0);
}

// Setup goes through steps: 1 waits for the key of Button A, 2 for that of Button B, and 3 only
// shows the last notice. An accepted key raises g_setupChanged, which lasts for 10 ticks and falls
// on the 11th; keys pressed in between are dropped.
TEST_F(Options, ButtonSetupTakesTwoKeysEachFollowedByButtonChanged) {
  Enter(SCREEN_OPTIONS);
  Tap(SETUP_X, SETUP_Y);
  EXPECT_EQ(g_buttonSetup, 1);
  EXPECT_EQ(g_setupStep, 1);
  // A key without an index neither advances the step nor raises the notice, so step 1 keeps
  // waiting for another key.
  for (int16_t key : {g_keys.vkC, g_keys.vkStart, static_cast<int16_t>(0x41)}) {
    Key(key);
    EXPECT_EQ(g_setupStep, 1) << "key " << key << " has no button index";
    EXPECT_EQ(g_setupChanged, 0);
  }
  Tap(LEVEL_X, LEVEL_Y);
  EXPECT_EQ(g_levelMenuOpen, 0) << "during setup only its cancel reacts";

  Key(g_keys.vkUp);
  EXPECT_EQ(g_buttonA, 1);
  EXPECT_EQ(g_setupStep, 2);
  EXPECT_EQ(g_setupChanged, 1);
  Key(g_keys.vkLeft);
  // 6 is the stored Button B; had the Left key been taken, it would be 3.
  EXPECT_EQ(g_buttonB, 6) << "keys wait while Button Changed shows";
  Ticks(10);
  EXPECT_EQ(g_setupChanged, 1);
  Ticks(1);
  EXPECT_EQ(g_setupChanged, 0);
  EXPECT_EQ(g_buttonSetup, 1);

  Key(g_keys.vkA);
  // The A key has index 6, which Button B already held, so only the move to step 3 shows that the
  // key was taken.
  EXPECT_EQ(g_buttonB, 6);
  EXPECT_EQ(g_setupStep, 3);
  Ticks(11);
  EXPECT_EQ(g_setupChanged, 0);
  EXPECT_EQ(g_buttonSetup, 0) << "setup ends after the second Button Changed";
  EXPECT_EQ(g_setupStep, 0);
  EXPECT_EQ(g_buttonA, 1);

  // The first press sets Button A to 5, the second falls into the notice, and the third, after 11
  // ticks, sets Button B.
  Tap(SETUP_X, SETUP_Y);
  Key(g_keys.vkB);
  Key(g_keys.vkB);  // still showing Button Changed: ignored
  Ticks(11);
  Key(g_keys.vkB);
  EXPECT_EQ(g_buttonA, 5);
  EXPECT_EQ(g_buttonB, 5) << "the same key may serve both buttons";
}

TEST_F(Options, SetupCancelDuringStepTwoKeepsTheNewButtonA) {
  Enter(SCREEN_OPTIONS);
  Tap(SETUP_X, SETUP_Y);
  Key(g_keys.vkRight);
  Ticks(11);
  ASSERT_EQ(g_setupStep, 2);
  // This cancel only ends the setup. Button A changed as soon as its key was taken, and undoing
  // that is left to the screen's own Cancel.
  Tap(SETUP_CANCEL_X, SETUP_CANCEL_Y);
  EXPECT_EQ(g_buttonSetup, 0);
  EXPECT_EQ(g_setupStep, 0);
  EXPECT_EQ(g_buttonA, 4);
  EXPECT_EQ(g_buttonB, 6);
  Key(g_keys.vkUp);
  EXPECT_EQ(g_buttonB, 6) << "no setup, no assignment";
}

TEST_F(Options, ApplySavesAndCancelPutsTheStoredValuesBack) {
  Enter(SCREEN_OPTIONS);
  Tap(LEVEL_X, LEVEL_Y);
  Tap(200, 200);  // Hard
  // With the pen-down alone the title has not set itself up yet, so the state handed over to it
  // can be checked.
  Press(CANCEL_X, BOTTOM_Y);
  EXPECT_EQ(g_screen, SCREEN_TITLE);
  EXPECT_EQ(g_screenReady, 0);
  EXPECT_EQ(g_frameActive, 0);
  EXPECT_EQ(g_music, nullptr);
  EXPECT_EQ(g_level, LEVEL_NORMAL) << "cancel puts the stored level back in effect";
  Enter(SCREEN_OPTIONS);
  EXPECT_EQ(g_level, LEVEL_NORMAL) << "the next visit shows the stored level";

  Tap(LEVEL_X, LEVEL_Y);
  Tap(200, 150);  // Easy
  Tap(SETUP_X, SETUP_Y);
  Key(g_keys.vkDown);
  // Without these ticks the second key would be dropped while the first notice shows.
  Ticks(11);
  Key(g_keys.vkLeft);
  Ticks(11);
  Tap(SOUND_X, SOUND_Y);
  Tap(180, 140);  // Off
  Press(APPLY_X, BOTTOM_Y);
  EXPECT_EQ(g_screen, SCREEN_TITLE);
  EXPECT_EQ(g_music, nullptr);
  // The live values are cleared so that what is read next can only have come from the store.
  g_level = g_buttonA = g_buttonB = g_soundMode = 0;
  LoadSettings();
  EXPECT_EQ(g_level, LEVEL_EASY);
  EXPECT_EQ(g_buttonA, 2);
  EXPECT_EQ(g_buttonB, 3);
  EXPECT_EQ(g_soundMode, SOUND_OFF);
}

// A cancelled change must not become permanent when the start screen later saves the settings.
TEST_F(Options, CancelPutsTheStoredSettingsBackSoTheStartScreenCannotStoreThem) {
  Enter(SCREEN_OPTIONS);
  Tap(SOUND_X, SOUND_Y);
  Tap(180, 140);  // Off
  Tap(LEVEL_X, LEVEL_Y);
  Tap(200, 200);  // Hard
  Tap(SETUP_X, SETUP_Y);
  Key(g_keys.vkRight);
  Ticks(11);
  Key(g_keys.vkUp);
  Ticks(11);
  // If a choice had not taken effect, the checks after Cancel would pass with nothing to put back.
  ASSERT_EQ(g_buttonA, BUTTON_INDEX_RIGHT);
  ASSERT_EQ(g_buttonB, BUTTON_INDEX_UP);
  ASSERT_EQ(g_soundMode, SOUND_OFF);
  Tap(CANCEL_X, BOTTOM_Y);
  ASSERT_EQ(g_screen, SCREEN_TITLE);
  EXPECT_EQ(g_soundMode, SOUND_ON) << "Sound as stored";
  EXPECT_EQ(g_level, LEVEL_NORMAL) << "Level as stored";
  EXPECT_EQ(g_buttonA, BUTTON_INDEX_KEY_B) << "Button A as stored";
  EXPECT_EQ(g_buttonB, BUTTON_INDEX_KEY_A) << "Button B as stored";

  // START, then BACK, which saves whatever is in effect.
  Ticks(12);
  Tap(119, 131);
  ASSERT_EQ(g_screen, SCREEN_START);
  Ticks(12);
  Tap(50, 300);
  ASSERT_EQ(g_screen, SCREEN_TITLE) << "BACK leads to the title";
  g_soundMode = g_level = g_buttonA = g_buttonB = 0;
  LoadSettings();
  EXPECT_EQ(g_soundMode, SOUND_ON);
  EXPECT_EQ(g_level, LEVEL_NORMAL);
  EXPECT_EQ(g_buttonA, BUTTON_INDEX_KEY_B) << "the cancelled Right arrow was stored as Button A";
  EXPECT_EQ(g_buttonB, BUTTON_INDEX_KEY_A);

  // After an Apply the applied values are the stored ones that a later cancel keeps.
  Enter(SCREEN_OPTIONS);
  Tap(LEVEL_X, LEVEL_Y);
  Tap(200, 150);  // Easy
  Tap(APPLY_X, BOTTOM_Y);
  Enter(SCREEN_OPTIONS);
  Tap(LEVEL_X, LEVEL_Y);
  Tap(200, 200);  // Hard
  Tap(CANCEL_X, BOTTOM_Y);
  EXPECT_EQ(g_level, LEVEL_EASY);
}

TEST_F(Options, TheClickIsRequestedWhateverTheSoundModeAndHeardOnlyIfTheOutputOpened) {
  AddWave(184);
  for (int32_t mode : {SOUND_ON, SOUND_OFF}) {
    g_soundMode = mode;
    SaveSettings();
    Enter(SCREEN_OPTIONS);
    ASSERT_NE(g_music, nullptr);
    // With sound off the music object still exists but its output is not open. The click's channel
    // becomes active all the same, unlike on the start screen, which asks the sound mode first.
    EXPECT_EQ(g_music->open.load() != 0, mode == SOUND_ON);
    EXPECT_EQ(g_music->effects[0].active.load(), 0);
    Tap(SOUND_X, SOUND_Y);
    EXPECT_NE(g_music->effects[0].active.load(), 0) << "sound mode " << mode;
    Tap(0, 0);
  }
}

// One colour for each picture piece, so that a single pixel read back tells which piece was drawn
// there.
constexpr uint16_t PROMPT_A = 0x0301, PROMPT_B = 0x0302, CHANGED = 0x0303, LEVEL_LIST = 0x0304, SOUND_LIST = 0x0305;
constexpr uint16_t Value(int i) { return static_cast<uint16_t>(0x0310 + i); }  // Easy, Normal, Hard, On, Off

TEST_F(Options, FramesShowTheCurrentValuesListsAndSetupPanels) {
  Enter(SCREEN_OPTIONS);
  // The order matters: entering sets the screen up, so the probe colours go in afterwards.
  uint16_t* atlas = g_optionsAtlas;
  std::fill(std::begin(g_optionsAtlas), std::end(g_optionsAtlas), KEY_COLOR);
  PaintProbe(atlas, 300, 0, 0, 164, 52, PROMPT_A);
  PaintProbe(atlas, 300, 0, 52, 164, 52, PROMPT_B);
  PaintProbe(atlas, 300, 0, 104, 164, 52, CHANGED);
  PaintProbe(atlas, 300, 164, 0, 75, 73, LEVEL_LIST);
  PaintProbe(atlas, 300, 164, 73, 40, 52, SOUND_LIST);
  // The value pieces are stacked 22 pixels apart: piece 3, On, starts at y 66.
  for (int i = 0; i < 5; ++i) PaintProbe(atlas, 300, 239, 22 * i, 61, 21, Value(i));
  std::fill(std::begin(g_background), std::end(g_background), PROBE_BACKGROUND);

  const std::pair<int32_t, int32_t> values[] = {{LEVEL_EASY, SOUND_ON}, {LEVEL_NORMAL, SOUND_OFF}, {LEVEL_HARD, SOUND_ON}};
  for (auto [level, sound] : values) {
    g_level = level;
    g_soundMode = sound;
    Ticks(1);
    // Levels count from 1 and use pieces 0 to 2. The sound modes follow, so On, mode 1, uses piece
    // 3.
    EXPECT_EQ(ProbeAt(168, 146), Value(level - 1));
    EXPECT_EQ(ProbeAt(168, 110), Value(sound + 2));
    EXPECT_EQ(ProbeAt(38, 213), PROBE_BACKGROUND);
  }
  g_level = 7;  // no value piece for a level outside 1..3
  Ticks(1);
  EXPECT_EQ(ProbeAt(168, 146), PROBE_BACKGROUND);

  Tap(LEVEL_X, LEVEL_Y);
  Ticks(1);
  EXPECT_EQ(ProbeAt(165, 142), LEVEL_LIST);
  Tap(0, 0);
  Tap(SOUND_X, SOUND_Y);
  Ticks(1);
  EXPECT_EQ(ProbeAt(165, 106), SOUND_LIST);
  Tap(0, 0);

  Tap(SETUP_X, SETUP_Y);
  Ticks(1);
  EXPECT_EQ(ProbeAt(38, 213), PROMPT_A);
  Key(g_keys.vkUp);
  Ticks(1);
  EXPECT_EQ(ProbeAt(38, 213), CHANGED);
  // The notice has had one tick already, so these ten end it; the tick after them draws the prompt
  // for Button B.
  Ticks(10);
  Ticks(1);
  EXPECT_EQ(ProbeAt(38, 213), PROMPT_B);
}

}  // namespace
