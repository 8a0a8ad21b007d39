/*
 * Supplies the clock, random numbers, date and OEM string from state global to the program. Time
 * comes from the active backend when there is one, so a backend with its own clock also drives the
 * callers of TickCount. The seed, date and OEM string can each be replaced, and the reset puts all
 * three back.
 */
#include "platform/system.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <random>
#include <string>

#include "platform/backend.h"
#include "platform/file_paths.h"

namespace {

constexpr uint32_t START_SEED = 12345u;
constexpr const char* DESKTOP_OEM_INFO = "Velmora desktop";

std::mt19937 g_random{START_SEED};
bool g_dateOverridden = false;
CalendarDate g_dateOverride = {};
// The desktop has no OEM string of its own; tests may set one.
std::string g_oemInfo = DESKTOP_OEM_INFO;

}  // namespace

uint32_t TickCount() {
  if (ActiveBackend() != nullptr) return ActiveBackend()->Now();
  using namespace std::chrono;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

uint32_t PlatformRandom() { return static_cast<uint32_t>(g_random()); }

void SeedPlatformRandom(uint64_t seed) {
  // Both halves of the seed count. Because they pass through seed_seq, seeding with 12345 here
  // gives a different sequence from the START_SEED one.
  std::seed_seq sequence{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
  g_random.seed(sequence);
}

CalendarDate LocalDate() {
  if (g_dateOverridden) return g_dateOverride;
  const std::time_t now = std::time(nullptr);
  std::tm local = {};
  LocalTimeOf(now, &local);
  // The C library counts years from 1900 and months from 0.
  return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void OverrideLocalDate(const CalendarDate& date) {
  g_dateOverride = date;
  g_dateOverridden = true;
}

bool ReadOemInfo(char* buffer, int bufferSize) {
  if (buffer == nullptr || bufferSize <= 0) return false;
  // Longer text is cut to leave room for the zero: a buffer of 4 gets at most 3 characters.
  const size_t n = std::min(g_oemInfo.size(), static_cast<size_t>(bufferSize - 1));
  std::memcpy(buffer, g_oemInfo.data(), n);
  buffer[n] = 0;
  return true;
}

void SetOemInfo(const char* text) { g_oemInfo = text != nullptr ? text : ""; }

void ResetSystemServicesForTests() {
  g_random.seed(START_SEED);
  g_dateOverridden = false;
  g_dateOverride = {};
  g_oemInfo = DESKTOP_OEM_INFO;
}
