/*
 * Takes two runners, the player and the CPU, through a race from the walk-in to the result
 * display. RunPlayerRacePhase and RunCpuRacePhase handle one phase per call, chosen by
 * g_eventPhase and g_race.cpuPhase, and the phase routines write the next phase themselves.
 * Neither switch has a case for PHASE_RUN: RunBurst leads into it, FinishPlayer and FinishCpu lead
 * out of it. The player's clock routine also counts down to the start and launches the CPU, while
 * PressInSetPosition launches the player or begins a false start. Each runner moves its own
 * camera, g_scrollX or g_race.cpuScrollX.
 */
#include "events/race.h"

#include <algorithm>

#include "events/athlete_poses.h"
#include "events/event_hud.h"
#include "events/event_screen.h"
#include "events/power_meter.h"
#include "events/tournament_flow.h"
#include "events/world_view.h"
#include "sound/sound.h"
#include "store/records.h"
#include "store/settings.h"

uint16_t g_cpuSheet[CPU_SHEET_WIDTH * CPU_SHEET_HEIGHT];
AthleteSprite g_cpu = {};
RaceState g_race = {};
int32_t g_scrollX = 0;

namespace {

constexpr int32_t EFFECT_CPU_WALK = 0;
constexpr int32_t EFFECT_SET_CALL = 1;
constexpr int32_t EFFECT_SHOT = 2;
constexpr int32_t EFFECT_FALSE_START = 3;
constexpr int32_t EFFECT_FALSE_START_CROWD = 9;
constexpr int32_t EFFECT_RUNNING = 11;

constexpr int32_t BLOCKS_POSITION = 67;
constexpr int32_t PLAYER_Y = 215;
constexpr int32_t CPU_Y = 134;
constexpr int32_t WALK_PERIOD = 6;
constexpr int32_t SET_PERIOD = 40;
constexpr int32_t STOP_X = 180;
constexpr int32_t FALSE_START_PERIOD = 8;
constexpr int32_t FALSE_START_CAPTION_PERIOD = 40;
constexpr int32_t COAST_PERIOD = 2;
constexpr int32_t WALK_COAST_PERIOD = 4;
constexpr int32_t NEW_RECORD_TICKS = 120;
constexpr int32_t PASS_TICKS = 80;
constexpr int32_t OUT_TICKS = 100;
constexpr int32_t MARK_MISSED = 99;  // kept in the ticks field through the out display

constexpr SheetRect STARTING_BLOCKS = {451, 176, 25, 12};
constexpr int32_t STARTING_BLOCKS_WORLD_X = 65;
constexpr int32_t STARTING_BLOCKS_Y = 274;
constexpr SheetRect PLAYER_TAG = {508, 190, 48, 15};
constexpr SheetRect ROW_ARROW = {180, 30, 8, 7};
constexpr SheetRect FALSE_START_DOT = {188, 30, 9, 9};
constexpr SheetRect FALSE_START_CAPTION = {81, 78, 127, 24};
constexpr SheetRect GAME_OVER = {0, 156, 132, 12};
constexpr SheetRect RECORD_PANEL = {0, 102, 130, 41};

// The poses of one runner in its own sheet.
struct RunnerPoses {
  int32_t standingX, standingY;
  int32_t walkFirstX, walkLastX;  // walking frames run from first to last, 51 apart
  int32_t afterRaceX, afterRaceY;
  int32_t laneY;
  int32_t crouchY;
};
constexpr RunnerPoses PLAYER_POSES = {PLAYER_STANDING_SRC_X, 69, 306, 561, 561, 137, PLAYER_Y, 225};
constexpr RunnerPoses CPU_POSES = {0, 69, 0, 306, 357, 69, CPU_Y, 144};

void DrawRunner(const AthleteSprite& a, bool player, int32_t srcX) {
  DrawSprite(a, player ? EventSheet() : CpuSheet(), srcX);
}

void NextWalkingFrame(AthleteSprite& a, const RunnerPoses& poses) {
  // Frames are one pixel apart in the sheet, hence width + 1: 51 for a 50-pixel runner. The player
  // cycles from 306 to 561, the CPU from 0 to 306.
  a.srcX += a.width + 1;
  if (a.srcX > poses.walkLastX) a.srcX = poses.walkFirstX;
}

void Stand(AthleteSprite& a, const RunnerPoses& poses) {
  a.srcX = poses.standingX;
  a.srcY = poses.standingY;
  a.width = 50;
  a.height = 68;
}

void RunWalkIn(AthleteSprite& a, int32_t& phase, bool player) {
  const RunnerPoses& poses = player ? PLAYER_POSES : CPU_POSES;
  DrawRunner(a, player, a.srcX);
  DrawStartingBlocks(!player);
  a.ticks += 1;
  if (a.ticks >= WALK_PERIOD) {
    a.ticks = 0;
    // The runner stands still for three periods of 6 ticks, with step as the counter, and then
    // moves 4 pixels per period.
    if (a.step < 3) {
      if (!player && a.step == 0) PlayEffect(EFFECT_CPU_WALK, 0);
      a.step += 1;
    } else {
      a.x += 4;
      NextWalkingFrame(a, poses);
    }
  }
  // The steps of 4 may overshoot the blocks: an x of 65 becomes 69 and is set back to 67. step and
  // ticks must be 0 here because RunSet counts with them again.
  if (a.x >= BLOCKS_POSITION) {
    a.x = BLOCKS_POSITION;
    a.y = poses.laneY;
    Stand(a, poses);
    a.step = a.ticks = 0;
    phase = PHASE_SET;
  }
}

void RunSet(AthleteSprite& a, bool player) {
  const RunnerPoses& poses = player ? PLAYER_POSES : CPU_POSES;
  DrawRunner(a, player, a.srcX);
  a.ticks += 1;
  // The runner stays in step 1 and ticks passes 30 again in every period, so the test of
  // playerClockOn keeps the call from sounding twice.
  if (player && a.step == 1 && a.ticks == 30 && g_race.playerClockOn == 0) PlayEffect(EFFECT_SET_CALL, 0);
  if (a.ticks < SET_PERIOD) return;
  a.ticks = 0;
  // Step 0 is 40 ticks of standing that end in the crouch; step 1 is 40 ticks of crouching that
  // end in the second crouch frame and switch the clock on. Later periods only repeat those same
  // assignments.
  if (a.step == 0) {
    a.width = 56;
    a.height = 62;
    a.y = poses.crouchY;
    a.srcX = 0;
    a.srcY = 138;
    a.step = 1;
    if (player) g_race.playerMarker = 2;
  } else if (a.step == 1) {
    a.srcX = a.width + 1;
    if (player) {
      g_race.playerClockOn = 1;
    } else {
      g_race.cpuClockOn = 1;
    }
  }
}

// The first four steps out of the blocks, shared by the start and a false start's stumble:
// the rising frames of the crouch row, the camera moving from the third on. False past them.
bool StepOutOfTheBlocks(AthleteSprite& a, int32_t& scroll) {
  // Expects step 0 and srcX at the third crouch frame, as set by whoever launches the runner. The
  // four calls move x by 9, 9, 8 and 8, and the camera by 5 in each of the last two.
  if (a.step < 0 || a.step > 3) return false;
  if (a.step >= 2) scroll += 5;
  a.x += a.step >= 2 ? 8 : 9;
  a.srcX += a.width + 1;
  a.step += 1;
  return true;
}

// Out of the blocks, then into the run, the runner's own camera moving.
void RunBurst(AthleteSprite& a, int32_t& scroll, int32_t& phase, bool player) {
  if (!StepOutOfTheBlocks(a, scroll)) {
    scroll += 5;
    a.x += 7;
    a.y = player ? PLAYER_Y : CPU_Y;
    a.width = 50;
    a.height = 68;
    a.srcX = a.srcY = 0;
    a.ticks = 0;
    // From here on step holds the gait mode that UpdateRunSpeed writes, no longer a count of start
    // steps.
    a.step = 1;
    phase = PHASE_RUN;
  }
  DrawRunner(a, player, a.srcX);
}

void TakeRaceResult() {
  // The time becomes one number in hundredths: 13 seconds, 4 tenths and 7 hundredths give 1347.
  // Lower is better, and a time equal to the mark passes.
  const int32_t t = 100 * g_race.seconds + 10 * g_race.tenths + g_race.hundredths;
  SubmitEventResult(t);
  const int32_t m = CurrentQualifyMark();
  AthleteSprite& a = g_athlete;
  a.step = 0;
  g_race.resultTicks = 0;
  if (g_newRecord) {
    a.y -= 19;
    SetPose(a, POSE_CELEBRATION);
    a.ticks = 0;
    g_eventPhase = PHASE_NEW_RECORD;
    // A new record is shown even when the qualifying mark was missed, so the verdict is kept here
    // for RunNewRecord to choose the exit by.
    g_attemptPassed[0] = t <= m ? 1 : 0;
  } else if (t > m) {
    a.x += 1;
    SetPose(a, POSE_DISAPPOINTED);
    a.ticks = MARK_MISSED;
    g_eventPhase = PHASE_OUT;
  } else {
    a.x += 2;
    a.y -= 10;
    SetPose(a, POSE_WAVING);
    g_eventPhase = PHASE_PASS;
  }
}

// Slowing down after the line: running frames, then walking, then standing at STOP_X.
void RunFinished(AthleteSprite& a, int32_t& scroll, int32_t& coast, int32_t& period, bool player) {
  const RunnerPoses& poses = player ? PLAYER_POSES : CPU_POSES;
  DrawRunner(a, player, a.srcX + a.step * (a.width + 1));
  if (player) DrawSpeedDisplay();
  a.ticks += 1;
  if (a.ticks < period) return;
  a.ticks = 0;
  const int32_t oldX = a.x;
  a.x += 2;
  // Row 0 holds the running frames. Changing srcY to the walking row makes this switch happen
  // once; the longer period then slows both the frames and the movement.
  if (a.x > 150 && a.srcY == 0) {
    a.srcX = poses.walkFirstX;
    a.srcY = poses.standingY;
    a.step = 0;
    period = WALK_COAST_PERIOD;
  }
  if (oldX < 178) {
    // The camera loses one pixel of speed per period but never stops by itself: a coast of 5 gives
    // 4, 3, 2, 1, 1 until x reaches 178.
    coast = std::max(1, coast - 1);
    scroll += coast;
  }
  if (a.x > STOP_X) {
    a.x = STOP_X;
    a.srcX = poses.afterRaceX;
    a.srcY = poses.afterRaceY;
    a.step = 0;
    // ResetRaceState carries the coast periods over to the next attempt, so the running value has
    // to be restored here.
    period = COAST_PERIOD;
    coast = 0;
    // A player who arrives first waits: each later period moves x to 182, sets it back to 180 and
    // tries again, until the CPU has reached 180 too.
    if (player && g_cpu.x >= STOP_X) TakeRaceResult();
    return;
  }
  a.step += 1;
  // The period tells the gaits apart: 2 ticks means the 12 running frames, 4 ticks the 6 walking
  // frames.
  if (a.step >= (period == COAST_PERIOD ? 12 : 6)) a.step = 0;
}

void RunFalseStart() {
  AthleteSprite& a = g_athlete;
  a.ticks += 1;
  // Steps 0 to 3 leave the blocks, 4 rises into the walk, 5 walks on to x 160 and 6 holds the
  // caption for 40 ticks. The dots under the caption show the count before this false start is
  // added.
  if (a.step == 6) {
    if (a.ticks < g_race.falseStartPeriod) {
      DrawRunner(a, true, a.srcX);
      DrawSheetRect(TextAtlas(), FALSE_START_CAPTION, 55, 235);
      DrawFalseStartDots(g_race.falseStarts);
      return;
    }
    a.ticks = a.step = 0;
    g_race.falseStartPeriod = FALSE_START_PERIOD;
    g_race.falseStarts += 1;
    // Out of the race, ticks is already 0, so RunOut does not find MARK_MISSED and holds the pose
    // still. Otherwise the stored restart routine sets the attempt up again.
    if (g_race.falseStarts >= FALSE_STARTS_OUT) {
      a.step = 6;
      g_race.resultTicks = 0;
      g_eventPhase = PHASE_OUT;
    } else {
      PlayEffect(EFFECT_STADIUM, 1);
      if (g_race.restart != nullptr) g_race.restart();
    }
    return;
  }
  if (a.ticks >= g_race.falseStartPeriod) {
    a.ticks = 0;
    if (!StepOutOfTheBlocks(a, g_scrollX)) {
      if (a.step == 4) {
        g_scrollX += 5;
        a.x += 7;
        a.y = PLAYER_Y;
        a.width = 50;
        a.height = 68;
        a.srcX = PLAYER_POSES.walkFirstX;
        a.srcY = PLAYER_POSES.standingY;
        a.step = 5;
      } else {
        a.x += 7;
        if (a.x < 160) {
          NextWalkingFrame(a, PLAYER_POSES);
        } else {
          a.x = 160;
          a.srcX = PLAYER_POSES.standingX;
          a.step = 6;
          g_race.falseStartPeriod = FALSE_START_CAPTION_PERIOD;
        }
      }
    }
  }
  DrawRunner(a, true, a.srcX);
}

// A lost tournament keeps the hurdles selected, so that the results table marks them FAILED;
// the next game's NEXT starts again from the first event.
void TakeRaceFailExit() { TakeFailExit(CurrentEventNumber()); }

void RunNewRecord() {
  const AthleteSprite& a = g_athlete;
  DrawRunner(a, true, POSE_CELEBRATION.srcX + POSE_FRAME_STEP * a.step);
  if (g_race.falseStarts != FALSE_STARTS_OUT) DrawFalseStartDots(g_race.falseStarts);
  DrawSheetRect(TextAtlas(), RECORD_PANEL, 55, 220);
  // A rank outside the top three leaves the panel without name and time, which also keeps the
  // table index in range.
  const int32_t rank = g_newRecordRank;
  if (rank >= 1 && rank <= TOP_THREE_PLACES) {
    DrawFromSheet(TextAtlas(), 254, 13 * (rank - 1), 26, 13, 152, 223);
    for (int32_t i = 0; i < 3; ++i) DrawLargeChar(g_playerName[i], 66 + 9 * i, 242);
    const int32_t e = CurrentEventNumber();
    // Event numbers start at 1 here, so 0 must not reach the table. A value of 1347 is drawn as 1
    // and 3, a separator, then 4 and 7.
    const int32_t v = e == 0 ? 0 : g_topThree[e - 1].value[rank - 1];
    DrawBigDigit(v / 1000, 111, 240);
    DrawBigDigit((v % 1000) / 100, 122, 240);
    DrawFromSheet(TextAtlas(), 208, 90, 9, 13, 133, 240);
    DrawBigDigit((v % 100) / 10, 142, 240);
    DrawBigDigit(v % 10, 153, 240);
    DrawFromSheet(TextAtlas(), 218, 90, 9, 13, 164, 240);
  }
  g_race.resultTicks += 1;
  if (g_race.resultTicks % 3 == 0) {
    g_athlete.step += 1;
    // Frame 0 is shown only at the beginning; afterwards frames 1 to 7 repeat, one every three
    // ticks.
    if (g_athlete.step >= 8) g_athlete.step = 1;
  }
  if (g_race.resultTicks >= NEW_RECORD_TICKS) {
    if (g_attemptPassed[0] == 1) {
      TakePassExit(CurrentEventNumber());
    } else {
      TakeRaceFailExit();
    }
  }
}

void RunPass() {
  DrawRunner(g_athlete, true, POSE_WAVING.srcX + POSE_FRAME_STEP * g_athlete.step);
  g_race.resultTicks += 1;
  if (g_race.resultTicks % 6 == 0) {
    g_athlete.step += 1;
    // Frames 0 and 1 lead in once, then 2 and 3 alternate until the display ends.
    if (g_athlete.step >= 4) g_athlete.step = 2;
  }
  if (g_race.resultTicks >= PASS_TICKS) TakePassExit(CurrentEventNumber());
}

void RunOut() {
  AthleteSprite& a = g_athlete;
  DrawRunner(a, true, a.srcX + a.step * (a.width + 1));
  if (g_gameMode == MODE_TOURNAMENT) DrawSheetRect(TextAtlas(), GAME_OVER, 54, 154);
  DrawFalseStartDots(std::min(g_race.falseStarts, 2));
  g_race.resultTicks += 1;
  // The two frames alternate only after a missed mark; an exit by time limit or false starts has
  // ticks at 0 and stays on one frame.
  if (g_race.resultTicks % 5 == 0 && a.ticks == MARK_MISSED) a.step ^= 1;
  if (g_race.resultTicks >= OUT_TICKS) TakeRaceFailExit();
}

// Thirty ticks a second, tenths every three ticks; the hundredths digit is only noise.
void AdvanceClock(int32_t& seconds, int32_t& tenths, int32_t& hundredths, int32_t& frameTicks, int32_t& tenthsTicks) {
  // Seconds and tenths have separate counters that stay in step because ten tenths of 3 ticks make
  // 30. Both counters must therefore start from 0 together.
  frameTicks += 1;
  if (frameTicks >= 30) {
    seconds += 1;
    frameTicks = 0;
  }
  tenthsTicks += 1;
  if (tenthsTicks >= 3) {
    tenths = (tenths + 1) % 10;
    tenthsTicks = 0;
  }
  hundredths = RandomBelow(10);
}

void DrawClock(int32_t seconds, int32_t tenths, int32_t hundredths, int32_t y, void (*digit)(int32_t, int32_t, int32_t)) {
  digit(seconds / 10, 90, y);
  digit(seconds % 10, 98, y);
  digit(tenths, 112, y);
  digit(hundredths, 120, y);
}

}  // namespace

SheetView CpuSheet() { return {g_cpuSheet, CPU_SHEET_WIDTH, CPU_SHEET_HEIGHT}; }

void StartRace(void (*initRace)()) {
  // The count is cleared here and not in initRace, because RunFalseStart calls the same routine
  // again and the count has to survive that.
  g_race.falseStarts = 0;
  g_race.restart = initRace;
  initRace();
}

void ResetRaceState() {
  const RaceState& r = g_race;
  // Fields not named here fall back to their defaults. The right side is built completely before
  // it is assigned, so reading the old values through r is sound.
  g_race = {.falseStarts = r.falseStarts,
            .falseStartPeriod = r.falseStartPeriod,
            .playerCoastPeriod = r.playerCoastPeriod,
            .cpuCoastPeriod = r.cpuCoastPeriod,
            .restart = r.restart};
  std::fill(std::begin(g_tapSpeeds), std::end(g_tapSpeeds), 0);
  ResetPowerMeter();
  g_runSpeed = 0;
  g_scrollX = 0;
  g_newRecord = 0;
  g_attemptPassed[0] = 0;
  g_eventPhase = PHASE_WALK_IN;
  g_athlete = {0, 0, 1, PLAYER_Y, PLAYER_STANDING_SRC_X, 69, 50, 68};
  g_cpu = {0, 0, 1, CPU_Y, 0, 69, 50, 68};
}

void DrawTrackSprite(const SheetRect& src, int32_t worldX, int32_t y, bool upperView) {
  // The upper view is the CPU's: it follows the CPU's camera and is drawn UPPER_VIEW_RISE higher,
  // so one world position serves both lanes.
  DrawAtWorld(EventSheet(), src, worldX, upperView ? g_race.cpuScrollX : g_scrollX, upperView ? y - UPPER_VIEW_RISE : y);
}

void DrawStartingBlocks(bool upperView) {
  DrawTrackSprite(STARTING_BLOCKS, STARTING_BLOCKS_WORLD_X, STARTING_BLOCKS_Y, upperView);
}

void DrawFalseStartDots(int32_t count) {
  for (int32_t j = 0; j < count; ++j) DrawSheetRect(TextAtlas(), FALSE_START_DOT, 68 + 10 * j, 42);
}

void DrawPlayerMarker() {
  // RunSet writes 2 when the player crouches, which ends the blinking and leaves the arrow on.
  // Before that, tag and arrow are on for nine calls and off for nine.
  if (g_race.playerMarker > 1) {
    DrawSheetRect(TextAtlas(), ROW_ARROW, 2, 43);
    return;
  }
  g_race.playerMarkerTicks += 1;
  if (g_race.playerMarker == 0) {
    DrawSheetRect(EventSheet(), PLAYER_TAG, 115, 240);
    DrawSheetRect(TextAtlas(), ROW_ARROW, 2, 43);
  }
  if (g_race.playerMarkerTicks > 8) {
    g_race.playerMarkerTicks = 0;
    g_race.playerMarker ^= 1;
  }
}

void RunStarterAndPlayerClock() {
  // The countdown begins when RunSet switches the player's clock on. The shot sounds at tick 65
  // and started follows at 70; PressInSetPosition tests started, so a press before that is a false
  // start.
  if (g_race.playerClockOn != 0 && g_race.started == 0) {
    g_race.starterTicks += 1;
    if (g_race.starterTicks == 20) g_race.starter.srcX += 25;
    if (g_race.starterTicks == 65) PlayEffect(EFFECT_SHOT, 0);
    if (g_race.starterTicks == 70) {
      // This counter becomes the clock's frame counter once the race has started, so it must go
      // back to 0 here.
      g_race.starterTicks = 0;
      g_race.starter.srcX += 25;
      g_race.started = 1;
      g_cpu.ticks = g_cpu.step = 0;
      // The CPU leaves the blocks just as the player does in PressInSetPosition: third crouch
      // frame, x 7 further on, step 0 for StepOutOfTheBlocks and samples of 40.
      g_cpu.srcX = 2 * (g_cpu.width + 1);
      g_cpu.x += 7;
      std::fill(std::begin(g_race.cpuTapSpeeds), std::end(g_race.cpuTapSpeeds), 40);
      g_race.cpuPhase = PHASE_BURST;
    }
  } else if (g_race.playerClockOn != 0) {
    AdvanceClock(g_race.seconds, g_race.tenths, g_race.hundredths, g_race.starterTicks, g_race.tenthsTicks);
  }
  DrawClock(g_race.seconds, g_race.tenths, g_race.hundredths, 41, DrawHudLightBlueDigit);
  // Entering the out display once: the clock runs on, and a second entry would restart it.
  if (g_race.playerClockOn != 0 && g_race.started != 0 && g_race.seconds > RACE_TIME_LIMIT && g_eventPhase != PHASE_OUT) {
    g_athlete.step = g_athlete.ticks = 0;
    g_race.resultTicks = 0;
    g_eventPhase = PHASE_OUT;
  }
}

void RunCpuClock() {
  // Needs the start as well as the CPU's own switch, which RunSet turns on before the shot.
  if (g_race.cpuClockOn != 0 && g_race.started != 0) {
    RaceClock& c = g_race.cpuClock;
    AdvanceClock(c.seconds, c.tenths, c.hundredths, c.frameTicks, c.tenthsTicks);
  }
  DrawClock(g_race.cpuClock.seconds, g_race.cpuClock.tenths, g_race.cpuClock.hundredths, 56, DrawHudWhiteDigit);
}

void RunCpuRacePhase() {
  switch (g_race.cpuPhase) {
    case PHASE_WALK_IN:
      RunWalkIn(g_cpu, g_race.cpuPhase, false);
      break;
    case PHASE_SET:
      RunSet(g_cpu, false);
      break;
    case PHASE_BURST:
      RunBurst(g_cpu, g_race.cpuScrollX, g_race.cpuPhase, false);
      break;
    case PHASE_FINISHED:
      RunFinished(g_cpu, g_race.cpuScrollX, g_race.cpuCoast, g_race.cpuCoastPeriod, false);
      break;
    default:
      break;
  }
}

void RunPlayerRacePhase() {
  switch (g_eventPhase) {
    case PHASE_WALK_IN:
      RunWalkIn(g_athlete, g_eventPhase, true);
      break;
    case PHASE_SET:
      RunSet(g_athlete, true);
      break;
    case PHASE_FALSE_START:
      RunFalseStart();
      break;
    case PHASE_BURST:
      RunBurst(g_athlete, g_scrollX, g_eventPhase, true);
      break;
    case PHASE_FINISHED:
      RunFinished(g_athlete, g_scrollX, g_race.finishCoast, g_race.playerCoastPeriod, true);
      break;
    case PHASE_NEW_RECORD:
      RunNewRecord();
      break;
    case PHASE_PASS:
      RunPass();
      break;
    case PHASE_OUT:
      RunOut();
      break;
    default:
      break;
  }
}

void PressInSetPosition() {
  AthleteSprite& a = g_athlete;
  if (g_race.started != 0) {
    a.ticks = a.step = 0;
    a.srcX = 2 * (a.width + 1);
    a.x += 7;
    g_eventPhase = PHASE_BURST;
    g_runSpeed = 80;
    g_tapSpeed = 100;
    // Samples of 40 give the player a speed of 4900 to 4999 on the first update in PHASE_RUN,
    // before any press has counted.
    g_tapSpeeds[0] = g_tapSpeeds[1] = g_tapSpeeds[2] = 40;
    StopEffect(EFFECT_STADIUM);
    PlayEffect(EFFECT_RUNNING, 1);
    return;
  }
  // A press while the player still stands upright is ignored; only from the crouch on can it be a
  // false start.
  if (a.srcX == PLAYER_STANDING_SRC_X) return;
  PlayEffect(EFFECT_FALSE_START, 0);
  PlayEffect(EFFECT_FALSE_START_CROWD, 0);
  // Stopping the clock also halts the countdown in RunStarterAndPlayerClock, so neither the shot
  // nor the CPU's launch follows.
  g_race.playerClockOn = 0;
  g_eventPhase = PHASE_FALSE_START;
  a.ticks = a.step = 0;
  a.srcX = 2 * (a.width + 1);
  a.x += 7;
}

void FinishPlayer(int32_t lastStep) {
  StopEffect(EFFECT_RUNNING);
  PlayEffect(EFFECT_STADIUM, 1);
  g_score += FINISH_POINTS;
  std::fill(std::begin(g_tapSpeeds), std::end(g_tapSpeeds), 0);
  g_race.playerClockOn = 0;
  // The camera's last step is what RunFinished slows down from; at least 1 keeps it moving.
  g_race.finishCoast = std::max(1, lastStep);
  AthleteSprite& a = g_athlete;
  a.x += 5;
  // step held the gait mode during the run and becomes a frame index now, so it must be cleared. A
  // srcY of 0 selects the running row that RunFinished starts from.
  a.step = a.srcX = a.srcY = a.ticks = 0;
  g_eventPhase = PHASE_FINISHED;
}

void FinishCpu(int32_t lastStep) {
  // Mirrors FinishPlayer for the CPU without sound or points; the player's result waits until the
  // CPU has coasted to STOP_X.
  std::fill(std::begin(g_race.cpuTapSpeeds), std::end(g_race.cpuTapSpeeds), 0);
  g_race.cpuClockOn = 0;
  g_race.cpuCoast = std::max(1, lastStep);
  g_cpu.x += 5;
  g_cpu.step = g_cpu.srcX = g_cpu.srcY = g_cpu.ticks = 0;
  g_race.cpuPhase = PHASE_FINISHED;
}
