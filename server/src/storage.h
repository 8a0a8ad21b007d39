// Where the league keeps players, submissions, the verification queue and the proved results.
// Two engines behind one interface: SQLite (one file, the default) and PostgreSQL (for several
// machines on one database). Every call is one transaction; a call that returns true has committed.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "submission.h"

namespace league {

enum class SubmissionStatus { QUEUED, RUNNING, PROVED, REJECTED };
const char* StatusName(SubmissionStatus s);

struct StoredStatus {
  SubmissionStatus status = SubmissionStatus::QUEUED;
  std::string reason;
  std::string name;
  std::vector<Claim> claims;
};

struct Job {
  std::string id;
  std::string body;  // the canonical submission JSON, without the token
  int attempts = 0;  // how often a worker took it, this time included
};

struct ProvedResult {
  int event = 0;
  int level = 0;
  int32_t value = 0;
};

struct BoardEntry {
  std::string name;
  int32_t value = 0;
  std::string date;  // the session's date, YYYY-MM-DD
  std::string submissionId;
};

enum class AcceptOutcome { STORED, NAME_TAKEN, FAILED };

struct QueueCounts {
  int64_t queued = 0, running = 0, proved = 0, rejected = 0;
};

class Storage {
 public:
  virtual ~Storage() = default;
  // Creates the tables when missing.
  virtual bool Open(std::string* error) = 0;

  // The stored hash of a name's token, or nothing for a name not registered yet.
  virtual std::optional<std::string> TokenHash(const std::string& name) = 0;
  // Stores a queued submission under id; with a non-empty newTokenHash the name is registered in
  // the same transaction, and NAME_TAKEN (nothing stored) tells that another registration won.
  virtual AcceptOutcome Accept(const std::string& id, const std::string& name, const std::string& body,
                               const std::string& newTokenHash, int64_t nowMs) = 0;

  // Takes the oldest queued job, or one whose worker's lease ran out, for leaseMs.
  virtual std::optional<Job> ClaimJob(const std::string& worker, int64_t nowMs, int64_t leaseMs) = 0;
  // Extends the lease of a job the worker still holds, while its replay runs; false when it is
  // no longer the worker's.
  virtual bool Renew(const std::string& id, const std::string& worker, int64_t untilMs) = 0;
  // Records the verdict of a job the worker holds; false when the job is no longer its own.
  virtual bool Finish(const std::string& id, const std::string& worker, bool proved,
                      const std::string& reason, const std::vector<ProvedResult>& results,
                      const std::string& name, const std::string& date, int64_t nowMs) = 0;

  virtual std::optional<StoredStatus> Status(const std::string& id) = 0;
  // The canonical submission JSON of a proved submission.
  virtual std::optional<std::string> ProvedBody(const std::string& id) = 0;
  // One entry per name (its best result), best first by the event's rule; ties by who proved first.
  virtual std::vector<BoardEntry> Board(int event, int level, int limit) = 0;
  virtual QueueCounts Counts() = 0;
  // Puts every running job back in the queue: for a server that is the only worker on its
  // database, at start, after a crash left jobs half done. The crash was the server's, so the
  // interrupted try does not count against the job.
  virtual bool RequeueRunning() = 0;
};

// "sqlite:PATH", a path, or "postgresql://..." / "postgres://..." (libpq connection URI).
std::unique_ptr<Storage> MakeStorage(const std::string& url, int connections);
std::unique_ptr<Storage> MakeSqliteStorage(const std::string& path);
std::unique_ptr<Storage> MakePostgresStorage(const std::string& url, int connections);

}  // namespace league
