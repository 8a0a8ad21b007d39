// velmora-league: the league server. See the README's "League server" section.
#include <signal.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "league_server.h"

#ifndef VELMORA_LEAGUE_DEFAULT_GAME
// Stands in only when the build defines no game of its own; --game overrides it at run time.
#define VELMORA_LEAGUE_DEFAULT_GAME "velmora"
#endif

namespace {

// The defaults are plain text here, so a change to one in ServerConfig or in main must be repeated
// by hand. For example, --body-cap says 2097152 because bodyCap starts as 2u << 20.
const char* USAGE =
    "usage: velmora-league [options]\n"
    "  --listen ADDR:PORT     where to serve (default 127.0.0.1:8090; [::1]:PORT for IPv6)\n"
    "  --db URL               sqlite:FILE (default: league.sqlite in --data) or postgresql://...\n"
    "  --workers N            verification workers in this process (default 2; 0 = none)\n"
    "  --data DIR             data folder: database and replay scratch folders (default league-data)\n"
    "  --game EXE             the game's executable used for replays (default: the one built with the server)\n"
    "  --no-http              run only the workers (more verifiers on a shared PostgreSQL)\n"
    "  --tls-cert FILE        serve HTTPS with this certificate (PEM) ...\n"
    "  --tls-key FILE         ... and this private key (PEM)\n"
    "  --play DIR             serve the browser edition from DIR under /play/ (default build-web when present)\n"
    "  --body-cap BYTES       largest request body (default 2097152); larger ones get 413\n"
    "  --submits-per-minute N per address (default 60)\n"
    "  --name-submits-per-minute N  per player name (default 20)\n"
    "  --reads-per-minute N   per address (default 1200)\n"
    "  --cpu-seconds N        processor time a replay may use (default 30)\n"
    "  --wall-seconds N       time a replay may take (default 60)\n"
    "  --memory-mb N          address space of a replay (default 1024; 0 = no limit)\n"
    "  --tick-cap N           ticks a replay may run (default 150000)\n"
    "  --lease-seconds N      how long a dead worker's job waits before another takes it (default 30)\n"
    "  --http-threads N       threads answering requests (default 16)\n";

// Returns the exit code for a bad command line, so main can print and leave in one statement. A
// server that fails to start exits with 1 instead.
int Usage(const std::string& message) {
  std::fprintf(stderr, "velmora-league: %s\n%s", message.c_str(), USAGE);
  return 2;
}

// Accepts text only when strtoll consumes all of it and the result lies in low..high, both ends
// included: "12x" stops at the x and fails, and so does an empty text. *out keeps its old value on
// failure.
bool ParseNumber(const std::string& text, long long low, long long high, long long* out) {
  if (text.empty()) return false;
  // strtoll reports overflow through errno but never clears it, so an old error would make a good
  // number fail.
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != 0 || v < low || v > high) return false;
  *out = v;
  return true;
}

bool ParseListen(const std::string& text, std::string* host, int* port) {
  // The last colon separates the port, because an IPv6 address has colons of its own. "[::1]:8090"
  // splits into "[::1]" and "8090", and the brackets are then removed to leave "::1".
  size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string h = text.substr(0, colon);
  if (h.front() == '[') {
    // The size check refuses "[]", which would leave an empty host.
    if (h.back() != ']' || h.size() < 3) return false;
    h = h.substr(1, h.size() - 2);
  }
  long long p = 0;
  // A missing port, as in "localhost:", reaches ParseNumber as empty text and is refused. Host and
  // port are written only after both parts have passed.
  if (!ParseNumber(text.substr(colon + 1), 0, 65535, &p)) return false;
  *host = h;
  *port = static_cast<int>(p);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  league::ServerConfig config;
  // The command line starts from two workers, while ServerConfig alone starts from one.
  config.workers = 2;
  config.verifier.game = VELMORA_LEAGUE_DEFAULT_GAME;
  bool playGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    const size_t eq = arg.find('=');
    bool inlineValue = false;
    // Splits at the first equals sign only, so "--db=sqlite:a=b.db" keeps "sqlite:a=b.db" as its
    // value. From here on arg holds the bare option name, which the comparisons below rely on.
    if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    // Takes the inline value if there is one, even an empty one; otherwise it takes the next
    // argument and moves i past it, so the loop does not read it as an option. That next argument
    // is taken even when it begins with dashes.
    auto needValue = [&](std::string* out) {
      if (inlineValue) {
        *out = value;
        return true;
      }
      if (i + 1 >= argc) return false;
      *out = argv[++i];
      return true;
    };
    // Prints the usage text itself and yields false through the comma operator, so callers just
    // return 2, the same code Usage gives.
    auto number = [&](long long low, long long high, long long* out) {
      std::string v;
      if (!needValue(&v)) return Usage(arg + " needs a value") , false;
      if (!ParseNumber(v, low, high, out)) {
        return Usage(arg + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                     ", not '" + v + "'"),
               false;
      }
      return true;
    };
    long long n = 0;
    if (arg == "--help" || arg == "-h") {
      std::fputs(USAGE, stdout);
      return 0;
    } else if (arg == "--listen") {
      std::string v;
      if (!needValue(&v)) return Usage("--listen needs ADDR:PORT");
      if (!ParseListen(v, &config.host, &config.port)) return Usage("--listen needs ADDR:PORT, not '" + v + "'");
    } else if (arg == "--db") {
      if (!needValue(&config.db) || config.db.empty()) return Usage("--db needs a URL");
    } else if (arg == "--data") {
      if (!needValue(&config.dataDir) || config.dataDir.empty()) return Usage("--data needs a folder");
    } else if (arg == "--game") {
      if (!needValue(&config.verifier.game) || config.verifier.game.empty()) return Usage("--game needs a file");
    } else if (arg == "--tls-cert") {
      if (!needValue(&config.tlsCert)) return Usage("--tls-cert needs a file");
    } else if (arg == "--tls-key") {
      if (!needValue(&config.tlsKey)) return Usage("--tls-key needs a file");
    } else if (arg == "--play") {
      // An empty inline value, "--play=", is accepted: playDir stays empty and playGiven keeps the
      // build-web default from filling it in.
      if (!needValue(&config.playDir)) return Usage("--play needs a folder");
      playGiven = true;
    } else if (arg == "--no-http" && !inlineValue) {
      config.serveHttp = false;
    } else if (arg == "--workers") {
      if (!number(0, 256, &n)) return 2;
      config.workers = static_cast<int>(n);
    } else if (arg == "--body-cap") {
      if (!number(1024, 64ll << 20, &n)) return 2;
      config.bodyCap = static_cast<size_t>(n);
    } else if (arg == "--submits-per-minute") {
      if (!number(0, 1000000, &n)) return 2;
      config.submitsPerAddress = static_cast<int>(n);
    } else if (arg == "--name-submits-per-minute") {
      if (!number(0, 1000000, &n)) return 2;
      config.submitsPerName = static_cast<int>(n);
    } else if (arg == "--reads-per-minute") {
      if (!number(0, 1000000, &n)) return 2;
      config.readsPerAddress = static_cast<int>(n);
    } else if (arg == "--cpu-seconds") {
      if (!number(1, 3600, &n)) return 2;
      config.verifier.cpuSeconds = static_cast<int>(n);
    } else if (arg == "--wall-seconds") {
      if (!number(1, 3600, &n)) return 2;
      config.verifier.wallSeconds = static_cast<int>(n);
    } else if (arg == "--memory-mb") {
      if (!number(0, 1 << 20, &n)) return 2;
      // Megabytes to bytes, shifted as a long long: 1024 becomes 1073741824, and the upper limit
      // of 1 << 20 megabytes still fits easily.
      config.verifier.memoryBytes = n << 20;
    } else if (arg == "--tick-cap") {
      if (!number(1, 100000000, &n)) return 2;
      config.verifier.tickCap = n;
    } else if (arg == "--lease-seconds") {
      if (!number(1, 86400, &n)) return 2;
      config.leaseMs = n * 1000;
    } else if (arg == "--http-threads") {
      if (!number(1, 1024, &n)) return 2;
      config.httpThreads = static_cast<int>(n);
    } else {
      return Usage("unknown option '" + arg + "'");
    }
  }
  if (!config.serveHttp && config.workers == 0) return Usage("--no-http with --workers 0 would do nothing");
  // The default is looked up relative to the current working directory, so it depends on where the
  // server is started.
  if (!playGiven && std::filesystem::is_directory("build-web")) config.playDir = "build-web";

  // SIGINT and SIGTERM stop the server from a thread of their own; the others never see them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Must come before the server is created: new threads inherit the signal mask, and sigwait needs
  // the signals blocked. A thread started earlier could still receive SIGTERM and end the process
  // at once.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Without this, writing to a connection the other side has closed could end the whole process;
  // ignored, the write fails with an error instead.
  signal(SIGPIPE, SIG_IGN);

  league::LeagueServer server(config);
  std::string error;
  if (!server.Start(&error)) {
    std::fprintf(stderr, "velmora-league: %s\n", error.c_str());
    return 1;
  }
  if (config.serveHttp) {
    // ParseListen removed the brackets of an IPv6 host, so they are put back for the printed
    // address. The port comes from the server, because with port 0 the configured one is not the
    // one in use.
    const bool v6 = config.host.find(':') != std::string::npos;
    std::fprintf(stderr, "velmora-league: serving %s://%s%s%s:%d/ (%d workers, game %s)\n",
                 config.tlsCert.empty() ? "http" : "https", v6 ? "[" : "", config.host.c_str(), v6 ? "]" : "",
                 server.port(), config.workers, config.verifier.game.c_str());
  } else {
    std::fprintf(stderr, "velmora-league: %d workers, no HTTP\n", config.workers);
  }
  std::thread stopper([&] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    std::fprintf(stderr, "velmora-league: stopping\n");
    server.Stop();
  });
  // Detached because sigwait returns only on a signal; joining would hang whenever Serve came back
  // without one.
  stopper.detach();
  server.Serve();
  // After a signal the stopper has called Stop too, so main relies on Stop accepting a repeated or
  // overlapping call.
  server.Stop();
  return 0;
}
