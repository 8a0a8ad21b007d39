/*
 * Builds the JSON text of a submission from a new best and its session, and turns category, level
 * and rank numbers into words. SubmissionJson joins the object by hand and passes each text field
 * through JsonString, which supplies the quotes as well as the escapes. The two table lookups
 * accept numbers outside their tables and show the number itself instead.
 */
#include "platform/net/league_submission.h"

#include <cstdio>

#include "platform/base64.h"

namespace {

constexpr const char* CATEGORY_NAMES[] = {"Tournament",    "100m Sprint",   "Archery",      "Long Jump",
                                          "Skeet Shooting", "Javelin Throw", "110m Hurdles", "Hammer Throw"};
constexpr const char* LEVEL_NAMES[] = {"Easy", "Normal", "Hard"};

}  // namespace

std::string LeagueCategoryName(int32_t category) {
  return category >= 0 && category <= 7 ? CATEGORY_NAMES[category] : "event " + std::to_string(category);
}

std::string LeagueLevelName(int32_t level) {
  // Levels count from 1, so 1 reads index 0 (Easy), while 0 gives "level 0".
  return level >= 1 && level <= 3 ? LEVEL_NAMES[level - 1] : "level " + std::to_string(level);
}

std::string Ordinal(int32_t rank) {
  const int32_t lastTwo = rank % 100;
  const char* suffix = "th";
  // 11 to 13 keep "th" whatever their last digit: 112 gives 112th, but 122 gives 122nd.
  if (lastTwo < 11 || lastTwo > 13) {
    if (rank % 10 == 1) suffix = "st";
    if (rank % 10 == 2) suffix = "nd";
    if (rank % 10 == 3) suffix = "rd";
  }
  return std::to_string(rank) + suffix;
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    // Unsigned, because a negative char would be widened by %04x to more than four digits.
    const unsigned char u = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (u < 0x20 || u >= 0x80) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

// Absent records or settings go as an empty string, so the set of keys stays the same.
std::string SubmissionJson(const RecordMoment& moment, const Session& session) {
  // Written by hand (the browser edition carries no JSON library), keys sorted as a JSON library
  // writes them.
  return "{\"claims\":[{\"event\":" + std::to_string(moment.news.category) + ",\"level\":" + std::to_string(moment.level) +
         ",\"value\":" + std::to_string(moment.news.value) + "}],\"date\":" + JsonString(session.date) +
         ",\"input\":" + JsonString(session.input) + ",\"name\":" + JsonString(moment.name) +
         ",\"records\":" + JsonString(session.hasRecords ? EncodeBase64(session.records) : "") +
         ",\"seed\":" + std::to_string(session.seed) +
         ",\"settings\":" + JsonString(session.hasSettings ? EncodeBase64(session.settings) : "") +
         ",\"version\":" + JsonString(session.version) + "}";
}
