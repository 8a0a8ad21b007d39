// A PostgreSQL server of the system's own package, made for one test run in a scratch folder:
// initdb, then pg_ctl on a socket in that folder (no TCP port at all), as an unprivileged user when
// the tests run as root, and stopped and removed after.
#pragma once
#include <string>

class ScratchPostgres {
 public:
  ~ScratchPostgres() { Stop(); }
  // False with *error when the package is not installed or the server does not start.
  bool Start(std::string* error);
  void Stop();
  // A libpq URI for a database of this server ("postgres" is always there).
  std::string Url(const std::string& database) const;
  // Creates a new empty database and returns its URI.
  std::string NewDatabase(std::string* error);

 private:
  std::string dir_, bin_, runAs_;
  int databases_ = 0;
  bool running_ = false;
};
