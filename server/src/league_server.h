// The league server: the JSON API, the board pages, the rate limits and the in-process
// verification workers.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "storage.h"
#include "tokens.h"
#include "verifier.h"

namespace httplib {
class Server;
}

namespace league {

struct ServerConfig {
  std::string host = "127.0.0.1";
  int port = 8090;  // 0 = any free port
  std::string db;   // empty: sqlite in dataDir
  std::string dataDir = "league-data";
  int workers = 1;  // verification threads in this process
  bool serveHttp = true;
  std::string tlsCert, tlsKey;
  std::string playDir;  // the browser edition, served under /play/
  size_t bodyCap = 2u << 20;
  int httpThreads = 16;
  // Requests per minute.
  int submitsPerAddress = 60;
  int submitsPerName = 20;
  int readsPerAddress = 1200;
  int64_t leaseMs = 30000;  // renewed while the replay runs
  VerifierConfig verifier;
};

// Counts requests per key in a sliding minute (a token bucket refilled continuously).
class RateLimiter {
 public:
  explicit RateLimiter(int perMinute) : perMinute_(perMinute) {}
  // False when key has used up its minute; then *retryAfter holds the seconds to wait.
  bool Allow(const std::string& key, int64_t nowMs, int* retryAfter);

 private:
  struct Bucket {
    double tokens;
    int64_t lastMs;
  };
  int perMinute_;
  std::mutex mutex_;
  std::map<std::string, Bucket> buckets_;
};

class LeagueServer {
 public:
  explicit LeagueServer(ServerConfig config);
  ~LeagueServer();
  // Opens the storage, binds the address and starts the workers; *error says what failed.
  bool Start(std::string* error);
  // Serves until Stop (blocks).
  void Serve();
  void Stop();
  int port() const { return port_; }
  Storage& storage() { return *storage_; }
  const ServerConfig& config() const { return config_; }

 private:
  void Routes();
  void WorkerLoop(int index);

  ServerConfig config_;
  std::unique_ptr<Storage> storage_;
  std::unique_ptr<httplib::Server> http_;
  int port_ = 0;
  std::atomic<bool> running_{false};
  std::vector<std::thread> workers_;
  std::mutex stopMutex_;
  std::mutex wakeMutex_;
  std::condition_variable wake_;
  RateLimiter submitsByAddress_, submitsByName_, readsByAddress_;
  std::string workerPrefix_;
  TokenCache tokens_;
};

int64_t NowMs();

}  // namespace league
