/*
 * Turns the JSON of a submission into a checked Submission, and back into the canonical JSON that
 * gets stored. Decoding goes field by field and stops at the first problem, with a message meant
 * for the sender. The server decodes each request body, and a worker later decodes the stored text
 * again, so what the encoder writes has to pass the decoder's checks.
 */
#include "submission.h"

#include <nlohmann/json.hpp>

#include "game_files.h"
#include "platform/base64.h"

namespace league {
namespace {

using Json = nlohmann::json;

// Returns false in every case, so a check can set its message and leave in one statement.
bool Fail(std::string* error, std::string why) {
  *error = std::move(why);
  return false;
}

// The limit counts bytes, not letters. The text is read by reference, so an overlong one is
// refused before it is copied.
bool GetString(const Json& j, const char* key, size_t maxChars, std::string* out, std::string* error) {
  const auto it = j.find(key);
  if (it == j.end()) return Fail(error, std::string("missing field '") + key + "'");
  if (!it->is_string()) return Fail(error, std::string("'") + key + "' must be a string");
  const std::string& s = it->get_ref<const std::string&>();
  if (s.size() > maxChars) {
    return Fail(error, std::string("'") + key + "' is longer than " + std::to_string(maxChars) + " characters");
  }
  *out = s;
  return true;
}

bool GetInt(const Json& j, const char* key, int64_t low, int64_t high, int64_t* out, std::string* error) {
  if (!j.is_object()) return Fail(error, "a claim must be an object");
  const auto it = j.find(key);
  if (it == j.end()) return Fail(error, std::string("missing field '") + key + "'");
  // 3.0 is refused too, since the parser keeps it as a floating-point number.
  if (!it->is_number_integer()) return Fail(error, std::string("'") + key + "' must be a whole number");
  int64_t v = 0;
  if (it->is_number_unsigned()) {
    // Beyond high either way; kept from overflowing.
    const uint64_t u = it->get<uint64_t>();
    // With high at 7, a huge value becomes 8 and fails the range check below. high must not be
    // negative, and must lie below the largest int64_t for the + 1 to fit.
    v = u > static_cast<uint64_t>(high) ? high + 1 : static_cast<int64_t>(u);
  } else {
    v = it->get<int64_t>();
  }
  if (v < low || v > high) {
    return Fail(error, std::string("'") + key + "' must be between " + std::to_string(low) + " and " +
                           std::to_string(high));
  }
  *out = v;
  return true;
}

// Unknown fields are refused, not ignored, so a misspelt optional field such as "tokens" gets an
// error instead of passing unnoticed.
bool OnlyKeys(const Json& j, std::initializer_list<const char*> keys, const char* what, std::string* error) {
  for (const auto& item : j.items()) {
    bool known = false;
    for (const char* k : keys) known = known || item.key() == k;
    if (!known) return Fail(error, std::string("unknown field '") + item.key() + "' in " + what);
  }
  return true;
}

}  // namespace

bool IsNameCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == ' '; }

// *out is assigned only after the last check, so a failed call leaves the caller's Submission as
// it was.
bool DecodeSubmission(std::string_view body, Submission* out, std::string* error) {
  // Deep nesting is refused before the parser recurses into it.
  int depth = 0;
  // Brackets inside strings do not count as nesting, and an escaped quote does not end a string.
  bool inString = false, escaped = false;
  for (char c : body) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      // A valid submission needs three levels: the object, its claims array and each claim.
      if (++depth > 4) return Fail(error, "the JSON is nested too deeply");
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  // Reports bad input as a discarded value instead of throwing.
  const Json j = Json::parse(body.begin(), body.end(), nullptr, false);
  if (j.is_discarded()) return Fail(error, "the body is not valid JSON");
  if (!j.is_object()) return Fail(error, "the body must be a JSON object");
  if (!OnlyKeys(j, {"version", "seed", "date", "settings", "records", "input", "name", "token", "claims"},
                "the submission", error)) {
    return false;
  }
  Submission s;
  if (!GetString(j, "version", 32, &s.version, error)) return false;
  if (s.version.empty()) return Fail(error, "'version' is empty");
  {
    const auto it = j.find("seed");
    if (it == j.end()) return Fail(error, "missing field 'seed'");
    // -1 and 1.5 are refused. So is a number beyond 64 bits, which the parser turns into floating
    // point.
    if (!it->is_number_integer() || (!it->is_number_unsigned() && it->get<int64_t>() < 0)) {
      return Fail(error, "'seed' must be a whole number of 0 or more");
    }
    s.seed = it->get<uint64_t>();
  }
  if (!GetString(j, "date", 10, &s.date, error)) return false;
  if (!IsRealDate(s.date)) return Fail(error, "'date' must be a real date as YYYY-MM-DD");
  std::string text;
  // Base64 uses four characters for each started group of three bytes, so the length limit is
  // known before decoding.
  if (!GetString(j, "settings", (MAX_SETTINGS_BYTES + 2) / 3 * 4, &text, error)) return false;
  if (!DecodeBase64(text, &s.settings)) return Fail(error, "'settings' is not base64");
  // For 616 bytes: (616 + 2) / 3 = 206 groups, or 824 characters.
  if (!GetString(j, "records", (RECORDS_BYTES + 2) / 3 * 4, &text, error)) return false;
  if (!DecodeBase64(text, &s.records)) return Fail(error, "'records' is not base64");
  if (!s.records.empty() && s.records.size() != RECORDS_BYTES) {
    return Fail(error, "'records' must hold the whole 616-byte records file, or be empty");
  }
  if (!GetString(j, "input", MAX_INPUT_BYTES, &s.input, error)) return false;
  // JSON can carry a NUL as an escape, so valid JSON alone does not rule it out.
  if (s.input.find('\0') != std::string::npos) return Fail(error, "'input' holds a NUL character");
  if (!GetString(j, "name", 3, &s.name, error)) return false;
  if (s.name.size() != 3) return Fail(error, "'name' must be three characters");
  for (char c : s.name) {
    if (!IsNameCharacter(c)) return Fail(error, "'name' may hold only A-Z, 0-9, '.' and space");
  }
  // hasToken tells a missing token from an empty one; an empty token counts as sent, and the
  // server then treats it as a claim to a registered name.
  if (j.contains("token")) {
    if (!GetString(j, "token", MAX_TOKEN_CHARS, &s.token, error)) return false;
    s.hasToken = true;
  }
  const auto claims = j.find("claims");
  if (claims == j.end()) return Fail(error, "missing field 'claims'");
  if (!claims->is_array()) return Fail(error, "'claims' must be an array");
  if (claims->empty()) return Fail(error, "'claims' is empty: claim at least one result");
  if (claims->size() > MAX_CLAIMS) return Fail(error, "more than " + std::to_string(MAX_CLAIMS) + " claims");
  for (const Json& c : *claims) {
    if (!c.is_object()) return Fail(error, "a claim must be an object");
    if (!OnlyKeys(c, {"event", "level", "value"}, "a claim", error)) return false;
    int64_t event = 0, level = 0, value = 0;
    if (!GetInt(c, "event", 0, EVENT_COUNT, &event, error)) return false;
    if (!GetInt(c, "level", 1, LEVEL_COUNT, &level, error)) return false;
    // The bounds are those of int32_t, so the cast below loses nothing.
    if (!GetInt(c, "value", INT32_MIN, INT32_MAX, &value, error)) return false;
    s.claims.push_back({static_cast<int>(event), static_cast<int>(level), static_cast<int32_t>(value)});
  }
  *out = std::move(s);
  return true;
}

// The token is left out, which keeps it out of the database and out of the replay JSON that anyone
// can fetch.
std::string EncodeSubmission(const Submission& s) {
  Json j;
  j["version"] = s.version;
  j["seed"] = s.seed;
  j["date"] = s.date;
  j["settings"] = EncodeBase64(s.settings);
  j["records"] = EncodeBase64(s.records);
  // The parser accepts only valid UTF-8, so the input text comes back byte for byte.
  j["input"] = s.input;
  j["name"] = s.name;
  Json claims = Json::array();
  for (const Claim& c : s.claims) claims.push_back({{"event", c.event}, {"level", c.level}, {"value", c.value}});
  j["claims"] = claims;
  // Compact output; the replace handler puts a substitute character for invalid UTF-8 where the
  // default would throw.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace league
