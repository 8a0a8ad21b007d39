// The skeet round itself: launching the clays at the quickening pace, flying them along their
// paths with the sights tracking them, the shots, the score popups and the bonus bird.
#pragma once
#include <cstdint>

constexpr int32_t SKEET_SHELLS = 30;
constexpr int32_t SIGHT_SIZE = 15;
constexpr int32_t LEFT_SIGHT_X = 85;
constexpr int32_t RIGHT_SIGHT_X = 140;
constexpr int32_t SIGHT_REST_Y = 200;
constexpr int32_t FIRST_LAUNCH_INTERVAL = 20;
constexpr int32_t FIRST_CLAY_STEP_TICKS = 3;
constexpr int32_t POPUP_COUNT = 5;
constexpr int32_t POPUP_LAST_AGE = 9;
constexpr int32_t BIRD_POPUP_AGE = 6;
constexpr int32_t CLAY_POINTS = 100;
constexpr int32_t BONUS_500_STREAK = 5;
constexpr int32_t BONUS_1000_STREAK = 10;
constexpr int32_t BIRD_SCORE = 1000;
constexpr int32_t BIRD_ROUND_POINTS = 2000;
constexpr int32_t BIRD_START_X = 240;
constexpr int32_t BIRD_START_Y = 183;
constexpr int32_t BIRD_GONE_X = -10;

constexpr int32_t EFFECT_SHOT = 0;
constexpr int32_t EFFECT_LAUNCH = 1;
constexpr int32_t EFFECT_EMPTY_CLICK = 6;

struct SightRecord {
  int32_t x;
  int32_t y;
};

struct ScorePopup {
  int32_t inUse;
  int32_t x;
  int32_t y;
  int32_t age;  // ticks shown so far
  int32_t value;
};

struct BirdRecord {
  int32_t x;
  int32_t y;
  int32_t frame;  // for the burst: 1..5 while it shows, 0 for none
};

// The skeet's own state: the round's, and the choice of paths that outlasts it.
struct SkeetState {
  // Set by a round without a miss; only the screen's set-up clears it.
  int32_t useTable2 = 0;

  // What every round starts afresh.
  SightRecord leftSight = {LEFT_SIGHT_X, SIGHT_REST_Y};
  SightRecord rightSight = {RIGHT_SIGHT_X, SIGHT_REST_Y};
  int32_t ammo = SKEET_SHELLS;
  int32_t launchTimer = 0;
  int32_t launchInterval = FIRST_LAUNCH_INTERVAL;
  int32_t clayStepTicks = FIRST_CLAY_STEP_TICKS;
  int32_t claysDone = 0;
  int32_t roundHits = 0;
  int32_t hitStreak = 0;
  int32_t streakFor500 = 0;
  int32_t streakFor1000 = 0;
  ScorePopup scorePopups[POPUP_COUNT] = {};
  BirdRecord bird = {BIRD_START_X, BIRD_START_Y, 0};
  BirdRecord birdBurst = {};
  int32_t displayTicks = 0;  // ticks spent in the current result display
};
extern SkeetState g_skeet;

// The round state as it stands before the first launch.
void ResetRoundState();
// Per tick while shooting: the next clay leaves its trap when the interval has run out.
void RunLaunchStep();
// Per tick: bursts, flights and the sights following the nearest approaching clay.
void RunClayStep();
void DrawScorePopups();
// Per tick while the bird crosses; returns 1 once it has left the screen.
int32_t RunBirdStep();
// Button B fires the left sight, Button A the right one (and leaves the instructions).
void LeftShot();
void RightShot();
