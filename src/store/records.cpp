/*
 * Keeps the best-five and top-three tables, saves them as one fixed-size image and judges results
 * against the qualifying marks. LoadRecords has to run first, as it fills the tables and marks
 * that later calls compare with. SubmitEventResult takes the event from g_screen, enters the value
 * in both tables, plays the effects, rewrites the file and adds a bonus to g_score;
 * SubmitTournamentTotal then enters that score as the total.
 */
#include "store/records.h"

#include "platform/data_files.h"
#include "platform/system.h"
#include "state/event_state.h"
#include "state/screen_state.h"
#include "state/settings_values.h"

// Zero until the first load, which is what a short file leaves in the bytes it lacks.
Best5Category g_best5[BEST5_CATEGORY_COUNT];
TopThreeRow g_topThree[EVENT_COUNT];
// Filled by LoadRecords; until then the zero marks would pass any distance or score.
int32_t g_qualifyMark[LEVEL_COUNT][EVENT_COUNT];
int32_t g_gameResults[GAME_RESULT_COUNT] = {RESULT_NOT_PLAYED, RESULT_NOT_PLAYED, RESULT_NOT_PLAYED,
                                            RESULT_NOT_PLAYED, RESULT_NOT_PLAYED, RESULT_NOT_PLAYED,
                                            RESULT_NOT_PLAYED, 0};
int32_t g_newRecord = 0;
int32_t g_newRecordRank = 0;
RecordEffectRoutine g_recordEffect = nullptr;

namespace {

// One row per level from easy to hard, one column per event number minus 1. The sprint and hurdles
// marks fall as the level rises because they are upper limits: 1300, 1150, 980 for the sprint.
constexpr int32_t QUALIFY_MARKS[LEVEL_COUNT][EVENT_COUNT] = {
    {1300, 2500, 630, 3300, 7500, 1700, 6500},
    {1150, 3000, 730, 4200, 8500, 1500, 7500},
    {980, 4000, 830, 5500, 9300, 1200, 8500},
};

// Rows 1 to 7 belong to the events by number. Each row runs from best to worst, so the two races
// ascend; FindPlace depends on that order.
constexpr int32_t DEFAULT_BEST5[BEST5_CATEGORY_COUNT][BEST5_PLACES] = {
    {5000, 4000, 3000, 2000, 1000}, {1000, 1100, 1200, 1300, 1400}, {2000, 1600, 1200, 800, 400},
    {750, 700, 650, 600, 550},      {2000, 1600, 1200, 800, 400},   {8000, 7500, 7000, 6500, 6000},
    {1300, 1400, 1500, 1600, 1700}, {7500, 7000, 6500, 6000, 5500},
};

// Here the row is the event number minus 1, again with the best value first.
constexpr int32_t DEFAULT_TOP_THREE[EVENT_COUNT][TOP_THREE_PLACES] = {
    {979, 1032, 1097},   {4250, 3650, 3050}, {846, 785, 736},    {5300, 4900, 4200},
    {9344, 8995, 8524}, {1291, 1335, 1484}, {8674, 8231, 7975},
};
constexpr char DEFAULT_NAMES[TOP_THREE_PLACES][4] = {"AAA", "BBB", "CCC"};

// Indexed by the world-record place entered, 0 = none.
constexpr int32_t RECORD_BONUS[TOP_THREE_PLACES + 1] = {500, 5000, 3000, 1000};

constexpr int32_t EFFECT_RECORD = 7;
constexpr int32_t EFFECT_RECORD_FOLLOW = 4;
constexpr int32_t EFFECT_PASS = 8;
constexpr int32_t EFFECT_FAIL = 9;

void PlayRecordEffect(int32_t n) {
  // Without a routine the records work the same, only silently.
  if (g_recordEffect != nullptr) g_recordEffect(n, 0);
}

DateStamp Today() {
  CalendarDate date = LocalDate();
  // Kept to digits whatever the clock says.
  auto twoDigits = [](int32_t v, uint8_t* out) {
    v %= 100;
    // The remainder keeps the sign of v, so -5 would give a character below '0'; adding 100 makes
    // it 95.
    if (v < 0) v += 100;
    out[0] = static_cast<uint8_t>('0' + v / 10);
    out[1] = static_cast<uint8_t>('0' + v % 10);
  };
  DateStamp stamp = {};
  // Month, day and the last two digits of the year, in that order.
  twoDigits(date.month, &stamp.digits[0]);
  twoDigits(date.day, &stamp.digits[2]);
  twoDigits(date.year, &stamp.digits[4]);
  return stamp;
}

// The first place the new value is not worse than (a tie goes ahead), or -1.
int32_t FindPlace(const int32_t* values, int32_t count, int32_t value, bool lowerIsBetter) {
  // Needs values sorted best first. With times 1000, 1100, 1200, a new 1100 takes index 1 and
  // pushes the older 1100 down.
  for (int32_t i = 0; i < count; ++i) {
    if (lowerIsBetter ? values[i] >= value : values[i] <= value) return i;
  }
  return -1;
}

// Returns the place entered (0-based) or -1.
int32_t InsertBest5(int32_t category, int32_t value, bool lowerIsBetter, const DateStamp& today) {
  Best5Category& c = g_best5[category];
  int32_t place = FindPlace(c.value, BEST5_PLACES, value, lowerIsBetter);
  if (place < 0) return -1;
  // Runs from the bottom up so that no entry is overwritten before it is copied. A time of 1150
  // entered into 1000, 1100, 1200, 1300, 1400 takes index 2, and 1400 drops out.
  for (int32_t i = BEST5_PLACES - 1; i > place; --i) {
    c.value[i] = c.value[i - 1];
    c.date[i] = c.date[i - 1];
  }
  c.value[place] = value;
  c.date[place] = today;
  return place;
}

// Works as InsertBest5 does, but row is the event number minus 1 and the three letters of the
// current player's name move with the value.
int32_t InsertTopThree(int32_t row, int32_t value, bool lowerIsBetter) {
  TopThreeRow& r = g_topThree[row];
  int32_t place = FindPlace(r.value, TOP_THREE_PLACES, value, lowerIsBetter);
  if (place < 0) return -1;
  for (int32_t i = TOP_THREE_PLACES - 1; i > place; --i) {
    r.value[i] = r.value[i - 1];
    for (int32_t k = 0; k < 3; ++k) r.name[i][k] = r.name[i - 1][k];
  }
  r.value[place] = value;
  for (int32_t k = 0; k < 3; ++k) r.name[place][k] = g_playerName[k];
  return place;
}

void SetDefaultBest5() {
  DateStamp today = Today();
  for (int32_t c = 0; c < BEST5_CATEGORY_COUNT; ++c) {
    for (int32_t i = 0; i < BEST5_PLACES; ++i) {
      g_best5[c].value[i] = DEFAULT_BEST5[c][i];
      g_best5[c].date[i] = today;
    }
    g_best5[c].unused = 0;
  }
}

void SetDefaultTopThree() {
  for (int32_t r = 0; r < EVENT_COUNT; ++r) {
    for (int32_t i = 0; i < TOP_THREE_PLACES; ++i) {
      g_topThree[r].value[i] = DEFAULT_TOP_THREE[r][i];
      for (int32_t k = 0; k < 3; ++k) g_topThree[r].name[i][k] = static_cast<uint8_t>(DEFAULT_NAMES[i][k]);
    }
    for (uint8_t& b : g_topThree[r].unused) b = 0;
  }
}

void PutInt32(uint8_t* out, int32_t v) {
  // Shifting the unsigned value gives the same bytes on any host, negative numbers included: -1 is
  // stored as four bytes of 0xFF.
  uint32_t u = static_cast<uint32_t>(v);
  for (int32_t i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(u >> (8 * i));
}

int32_t GetInt32(const uint8_t* in) {
  uint32_t u = 0;
  for (int32_t i = 0; i < 4; ++i) u |= static_cast<uint32_t>(in[i]) << (8 * i);
  return static_cast<int32_t>(u);
}

// The file image of the tables, byte for byte (little-endian integers, unused bytes as held).
void EncodeRecords(uint8_t* out) {
  for (int32_t c = 0; c < BEST5_CATEGORY_COUNT; ++c) {
    uint8_t* p = out + BEST5_CATEGORY_BYTES * c;
    // Five 4-byte values fill bytes 0 to 19, so the dates start at 20; they have to end before the
    // unused byte at 55.
    for (int32_t i = 0; i < BEST5_PLACES; ++i) PutInt32(p + 4 * i, g_best5[c].value[i]);
    for (int32_t i = 0; i < BEST5_PLACES; ++i) {
      for (int32_t k = 0; k < DATE_STAMP_BYTES; ++k) p[20 + DATE_STAMP_BYTES * i + k] = g_best5[c].date[i].digits[k];
    }
    p[55] = g_best5[c].unused;
  }
  for (int32_t r = 0; r < EVENT_COUNT; ++r) {
    // The rows follow the whole best-five table. Nine name bytes and three unused bytes put the
    // values at offset 12.
    uint8_t* p = out + BEST5_TABLE_BYTES + TOP_THREE_ROW_BYTES * r;
    for (int32_t i = 0; i < TOP_THREE_PLACES; ++i) {
      for (int32_t k = 0; k < 3; ++k) p[3 * i + k] = g_topThree[r].name[i][k];
    }
    for (int32_t k = 0; k < 3; ++k) p[9 + k] = g_topThree[r].unused[k];
    for (int32_t i = 0; i < TOP_THREE_PLACES; ++i) PutInt32(p + 12 + 4 * i, g_topThree[r].value[i]);
  }
}

// Mirrors EncodeRecords offset for offset; a change to one needs the same change in the other, and
// files already saved would then be read differently.
void DecodeRecords(const uint8_t* in) {
  for (int32_t c = 0; c < BEST5_CATEGORY_COUNT; ++c) {
    const uint8_t* p = in + BEST5_CATEGORY_BYTES * c;
    for (int32_t i = 0; i < BEST5_PLACES; ++i) g_best5[c].value[i] = GetInt32(p + 4 * i);
    for (int32_t i = 0; i < BEST5_PLACES; ++i) {
      for (int32_t k = 0; k < DATE_STAMP_BYTES; ++k) g_best5[c].date[i].digits[k] = p[20 + DATE_STAMP_BYTES * i + k];
    }
    g_best5[c].unused = p[55];
  }
  for (int32_t r = 0; r < EVENT_COUNT; ++r) {
    const uint8_t* p = in + BEST5_TABLE_BYTES + TOP_THREE_ROW_BYTES * r;
    for (int32_t i = 0; i < TOP_THREE_PLACES; ++i) {
      for (int32_t k = 0; k < 3; ++k) g_topThree[r].name[i][k] = p[3 * i + k];
    }
    for (int32_t k = 0; k < 3; ++k) g_topThree[r].unused[k] = p[9 + k];
    for (int32_t i = 0; i < TOP_THREE_PLACES; ++i) g_topThree[r].value[i] = GetInt32(p + 12 + 4 * i);
  }
}

bool ReachesMark(int32_t eventNumber, int32_t value) {
  // A level out of range counts as normal, which keeps the index inside the table. The event
  // number is not checked and must be 1 to 7.
  int32_t level = (g_level >= 1 && g_level <= LEVEL_COUNT) ? g_level : LEVEL_NORMAL;
  int32_t mark = g_qualifyMark[level - 1][eventNumber - 1];
  // The mark itself passes: at normal level a sprint of 1150 qualifies and 1151 does not.
  return IsTimeEvent(eventNumber) ? value <= mark : value >= mark;
}

}  // namespace

// Sets the direction of the comparisons for both tables and the marks: lower is better for these
// two, higher for the rest.
bool IsTimeEvent(int32_t eventNumber) { return eventNumber == EVENT_SPRINT || eventNumber == EVENT_HURDLES; }

void LoadRecords() {
  // Bytes the file does not have keep what the tables held.
  uint8_t image[RECORDS_FILE_BYTES];
  EncodeRecords(image);
  const int32_t read = ReadDataFile(RECORDS_FILE_NAME, image, RECORDS_FILE_BYTES);
  if (read == DATA_FILE_MISSING) {
    SetDefaultBest5();
    SetDefaultTopThree();
    WriteRecordsFile();
  } else if (read == DATA_FILE_UNREADABLE) {
    // Only a file that does not exist is made afresh: this one is left alone, and the game plays
    // on the defaults without saving into it until it can be read.
    SetDefaultBest5();
    SetDefaultTopThree();
  } else {
    DecodeRecords(image);
  }
  // The marks are not part of the file, so they are set whatever the read returned.
  for (int32_t l = 0; l < LEVEL_COUNT; ++l) {
    for (int32_t e = 0; e < EVENT_COUNT; ++e) g_qualifyMark[l][e] = QUALIFY_MARKS[l][e];
  }
}

void SubmitEventResult(int32_t value) {
  const int32_t e = EventOfScreen(g_screen);
  // Only an event screen has records to update.
  if (e == 0) return;
  const bool lowerIsBetter = IsTimeEvent(e);
  const DateStamp today = Today();
  // Cleared for each result, so the flag tells about the latest one only.
  g_newRecord = 0;

  int32_t& gameResult = g_gameResults[e - 1];
  // A race replaces its earlier result; the other events keep their best, so 700 followed by 650
  // stays 700. A negative entry gives way to any value.
  if (lowerIsBetter || gameResult < 0 || gameResult < value) gameResult = value;

  InsertBest5(e, value, lowerIsBetter, today);
  // The best-five category is the event number itself, the top-three row is one less. Only a
  // top-three place counts as a new record.
  int32_t place = InsertTopThree(e - 1, value, lowerIsBetter);
  if (place >= 0) {
    // Left alone when no place is reached, so the rank means something only while g_newRecord is
    // 1.
    g_newRecordRank = place + 1;
    g_newRecord = 1;
  }

  if (g_newRecord) {
    PlayRecordEffect(EFFECT_RECORD);
    PlayRecordEffect(EFFECT_RECORD_FOLLOW);
  } else {
    // The attempt events pass the current attempt's result, so value is the result to judge.
    PlayRecordEffect(ReachesMark(e, value) ? EFFECT_PASS : EFFECT_FAIL);
  }

  WriteRecordsFile();
  // A place of -1 picks entry 0, so a result outside the top three adds 500, while first place, 0,
  // adds 5000.
  g_score += RECORD_BONUS[place + 1];
}

void SubmitTournamentTotal() {
  const DateStamp today = Today();
  // Uses g_score as it stands and does not clear it, so the last event's bonus has to be in it
  // already.
  InsertBest5(BEST5_TOTAL, g_score, false, today);
  WriteRecordsFile();
  g_gameResults[GAME_RESULT_TOTAL] = g_score;
}

// The marks, the game results and g_score are not touched.
void ResetAllRecords() {
  SetDefaultBest5();
  SetDefaultTopThree();
  WriteRecordsFile();
}

void ResetBest5() {
  // The top three keep their entries and are written back unchanged, as the file holds both
  // tables.
  SetDefaultBest5();
  WriteRecordsFile();
}

// Writes both tables in full, even when a single entry has changed.
void WriteRecordsFile() {
  uint8_t image[RECORDS_FILE_BYTES];
  EncodeRecords(image);
  WriteDataFile(RECORDS_FILE_NAME, image, RECORDS_FILE_BYTES);
}
