// Included before every file of the shared test programs when they are built for Windows: the
// few POSIX calls they use for scratch folders and the environment, made of their Windows kin.
#pragma once
#ifdef _WIN32
#include <direct.h>
#include <io.h>
#include <process.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

// Replaces the trailing XXXXXX and creates the folder; nullptr when no name is free.
inline char* mkdtemp(char* pattern) {
  const size_t n = std::strlen(pattern);
  if (n < 6 || std::strcmp(pattern + n - 6, "XXXXXX") != 0) {
    errno = EINVAL;
    return nullptr;
  }
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    unsigned v = static_cast<unsigned>(_getpid()) * 2654435761u + (++counter) * 40503u;
    for (int i = 0; i < 6; ++i, v /= 36) pattern[n - 6 + i] = "abcdefghijklmnopqrstuvwxyz0123456789"[v % 36];
    if (_mkdir(pattern) == 0) return pattern;
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

inline int setenv(const char* name, const char* value, int overwrite) {
  if (!overwrite && std::getenv(name) != nullptr) return 0;
  return _putenv_s(name, value);
}

inline int unsetenv(const char* name) { return _putenv_s(name, ""); }
#endif
