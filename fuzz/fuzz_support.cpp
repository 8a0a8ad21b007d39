/*
 * Puts fuzz inputs on disk as real files and ends the process when a check fails. The folder is
 * made by the first call that needs its path, so PutScratchFile needs no setup before it.
 */
#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

std::string MakeScratchFolder() {
  std::error_code ignored;
  std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ignored)
                                   ? std::filesystem::path("/dev/shm")
                                   : std::filesystem::temp_directory_path();
  std::string pattern = (base / "velmora-fuzz-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real path from here on.
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  // Static because the captureless exit handler can't reach a local; built before atexit registers
  // the handler, so it is destroyed only after the handler has run.
  static std::string folder = pattern;
  std::atexit([] {
    std::error_code e;
    std::filesystem::remove_all(folder, e);
  });
  return pattern + "/";
}

}  // namespace

const std::string& ScratchFolder() {
  static const std::string folder = MakeScratchFolder();
  return folder;
}

void PutScratchFile(const char* name, const uint8_t* data, size_t size) {
  const std::string path = ScratchFolder() + name;
  if (size == 0) {
    std::remove(path.c_str());
    return;
  }
  // Plain system calls: a stream's buffer would be one more allocation under AddressSanitizer each run.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  Require(fd >= 0, "opening the scratch file");
  size_t done = 0;
  while (done < size) {
    // write may take fewer bytes than asked, so the loop resumes at done.
    const ssize_t n = ::write(fd, data + done, size - done);
    Require(n > 0, "writing the scratch file");
    done += static_cast<size_t>(n);
  }
  Require(::close(fd) == 0, "closing the scratch file");
}

uint32_t HashBytes(const uint8_t* data, size_t size) {
  // 32-bit FNV-1a; unsigned overflow wraps, and empty input returns the starting value.
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
  return h;
}

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}
