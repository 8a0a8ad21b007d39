// A submitted session: what the player's game started from, what was pressed, who played and what
// they say came out. Decoded strictly: any unknown field, wrong type or out-of-range value is
// refused with a reason the client can show.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace league {

constexpr size_t MAX_SETTINGS_BYTES = 64 * 1024;
constexpr size_t MAX_INPUT_BYTES = 1024 * 1024;
constexpr size_t MAX_CLAIMS = 32;
constexpr size_t MAX_TOKEN_CHARS = 128;

struct Claim {
  int event = 0;  // 1..7, 0 for the tournament total
  int level = 0;  // 1..3
  int32_t value = 0;
};

struct Submission {
  std::string version;
  uint64_t seed = 0;
  std::string date;      // YYYY-MM-DD
  std::string settings;  // raw bytes of settings.reg; empty = a new data folder
  std::string records;   // raw bytes of vLra.dat; empty = none
  std::string input;     // the input script text
  std::string name;      // three characters A-Z, 0-9, '.', ' '
  std::string token;
  bool hasToken = false;
  std::vector<Claim> claims;
};

bool DecodeSubmission(std::string_view body, Submission* out, std::string* error);
// The canonical JSON of a submission, without its token (what is stored and shown as the replay).
std::string EncodeSubmission(const Submission& s);

bool IsNameCharacter(char c);

}  // namespace league
