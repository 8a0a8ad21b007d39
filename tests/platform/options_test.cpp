#include "platform/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

bool Parse(std::vector<const char*> args, LaunchOptions* o, std::string* error) {
  args.insert(args.begin(), "velmora");
  return ParseLaunchOptions(static_cast<int>(args.size()), args.data(), o, error);
}

TEST(LaunchOptions, ReadsAHeadlessRun) {
  LaunchOptions o;
  std::string error;
  ASSERT_TRUE(Parse({"--headless", "--ticks", "100", "--seed", "42", "--date", "2024-02-29", "--shots", "out",
                     "--shot-ticks", "10,90,200", "--input", "in.txt", "--trace", "--data-dir", "d", "--wav", "a.wav"},
                    &o, &error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.ticks, 100);
  EXPECT_TRUE(o.hasSeed);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.dateYear, 2024);
  EXPECT_EQ(o.dateMonth, 2);
  EXPECT_EQ(o.dateDay, 29);
  EXPECT_EQ(o.shotTicks, (std::vector<int64_t>{10, 90, 200}));
  EXPECT_EQ(o.inputFile, "in.txt");
  EXPECT_EQ(o.wavFile, "a.wav");
  EXPECT_TRUE(o.trace);
}

TEST(LaunchOptions, RefusesMistakesWithAMessageNamingThem) {
  const std::vector<std::vector<const char*>> cases = {
      {"--bogus"},
      {"--ticks"},
      {"--headless", "--ticks", "-1"},
      {"--headless", "--ticks", "12x"},
      {"--scale", "0"},
      {"--scale", "two"},
      {"--seed", "-4"},
      {"--date", "2023-02-29"},
      {"--date", "2024-13-01"},
      {"--date", "24-01-01"},
      {"--headless", "--shots", "d", "--shot-ticks", "1,,2"},
      {"--headless", "--shots", "d", "--shot-ticks", "0"},
      {"--headless", "--shot-ticks", "5"},
      {"--input", "x.txt"},
      {"--headless", "--record", "r.txt"},
  };
  for (const auto& args : cases) {
    LaunchOptions o;
    std::string error;
    EXPECT_FALSE(Parse(args, &o, &error)) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
  }
}

}  // namespace
