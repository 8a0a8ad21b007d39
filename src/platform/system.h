// System services: clock, random numbers, calendar date, device information.
#pragma once
#include <cstdint>

// Milliseconds since an arbitrary start; wraps at 2^32.
uint32_t TickCount();

// A uniformly distributed unsigned 32-bit value; the sequence follows the seed (--seed).
uint32_t PlatformRandom();
void SeedPlatformRandom(uint64_t seed);

struct CalendarDate {
  int32_t year;
  int32_t month;  // 1..12
  int32_t day;    // 1..31
};
// Today's local date, or the date set with --date.
CalendarDate LocalDate();
void OverrideLocalDate(const CalendarDate& date);

// The device's OEM information string; false when it cannot be read.
bool ReadOemInfo(char* buffer, int bufferSize);
void SetOemInfo(const char* text);

// The random sequence, the date and the OEM string as they are when the program starts.
void ResetSystemServicesForTests();

// Folder (with trailing '/') that holds the settings and the records; empty when unusable.
const char* DataFolder();
