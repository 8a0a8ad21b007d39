#include "events/skeet_round.h"

#include <algorithm>

#include "events/clay_paths.h"
#include "events/event_hud.h"
#include "events/event_state.h"
#include "events/skeet.h"
#include "platform/hit_rect.h"
#include "sound/sound.h"

SkeetState g_skeet = {};

namespace {

constexpr int32_t CLAY_SIZE = 32;
constexpr int32_t CLAY_SRC_Y = 100;
constexpr int32_t BURST_FRAMES = 4;
constexpr int32_t BURST_FRAME_TICKS = 4;
constexpr int32_t NO_TARGET = -1;
constexpr int32_t NO_BEST = 999;
// A right-to-left clay is still followed until it is this far past the right sight.
constexpr int32_t RIGHT_FOLLOW_MARGIN = 30;

constexpr int32_t BIRD_W = 19;
constexpr int32_t BIRD_H = 22;
constexpr int32_t BIRD_SRC_X = 335;
constexpr int32_t BIRD_SRC_Y = 133;
constexpr int32_t BIRD_FLAP_FRAMES = 4;
constexpr int32_t BIRD_HIT_FRAME = 4;
constexpr int32_t BIRD_BURST_W = 66;
constexpr int32_t BIRD_BURST_H = 55;
constexpr int32_t BIRD_BURST_END = 6;

// The pace quickens as the streak grows: once the streak is above `streakAbove` at a launch,
// the clays step every `stepTicks` and leave every `interval` ticks (0: unchanged).
struct PaceStep {
  int32_t streakAbove;
  int32_t stepTicks;
  int32_t interval;
};
constexpr PaceStep PACE_STEPS[] = {
    {8, 2, 0},
    {12, 0, 12},
    {18, 0, 10},
    {20, 0, 8},
};

HitRect SightRect(const SightRecord& sight) { return {sight.x + 1, sight.y + 1, sight.x + 14, sight.y + 14}; }

// The point a sight tests a flying clay at: the left sight its forward index, the right sight the
// last of its remaining points.
int32_t TestedPoint(const ClayRecord& c, bool leftSight) {
  return leftSight ? c.forwardIndex : c.pointCount - 1;
}

int32_t PopupValue(int32_t clayType) {
  if (clayType == 10) return 1000;
  if (clayType == 5) return 500;
  return CLAY_POINTS;
}

ScorePopup* FreePopup() {
  for (ScorePopup& p : g_skeet.scorePopups) {
    if (p.inUse == 0) return &p;
  }
  return nullptr;
}

void AddRoundPoints(int32_t points) {
  if (g_attempt >= 1 && g_attempt <= ATTEMPT_COUNT) g_attemptResult[g_attempt - 1] += points;
}

void ClayShot(const SightRecord& sight, bool leftSight) {
  const HitRect aim = SightRect(sight);
  for (ClayRecord& c : g_clays) {
    if (c.state != CLAY_FLYING) continue;
    const int32_t p = TestedPoint(c, leftSight);
    if (p < 0 || p >= CLAY_MAX_POINTS) continue;
    const int32_t x = c.x[p];
    const int32_t y = c.y[p];
    if (!aim.Intersects({x + 12, y + 13, x + 20, y + 18})) continue;
    g_skeet.claysDone += 1;
    g_skeet.roundHits += 1;
    c.burstX = x;
    c.burstY = y;
    c.state = CLAY_BURSTING;
    c.pointCount = 0;
    c.ticks = 0;
    g_skeet.hitStreak += 1;
    g_skeet.streakFor500 += 1;
    g_skeet.streakFor1000 += 1;
    // With every popup showing, the hit still counts but earns nothing.
    ScorePopup* popup = FreePopup();
    if (popup == nullptr) return;
    *popup = {1, x, y - 10, 0, PopupValue(c.clayType)};
    AddRoundPoints(popup->value);
    g_score += popup->value;
    return;
  }
  g_skeet.hitStreak = 0;
  g_skeet.streakFor500 = 0;
  g_skeet.streakFor1000 = 0;
}

void BirdShot(const SightRecord& sight) {
  if (!SightRect(sight).Intersects({g_skeet.bird.x, g_skeet.bird.y, g_skeet.bird.x + BIRD_W, g_skeet.bird.y + BIRD_H})) return;
  g_skeet.birdBurst = {g_skeet.bird.x - 25, g_skeet.bird.y - 18, 1};
  g_skeet.bird.frame = BIRD_HIT_FRAME;
  ScorePopup* popup = FreePopup();
  if (popup == nullptr) return;
  *popup = {1, sight.x - 11, sight.y - 19, BIRD_POPUP_AGE, BIRD_SCORE};
  g_score += BIRD_SCORE;
  AddRoundPoints(BIRD_ROUND_POINTS);
}

void Shoot(SightRecord& sight, bool leftSight, int32_t pose) {
  if (g_eventPhase == PHASE_BONUS_BIRD) {
    // The bird costs no shells.
    PlayEffect(EFFECT_SHOT, 0);
    BirdShot(sight);
    return;
  }
  if (g_eventPhase != PHASE_SHOOTING) return;
  g_athlete.step = pose;
  if (g_skeet.ammo <= 0) {
    PlayEffect(EFFECT_EMPTY_CLICK, 0);
    return;
  }
  g_skeet.ammo -= 1;
  PlayEffect(EFFECT_SHOT, 0);
  ClayShot(sight, leftSight);
}

void DrawClay(int32_t srcX, int32_t x, int32_t y) {
  DrawFromSheet(EventSheet(), srcX, CLAY_SRC_Y, CLAY_SIZE, CLAY_SIZE, x, y);
}

void RunBurst(ClayRecord& c) {
  DrawClay(CLAY_SIZE + 1 + (CLAY_SIZE + 1) * c.pointCount, c.burstX, c.burstY);
  c.ticks += 1;
  if (c.ticks >= BURST_FRAME_TICKS) {
    c.ticks = 0;
    c.pointCount += 1;
    if (c.pointCount >= BURST_FRAMES) c.state = CLAY_FINISHED;
  }
}

struct Tracking {
  int32_t leftBest = NO_BEST;
  int32_t rightBest = NO_BEST;
  int32_t leftTarget = NO_TARGET;
  int32_t rightTarget = NO_TARGET;
};

// One step of a flying clay; `p` is the point it stands at and is drawn at.
void RunFlight(ClayRecord& c, Tracking& t) {
  const bool rightToLeft = c.direction == CLAY_RIGHT_TO_LEFT;
  const int32_t p = rightToLeft ? c.pointCount - 1 : c.forwardIndex;
  if (p < 0 || p >= CLAY_MAX_POINTS) {
    c.state = CLAY_FINISHED;
    g_skeet.claysDone += 1;
    return;
  }
  const int32_t x = c.x[p];
  const int32_t y = c.y[p];
  DrawClay((CLAY_SIZE + 1) * c.clayType, x, y);
  if (rightToLeft) {
    if (x + RIGHT_FOLLOW_MARGIN > RIGHT_SIGHT_X && x - RIGHT_SIGHT_X < t.rightBest) {
      t.rightBest = x - RIGHT_SIGHT_X;
      t.rightTarget = y + 8;
    }
  } else if (x < LEFT_SIGHT_X + SIGHT_SIZE && LEFT_SIGHT_X - x < t.leftBest) {
    t.leftBest = LEFT_SIGHT_X - x;
    t.leftTarget = y + 8;
  }
  c.ticks += 1;
  // The step period can drop below a counter already running, so the test is "at least".
  if (c.ticks >= g_skeet.clayStepTicks) {
    c.ticks = 0;
    if (rightToLeft) {
      c.pointCount -= 1;
      if (c.pointCount <= 0) {
        c.state = CLAY_FINISHED;
        g_skeet.claysDone += 1;
      }
    } else {
      c.forwardIndex += 1;
      if (c.forwardIndex >= c.pointCount) {
        c.state = CLAY_FINISHED;
        g_skeet.claysDone += 1;
      }
    }
  }
}

}  // namespace

void ResetRoundState() {
  g_athlete = {POSE_READY, 0, SHOOTER_X, SHOOTER_Y, 0, 0, SHOOTER_W, SHOOTER_H};
  g_skeet = {.useTable2 = g_skeet.useTable2};
  BuildClayPaths(g_skeet.useTable2);
}

void RunLaunchStep() {
  g_skeet.launchTimer += 1;
  if (g_skeet.launchTimer < g_skeet.launchInterval) return;
  g_skeet.launchTimer = 0;
  for (ClayRecord& c : g_clays) {
    if (c.state != CLAY_WAITING) continue;
    PlayEffect(EFFECT_LAUNCH, 0);
    c.clayType = 0;
    // A bonus needs its counter exactly at the mark: a hit past it waits for the next miss.
    if (g_skeet.streakFor500 == BONUS_500_STREAK) {
      g_skeet.streakFor500 = 0;
      c.clayType = 5;
    }
    c.state = CLAY_FLYING;
    if (g_skeet.streakFor1000 == BONUS_1000_STREAK) {
      g_skeet.streakFor1000 = 0;
      c.clayType = 10;
    }
    c.ticks = 0;
    break;
  }
  // Only ever quicker within a round, even when a broken streak builds up again.
  for (const PaceStep& s : PACE_STEPS) {
    if (g_skeet.hitStreak <= s.streakAbove) continue;
    if (s.stepTicks != 0) g_skeet.clayStepTicks = std::min(g_skeet.clayStepTicks, s.stepTicks);
    if (s.interval != 0) g_skeet.launchInterval = std::min(g_skeet.launchInterval, s.interval);
  }
}

void RunClayStep() {
  Tracking t;
  for (ClayRecord& c : g_clays) {
    if (c.state == CLAY_BURSTING) {
      RunBurst(c);
    } else if (c.state == CLAY_FLYING) {
      RunFlight(c, t);
      g_skeet.leftSight.y = t.leftTarget == NO_TARGET ? SIGHT_REST_Y : t.leftTarget;
      g_skeet.rightSight.y = t.rightTarget == NO_TARGET ? SIGHT_REST_Y : t.rightTarget;
    }
  }
}

void DrawScorePopups() {
  for (ScorePopup& p : g_skeet.scorePopups) {
    if (p.inUse == 0) continue;
    if (p.value == 1000) DrawSmallDigit(1, p.x - 9, p.y, GLYPH_WHITE);
    const int32_t v = p.value % 1000;
    DrawSmallDigit(v / 100, p.x, p.y, GLYPH_WHITE);
    DrawSmallDigit((v / 10) % 10, p.x + 9, p.y, GLYPH_WHITE);
    DrawSmallDigit(v % 10, p.x + 18, p.y, GLYPH_WHITE);
    if (p.age >= POPUP_LAST_AGE) {
      p.inUse = 0;
    } else {
      p.age += 1;
    }
  }
}

int32_t RunBirdStep() {
  DrawFromSheet(EventSheet(), BIRD_SRC_X + (BIRD_W + 1) * g_skeet.bird.frame, BIRD_SRC_Y, BIRD_W, BIRD_H, g_skeet.bird.x, g_skeet.bird.y);
  if (g_skeet.birdBurst.frame != 0) {
    DrawFromSheet(EventSheet(), (BIRD_BURST_W + 1) * (g_skeet.birdBurst.frame - 1), BIRD_SRC_Y, BIRD_BURST_W, BIRD_BURST_H,
                  g_skeet.birdBurst.x, g_skeet.birdBurst.y);
    g_skeet.birdBurst.frame += 1;
    if (g_skeet.birdBurst.frame >= BIRD_BURST_END) g_skeet.birdBurst.frame = 0;
  }
  // The hit frame shows once, then the wings beat on.
  g_skeet.bird.frame += 1;
  if (g_skeet.bird.frame >= BIRD_FLAP_FRAMES) g_skeet.bird.frame = 0;
  g_skeet.bird.x -= 4;
  g_skeet.bird.y -= 1;
  g_skeet.leftSight.y = g_skeet.rightSight.y = g_skeet.bird.y + 3;
  return g_skeet.bird.x < BIRD_GONE_X ? 1 : 0;
}

void LeftShot() { Shoot(g_skeet.leftSight, true, POSE_LEFT_SHOT); }

void RightShot() {
  if (g_eventPhase == PHASE_INSTRUCTIONS) {
    g_eventPhase = PHASE_START;
    return;
  }
  Shoot(g_skeet.rightSight, false, POSE_RIGHT_SHOT);
}
