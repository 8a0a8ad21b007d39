// Helpers of the league tests: starting files of a session, a loopback league to talk to.
#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/journal.h"

// Writes the session's starting files into a new data folder (made if missing).
void WriteStartingFiles(const Session& session, const std::filesystem::path& folder);

// Waits (bounded) until done() holds; false when it never did.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::milliseconds(10000));

// An HTTP server on 127.0.0.1 with a free port, run on a thread of its own for one test.
class LoopbackLeague {
 public:
  explicit LoopbackLeague(int port = 0);
  ~LoopbackLeague();
  httplib::Server& Server() { return server_; }
  void Listen();  // after the handlers are set
  int Port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> listening_{true};
};
