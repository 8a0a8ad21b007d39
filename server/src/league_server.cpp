/*
 * Takes played sessions in over HTTP, queues them in storage, and lets worker threads replay each
 * one before its results count. Start opens the storage, completes the configuration, binds the
 * port and launches the workers; Serve then blocks until Stop. The submission route answers as
 * soon as a job is stored, a worker claims it later and writes the verdict, and the client learns
 * the outcome by asking for the id. Request handlers and workers run on different threads and meet
 * in storage_, with wake_ as the hint that a job has arrived. Serve relies on a successful Start,
 * which creates both storage_ and http_.
 */
#include "league_server.h"

#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "game_files.h"
#include "pages.h"
#include "tokens.h"

namespace league {
namespace {

using Json = nlohmann::json;

constexpr int BOARD_LIMIT_DEFAULT = 100;
constexpr int BOARD_LIMIT_MAX = 1000;
// Places shown per event on the front page, which asks for eight boards at once.
constexpr int INDEX_PLACES = 5;
// Ranks are looked up in a board this long; a name further down has no rank yet.
constexpr int RANK_SEARCH_LIMIT = 100000;

void SendJson(httplib::Response& res, int status, const Json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

void SendError(httplib::Response& res, int status, const std::string& message) {
  // JSON routes report refusals in this one shape, so a client can look for the "error" key
  // whatever the status.
  SendJson(res, status, Json{{"error", message}});
}

// Whole decimal numbers only, within bounds; anything else is refused.
bool ParseSmallInt(const std::string& text, int low, int high, int* out) {
  // Six digits at most keep v at 999999 or below, so the sum cannot overflow an int. Leading zeros
  // count towards the six.
  if (text.empty() || text.size() > 6) return false;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  // *out is written only after this check, so a caller's default survives a refused text.
  if (v < low || v > high) return false;
  *out = v;
  return true;
}

// A request without a level means level 3. On false, *level still holds 3 and *error the message,
// so callers must test the result.
bool LevelParam(const httplib::Request& req, int* level, std::string* error) {
  *level = 3;
  if (!req.has_param("level")) return true;
  if (!ParseSmallInt(req.get_param_value("level"), 1, LEVEL_COUNT, level)) {
    *error = "level must be 1, 2 or 3";
    return false;
  }
  return true;
}

}  // namespace

// Wall-clock time, because lease times are stored in the database and compared by other processes,
// where a steady clock's readings would mean nothing.
int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

bool RateLimiter::Allow(const std::string& key, int64_t nowMs, int* retryAfter) {
  // A limit of zero or less switches the limiter off.
  if (perMinute_ <= 0) return true;
  // HTTP pool threads share one limiter, and both the map and the bucket inside it change below.
  std::lock_guard lock(mutex_);
  // Forgetting every key now and then bounds the memory; the worst case is one fresh minute.
  if (buckets_.size() > 100000) buckets_.clear();
  // A new key starts with a full bucket, so a client may spend its whole minute in one burst. For
  // a known key try_emplace changes nothing and returns the existing bucket.
  auto [it, added] = buckets_.try_emplace(key, Bucket{static_cast<double>(perMinute_), nowMs});
  Bucket& b = it->second;
  // At 60 per minute, 500 ms bring back 500 * 60 / 60000 = 0.5 tokens.
  const double refill = static_cast<double>(nowMs - b.lastMs) * perMinute_ / 60000.0;
  // The bucket never holds more than one minute's worth, however long the key was idle. A wall
  // clock set back gives a negative refill, which counts as zero instead of taking tokens away.
  b.tokens = std::min<double>(perMinute_, b.tokens + (refill > 0 ? refill : 0));
  b.lastMs = nowMs;
  // A refused request costs nothing and keeps its fraction of a token. The wait is cut to whole
  // seconds and raised by one, so it is not too short: with 0.4 tokens at 20 per minute, 0.6 * 60
  // / 20 = 1.8 becomes 2 s.
  if (b.tokens >= 1.0) {
    b.tokens -= 1.0;
    return true;
  }
  *retryAfter = static_cast<int>((1.0 - b.tokens) * 60.0 / perMinute_) + 1;
  return false;
}

// The limiters read config_, not the parameter, which has been moved from by then. This depends on
// config_ being declared before them in the class.
LeagueServer::LeagueServer(ServerConfig config)
    : config_(std::move(config)),
      submitsByAddress_(config_.submitsPerAddress),
      submitsByName_(config_.submitsPerName),
      readsByAddress_(config_.readsPerAddress) {}

// Destroying a std::thread that is still joinable ends the process, so the workers are joined here
// even when nobody called Stop.
LeagueServer::~LeagueServer() { Stop(); }

bool LeagueServer::Start(std::string* error) {
  // Comes first because libsodium must be initialised before its other functions are used.
  if (!InitCrypto()) {
    *error = "libsodium could not start";
    return false;
  }
  std::error_code ec;
  // The error code is tested, not the return value, which is also false when the folder already
  // exists.
  std::filesystem::create_directories(config_.dataDir, ec);
  if (ec) {
    *error = "cannot make the data folder " + config_.dataDir + ": " + ec.message();
    return false;
  }
  // With no database given and the default folder this becomes "sqlite:league-data/league.sqlite".
  const std::string url = config_.db.empty() ? "sqlite:" + (std::filesystem::path(config_.dataDir) / "league.sqlite").string()
                                             : config_.db;
  const bool shared = url.rfind("postgres", 0) == 0;
  // One connection for each worker, one for every two HTTP threads and one spare: 1 + 16 / 2 + 1 =
  // 10 with the defaults.
  storage_ = MakeStorage(url, config_.workers + config_.httpThreads / 2 + 1);
  if (!storage_->Open(error)) return false;
  if (config_.verifier.scratchRoot.empty()) {
    config_.verifier.scratchRoot = (std::filesystem::path(config_.dataDir) / "scratch").string();
  }
  // A server with no workers only queues and shows results, so it starts without a game to run.
  if (config_.workers > 0) {
    // The replay starts in its scratch folder: a relative path would point there.
    if (config_.verifier.game.find('/') != std::string::npos) {
      // A bare name without a slash is left as it stands; making it absolute would tie it to the
      // current folder.
      config_.verifier.game = std::filesystem::absolute(config_.verifier.game, ec).string();
    }
    // A configured version wins; otherwise the game itself is asked, which also shows at start
    // that it can be run.
    if (config_.verifier.gameVersion.empty()) config_.verifier.gameVersion = GameVersion(config_.verifier.game);
    if (config_.verifier.gameVersion.empty()) {
      *error = "cannot run the game " + config_.verifier.game + " (--game)";
      return false;
    }
  }
  // A worker id names this process, so that a restarted server never finishes its former jobs.
  char host[256] = {};
  // The last byte is held back and the array starts zeroed, so even a cut host name stays
  // terminated.
  gethostname(host, sizeof host - 1);
  // Gives host:pid:six characters, and WorkerLoop adds its index. The pid alone would not do,
  // since the system hands the same numbers out again.
  workerPrefix_ = std::string(host) + ":" + std::to_string(getpid()) + ":" + NewId().substr(0, 6);
  // Alone on an SQLite file, this server's own workers were the only ones: what a crash left
  // running starts again now. Shared databases wait for the lease instead.
  if (!shared && !storage_->RequeueRunning()) {
    *error = "cannot put unfinished jobs back in the queue";
    return false;
  }

  if (config_.serveHttp) {
    if (!config_.tlsCert.empty() || !config_.tlsKey.empty()) {
      // One of the two alone is refused, so a half-finished TLS setup does not fall back to plain
      // HTTP.
      if (config_.tlsCert.empty() || config_.tlsKey.empty()) {
        *error = "TLS needs both --tls-cert and --tls-key";
        return false;
      }
      auto tls = std::make_unique<httplib::SSLServer>(config_.tlsCert.c_str(), config_.tlsKey.c_str());
      if (!tls->is_valid()) {
        *error = "cannot load the TLS certificate " + config_.tlsCert + " or key " + config_.tlsKey;
        return false;
      }
      // SSLServer derives from Server, so everything from here on is set up the same way for both.
      http_ = std::move(tls);
    } else {
      http_ = std::make_unique<httplib::Server>();
    }
    const int threads = config_.httpThreads;
    // The library owns and deletes the pool it gets from this factory. The count is captured by
    // value because the factory runs later, when listening begins.
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    // Larger bodies are turned away by the library before a handler sees them.
    http_->set_payload_max_length(config_.bodyCap);
    // A connection occupies a pool thread, so these limits bound how long a silent client can hold
    // one.
    http_->set_read_timeout(10, 0);
    http_->set_write_timeout(10, 0);
    http_->set_keep_alive_timeout(5);
    // Handlers are registered before the socket is bound, so the first client already finds them.
    Routes();
    // The library listens with a backlog of 5, which drops connections when fifty clients
    // arrive at once; the socket is kept here and listened on again with a real backlog.
    int listening = -1;
    // Runs inside the bind calls below, while the captured local still exists. It replaces the
    // library's default options, so address reuse is set here; without it a restart can fail while
    // old connections linger.
    http_->set_socket_options([&listening](int fd) {
      int yes = 1;
      setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
      listening = fd;
    });
    // Port 0 lets the system choose, and port() then reports the real number. Both branches turn a
    // failure into a value that the check below catches.
    if (config_.port == 0) {
      port_ = http_->bind_to_any_port(config_.host);
    } else {
      port_ = http_->bind_to_port(config_.host, config_.port) ? config_.port : -1;
    }
    if (port_ <= 0) {
      *error = "cannot listen on " + config_.host + ":" + std::to_string(config_.port);
      return false;
    }
    // A second listen on a listening socket just changes its backlog, which the system may cap at
    // its own limit.
    if (listening >= 0) listen(listening, 1024);
  }
  // Set before the threads exist, since WorkerLoop returns at once when it finds this false. The
  // workers come last because they need the open storage and workerPrefix_, and because
  // RequeueRunning would otherwise put back jobs they had just claimed.
  running_ = true;
  for (int i = 0; i < config_.workers; ++i) workers_.emplace_back([this, i] { WorkerLoop(i); });
  return true;
}

void LeagueServer::Serve() {
  if (http_) {
    http_->listen_after_bind();
  } else {
    std::unique_lock lock(wakeMutex_);
    // The predicate makes the wait ignore wake-ups that are not a stop.
    wake_.wait(lock, [this] { return !running_; });
  }
}

void LeagueServer::Stop() {
  // Stop may be called from several threads, and again by the destructor. The mutex lets one
  // caller join; the next finds workers_ empty. http_ is null when HTTP is off or Start failed
  // early.
  std::lock_guard stopping(stopMutex_);
  if (http_) http_->stop();
  {
    // Changed under the mutex so that Serve cannot test the flag, miss the notification and then
    // sleep for good.
    std::lock_guard lock(wakeMutex_);
    running_ = false;
  }
  wake_.notify_all();
  // A worker looks at running_ only between jobs, so this waits for replays in progress to end and
  // record their verdicts.
  for (std::thread& t : workers_) {
    if (t.joinable()) t.join();
  }
  workers_.clear();
}

// Claims one job at a time, verifies it and records the verdict. Several workers, also in other
// processes, may run this on one database; the claim in storage decides who gets a job.
void LeagueServer::WorkerLoop(int index) {
  const std::string worker = workerPrefix_ + ":" + std::to_string(index);
  while (running_) {
    std::optional<Job> job = storage_->ClaimJob(worker, NowMs(), config_.leaseMs);
    if (!job) {
      // A notification sent between the failed claim and this wait is lost, which costs at most
      // the 500 ms.
      std::unique_lock lock(wakeMutex_);
      // Woken by a new submission; polling also finds jobs other servers queued.
      wake_.wait_for(lock, std::chrono::milliseconds(500));
      continue;
    }
    Submission s;
    std::string error;
    Verdict verdict;
    // The lease is renewed while the replay runs, so it can be short: a dead worker's job is
    // taken over soon, a slow replay of a live one never.
    std::mutex renewMutex;
    std::condition_variable renewWake;
    bool verified = false;
    // Wakes every third of the lease, at least 100 ms apart: with 30000 ms it renews each 10 s for
    // another 30 s, so one late renewal does not lose the job. The predicate turns true once
    // verification is over, which ends the loop.
    std::thread renewer([&] {
      std::unique_lock lock(renewMutex);
      while (!renewWake.wait_for(lock, std::chrono::milliseconds(std::max<int64_t>(config_.leaseMs / 3, 100)),
                                 [&] { return verified; })) {
        storage_->Renew(job->id, worker, NowMs() + config_.leaseMs);
      }
    });
    // A body that fails to decode leaves s untouched, so Finish gets a rejection with an empty
    // name and date, and the job leaves the queue instead of being tried again.
    if (!DecodeSubmission(job->body, &s, &error)) {
      verdict.reason = "the stored submission does not decode: " + error;
    } else {
      verdict = Verify(s, config_.verifier);
    }
    {
      // Taking the mutex closes the gap between the renewer's test and its sleep, where the
      // notification would be missed. It may wait for a renewal in progress.
      std::lock_guard lock(renewMutex);
      verified = true;
    }
    renewWake.notify_all();
    // The join must come before the captured locals go out of scope, and before Finish, so that no
    // renewal follows the verdict.
    renewer.join();
    // False means the lease ran out and another worker holds the job; this verdict is then dropped
    // and only logged.
    const bool finished = storage_->Finish(job->id, worker, verdict.proved, verdict.reason, verdict.results, s.name,
                                           s.date, NowMs());
    std::fprintf(stderr, "velmora-league: %s %s%s%s\n", job->id.c_str(), verdict.proved ? "proved" : "rejected",
                 verdict.proved ? "" : ": ", verdict.reason.c_str());
    if (!finished) std::fprintf(stderr, "velmora-league: %s was taken over by another worker\n", job->id.c_str());
  }
}

void LeagueServer::Routes() {
  httplib::Server& http = *http_;
  // Method, path (never the body, where the token is), status, milliseconds.
  http.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    std::fprintf(stderr, "velmora-league: %s %s %s %d\n", req.remote_addr.c_str(), req.method.c_str(),
                 req.path.c_str(), res.status);
  });
  http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    // Submissions have their own limits in their handler. Everything else counts as a read,
    // including files under /play and unknown paths.
    if (req.method == "POST") return httplib::Server::HandlerResponse::Unhandled;
    int retry = 0;
    if (!readsByAddress_.Allow(req.remote_addr, NowMs(), &retry)) {
      res.set_header("Retry-After", std::to_string(retry));
      SendError(res, 429, "too many requests from this address; try again in " + std::to_string(retry) + " s");
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });

  http.Post("/api/v1/submissions", [this](const httplib::Request& req, httplib::Response& res) {
    int retry = 0;
    // Checked before decoding and token work, so a flood from one address is turned away cheaply.
    if (!submitsByAddress_.Allow(req.remote_addr, NowMs(), &retry)) {
      res.set_header("Retry-After", std::to_string(retry));
      return SendError(res, 429, "too many submissions from this address; try again in " + std::to_string(retry) + " s");
    }
    Submission s;
    std::string error;
    if (!DecodeSubmission(req.body, &s, &error)) return SendError(res, 400, error);
    std::string newToken, newHash;
    // A stored hash means the name is registered and its token is required; no hash means this
    // submission registers it.
    const std::optional<std::string> hash = storage_->TokenHash(s.name);
    if (hash) {
      if (!s.hasToken) return SendError(res, 403, "the name " + s.name + " is registered: send its token");
      // The cache holds pairs that have already matched, so a returning player skips the hash
      // check. Remember must stay behind TokenMatches, or a wrong token would be accepted from
      // then on.
      if (!tokens_.Knows(s.name, s.token)) {
        if (!TokenMatches(*hash, s.token)) return SendError(res, 403, "wrong token for " + s.name);
        tokens_.Remember(s.name, s.token);
      }
    } else {
      if (s.hasToken) {
        return SendError(res, 403, "the name " + s.name + " is not registered; leave out the token to register it");
      }
      // Only the hash goes to storage. For a registered name both strings stay empty, which tells
      // Accept to register nothing.
      newToken = NewToken();
      newHash = HashToken(newToken);
      if (newHash.empty()) return SendError(res, 503, "the server is out of memory; try again");
    }
    // Counted after the token check, so wrong tokens cannot use up the allowance of a registered
    // name.
    if (!submitsByName_.Allow(s.name, NowMs(), &retry)) {
      res.set_header("Retry-After", std::to_string(retry));
      return SendError(res, 429, "too many submissions for " + s.name + "; try again in " + std::to_string(retry) + " s");
    }
    const std::string id = NewId();
    // Two first submissions can both have found the name free above. Accept settles it in one
    // transaction, and the loser gets NAME_TAKEN with nothing stored.
    switch (storage_->Accept(id, s.name, EncodeSubmission(s), newHash, NowMs())) {
      case AcceptOutcome::STORED: break;
      case AcceptOutcome::NAME_TAKEN:
        return SendError(res, 403, "the name " + s.name + " was registered by another player a moment ago");
      case AcceptOutcome::FAILED: return SendError(res, 503, "the submission could not be stored; try again");
    }
    wake_.notify_one();
    Json body{{"id", id}};
    // The one reply that carries the plain token; the client has to keep it, as the server stores
    // its hash. Status 202 says the verdict is still to come.
    if (!newToken.empty()) body["token"] = newToken;
    SendJson(res, 202, body);
  });

  http.Get(R"(/api/v1/submissions/([0-9a-f]{1,64}))", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string id = req.matches[1];
    const std::optional<StoredStatus> st = storage_->Status(id);
    if (!st) return SendError(res, 404, "no submission " + id);
    Json body{{"id", id}, {"status", StatusName(st->status)}, {"reason", st->reason}};
    Json ranks = Json::array();
    if (st->status == SubmissionStatus::PROVED) {
      // The rank is looked up afresh by name, so it is the player's current place with their best
      // result, which may come from another submission.
      for (const Claim& c : st->claims) {
        const std::vector<BoardEntry> board = storage_->Board(c.event, c.level, RANK_SEARCH_LIMIT);
        for (size_t i = 0; i < board.size(); ++i) {
          if (board[i].name == st->name) {
            ranks.push_back({{"event", c.event}, {"level", c.level}, {"rank", i + 1}});
            break;
          }
        }
      }
    }
    body["ranks"] = ranks;
    SendJson(res, 200, body);
  });

  http.Get(R"(/api/v1/boards/(\d{1,3}))", [this](const httplib::Request& req, httplib::Response& res) {
    int event = 0, level = 0, limit = BOARD_LIMIT_DEFAULT;
    std::string error;
    // The pattern lets through up to three digits, so 999 arrives here and is refused. Event 0 is
    // the tournament total.
    if (!ParseSmallInt(req.matches[1], 0, EVENT_COUNT, &event)) return SendError(res, 404, "events are 0 to 7");
    if (!LevelParam(req, &level, &error)) return SendError(res, 400, error);
    // Without the parameter the limit stays 100; 0 and 1001 are refused, not clamped.
    if (req.has_param("limit") && !ParseSmallInt(req.get_param_value("limit"), 1, BOARD_LIMIT_MAX, &limit)) {
      return SendError(res, 400, "limit must be 1 to " + std::to_string(BOARD_LIMIT_MAX));
    }
    Json entries = Json::array();
    int rank = 0;
    // Ranks follow the order storage returns, so equal values still get different places.
    for (const BoardEntry& e : storage_->Board(event, level, limit)) {
      entries.push_back({{"rank", ++rank}, {"name", e.name}, {"value", e.value},
                         {"display", FormatResult(event, e.value)}, {"date", e.date}, {"replay", e.submissionId}});
    }
    SendJson(res, 200, Json{{"event", event}, {"level", level}, {"title", EventName(event)},
                            {"better", IsTimeEvent(event) ? "lower" : "higher"}, {"entries", entries}});
  });

  http.Get(R"(/api/v1/replays/([0-9a-f]{1,64}))", [this](const httplib::Request& req, httplib::Response& res) {
    // A queued or rejected submission is answered like an unknown id. The stored text goes out as
    // it is and holds no token, since EncodeSubmission leaves it out.
    const std::optional<std::string> body = storage_->ProvedBody(req.matches[1]);
    if (!body) return SendError(res, 404, "no proved submission " + std::string(req.matches[1]));
    res.set_content(*body, "application/json");
  });

  http.Get("/api/v1/health", [this](const httplib::Request&, httplib::Response& res) {
    const QueueCounts c = storage_->Counts();
    SendJson(res, 200, Json{{"queued", c.queued}, {"running", c.running}, {"proved", c.proved}, {"rejected", c.rejected}});
  });

  // Decided once at start and captured by the pages, so they link to the browser edition only when
  // it is mounted.
  const bool play = !config_.playDir.empty() && std::filesystem::is_directory(config_.playDir);
  if (play) http.set_mount_point("/play", config_.playDir);

  http.Get("/", [this, play](const httplib::Request& req, httplib::Response& res) {
    int level = 0;
    std::string error;
    if (!LevelParam(req, &level, &error)) {
      res.status = 400;
      return res.set_content(ErrorPage(400, error), "text/html; charset=utf-8");
    }
    std::vector<std::vector<BoardEntry>> boards;
    // Runs to EVENT_COUNT inclusive, so that a board's index is its event number, as IndexPage
    // expects.
    for (int e = 0; e <= EVENT_COUNT; ++e) boards.push_back(storage_->Board(e, level, INDEX_PLACES));
    res.set_content(IndexPage(level, boards, play), "text/html; charset=utf-8");
  });

  // Applies the same checks as the JSON board route, but answers people with an HTML error page
  // and a fixed length.
  http.Get(R"(/boards/(\d{1,3}))", [this](const httplib::Request& req, httplib::Response& res) {
    int event = 0, level = 0;
    std::string error;
    if (!ParseSmallInt(req.matches[1], 0, EVENT_COUNT, &event)) {
      res.status = 404;
      return res.set_content(ErrorPage(404, "events are 0 to 7"), "text/html; charset=utf-8");
    }
    if (!LevelParam(req, &level, &error)) {
      res.status = 400;
      return res.set_content(ErrorPage(400, error), "text/html; charset=utf-8");
    }
    res.set_content(BoardPage(event, level, storage_->Board(event, level, BOARD_LIMIT_DEFAULT)),
                    "text/html; charset=utf-8");
  });

  http.Get(R"(/replays/([0-9a-f]{1,64}))", [this, play](const httplib::Request& req, httplib::Response& res) {
    const std::optional<std::string> body = storage_->ProvedBody(req.matches[1]);
    if (!body) {
      res.status = 404;
      return res.set_content(ErrorPage(404, "no proved replay with this id"), "text/html; charset=utf-8");
    }
    res.set_content(ReplayPage(req.matches[1], *body, play), "text/html; charset=utf-8");
  });
}

}  // namespace league
