// The records file: best-5 lists, tournament totals, world records and qualifying marks.
//
// Loaded contents are used as they stand: a record value, date or name letter may be anything the
// file held, so whatever draws them skips a digit outside 0-9 or a character without a glyph.
#pragma once
#include <cstdint>

#include "state/event_number.h"

constexpr const char* RECORDS_FILE_NAME = "vLra.dat";

constexpr int32_t LEVEL_COUNT = 3;

constexpr int32_t BEST5_TOTAL = 0;  // category 0; categories 1..7 are the events
constexpr int32_t BEST5_CATEGORY_COUNT = 8;
constexpr int32_t BEST5_PLACES = 5;
constexpr int32_t TOP_THREE_PLACES = 3;

constexpr int32_t RESULT_NOT_PLAYED = -99;
constexpr int32_t GAME_RESULT_TOTAL = 7;  // entry of g_gameResults after the seven events
constexpr int32_t GAME_RESULT_COUNT = 8;

constexpr int32_t DATE_DIGITS = 6;
constexpr int32_t DATE_STAMP_BYTES = 7;
constexpr int32_t BEST5_CATEGORY_BYTES = 56;
constexpr int32_t TOP_THREE_ROW_BYTES = 24;
constexpr int32_t BEST5_TABLE_BYTES = BEST5_CATEGORY_COUNT * BEST5_CATEGORY_BYTES;  // 448
constexpr int32_t TOP_THREE_TABLE_BYTES = EVENT_COUNT * TOP_THREE_ROW_BYTES;        // 168
constexpr int32_t RECORDS_FILE_BYTES = BEST5_TABLE_BYTES + TOP_THREE_TABLE_BYTES;   // 616

// Six ASCII digits MMDDYY and one unused byte.
struct DateStamp {
  uint8_t digits[DATE_STAMP_BYTES];
};

struct Best5Category {
  int32_t value[BEST5_PLACES];  // best first
  DateStamp date[BEST5_PLACES];
  uint8_t unused;
};

struct TopThreeRow {
  uint8_t name[TOP_THREE_PLACES][3];  // first place first, no terminator
  uint8_t unused[3];
  int32_t value[TOP_THREE_PLACES];
};

extern Best5Category g_best5[BEST5_CATEGORY_COUNT];
extern TopThreeRow g_topThree[EVENT_COUNT];  // row r for event r + 1
extern int32_t g_qualifyMark[LEVEL_COUNT][EVENT_COUNT];
extern int32_t g_gameResults[GAME_RESULT_COUNT];
extern int32_t g_newRecord;
extern int32_t g_newRecordRank;  // 1..3, the world-record place of the last new record

// How a submission plays the record and pass/fail sounds (effect number, loop flag): the game sets
// it to the event engine's PlayEffect, which lives above the store; nothing plays while it is null.
using RecordEffectRoutine = void (*)(int32_t n, int32_t loop);
extern RecordEffectRoutine g_recordEffect;

// The two races, where a lower result is better.
bool IsTimeEvent(int32_t eventNumber);

void LoadRecords();
void SubmitEventResult(int32_t value);
void SubmitTournamentTotal();
void ResetAllRecords();
void ResetBest5();
void WriteRecordsFile();
