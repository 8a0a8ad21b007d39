/*
 * Checks the title screen at two levels: the hit test is called directly with points on and just
 * past the button edges, and the fixture enters the screen and presses it to see which screen
 * follows.
 */
#include "screens/title.h"

#include "events/event_state.h"
#include "screen_test_support.h"
#include "sound/sound.h"
#include "state/screen_state.h"

namespace {

struct HitCase {
  int16_t x, y;
  int32_t button;
};

// x 163 still hits button 1 and 164 returns 0, so 164 is its exclusive right edge.
TEST(TitleHitTest, FiveButtonsWithExclusiveRightAndBottomEdges) {
  const HitCase cases[] = {
      {74, 120, 1},  {163, 141, 1}, {164, 130, 0}, {73, 130, 0},  {100, 142, 0}, {100, 145, 0},
      {59, 149, 2},  {180, 170, 2}, {181, 160, 0}, {71, 177, 3},  {166, 198, 3}, {100, 200, 0},
      {70, 206, 4},  {166, 227, 4}, {100, 230, 0}, {89, 234, 5},  {150, 255, 5}, {151, 240, 0},
      {120, 256, 0}, {0, 0, 0},     {239, 319, 0},
  };
  for (const HitCase& c : cases) EXPECT_EQ(TitleHitTest(c.x, c.y), c.button) << c.x << "," << c.y;
}

class Title : public ScreenTest {};

TEST_F(Title, SetUpResetsTheScoreAndButtonsLeadToTheirScreens) {
  const std::pair<int, int32_t> buttons[] = {
      {130, SCREEN_START}, {160, SCREEN_OPTIONS}, {188, SCREEN_BEST5}, {217, SCREEN_ABOUT}};
  for (auto [y, screen] : buttons) {
    // A score other than 0, so the zero after Enter shows that set-up cleared it.
    g_score = 1234;
    Enter(SCREEN_TITLE);
    EXPECT_EQ(g_score, 0);
    EXPECT_EQ(g_frameActive, 1);
    // x 119 lies inside all four buttons, so y alone picks one.
    Press(119, y);
    EXPECT_EQ(g_screen, screen);
    EXPECT_EQ(g_screenReady, 0);
    EXPECT_EQ(g_frameActive, 0);
    EXPECT_NE(g_music, nullptr) << "the music plays on into the next screen";
  }
}

TEST_F(Title, KeysDoNothing) {
  Enter(SCREEN_TITLE);
  Key(0x26);
  Key(0xC1);
  EXPECT_EQ(g_screen, SCREEN_TITLE);
  EXPECT_EQ(g_screenReady, 1);
}

}  // namespace
