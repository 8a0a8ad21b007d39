// The storage suite, run against both engines: SQLite in a scratch file, PostgreSQL on a real
// server of the system's package started for this program (see pg_scratch.h).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "pg_scratch.h"
#include "storage.h"

using namespace league;

namespace {

// One server shared by the PostgreSQL tests, each with a database of its own on it. Null before
// the first of them runs, and again after a failed start.
ScratchPostgres* g_postgres = nullptr;
std::string g_postgresError;

// Kept apart from the pointer, so a failed start is not tried again by every later test; they
// report the error saved from the first try.
bool g_postgresTried = false;

// Started by the first test that needs it, stopped when the program ends.
ScratchPostgres* Postgres() {
  if (!g_postgresTried) {
    g_postgresTried = true;
    g_postgres = new ScratchPostgres();
    if (!g_postgres->Start(&g_postgresError)) {
      // The destructor calls Stop, which also removes a scratch folder that a failed start left
      // behind.
      delete g_postgres;
      g_postgres = nullptr;
    }
  }
  return g_postgres;
}

// GoogleTest calls this TearDown after the last test. When no test needed PostgreSQL the pointer
// is null and the delete does nothing.
class PostgresEnvironment : public testing::Environment {
 public:
  void TearDown() override {
    delete g_postgres;
    g_postgres = nullptr;
  }
};
// Registered while the globals are initialised, so it is in place before the tests run. GoogleTest
// owns the object and deletes it; it must not be deleted here.
const auto* const g_env = testing::AddGlobalTestEnvironment(new PostgresEnvironment);

// The claim is for event 1 at level 3 even where Prove then finishes the job with another event:
// the boards are filled from the results given to Finish, not from this body.
std::string Body(const std::string& name, int32_t value) {
  Submission s;
  s.version = "0.1.0";
  s.seed = 1;
  s.date = "2026-12-18";
  s.input = "100 tap 1 1\n";
  s.name = name;
  s.claims.push_back({1, 3, value});
  return EncodeSubmission(s);
}

// The parameter is the engine's name, and each test runs once per engine on a database of its own.
// Make returns null after a failure, so the tests first assert storage_.
class StorageTest : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { storage_ = Make(); }

  void TearDown() override {
    // The storage is closed before the folder with its SQLite file is removed. For PostgreSQL dir_
    // stays empty, and the database goes when the whole server is removed.
    storage_.reset();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

  // A storage on a new empty database; a second call opens the same database again (another
  // process, or the server after a restart).
  std::unique_ptr<Storage> Make() {
    // url_ is set by the first call only; that is what makes a second call open the same database.
    if (url_.empty()) {
      if (GetParam() == "sqlite") {
        char pattern[] = "/tmp/velmora-league-test-XXXXXX";
        if (mkdtemp(pattern) == nullptr) return nullptr;
        dir_ = pattern;
        url_ = "sqlite:" + dir_ + "/league.sqlite";
      } else {
        if (Postgres() == nullptr) {
          ADD_FAILURE() << "PostgreSQL did not start: " << g_postgresError;
          return nullptr;
        }
        std::string error;
        url_ = g_postgres->NewDatabase(&error);
        if (url_.empty()) {
          ADD_FAILURE() << error;
          return nullptr;
        }
      }
    }
    std::unique_ptr<Storage> s = MakeStorage(url_, 6);
    std::string error;
    if (!s->Open(&error)) {
      ADD_FAILURE() << error;
      return nullptr;
    }
    return s;
  }

  // Accepts and proves one result for name.
  void Prove(Storage& s, const std::string& id, const std::string& name, int event, int level, int32_t value,
             int64_t now) {
    // The hash is sent only for a name not yet registered; later submissions of that name send an
    // empty one.
    ASSERT_EQ(s.Accept(id, name, Body(name, value), s.TokenHash(name) ? "" : "hash-" + name, now),
              AcceptOutcome::STORED);
    // ClaimJob hands out the oldest job, so nothing else may be waiting when Prove is called; the
    // check of the id below would fail.
    std::optional<Job> job = s.ClaimJob("w", now, 60000);
    ASSERT_TRUE(job);
    ASSERT_EQ(job->id, id);
    ASSERT_TRUE(s.Finish(id, "w", true, "", {{event, level, value}}, name, "2026-12-18", now));
  }

  std::unique_ptr<Storage> storage_;
  std::string dir_, url_;
};

TEST_P(StorageTest, RegistersANameOnceAndStoresNothingForTheLoser) {
  ASSERT_TRUE(storage_);
  EXPECT_FALSE(storage_->TokenHash("VEL"));
  EXPECT_EQ(storage_->Accept("a1", "VEL", Body("VEL", 877), "hash-1", 1000), AcceptOutcome::STORED);
  EXPECT_EQ(storage_->TokenHash("VEL"), std::optional<std::string>("hash-1"));
  // A second registration of the same name loses: neither its hash nor its submission is kept.
  EXPECT_EQ(storage_->Accept("a2", "VEL", Body("VEL", 800), "hash-2", 1001), AcceptOutcome::NAME_TAKEN);
  EXPECT_EQ(storage_->TokenHash("VEL"), std::optional<std::string>("hash-1"));
  EXPECT_FALSE(storage_->Status("a2"));
  // A later submission of the registered name needs no hash.
  EXPECT_EQ(storage_->Accept("a3", "VEL", Body("VEL", 870), "", 1002), AcceptOutcome::STORED);
  // Ids are unique.
  EXPECT_EQ(storage_->Accept("a3", "VEL", Body("VEL", 870), "", 1003), AcceptOutcome::FAILED);
  // Two are queued, a1 and a3: neither the lost registration a2 nor the repeated id a3 added a
  // row.
  const QueueCounts c = storage_->Counts();
  EXPECT_EQ(c.queued, 2);
  EXPECT_EQ(c.proved + c.rejected + c.running, 0);
  const std::optional<StoredStatus> st = storage_->Status("a1");
  ASSERT_TRUE(st);
  EXPECT_EQ(st->status, SubmissionStatus::QUEUED);
  EXPECT_EQ(st->name, "VEL");
  ASSERT_EQ(st->claims.size(), 1u);
  EXPECT_EQ(st->claims[0].value, 877);
}

TEST_P(StorageTest, JobsAreTakenOldestFirstAndOnlyOnceWhileLeased) {
  ASSERT_TRUE(storage_);
  for (int i = 0; i < 3; ++i) {
    // Each job comes under a new name, so each Accept registers one and passes a hash. The times
    // 100, 101 and 102 set the order in which the jobs are taken.
    ASSERT_EQ(storage_->Accept("j" + std::to_string(i), "P" + std::to_string(i) + "X", Body("P0X", 1), "h", 100 + i),
              AcceptOutcome::STORED);
  }
  std::optional<Job> first = storage_->ClaimJob("w1", 1000, 5000);
  std::optional<Job> second = storage_->ClaimJob("w2", 1000, 5000);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->id, "j0");
  EXPECT_EQ(second->id, "j1");
  EXPECT_EQ(first->attempts, 1);
  EXPECT_EQ(storage_->Status("j0")->status, SubmissionStatus::RUNNING);
  // Another worker cannot finish a job it does not hold.
  EXPECT_FALSE(storage_->Finish("j0", "w2", false, "no", {}, "P0X", "2026-12-18", 1001));
  EXPECT_TRUE(storage_->Finish("j0", "w1", false, "claimed 8\"76", {}, "P0X", "2026-12-18", 1001));
  // Even the holder can finish a job only once, so the first reason stays.
  EXPECT_FALSE(storage_->Finish("j0", "w1", false, "twice", {}, "P0X", "2026-12-18", 1002));
  const std::optional<StoredStatus> done = storage_->Status("j0");
  EXPECT_EQ(done->status, SubmissionStatus::REJECTED);
  EXPECT_EQ(done->reason, "claimed 8\"76");
  std::optional<Job> third = storage_->ClaimJob("w1", 1002, 5000);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->id, "j2");
  // Nothing is left at 1003: j0 is finished, j1 is leased until 6000 and j2 until 6002.
  EXPECT_FALSE(storage_->ClaimJob("w3", 1003, 5000));
}

TEST_P(StorageTest, AnExpiredLeaseGoesToAnotherWorkerAndEndsAfterFiveTries) {
  ASSERT_TRUE(storage_);
  ASSERT_EQ(storage_->Accept("x", "VEL", Body("VEL", 1), "h", 0), AcceptOutcome::STORED);
  // A lease runs from the time of the claim: 1000 + 100 = 1100, so the claim at 1050 finds
  // nothing.
  ASSERT_TRUE(storage_->ClaimJob("dead1", 1000, 100));
  EXPECT_FALSE(storage_->ClaimJob("w", 1050, 100)) << "still leased";
  // A live worker keeps its job by renewing the lease; only the holder can.
  EXPECT_TRUE(storage_->Renew("x", "dead1", 1150));
  EXPECT_FALSE(storage_->Renew("x", "other", 5000));
  EXPECT_FALSE(storage_->ClaimJob("w", 1120, 100)) << "renewed";
  std::optional<Job> again = storage_->ClaimJob("dead2", 1200, 100);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->attempts, 2);
  EXPECT_FALSE(storage_->Renew("x", "dead1", 9000)) << "taken over";
  // The first worker's late verdict is not taken.
  EXPECT_FALSE(storage_->Finish("x", "dead1", true, "", {{1, 3, 1}}, "VEL", "2026-12-18", 1201));
  int64_t now = 1200;
  for (int attempt = 3; attempt <= 5; ++attempt) {
    // Steps of 200 outlast each lease of 100: the tries 3, 4 and 5 fall at 1400, 1600 and 1800.
    now += 200;
    std::optional<Job> later = storage_->ClaimJob("dead" + std::to_string(attempt), now, 100);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->attempts, attempt);
  }
  // The last lease ended at 1900, so at 2000 the job is free again, but it is not given out a
  // sixth time: it ends as rejected.
  EXPECT_FALSE(storage_->ClaimJob("w", now + 200, 100));
  const std::optional<StoredStatus> st = storage_->Status("x");
  EXPECT_EQ(st->status, SubmissionStatus::REJECTED);
  EXPECT_NE(st->reason.find("5 times"), std::string::npos) << st->reason;
  EXPECT_TRUE(storage_->Board(1, 3, 10).empty());
}

TEST_P(StorageTest, BoardsKeepEachNamesBestByTheEventsRule) {
  ASSERT_TRUE(storage_);
  struct Case {
    const char* id;
    const char* name;
    int event;
    int32_t value;
  };
  // Sprint (lower wins) and long jump (higher wins), with a tie decided by who proved first.
  const Case cases[] = {
      {"s1", "AAA", 1, 900}, {"s2", "BBB", 1, 877}, {"s3", "AAA", 1, 860}, {"s4", "CCC", 1, 877},
      {"l1", "AAA", 3, 800}, {"l2", "BBB", 3, 846}, {"l3", "AAA", 3, 850}, {"l4", "DDD", 1, 950},
  };
  int64_t now = 10;
  // Each result is proved one tick later than the one before, so BBB's 877 (at 12) is older than
  // CCC's 877 (at 14) and comes first in the tie.
  for (const Case& c : cases) Prove(*storage_, c.id, c.name, c.event, 3, c.value, ++now);
  const std::vector<BoardEntry> sprint = storage_->Board(1, 3, 10);
  ASSERT_EQ(sprint.size(), 4u);
  // AAA has one entry, not two: 860 from s3 took the place of 900 from s1.
  EXPECT_EQ(sprint[0].name, "AAA");
  EXPECT_EQ(sprint[0].value, 860);
  EXPECT_EQ(sprint[0].submissionId, "s3");
  EXPECT_EQ(sprint[0].date, "2026-12-18");
  EXPECT_EQ(sprint[1].name, "BBB");
  EXPECT_EQ(sprint[2].name, "CCC");
  EXPECT_EQ(sprint[3].name, "DDD");
  EXPECT_EQ(storage_->Board(1, 3, 2).size(), 2u);
  const std::vector<BoardEntry> jump = storage_->Board(3, 3, 10);
  ASSERT_EQ(jump.size(), 2u);
  EXPECT_EQ(jump[0].name, "AAA");
  // Here the higher value wins: 850 replaces AAA's own 800 and beats BBB's 846.
  EXPECT_EQ(jump[0].value, 850);
  EXPECT_EQ(jump[1].value, 846);
  EXPECT_TRUE(storage_->Board(1, 2, 10).empty()) << "levels are boards of their own";
  // s1 is off the board, beaten by s3, yet its replay can still be read.
  EXPECT_TRUE(storage_->ProvedBody("s1"));
  EXPECT_EQ(storage_->Counts().proved, 8);
}

TEST_P(StorageTest, OnlyProvedSubmissionsAreReplays) {
  ASSERT_TRUE(storage_);
  ASSERT_EQ(storage_->Accept("q", "VEL", Body("VEL", 5), "h", 0), AcceptOutcome::STORED);
  EXPECT_FALSE(storage_->ProvedBody("q"));
  ASSERT_TRUE(storage_->ClaimJob("w", 1, 1000));
  ASSERT_TRUE(storage_->Finish("q", "w", false, "no", {}, "VEL", "2026-12-18", 2));
  EXPECT_FALSE(storage_->ProvedBody("q"));
  EXPECT_FALSE(storage_->ProvedBody("missing"));
  EXPECT_FALSE(storage_->Status("missing"));
}

TEST_P(StorageTest, WhatWasAcceptedSurvivesAReopenAndUnfinishedJobsGoBackInTheQueue) {
  ASSERT_TRUE(storage_);
  ASSERT_EQ(storage_->Accept("r1", "VEL", Body("VEL", 877), "hash", 5), AcceptOutcome::STORED);
  ASSERT_EQ(storage_->Accept("r2", "VEL", Body("VEL", 878), "", 6), AcceptOutcome::STORED);
  // The lease is an hour long and the clock below only reaches 8, so r1 cannot come back by
  // expiry; RequeueRunning has to free it.
  ASSERT_TRUE(storage_->ClaimJob("crashed", 7, 3600000));
  storage_.reset();
  std::unique_ptr<Storage> reopened = Make();
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->TokenHash("VEL"), std::optional<std::string>("hash"));
  EXPECT_EQ(reopened->Status("r1")->status, SubmissionStatus::RUNNING);
  ASSERT_TRUE(reopened->RequeueRunning());
  std::optional<Job> job = reopened->ClaimJob("new", 8, 1000);
  ASSERT_TRUE(job);
  // r1 keeps its place in the queue: it is taken again before r2, which was accepted later.
  EXPECT_EQ(job->id, "r1");
  EXPECT_EQ(job->body, Body("VEL", 877));
  EXPECT_EQ(job->attempts, 1) << "the crashed try does not count";
}

// Several workers in several storages (processes) at once: every job is taken exactly once.
TEST_P(StorageTest, ConcurrentWorkersNeverTakeOneJobTwice) {
  ASSERT_TRUE(storage_);
  constexpr int JOBS = 60;
  for (int i = 0; i < JOBS; ++i) {
    // Only the first submission registers VEL; the other 59 come under the registered name with an
    // empty hash.
    ASSERT_EQ(storage_->Accept("c" + std::to_string(i), "VEL", Body("VEL", i), i == 0 ? "h" : "", i),
              AcceptOutcome::STORED);
  }
  std::unique_ptr<Storage> other = Make();
  ASSERT_TRUE(other);
  std::mutex mutex;
  std::multiset<std::string> taken;
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t) {
    // Odd threads use the second storage and even ones the first, so jobs are contested both
    // between two storages and between threads sharing one.
    Storage* s = t % 2 ? other.get() : storage_.get();
    // s and t are captured by value because they change or end with each turn of the loop; the
    // rest outlives the threads, which are joined below.
    threads.emplace_back([&, s, t] {
      const std::string worker = "w" + std::to_string(t);
      for (int round = 0; round < JOBS; ++round) {
        std::optional<Job> job = s->ClaimJob(worker, 1000, 600000);
        // All the jobs were queued before the threads started, so an empty answer means that none
        // will come later.
        if (!job) break;
        EXPECT_TRUE(s->Finish(job->id, worker, true, "", {{1, 3, round}}, "VEL", "2026-12-18", 1001));
        std::lock_guard lock(mutex);
        taken.insert(job->id);
      }
    });
  }
  for (std::thread& t : threads) t.join();
  // The multiset keeps repeats: 60 entries in all and 60 different ones together mean that each
  // job was taken exactly once.
  EXPECT_EQ(taken.size(), static_cast<size_t>(JOBS));
  EXPECT_EQ(std::set<std::string>(taken.begin(), taken.end()).size(), static_cast<size_t>(JOBS));
  EXPECT_EQ(storage_->Counts().proved, JOBS);
}

// The lambda puts the engine's name in the test's name in place of a number; GoogleTest allows
// only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Engines, StorageTest, testing::Values("sqlite", "postgresql"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
