// League submissions (the server's POST body): DecodeSubmission; for a body it accepts, the stored
// form written back by EncodeSubmission decodes to the same submission and encodes to the same
// text, and the records and settings it carries are read as the verifier reads them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game_files.h"
#include "submission.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz_submission: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  league::Submission s;
  std::string error;
  if (!league::DecodeSubmission(body, &s, &error)) {
    Check(!error.empty(), "a refused submission says why");
    return 0;
  }
  Check(s.name.size() == 3 && !s.claims.empty() && s.claims.size() <= league::MAX_CLAIMS, "fields in range");
  Check(s.records.empty() || s.records.size() == league::RECORDS_BYTES, "a whole records file or none");
  const std::string stored = league::EncodeSubmission(s);
  league::Submission again;
  Check(league::DecodeSubmission(stored, &again, &error), "the stored form decodes");
  // A key, not text (the input may well say "token"): the decoder sets hasToken for any "token"
  // key it accepts and refuses one it does not, so one parse of the stored form tells both.
  Check(!again.hasToken, "the stored form has no token");
  Check(league::EncodeSubmission(again) == stored, "the stored form is stable");
  Check(again.input == s.input && again.settings == s.settings && again.records == s.records &&
            again.seed == s.seed && again.date == s.date && again.claims.size() == s.claims.size(),
        "the stored form holds the same session");

  const std::string stamp = league::DateStamp(s.date);
  Check(stamp.size() == 6, "an accepted date makes a stamp");
  const league::RecordsFile before = s.records.empty() ? league::DefaultRecords(stamp) : league::ParseRecords(s.records);
  for (int e = 0; e <= league::EVENT_COUNT; ++e) {
    Check(league::NewResults(before, before, e, stamp).empty(), "a file unchanged by a replay adds no result");
  }
  const league::GameSettings settings = league::ParseSettings(s.settings);
  Check(settings.name.size() <= 3, "at most three name characters");
  return 0;
}
