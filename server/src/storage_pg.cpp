// The PostgreSQL engine: several servers and worker processes on one database. Workers take jobs
// with FOR UPDATE SKIP LOCKED, so no two ever verify the same submission at once; a worker that
// dies leaves its job to another once its lease runs out. Commits are synchronous (the server's
// default), so a 202 is only sent for a submission that is on the database's disk.
#include <pqxx/pqxx>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <type_traits>

#include "storage.h"

namespace league {
namespace {

// A job whose worker died this often is taken to be what kills them, and is rejected.
constexpr int MAX_ATTEMPTS = 5;

// These words must match the literals in the SQL below. Text that matches none of them counts as
// queued.
SubmissionStatus ParseStatus(const std::string& s) {
  if (s == "running") return SubmissionStatus::RUNNING;
  if (s == "proved") return SubmissionStatus::PROVED;
  if (s == "rejected") return SubmissionStatus::REJECTED;
  return SubmissionStatus::QUEUED;
}

// Public calls hand a lambda to Run, mostly through Guard, and get a pooled connection with an
// open transaction. A pqxx::work destroyed without commit rolls back, so lambdas that write must
// commit before returning success, while pure reads need not. Run may call a lambda twice, so it
// should change nothing outside the database before its commit. It must not call another public
// method either: with one connection, that call would wait for the one its caller holds.
class PostgresStorage : public Storage {
 public:
  // At least one connection, since with none Run would wait for ever. Connecting is left to Open,
  // so no other call may come before it.
  PostgresStorage(std::string url, int connections) : url_(std::move(url)), size_(connections < 1 ? 1 : connections) {}

  bool Open(std::string* error) override {
    try {
      // Connecting all of them now makes a wrong URL fail at start instead of on a later request.
      // idle_ is filled without the mutex, so Open must finish before other threads use the
      // object.
      for (int i = 0; i < size_; ++i) idle_.push_back(std::make_unique<pqxx::connection>(url_));
      // Uses Run directly because Guard would swallow the exception that fills *error. The
      // advisory lock makes concurrent starters take turns, as CREATE TABLE IF NOT EXISTS can
      // still fail when two sessions create the same table; it is released when the transaction
      // ends.
      Run([](pqxx::work& tx) {
        // Several processes may start at once on a new database.
        tx.exec("SELECT pg_advisory_xact_lock(7405001)");
        // seq carries the ordering: the queue's age in submissions, and who proved first in
        // results. The two indexes match the lookups in ClaimJob and Board.
        tx.exec(
            "CREATE TABLE IF NOT EXISTS players(name TEXT PRIMARY KEY, token_hash TEXT NOT NULL, created_ms BIGINT NOT NULL);"
            "CREATE TABLE IF NOT EXISTS submissions(seq BIGSERIAL PRIMARY KEY, id TEXT NOT NULL UNIQUE,"
            " name TEXT NOT NULL, body TEXT NOT NULL, status TEXT NOT NULL, reason TEXT NOT NULL DEFAULT '',"
            " worker TEXT NOT NULL DEFAULT '', lease_until_ms BIGINT NOT NULL DEFAULT 0, attempts INT NOT NULL DEFAULT 0,"
            " created_ms BIGINT NOT NULL, finished_ms BIGINT NOT NULL DEFAULT 0);"
            "CREATE INDEX IF NOT EXISTS submissions_queue ON submissions(status, seq);"
            "CREATE TABLE IF NOT EXISTS results(seq BIGSERIAL PRIMARY KEY, submission_id TEXT NOT NULL,"
            " name TEXT NOT NULL, event INT NOT NULL, level INT NOT NULL, value INT NOT NULL, date TEXT NOT NULL);"
            "CREATE INDEX IF NOT EXISTS results_board ON results(event, level, name);");
        tx.commit();
        return true;
      });
      return true;
    } catch (const std::exception& e) {
      *error = std::string("cannot open the PostgreSQL database: ") + e.what();
      return false;
    }
  }

  // Nothing comes back both for an unknown name and for a failed query. The conflict check in
  // Accept is what keeps a name from being registered twice.
  std::optional<std::string> TokenHash(const std::string& name) override {
    return Guard<std::optional<std::string>>(std::nullopt, [&](pqxx::work& tx) -> std::optional<std::string> {
      const pqxx::result r = tx.exec_params("SELECT token_hash FROM players WHERE name=$1", name);
      if (r.empty()) return std::nullopt;
      return r[0][0].as<std::string>();
    });
  }

  AcceptOutcome Accept(const std::string& id, const std::string& name, const std::string& body,
                       const std::string& newTokenHash, int64_t nowMs) override {
    return Guard(AcceptOutcome::FAILED, [&](pqxx::work& tx) {
      if (!newTokenHash.empty()) {
        // If another transaction is inserting the same name, this waits for it to end and then, if
        // that one committed, inserts no row. That settles the race between two first submissions
        // without an earlier lookup.
        const pqxx::result r = tx.exec_params(
            "INSERT INTO players(name, token_hash, created_ms) VALUES($1,$2,$3) ON CONFLICT(name) DO NOTHING", name,
            newTokenHash, nowMs);
        if (r.affected_rows() == 0) return AcceptOutcome::NAME_TAKEN;  // not committed
      }
      tx.exec_params("INSERT INTO submissions(id, name, body, status, created_ms) VALUES($1,$2,$3,'queued',$4)", id,
                     name, body, nowMs);
      tx.commit();
      return AcceptOutcome::STORED;
    });
  }

  // Each pass claims one job. A job that has used up its tries is rejected and the next pass looks
  // for another, so one call can retire up to 64 before it gives up with nothing.
  std::optional<Job> ClaimJob(const std::string& worker, int64_t nowMs, int64_t leaseMs) override {
    for (int pass = 0; pass < 64; ++pass) {
      bool retired = false;
      std::optional<Job> job = Guard<std::optional<Job>>(std::nullopt, [&](pqxx::work& tx) -> std::optional<Job> {
        // Picking and marking happen in one statement, with the row locked in between. Queued and
        // expired jobs share one order by seq, so an old job whose lease ran out comes before
        // newer ones. Claimed at 1000000 with a lease of 30000, a job is held until 1030000 and
        // can be taken by others from 1030001.
        const pqxx::result r = tx.exec_params(
            "WITH picked AS (SELECT id FROM submissions WHERE status='queued' OR "
            "(status='running' AND lease_until_ms < $1) ORDER BY seq LIMIT 1 FOR UPDATE SKIP LOCKED) "
            "UPDATE submissions s SET status='running', worker=$2, lease_until_ms=$1::BIGINT + $3::BIGINT, "
            "attempts=s.attempts+1 FROM picked WHERE s.id=picked.id RETURNING s.id, s.body, s.attempts",
            nowMs, worker, leaseMs);
        if (r.empty()) return std::nullopt;
        Job j{r[0][0].as<std::string>(), r[0][1].as<std::string>(), r[0][2].as<int>()};
        // attempts already includes this claim, so tries 1 to 5 are handed out and the sixth claim
        // rejects the job.
        if (j.attempts > MAX_ATTEMPTS) {
          tx.exec_params("UPDATE submissions SET status='rejected', reason=$1, worker='', finished_ms=$2 WHERE id=$3",
                         std::string("the replay stopped its verifier ") + std::to_string(MAX_ATTEMPTS) + " times",
                         nowMs, j.id);
          // Without this commit the rejection would roll back and the same job would be picked
          // again on the next pass.
          tx.commit();
          retired = true;
          return std::nullopt;
        }
        tx.commit();
        return j;
      });
      // An empty result has two meanings, and only retired tells them apart: a rejected job means
      // try again, while an empty queue or a database failure ends the search.
      if (!retired) return job;
    }
    return std::nullopt;
  }

  // untilMs is a point in time, not a duration like ClaimJob's leaseMs. A lease that has run out
  // can still be renewed as long as no other worker has claimed the job.
  bool Renew(const std::string& id, const std::string& worker, int64_t untilMs) override {
    return Guard(false, [&](pqxx::work& tx) {
      const pqxx::result r = tx.exec_params(
          "UPDATE submissions SET lease_until_ms=$1 WHERE id=$2 AND worker=$3 AND status='running'", untilMs, id, worker);
      tx.commit();
      return r.affected_rows() == 1;
    });
  }

  bool Finish(const std::string& id, const std::string& worker, bool proved, const std::string& reason,
              const std::vector<ProvedResult>& results, const std::string& name, const std::string& date,
              int64_t nowMs) override {
    return Guard(false, [&](pqxx::work& tx) {
      // The status and worker conditions turn away a late verdict. If A's lease ran out and B
      // claimed the job, worker is now B, so A's update touches no row and A's results are not
      // stored.
      const pqxx::result r = tx.exec_params(
          "UPDATE submissions SET status=$1, reason=$2, finished_ms=$3, worker='' "
          "WHERE id=$4 AND status='running' AND worker=$5",
          std::string(proved ? "proved" : "rejected"), reason, nowMs, id, worker);
      if (r.affected_rows() == 0) return false;
      // The results are inserted in the transaction that sets the status, so a proved submission
      // and its board entries appear together or not at all. For a rejected one, results is
      // ignored.
      if (proved) {
        for (const ProvedResult& p : results) {
          tx.exec_params("INSERT INTO results(submission_id, name, event, level, value, date) VALUES($1,$2,$3,$4,$5,$6)",
                         id, name, p.event, p.level, p.value, date);
        }
      }
      tx.commit();
      return true;
    });
  }

  std::optional<StoredStatus> Status(const std::string& id) override {
    return Guard<std::optional<StoredStatus>>(std::nullopt, [&](pqxx::work& tx) -> std::optional<StoredStatus> {
      const pqxx::result r = tx.exec_params("SELECT status, reason, name, body FROM submissions WHERE id=$1", id);
      if (r.empty()) return std::nullopt;
      StoredStatus s;
      s.status = ParseStatus(r[0][0].as<std::string>());
      s.reason = r[0][1].as<std::string>();
      s.name = r[0][2].as<std::string>();
      Submission sub;
      std::string error;
      // The claims are not stored in columns but decoded from the body again. If that fails, the
      // status is still returned, with an empty claims list.
      if (DecodeSubmission(r[0][3].as<std::string>(), &sub, &error)) s.claims = sub.claims;
      return s;
    });
  }

  // A submission that exists but is not proved gives nothing, just like an unknown id.
  std::optional<std::string> ProvedBody(const std::string& id) override {
    return Guard<std::optional<std::string>>(std::nullopt, [&](pqxx::work& tx) -> std::optional<std::string> {
      const pqxx::result r = tx.exec_params("SELECT body FROM submissions WHERE id=$1 AND status='proved'", id);
      if (r.empty()) return std::nullopt;
      return r[0][0].as<std::string>();
    });
  }

  std::vector<BoardEntry> Board(int event, int level, int limit) override {
    // In events 1 and 6 the smaller value is the better one.
    const bool lowerWins = event == 1 || event == 6;
    const std::string order = lowerWins ? "value ASC, seq ASC" : "value DESC, seq ASC";
    // The inner query ranks each name's own results and keeps the first; the outer one sorts those
    // under the same rule. In event 1, if A has 12 (seq 1) and 10 (seq 3) and B has 10 (seq 2),
    // both keep 10 and B leads by its lower seq. The order text is one of two fixed strings, since
    // a sort direction cannot be a parameter.
    const std::string sql =
        "SELECT name, value, date, submission_id FROM (SELECT name, value, date, submission_id, seq, "
        "ROW_NUMBER() OVER (PARTITION BY name ORDER BY " + order + ") AS place FROM results "
        "WHERE event=$1 AND level=$2) best WHERE place=1 ORDER BY " + order + " LIMIT $3";
    return Guard<std::vector<BoardEntry>>({}, [&](pqxx::work& tx) {
      std::vector<BoardEntry> board;
      for (const pqxx::row& row : tx.exec_params(sql, event, level, limit)) {
        board.push_back({row[0].as<std::string>(), row[1].as<int32_t>(), row[2].as<std::string>(),
                         row[3].as<std::string>()});
      }
      return board;
    });
  }

  bool RequeueRunning() override {
    return Guard(false, [&](pqxx::work& tx) {
      // The next claim adds one again, so an interrupted third try goes from 3 to 2 and is handed
      // out as 3 once more. GREATEST keeps the count from going below zero.
      tx.exec("UPDATE submissions SET status='queued', worker='', attempts=GREATEST(attempts - 1, 0) WHERE status='running'");
      tx.commit();
      return true;
    });
  }

  QueueCounts Counts() override {
    return Guard<QueueCounts>({}, [&](pqxx::work& tx) {
      QueueCounts c;
      // A status without submissions yields no row, so its count keeps the zero it started with.
      for (const pqxx::row& row : tx.exec("SELECT status, COUNT(*) FROM submissions GROUP BY status")) {
        const SubmissionStatus s = ParseStatus(row[0].as<std::string>());
        int64_t* slot = s == SubmissionStatus::QUEUED    ? &c.queued
                        : s == SubmissionStatus::RUNNING ? &c.running
                        : s == SubmissionStatus::PROVED  ? &c.proved
                                                         : &c.rejected;
        *slot = row[1].as<int64_t>();
      }
      return c;
    });
  }

 private:
  // Borrows a connection (waiting for one), runs fn in a transaction; a broken connection is
  // replaced and the call tried once more.
  template <typename Fn>
  std::invoke_result_t<Fn&, pqxx::work&> Run(Fn&& fn) {
    std::unique_ptr<pqxx::connection> conn;
    {
      std::unique_lock lock(mutex_);
      // Blocks without a time limit while all connections are lent out, so long transactions hold
      // up other callers.
      available_.wait(lock, [&] { return !idle_.empty(); });
      conn = std::move(idle_.back());
      idle_.pop_back();
    }
    // Gives the connection back on return and on exception alike. It may hand back a null pointer
    // after a failed reconnect; this keeps the number of slots constant, and the next borrower
    // connects anew.
    struct Return {
      PostgresStorage* self;
      std::unique_ptr<pqxx::connection>* conn;
      ~Return() {
        std::lock_guard lock(self->mutex_);
        self->idle_.push_back(std::move(*conn));
        self->available_.notify_one();
      }
    } giveBack{this, &conn};
    for (int tries = 0;; ++tries) {
      try {
        if (!conn || !conn->is_open()) conn = std::make_unique<pqxx::connection>(url_);
        pqxx::work tx(*conn);
        // The result is built before tx is destroyed, so it must not refer to the transaction.
        // Whatever fn left uncommitted is rolled back then.
        return fn(tx);
      } catch (const pqxx::broken_connection&) {
        // Unwinding has already destroyed tx, which used this connection. The first break leads to
        // a new connection and one more run, the second goes to the caller; other errors, such as
        // a failed statement, are not retried.
        conn.reset();
        if (tries >= 1) throw;
      }
    }
  }

  // Turns an exception into a log line and the fallback, so callers cannot tell a failure from the
  // same ordinary answer: an empty board may mean no results or no database.
  template <typename T, typename Fn>
  T Guard(T fallback, Fn&& fn) {
    try {
      return Run(std::forward<Fn>(fn));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "velmora-league: database: %s\n", e.what());
      return fallback;
    }
  }

  std::string url_;
  int size_;
  // Guards idle_ once Open has filled it; it is held only to take or return a connection, not
  // while a query runs.
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<std::unique_ptr<pqxx::connection>> idle_;
};

}  // namespace

std::unique_ptr<Storage> MakePostgresStorage(const std::string& url, int connections) {
  return std::make_unique<PostgresStorage>(url, connections);
}

}  // namespace league
