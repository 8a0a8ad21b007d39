// The seven events by number, in the order the game plays them; every per-event table is indexed
// by the number minus 1.
#pragma once
#include <cstdint>

constexpr int32_t EVENT_SPRINT = 1;
constexpr int32_t EVENT_ARCHERY = 2;
constexpr int32_t EVENT_LONG_JUMP = 3;
constexpr int32_t EVENT_SKEET = 4;
constexpr int32_t EVENT_JAVELIN = 5;
constexpr int32_t EVENT_HURDLES = 6;
constexpr int32_t EVENT_HAMMER = 7;
constexpr int32_t EVENT_COUNT = 7;
