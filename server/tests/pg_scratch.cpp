/*
 * Runs a private PostgreSQL server in a new folder under /tmp and creates empty databases on it.
 * Start finds the installed programs, settles which user runs them, then calls initdb and pg_ctl
 * through the shell. The paths and the command prefix it stores are what the other methods build
 * on, so Url and NewDatabase are of use only after it succeeds. Stop may be called twice, or after
 * a failed Start.
 */
#include "pg_scratch.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <pqxx/pqxx>

namespace fs = std::filesystem;

namespace {

int Run(const std::string& command) { return std::system(command.c_str()); }

// Keeps a path one word for the shell; s must not hold a single quote itself.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

}  // namespace

bool ScratchPostgres::Start(std::string* error) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
    const fs::path initdb = entry.path() / "bin" / "initdb";
    if (fs::exists(initdb) && (bin_.empty() || entry.path().string() > fs::path(bin_).parent_path().string())) {
      bin_ = (entry.path() / "bin").string();
    }
  }
  if (bin_.empty()) {
    *error = "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)";
    return false;
  }
  char pattern[] = "/tmp/velmora-pg-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    *error = "cannot make a scratch folder";
    return false;
  }
  dir_ = pattern;
  fs::create_directories(dir_ + "/sock", ec);
  // PostgreSQL refuses to run as root: the server runs as nobody, owner of the scratch folder.
  if (geteuid() == 0) {
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr) {
      *error = "no user 'nobody' to run PostgreSQL as";
      return false;
    }
    for (const std::string& p : {dir_, dir_ + "/sock"}) {
      if (chown(p.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
        *error = "cannot hand the scratch folder to nobody";
        return false;
      }
    }
    // Put before each server command; it stays empty when the tests do not run as root.
    runAs_ = "setpriv --reuid=" + std::to_string(nobody->pw_uid) + " --regid=" + std::to_string(nobody->pw_gid) +
             " --clear-groups -- ";
  }
  // mkdtemp makes the folder with mode 0700; other users need to pass through it to reach the
  // socket.
  chmod(dir_.c_str(), 0755);
  const std::string log = dir_ + "/server.log";
  if (Run(runAs_ + Quote(bin_ + "/initdb") + " -D " + Quote(dir_ + "/db") +
          " -U velmora --auth=trust -E UTF8 --no-sync >" + Quote(dir_ + "/initdb.log") + " 2>&1") != 0) {
    *error = "initdb failed, see " + dir_ + "/initdb.log";
    return false;
  }
  // With -w, pg_ctl returns only once the server is ready or 60 s have passed, so running_ means
  // connections will work.
  if (Run(runAs_ + Quote(bin_ + "/pg_ctl") + " -D " + Quote(dir_ + "/db") + " -l " + Quote(log) +
          " -w -t 60 -o \"-c listen_addresses='' -k " + dir_ + "/sock -c max_connections=200\" start >/dev/null 2>&1") != 0) {
    *error = "pg_ctl start failed, see " + log;
    return false;
  }
  running_ = true;
  return true;
}

void ScratchPostgres::Stop() {
  if (running_) {
    // Fast mode ends open sessions instead of waiting for clients to leave.
    Run(runAs_ + Quote(bin_ + "/pg_ctl") + " -D " + Quote(dir_ + "/db") + " -m fast -w -t 60 stop >/dev/null 2>&1");
    running_ = false;
  }
  if (!dir_.empty()) {
    std::error_code ec;
    fs::remove_all(dir_, ec);
    dir_.clear();
  }
}

std::string ScratchPostgres::Url(const std::string& database) const {
  return "postgresql:///" + database + "?host=" + dir_ + "/sock&user=velmora";
}

std::string ScratchPostgres::NewDatabase(std::string* error) {
  const std::string name = "league_" + std::to_string(getpid()) + "_" + std::to_string(++databases_);
  try {
    pqxx::connection admin(Url("postgres"));
    // CREATE DATABASE is refused inside a transaction block.
    pqxx::nontransaction tx(admin);
    tx.exec("CREATE DATABASE " + name);
  } catch (const std::exception& e) {
    *error = e.what();
    return "";
  }
  return Url(name);
}
