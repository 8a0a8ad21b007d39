/*
 * Gives each store test its own temporary folder, a fixed date, an empty effect log and disabled
 * write faults. SetUp points the records code's effect callback at a log held in one static
 * vector, which tests read through RequestedEffects. The text helpers go through the byte helpers,
 * so no line ending is translated on the way.
 */
#include "store_test_support.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/data_files.h"
#include "platform/data_folder.h"
#include "store/records.h"

namespace {
// Stands in for PlayEffect: the records code's sounds are logged, not played.
void LogEffect(int32_t n, int32_t loop) { RequestedEffects().emplace_back(n, loop); }
}  // namespace

void SetTestDate(int32_t year, int32_t month, int32_t day) { OverrideLocalDate(CalendarDate{year, month, day}); }

std::vector<std::pair<int32_t, int32_t>>& RequestedEffects() {
  static std::vector<std::pair<int32_t, int32_t>> effects;
  return effects;
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that can't be opened gives an empty vector, just like an empty file.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadText(const std::filesystem::path& path) {
  std::vector<uint8_t> bytes = ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

void DataFolderTest::SetUp() {
  g_recordEffect = LogEffect;
  std::string pattern = (std::filesystem::temp_directory_path() / "velmora-store-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in this buffer, so afterwards pattern itself is
  // the folder's path.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  folder_ = pattern;
  SetDataFolderForTests(folder_.string() + "/");
  SetDataWriteFaultForTests(DataWriteFault::NONE, 0);
  SetTestDate(2026, 12, 18);
  RequestedEffects().clear();
}

void DataFolderTest::TearDown() {
  SetDataWriteFaultForTests(DataWriteFault::NONE, 0);
  SetDataFolderForTests("");
  // With an error code the removal reports failure instead of throwing out of TearDown.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}
