// The records file: best-5 lists, tournament totals, world records and qualifying marks.
#pragma once
#include <cstdint>

extern int32_t g_newRecord;

void LoadRecords();
