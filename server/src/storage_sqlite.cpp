// The embedded engine: one database file in WAL mode, synchronous=FULL, so that a submission is on
// disk before the server answers 202. One connection behind a mutex: every call is short, and the
// verification (the slow part) runs outside the database.
#include <sqlite3.h>

#include <mutex>

#include "storage.h"

namespace league {
namespace {

// A job whose worker died this often is taken to be what kills them, and is rejected.
constexpr int MAX_ATTEMPTS = 5;

// Owns one prepared statement and finalizes it on leaving scope, so early returns need no cleanup;
// copying is barred because two owners would finalize the same handle. A failed prepare is
// reported by Step as SQLITE_ERROR, so callers only check the step result.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { ok_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK; }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return ok_; }
  Statement& Bind(int i, const std::string& s) {
    // SQLITE_TRANSIENT makes SQLite copy the text during the bind, so temporaries such as the
    // reason built in ClaimJob may be gone by the time Step runs.
    sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int i, int64_t v) {
    sqlite3_bind_int64(stmt_, i, v);
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step() { return ok_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
  int64_t Int(int col) { return sqlite3_column_int64(stmt_, col); }
  std::string Text(int col) {
    // The text is fetched before its byte count, the order SQLite asks for. A NULL column becomes
    // an empty string.
    const unsigned char* t = sqlite3_column_text(stmt_, col);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(stmt_, col)))
             : std::string();
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  bool ok_ = false;
};

// Reads the status column. "queued" has no line of its own: it and any unknown text fall through
// to QUEUED.
SubmissionStatus ParseStatus(const std::string& s) {
  if (s == "running") return SubmissionStatus::RUNNING;
  if (s == "proved") return SubmissionStatus::PROVED;
  if (s == "rejected") return SubmissionStatus::REJECTED;
  return SubmissionStatus::QUEUED;
}

// Every override takes mutex_ first and holds it until it returns. The private helpers do not
// lock, because std::mutex is not recursive and their callers already hold it. Open has to succeed
// before the other calls are used.
class SqliteStorage : public Storage {
 public:
  explicit SqliteStorage(std::string path) : path_(std::move(path)) {}
  ~SqliteStorage() override { sqlite3_close(db_); }

  bool Open(std::string* error) override {
    std::lock_guard lock(mutex_);
    // SQLite usually hands back a handle even when opening fails. That is why the message can be
    // read from it, and why the destructor closes db_ in that case too.
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
      *error = "cannot open the database " + path_ + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
      return false;
    }
    // Waits up to ten seconds for a lock held by another connection before a statement gives up as
    // busy.
    sqlite3_busy_timeout(db_, 10000);
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "PRAGMA foreign_keys=ON;"
        "CREATE TABLE IF NOT EXISTS players(name TEXT PRIMARY KEY, token_hash TEXT NOT NULL, created_ms INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS submissions(seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE,"
        " name TEXT NOT NULL, body TEXT NOT NULL, status TEXT NOT NULL, reason TEXT NOT NULL DEFAULT '',"
        " worker TEXT NOT NULL DEFAULT '', lease_until_ms INTEGER NOT NULL DEFAULT 0, attempts INTEGER NOT NULL DEFAULT 0,"
        " created_ms INTEGER NOT NULL, finished_ms INTEGER NOT NULL DEFAULT 0);"
        "CREATE INDEX IF NOT EXISTS submissions_queue ON submissions(status, seq);"
        "CREATE TABLE IF NOT EXISTS results(seq INTEGER PRIMARY KEY AUTOINCREMENT, submission_id TEXT NOT NULL,"
        " name TEXT NOT NULL, event INTEGER NOT NULL, level INTEGER NOT NULL, value INTEGER NOT NULL, date TEXT NOT NULL);"
        "CREATE INDEX IF NOT EXISTS results_board ON results(event, level, name);";
    // sqlite3_exec allocates this text, so it goes back through sqlite3_free once it has been
    // copied into *error.
    char* message = nullptr;
    if (sqlite3_exec(db_, setup, nullptr, nullptr, &message) != SQLITE_OK) {
      *error = std::string("cannot set up the database: ") + (message ? message : "?");
      sqlite3_free(message);
      return false;
    }
    return true;
  }

  std::optional<std::string> TokenHash(const std::string& name) override {
    std::lock_guard lock(mutex_);
    Statement st(db_, "SELECT token_hash FROM players WHERE name=?");
    st.Bind(1, name);
    if (st.Step() == SQLITE_ROW) return st.Text(0);
    return std::nullopt;
  }

  AcceptOutcome Accept(const std::string& id, const std::string& name, const std::string& body,
                       const std::string& newTokenHash, int64_t nowMs) override {
    std::lock_guard lock(mutex_);
    // Taking the write lock at once puts any waiting here, before work is done. The new player and
    // the submission are then stored together or not at all.
    if (!Exec("BEGIN IMMEDIATE")) return AcceptOutcome::FAILED;
    // An empty hash means no registration is wanted; the submission is then inserted without
    // looking at players.
    if (!newTokenHash.empty()) {
      Statement reg(db_, "INSERT INTO players(name, token_hash, created_ms) VALUES(?,?,?) ON CONFLICT(name) DO NOTHING");
      reg.Bind(1, name).Bind(2, newTokenHash).Bind(3, nowMs);
      if (reg.Step() != SQLITE_DONE) return Rollback(AcceptOutcome::FAILED);
      // DO NOTHING lets a duplicate name step successfully with zero changed rows, which tells a
      // taken name apart from a database failure.
      if (sqlite3_changes(db_) == 0) return Rollback(AcceptOutcome::NAME_TAKEN);
    }
    Statement ins(db_, "INSERT INTO submissions(id, name, body, status, created_ms) VALUES(?,?,?,'queued',?)");
    ins.Bind(1, id).Bind(2, name).Bind(3, body).Bind(4, nowMs);
    if (ins.Step() != SQLITE_DONE) return Rollback(AcceptOutcome::FAILED);
    return Exec("COMMIT") ? AcceptOutcome::STORED : Rollback(AcceptOutcome::FAILED);
  }

  // Hands out the oldest job that is queued or whose lease has run out. With nowMs 10000 and
  // leaseMs 30000 the lease ends at 40000, and another worker can take the job from 40001 on. An
  // empty queue and a database error both return nullopt.
  std::optional<Job> ClaimJob(const std::string& worker, int64_t nowMs, int64_t leaseMs) override {
    std::lock_guard lock(mutex_);
    // Bounded: each pass either hands out a job or retires one that failed too often.
    for (int pass = 0; pass < 64; ++pass) {
      if (!Exec("BEGIN IMMEDIATE")) return std::nullopt;
      Statement pick(db_,
                     "SELECT id, body, attempts FROM submissions WHERE status='queued' OR "
                     "(status='running' AND lease_until_ms < ?) ORDER BY seq LIMIT 1");
      pick.Bind(1, nowMs);
      if (pick.Step() != SQLITE_ROW) {
        Exec("COMMIT");
        return std::nullopt;
      }
      // The count includes this claim. A stored 4 becomes 5 and still runs; a stored 5 becomes 6,
      // exceeds MAX_ATTEMPTS and is rejected without being handed out.
      Job job{pick.Text(0), pick.Text(1), static_cast<int>(pick.Int(2)) + 1};
      if (job.attempts > MAX_ATTEMPTS) {
        Statement give(db_,
                       "UPDATE submissions SET status='rejected', reason=?, worker='', finished_ms=? WHERE id=?");
        give.Bind(1, std::string("the replay stopped its verifier ") + std::to_string(MAX_ATTEMPTS) + " times")
            .Bind(2, nowMs)
            .Bind(3, job.id);
        if (give.Step() != SQLITE_DONE || !Exec("COMMIT")) return Rollback(std::optional<Job>());
        // The rejection is already committed, so the next pass looks at the job behind it.
        continue;
      }
      Statement take(db_, "UPDATE submissions SET status='running', worker=?, lease_until_ms=?, attempts=? WHERE id=?");
      take.Bind(1, worker).Bind(2, nowMs + leaseMs).Bind(3, job.attempts).Bind(4, job.id);
      if (take.Step() != SQLITE_DONE || !Exec("COMMIT")) return Rollback(std::optional<Job>());
      return job;
    }
    return std::nullopt;
  }

  // Extends the lease only while the job is running under this worker. False tells the worker it
  // no longer holds the job, or that the update failed. An expired lease can still be renewed as
  // long as nobody else has claimed the job.
  bool Renew(const std::string& id, const std::string& worker, int64_t untilMs) override {
    std::lock_guard lock(mutex_);
    Statement up(db_, "UPDATE submissions SET lease_until_ms=? WHERE id=? AND worker=? AND status='running'");
    up.Bind(1, untilMs).Bind(2, id).Bind(3, worker);
    return up.Step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
  }

  bool Finish(const std::string& id, const std::string& worker, bool proved, const std::string& reason,
              const std::vector<ProvedResult>& results, const std::string& name, const std::string& date,
              int64_t nowMs) override {
    std::lock_guard lock(mutex_);
    if (!Exec("BEGIN IMMEDIATE")) return false;
    // The worker test is part of the update, so a worker whose job was claimed by another cannot
    // overwrite the outcome. Clearing the worker and leaving 'running' also makes a repeated call
    // match nothing.
    Statement up(db_,
                 "UPDATE submissions SET status=?, reason=?, finished_ms=?, worker='' "
                 "WHERE id=? AND status='running' AND worker=?");
    up.Bind(1, std::string(proved ? "proved" : "rejected")).Bind(2, reason).Bind(3, nowMs).Bind(4, id).Bind(5, worker);
    if (up.Step() != SQLITE_DONE) return Rollback(false);
    if (sqlite3_changes(db_) == 0) return Rollback(false);
    if (proved) {
      // If the third insert fails, the first two and the status change are undone with it, so a
      // proved submission never has only some of its results.
      for (const ProvedResult& r : results) {
        Statement ins(db_, "INSERT INTO results(submission_id, name, event, level, value, date) VALUES(?,?,?,?,?,?)");
        ins.Bind(1, id).Bind(2, name).Bind(3, r.event).Bind(4, r.level).Bind(5, r.value).Bind(6, date);
        if (ins.Step() != SQLITE_DONE) return Rollback(false);
      }
    }
    // The rollback runs only when the commit fails. The job then stays running and becomes
    // claimable when its lease ends.
    return Exec("COMMIT") || Rollback(false);
  }

  std::optional<StoredStatus> Status(const std::string& id) override {
    std::lock_guard lock(mutex_);
    Statement st(db_, "SELECT status, reason, name, body FROM submissions WHERE id=?");
    st.Bind(1, id);
    if (st.Step() != SQLITE_ROW) return std::nullopt;
    StoredStatus s;
    s.status = ParseStatus(st.Text(0));
    s.reason = st.Text(1);
    s.name = st.Text(2);
    Submission sub;
    std::string error;
    // Claims have no column; they are decoded from the stored body on each call. If that fails,
    // the status is still returned, without them.
    if (DecodeSubmission(st.Text(3), &sub, &error)) s.claims = sub.claims;
    return s;
  }

  // An unknown id and a submission that is not proved both give nullopt, so the caller cannot tell
  // them apart.
  std::optional<std::string> ProvedBody(const std::string& id) override {
    std::lock_guard lock(mutex_);
    Statement st(db_, "SELECT body FROM submissions WHERE id=? AND status='proved'");
    st.Bind(1, id);
    if (st.Step() != SQLITE_ROW) return std::nullopt;
    return st.Text(0);
  }

  std::vector<BoardEntry> Board(int event, int level, int limit) override {
    std::lock_guard lock(mutex_);
    // In events 1 and 6 the smaller value ranks first; in the others, the total (event 0)
    // included, the larger one does.
    const bool lowerWins = event == 1 || event == 6;
    const std::string order = lowerWins ? "value ASC, seq ASC" : "value DESC, seq ASC";
    // The inner query keeps each name's best row, the outer one ranks the names. If AAA has 900
    // (seq 1) and 950 (seq 4) and BBB has 950 (seq 2), AAA keeps its 950 and BBB comes first,
    // having reached that value earlier.
    const std::string sql =
        "SELECT name, value, date, submission_id FROM (SELECT name, value, date, submission_id, seq, "
        "ROW_NUMBER() OVER (PARTITION BY name ORDER BY " + order + ") AS place FROM results "
        "WHERE event=? AND level=?) WHERE place=1 ORDER BY " + order + " LIMIT ?";
    Statement st(db_, sql.c_str());
    st.Bind(1, event).Bind(2, level).Bind(3, limit);
    std::vector<BoardEntry> board;
    while (st.Step() == SQLITE_ROW) {
      board.push_back({st.Text(0), static_cast<int32_t>(st.Int(1)), st.Text(2), st.Text(3)});
    }
    return board;
  }

  // Takes back all running jobs whatever their lease, so a worker still busy with one will fail in
  // Renew and Finish. The claim is also uncounted: attempts 3 becomes 2, and the next claim makes
  // it 3 again.
  bool RequeueRunning() override {
    std::lock_guard lock(mutex_);
    return Exec("UPDATE submissions SET status='queued', worker='', attempts=MAX(attempts - 1, 0) WHERE status='running'");
  }

  QueueCounts Counts() override {
    std::lock_guard lock(mutex_);
    QueueCounts c;
    // Statuses without rows are missing from the answer, so their counters keep the initial value
    // of QueueCounts.
    Statement st(db_, "SELECT status, COUNT(*) FROM submissions GROUP BY status");
    while (st.Step() == SQLITE_ROW) {
      const SubmissionStatus s = ParseStatus(st.Text(0));
      int64_t* slot = s == SubmissionStatus::QUEUED    ? &c.queued
                      : s == SubmissionStatus::RUNNING ? &c.running
                      : s == SubmissionStatus::PROVED  ? &c.proved
                                                       : &c.rejected;
      *slot = st.Int(1);
    }
    return c;
  }

 private:
  bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  // Undoes the open transaction and passes the result through, so a failing branch can do both in
  // one return. The outcome of ROLLBACK is ignored because some errors have already ended the
  // transaction.
  template <typename T>
  T Rollback(T result) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return result;
  }

  std::string path_;
  sqlite3* db_ = nullptr;
  std::mutex mutex_;
};

}  // namespace

// Names a status for clients. It is not the inverse of ParseStatus, since RUNNING turns into
// "queued", so it must not be used to fill the status column.
const char* StatusName(SubmissionStatus s) {
  switch (s) {
    case SubmissionStatus::QUEUED: return "queued";
    case SubmissionStatus::RUNNING: return "queued";  // a client sees work in progress as queued
    case SubmissionStatus::PROVED: return "proved";
    case SubmissionStatus::REJECTED: return "rejected";
  }
  return "queued";
}

std::unique_ptr<Storage> MakeSqliteStorage(const std::string& path) { return std::make_unique<SqliteStorage>(path); }

std::unique_ptr<Storage> MakeStorage(const std::string& url, int connections) {
  if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
    return MakePostgresStorage(url, connections);
  }
  // Drops the seven characters of the prefix: "sqlite:league.db" opens "league.db". Text with none
  // of the known prefixes is taken as a file path as it stands.
  if (url.rfind("sqlite:", 0) == 0) return MakeSqliteStorage(url.substr(7));
  return MakeSqliteStorage(url);
}

}  // namespace league
