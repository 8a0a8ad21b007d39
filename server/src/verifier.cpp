/*
 * Decides whether a submission's claims are true by playing the session again. Verify writes the
 * session into a fresh folder, runs the game on it through RunLimited, and reads back the records
 * and settings before the folder is removed. The trace on stderr is then scanned for a late visit
 * to the options, and each claim is matched against the results that are new in the records.
 * Failures leave through Reject, which puts a readable reason into the Verdict. Nothing is kept
 * between calls; each replay has its own folder.
 */
#include "verifier.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <linux/close_range.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <sstream>

#include "game_files.h"

namespace league {
namespace {

namespace fs = std::filesystem;

// Game time after the last input event for the last result to come out: the slowest event's
// result display and a tournament's results table, with room to spare.
constexpr int64_t TICKS_AFTER_LAST_INPUT = 3000;

bool WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Reads at most cap bytes and cuts a longer file without a sign, so a caller who must notice
// excess length asks for one byte more than it expects.
bool ReadFile(const fs::path& path, std::string* out, size_t cap) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(cap, '\0');
  in.read(out->data(), static_cast<std::streamsize>(cap));
  out->resize(static_cast<size_t>(in.gcount()));
  return true;
}

const char* LevelName(int level) {
  return level == 1 ? "Easy" : level == 2 ? "Normal" : level == 3 ? "Hard" : "unknown";
}

// The defaults describe a child that never ran. exitCode stays -1 when a signal ended it, and
// signal stays 0 when it exited by itself.
struct ChildResult {
  bool started = false;
  bool timedOut = false;
  bool flooded = false;
  int exitCode = -1;
  int signal = 0;
  std::string err;  // stderr: the trace and any message
  bool isolated = false;
};

// Runs argv with the limits; stdout is read and dropped, stderr kept, both counted against the cap.
ChildResult RunLimited(const std::vector<std::string>& argv, const fs::path& dir, const VerifierConfig& config) {
  ChildResult result;
  // Close-on-exec keeps these ends out of programs started by other threads at the same time. A
  // stray copy of a write end would hold back the end of file the loop below waits for.
  int outPipe[2], errPipe[2], notePipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0) return result;
  if (pipe2(errPipe, O_CLOEXEC) != 0) {
    close(outPipe[0]), close(outPipe[1]);
    return result;
  }
  if (pipe2(notePipe, O_CLOEXEC) != 0) {
    close(outPipe[0]), close(outPipe[1]), close(errPipe[0]), close(errPipe[1]);
    return result;
  }
  // Everything the child needs is made before fork: after it, only system calls.
  std::vector<char*> args;
  // At the moment of fork another thread may hold the allocator's lock, which nobody would release
  // in the child. The pointers borrow from argv, which outlives the call.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const std::string home = "HOME=" + dir.string();
  char* env[] = {const_cast<char*>("PATH=/usr/bin:/bin"), const_cast<char*>(home.c_str()), nullptr};
  const std::string dirText = dir.string();

  const pid_t pid = fork();
  if (pid == 0) {
    // Gives the child a process group numbered like its pid, so kill(-pid) also reaches processes
    // it starts. This comes before the note is written, so the group exists once the parent has
    // read the note.
    setpgid(0, 0);
    // No network: a namespace of its own with only a loopback that is down. Kept from the
    // parent's view when the kernel refuses (no privilege); the environment is empty either way.
    char isolated = unshare(CLONE_NEWNET) == 0 || unshare(CLONE_NEWUSER | CLONE_NEWNET) == 0 ? 1 : 0;
    // Tells the parent whether the network was cut off; the replay goes on either way.
    if (write(notePipe[1], &isolated, 1) < 0) _exit(127);
    const int devNull = open("/dev/null", O_RDONLY);
    // dup2 clears close-on-exec on the copies, so descriptors 0 to 2 survive the exec while the
    // pipe ends they came from do not.
    if (devNull < 0 || dup2(devNull, 0) < 0 || dup2(outPipe[1], 1) < 0 || dup2(errPipe[1], 2) < 0) _exit(127);
    // Nothing of the server's (client sockets, database connections) reaches the replay.
    close_range(3, ~0u, 0);
    // The soft limit sends SIGXCPU; the hard limit one second later sends SIGKILL to a process
    // that ignores it. With cpuSeconds 60 these come at 60 and 61 seconds.
    rlimit cpu{static_cast<rlim_t>(config.cpuSeconds), static_cast<rlim_t>(config.cpuSeconds + 1)};
    setrlimit(RLIMIT_CPU, &cpu);
    if (config.memoryBytes > 0) {
      rlimit mem{static_cast<rlim_t>(config.memoryBytes), static_cast<rlim_t>(config.memoryBytes)};
      setrlimit(RLIMIT_AS, &mem);
    }
    rlimit fsize{16u << 20, 16u << 20};
    setrlimit(RLIMIT_FSIZE, &fsize);
    rlimit core{0, 0};
    setrlimit(RLIMIT_CORE, &core);
    rlimit files{64, 64};
    setrlimit(RLIMIT_NOFILE, &files);
    if (chdir(dirText.c_str()) != 0) _exit(127);
    // execve returns only on failure. The 127 then reaches Verify as an ordinary exit code, with
    // started already true.
    execve(args[0], args.data(), env);
    _exit(127);
  }
  // As long as the parent kept its own write ends open, its reads would never see the end of the
  // output.
  close(outPipe[1]);
  close(errPipe[1]);
  close(notePipe[1]);
  if (pid < 0) {
    close(outPipe[0]), close(errPipe[0]), close(notePipe[0]);
    return result;
  }
  result.started = true;
  char note = 0;
  // A child that exits before writing the note closes the pipe, so this read ends with 0 bytes and
  // isolated stays false.
  if (read(notePipe[0], &note, 1) == 1) result.isolated = note == 1;
  close(notePipe[0]);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(config.wallSeconds);
  size_t total = 0;
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  int open = 2;
  char buffer[65536];
  // Runs until both pipes are closed by the child and by any process that inherited them, or until
  // the time or output limit is reached. Stdout is drained although it is dropped, because a full
  // pipe would block the child.
  while (open > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timedOut = true;
      break;
    }
    // Waits at most a second at a time, then works out the remaining time afresh.
    const int ready = poll(fds, 2, static_cast<int>(std::min<int64_t>(left.count(), 1000)));
    if (ready < 0 && errno != EINTR) break;
    for (pollfd& f : fds) {
      if (f.fd < 0 || !(f.revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = read(f.fd, buffer, sizeof buffer);
      if (n <= 0) {
        close(f.fd);
        // poll skips negative descriptors, so this retires the slot and keeps the cleanup below
        // from closing it twice.
        f.fd = -1;
        --open;
        continue;
      }
      total += static_cast<size_t>(n);
      if (&f == &fds[1]) result.err.append(buffer, static_cast<size_t>(n));
    }
    // Checked after each round, so the total can pass the cap by at most two buffers, 131072
    // bytes.
    if (total > config.outputCap) {
      result.flooded = true;
      break;
    }
  }
  // The kill has to come before waitpid, which would otherwise wait for a child that is still
  // running.
  if (result.timedOut || result.flooded) kill(-pid, SIGKILL);
  for (pollfd& f : fds) {
    if (f.fd >= 0) close(f.fd);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // The replay's own children, if any, go with it.
  kill(-pid, SIGKILL);
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

// Finds the game's own message among the trace lines, which start with "tick ", and cuts it to 300
// bytes so that the reason stays short.
std::string FirstLine(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("tick ", 0) != 0 && !line.empty()) return line.substr(0, 300);
  }
  return "no message";
}

// The first tick at which an event screen is entered, and the first later entry into the options
// screen (where the level is changed), from the trace; -1 when there is none.
void ScanTrace(const std::string& trace, int64_t* firstEvent, int64_t* optionsAfter) {
  *firstEvent = -1;
  *optionsAfter = -1;
  std::istringstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    long long tick = 0;
    int from = 0, to = 0;
    // Other stderr lines are skipped. "tick 120 screen 4 -> 11" sets firstEvent to 120, and a
    // later "tick 900 screen 11 -> 4" sets optionsAfter to 900. A visit to the options before the
    // first event does not count.
    if (std::sscanf(line.c_str(), "tick %lld screen %d -> %d", &tick, &from, &to) != 3) continue;
    if (to >= 11 && to <= 17 && *firstEvent < 0) *firstEvent = tick;
    if (to == 4 && *firstEvent >= 0 && *optionsAfter < 0) *optionsAfter = tick;
  }
}

// Callers write "return Reject(...), v": the comma operator finishes the change to v before v is
// returned.
std::string Reject(Verdict* v, std::string reason) {
  v->proved = false;
  v->reason = std::move(reason);
  return v->reason;
}

}  // namespace

// Runs the game with --version and returns what follows the first space, without the line end:
// "game 1.2" gives "1.2". Any failure, a nonzero exit code included, gives an empty string.
std::string GameVersion(const std::string& game) {
  // --version prints on stdout.
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return "";
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) dup2(devNull, 2);
    execl(game.c_str(), game.c_str(), "--version", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buffer[256];
  ssize_t n;
  while (pid > 0 && text.size() < 4096 && (n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
  if (pid <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return "";
  const size_t space = text.find(' ');
  if (space == std::string::npos) return "";
  std::string version = text.substr(space + 1);
  while (!version.empty() && (version.back() == '\n' || version.back() == '\r')) version.pop_back();
  return version;
}

// Takes the largest leading number, not the last one, so the order of the lines does not matter;
// lines that do not start with a number are skipped. A last event at 60000 ms gives 60000 / 40 +
// 3000 = 4500 ticks, and empty input gives 3000, each held to cap.
int64_t TicksFor(const std::string& input, int64_t cap) {
  int64_t lastMs = 0;
  std::istringstream in(input);
  std::string line;
  while (std::getline(in, line)) {
    long long ms = 0;
    if (std::sscanf(line.c_str(), " %lld", &ms) == 1 && ms > lastMs) lastMs = ms;
  }
  // A tick is at least 41 ms of virtual time; 40 errs on the long side.
  const int64_t ticks = lastMs / 40 + TICKS_AFTER_LAST_INPUT;
  return ticks < cap ? ticks : cap;
}

Verdict Verify(const Submission& s, const VerifierConfig& config) {
  Verdict v;
  if (s.version != config.gameVersion) {
    Reject(&v, "the session was played with version " + s.version + "; this server replays version " +
                   config.gameVersion);
    return v;
  }
  const std::string stamp = DateStamp(s.date);
  if (stamp.empty()) {
    Reject(&v, "the date is not a real date");
    return v;
  }
  std::error_code ec;
  fs::create_directories(config.scratchRoot, ec);
  std::string pattern = (fs::path(config.scratchRoot) / "replay-XXXXXX").string();
  // mkdtemp replaces the X's inside pattern itself, so the real path can be read from it only
  // after this call. From here on every way out has to remove the folder.
  if (mkdtemp(pattern.data()) == nullptr) {
    Reject(&v, "the server could not make a folder for the replay");
    return v;
  }
  const fs::path dir = pattern;
  const fs::path data = dir / "data";
  fs::create_directories(data, ec);
  // Empty settings or records mean that no such file is written, so the game starts without it.
  // The input file is written even when it is empty.
  const bool written = (s.settings.empty() || WriteFile(data / "settings.reg", s.settings)) &&
                       (s.records.empty() || WriteFile(data / "vLra.dat", s.records)) &&
                       WriteFile(dir / "input.txt", s.input);
  if (!written) {
    fs::remove_all(dir, ec);
    Reject(&v, "the server could not write the session's files");
    return v;
  }
  const int64_t ticks = TicksFor(s.input, config.tickCap);
  const std::vector<std::string> argv = {config.game, "--headless",   "--trace",  "--seed",
                                         std::to_string(s.seed),       "--date",   s.date,
                                         "--input",    (dir / "input.txt").string(), "--data-dir",
                                         data.string(), "--ticks",     std::to_string(ticks)};
  const ChildResult run = RunLimited(argv, dir, config);
  v.networkIsolated = run.isolated;
  std::string after, settingsAfter;
  // The extra byte exposes a file that is too long: with 616 expected, 617 bytes read fail the
  // size test below.
  const bool haveRecords = ReadFile(data / "vLra.dat", &after, RECORDS_BYTES + 1);
  ReadFile(data / "settings.reg", &settingsAfter, MAX_SETTINGS_BYTES * 4);
  fs::remove_all(dir, ec);

  if (!run.started) return Reject(&v, "the server could not start the game"), v;
  // Timeout and flooding are tested before the signals because RunLimited ends both with SIGKILL,
  // which would otherwise be reported as too much processor time.
  if (run.timedOut) {
    return Reject(&v, "the replay ran longer than " + std::to_string(config.wallSeconds) + " seconds and was stopped"), v;
  }
  if (run.flooded) {
    return Reject(&v, "the replay wrote more than " + std::to_string(config.outputCap) + " bytes of output and was stopped"), v;
  }
  if (run.signal == SIGXCPU || (run.signal == SIGKILL && config.cpuSeconds > 0)) {
    return Reject(&v, "the replay used more than " + std::to_string(config.cpuSeconds) + " seconds of processor time"), v;
  }
  if (run.signal != 0) return Reject(&v, "the replay crashed (signal " + std::to_string(run.signal) + ")"), v;
  if (run.exitCode == 2) return Reject(&v, "the game refused the session: " + FirstLine(run.err)), v;
  if (run.exitCode != 0) return Reject(&v, "the replay failed (exit code " + std::to_string(run.exitCode) + ")"), v;
  if (!haveRecords || after.size() != RECORDS_BYTES) return Reject(&v, "the replay left no records file"), v;

  int64_t firstEvent = 0, optionsAfter = 0;
  ScanTrace(run.err, &firstEvent, &optionsAfter);
  // The level is read once, from the settings left at the end. A change after an event could
  // credit that event's results to a level they were not played on.
  if (optionsAfter >= 0) {
    return Reject(&v, "the options (where the level is set) were opened at tick " + std::to_string(optionsAfter) +
                          ", after an event was played; submit one session per level"), v;
  }
  // Level and name come from the file the game left behind, not from the one submitted, because
  // the session itself may change them.
  const GameSettings settings = ParseSettings(settingsAfter);
  if (!settings.found || settings.level < 1 || settings.level > LEVEL_COUNT) {
    return Reject(&v, "the replay left no readable settings"), v;
  }
  v.level = settings.level;
  v.name = settings.name;
  if (settings.name != s.name) {
    return Reject(&v, "the session plays as '" + settings.name + "', not as '" + s.name + "'"), v;
  }

  // Without submitted records the result is compared with the default table for the session's
  // date.
  const RecordsFile before = s.records.empty() ? DefaultRecords(stamp) : ParseRecords(s.records);
  const RecordsFile result = ParseRecords(after);
  std::map<int, std::vector<int32_t>> fresh;
  // Runs from 0 so that the tournament total is covered as well as the single events.
  for (int e = 0; e <= EVENT_COUNT; ++e) fresh[e] = NewResults(before, result, e, stamp);
  // Claims use up this copy, while fresh stays whole so that a refusal can list everything the
  // replay gave.
  std::map<int, std::vector<int32_t>> left = fresh;
  std::string reasons;
  for (const Claim& c : s.claims) {
    std::string why;
    if (c.level != settings.level) {
      why = "claimed level " + std::to_string(c.level) + " for the " + EventName(c.event) + ", the session plays on level " +
            std::to_string(settings.level) + " (" + LevelName(settings.level) + ")";
    } else {
      std::vector<int32_t>& pool = left[c.event];
      auto it = std::find(pool.begin(), pool.end(), c.value);
      if (it != pool.end()) {
        // One result proves one claim. If the replay gives 950 and 900 and 950 is claimed twice,
        // the second claim finds only 900 left and is refused.
        pool.erase(it);
        v.results.push_back({c.event, c.level, c.value});
        continue;
      }
      why = "claimed " + FormatResult(c.event, c.value) + " in the " + EventName(c.event) + ", the replay gives ";
      const std::vector<int32_t>& gave = fresh[c.event];
      if (gave.empty()) {
        why += "no new result there";
      } else {
        for (size_t i = 0; i < gave.size(); ++i) why += (i ? ", " : "") + FormatResult(c.event, gave[i]);
      }
    }
    // The loop goes on after a failed claim, so the player sees all the mismatches in one answer.
    reasons += (reasons.empty() ? "" : "; ") + why;
  }
  // A single failed claim rejects the whole submission, so the results matched so far are dropped.
  if (!reasons.empty()) {
    v.results.clear();
    return Reject(&v, reasons), v;
  }
  v.proved = true;
  return v;
}

}  // namespace league
