// The submission decoder: what it accepts, what it refuses and why.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/base64.h"
#include "submission.h"

using namespace league;
using Json = nlohmann::json;

namespace {

// Checks DecodeSubmission and EncodeSubmission on their own, without a server or a replay. Valid
// gives a small body that decodes, and the tests add to it or break one thing in it, so that a
// refusal can only come from that change. The reasons are compared word for word because clients
// show them to players.
Json Valid() {
  return Json{{"version", "0.1.0"}, {"seed", 601}, {"date", "2026-12-18"}, {"settings", ""}, {"records", ""},
              {"input", "100 tap 1 1\n"}, {"name", "VEL"},
              {"claims", Json::array({Json{{"event", 1}, {"level", 3}, {"value", 877}}})}};
}

TEST(Decode, AValidSubmissionRoundTripsWithoutItsToken) {
  Json j = Valid();
  j["token"] = "secret";
  // The records must be the whole 616 bytes or empty, so a shorter filler would be refused before
  // the round trip is tested.
  j["records"] = EncodeBase64(std::string(616, 'x'));
  j["settings"] = EncodeBase64("abc");
  Submission s;
  std::string error;
  ASSERT_TRUE(DecodeSubmission(j.dump(), &s, &error)) << error;
  EXPECT_EQ(s.seed, 601u);
  EXPECT_EQ(s.records, std::string(616, 'x'));
  EXPECT_EQ(s.settings, "abc");
  EXPECT_TRUE(s.hasToken);
  EXPECT_EQ(s.token, "secret");
  const std::string stored = EncodeSubmission(s);
  // Looks for the token's value rather than its field name, so it would be found under any key.
  EXPECT_EQ(stored.find("secret"), std::string::npos);
  Submission again;
  ASSERT_TRUE(DecodeSubmission(stored, &again, &error)) << error;
  EXPECT_FALSE(again.hasToken);
  // Decoding the stored text and encoding it again must give the same bytes; this is what makes
  // the form canonical.
  EXPECT_EQ(EncodeSubmission(again), stored);
}

TEST(Decode, MistakesAreRefusedWithTheirReason) {
  struct Case {
    const char* what;
    std::function<void(Json&)> change;
    std::string error;
  };
  // Some cases turn on a detail. "abc" is not a multiple of four characters long. "QR==" stands
  // for one byte, but the last four bits of R are 0001 where they must be zero; "QQ==" is the
  // strict form. 4294967296 is 2^32, which would become 0 if cut to 32 bits. The NUL case passes
  // the length 10, since a plain literal would end after the nine characters before the NUL.
  const std::vector<Case> cases = {
      {"unknown field", [](Json& j) { j["extra"] = 1; }, "unknown field 'extra' in the submission"},
      {"missing seed", [](Json& j) { j.erase("seed"); }, "missing field 'seed'"},
      {"negative seed", [](Json& j) { j["seed"] = -1; }, "'seed' must be a whole number of 0 or more"},
      {"seed as text", [](Json& j) { j["seed"] = "601"; }, "'seed' must be a whole number of 0 or more"},
      {"unreal date", [](Json& j) { j["date"] = "2026-02-30"; }, "'date' must be a real date as YYYY-MM-DD"},
      {"bad base64", [](Json& j) { j["settings"] = "abc"; }, "'settings' is not base64"},
      {"base64 with loose bits", [](Json& j) { j["settings"] = "QR=="; }, "'settings' is not base64"},
      {"short records", [](Json& j) { j["records"] = EncodeBase64("abc"); },
       "'records' must hold the whole 616-byte records file, or be empty"},
      {"long name", [](Json& j) { j["name"] = "VELM"; }, "'name' is longer than 3 characters"},
      {"short name", [](Json& j) { j["name"] = "VE"; }, "'name' must be three characters"},
      {"lower case", [](Json& j) { j["name"] = "vel"; }, "'name' may hold only A-Z, 0-9, '.' and space"},
      {"no claims", [](Json& j) { j["claims"] = Json::array(); }, "'claims' is empty: claim at least one result"},
      {"event 8", [](Json& j) { j["claims"][0]["event"] = 8; }, "'event' must be between 0 and 7"},
      {"level 0", [](Json& j) { j["claims"][0]["level"] = 0; }, "'level' must be between 1 and 3"},
      {"value too large", [](Json& j) { j["claims"][0]["value"] = 4294967296ll; }, "'value' must be between -2147483648 and 2147483647"},
      {"value fraction", [](Json& j) { j["claims"][0]["value"] = 8.77; }, "'value' must be a whole number"},
      {"claim field", [](Json& j) { j["claims"][0]["who"] = "me"; }, "unknown field 'who' in a claim"},
      {"claim not object", [](Json& j) { j["claims"][0] = 5; }, "a claim must be an object"},
      {"token as number", [](Json& j) { j["token"] = 5; }, "'token' must be a string"},
      {"NUL in input", [](Json& j) { j["input"] = std::string("1 tap 1 1\0", 10); }, "'input' holds a NUL character"},
  };
  for (const Case& c : cases) {
    // A new valid body for each case keeps one case's change out of the next.
    Json j = Valid();
    c.change(j);
    Submission s;
    std::string error;
    EXPECT_FALSE(DecodeSubmission(j.dump(), &s, &error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
  Submission s;
  std::string error;
  // These bodies are broken JSON, JSON of the wrong shape, or a byte that is not UTF-8. Only a
  // refusal with some reason is asked for, not its wording.
  for (const char* body : {"", "{", "[]", "null", "{\"a\":[[[[[[1]]]]]]}", "\xff"}) {
    EXPECT_FALSE(DecodeSubmission(body, &s, &error)) << body;
    EXPECT_FALSE(error.empty());
  }
  // Deep nesting has a reason of its own, given instead of a complaint about the claims.
  EXPECT_FALSE(DecodeSubmission("{\"claims\":[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]}", &s, &error));
  EXPECT_EQ(error, "the JSON is nested too deeply");
}

}  // namespace
