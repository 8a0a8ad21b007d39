// What the game hands a league, and how it names what the league answers; shared by the desktop's
// sender and the browser's, which differ only in how they reach the network.
#pragma once
#include <cstdint>
#include <string>

#include "platform/journal.h"

// The body of a submission (without the token), as queued.
std::string SubmissionJson(const RecordMoment& moment, const Session& session);

// A JSON string of any bytes: bytes beyond ASCII (never in what the game writes) go as \u00XX, so
// the text is always valid JSON.
std::string JsonString(const std::string& text);

// "proved: 2nd in Long Jump (Hard)" and its parts.
std::string LeagueCategoryName(int32_t category);
std::string LeagueLevelName(int32_t level);
std::string Ordinal(int32_t rank);
