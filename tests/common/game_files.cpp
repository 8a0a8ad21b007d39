// The file helpers of game_process.h, the same on every system (the runs of the game are not:
// game_process.cpp, and windows/compat/game_process_win.cpp).
#include <fstream>
#include <sstream>
#include <string>

#include "common/game_process.h"
#include "platform/file_paths.h"

namespace fs = std::filesystem;

std::string ReadFileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int32_t ReadLe32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  return static_cast<int32_t>(v);
}

fs::path MakeScratchFolder(const std::string& name) {
  const fs::path folder = fs::temp_directory_path() / ("velmora_" + name + "_" + std::to_string(ThisProcessId()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}
