// Shared helpers of the store tests: a scratch data folder, the date the game sees and a log of
// the sound effects it asks for.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/data_folder.h"
#include "platform/system.h"

void SetTestDate(int32_t year, int32_t month, int32_t day);
// (effect, loop) of every PlayEffect call since the last clear.
std::vector<std::pair<int32_t, int32_t>>& RequestedEffects();

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
std::string ReadText(const std::filesystem::path& path);
void WriteText(const std::filesystem::path& path, const std::string& text);

// Each test gets an empty data folder of its own.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::filesystem::path File(const std::string& name) const { return folder_ / name; }
  std::filesystem::path folder_;
};
