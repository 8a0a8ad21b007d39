/*
 * Writes a session's starting files, polls for a condition and runs an HTTP server on a thread of
 * its own. Listen binds the port before that thread starts, so a test can build its URL as soon as
 * Listen returns.
 */
#include "league_test_support.h"

#include <fstream>

namespace fs = std::filesystem;

void WriteStartingFiles(const Session& session, const fs::path& folder) {
  fs::create_directories(folder);
  if (session.hasSettings) std::ofstream(folder / "settings.reg", std::ios::binary) << session.settings;
  if (session.hasRecords) std::ofstream(folder / "vLra.dat", std::ios::binary) << session.records;
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // One last look, since done() may have come true during the final sleep.
  return done();
}

LoopbackLeague::LoopbackLeague(int port) : port_(port) {}

void LoopbackLeague::Listen() {
  if (port_ == 0) {
    port_ = server_.bind_to_any_port("127.0.0.1");
  } else if (!server_.bind_to_port("127.0.0.1", port_)) {
    port_ = -1;
    return;
  }
  thread_ = std::thread([this] {
    server_.listen_after_bind();
    // Lets both waits end early when the server has already returned.
    listening_ = false;
  });
  WaitFor([this] { return server_.is_running() || !listening_; });
}

LoopbackLeague::~LoopbackLeague() {
  if (!thread_.joinable()) return;
  // A stop before the server runs does nothing, and the join would then wait for ever.
  WaitFor([this] { return server_.is_running() || !listening_; });
  server_.stop();
  thread_.join();
}
