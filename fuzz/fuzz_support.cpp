/*
 * Gives the fuzz targets one temporary folder per process, file writes into it, a byte hash and a
 * check that aborts. The first ScratchFolder call makes the folder and registers its removal at
 * exit; later calls return the same path. PutScratchFile goes through it, so no setup call is
 * needed.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

std::string MakeScratchFolder() {
  std::error_code ignored;
  std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ignored)
                                   ? std::filesystem::path("/dev/shm")
                                   : std::filesystem::temp_directory_path();
  std::string pattern = (base / "velmora-fuzz-XXXXXX").string();
  // mkdtemp replaces the six X characters inside pattern, so the real path is known only after
  // this call.
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  // The exit handler captures nothing and runs after pattern is gone, so it needs this static
  // copy.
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
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  Require(out.good(), "writing the scratch file");
}

uint32_t HashBytes(const uint8_t* data, size_t size) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
  return h;
}

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}
