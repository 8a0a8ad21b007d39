/*
 * Runs made-up command lines through ParseLaunchOptions and checks the filled LaunchOptions, or
 * the error text when a line is refused. Both ways of writing a value, as the next word or after
 * '=', are parsed side by side and compared. The last test walks the LAUNCH_OPTIONS table and
 * holds the usage text and the parser to it, so an option added to the table has to be known to
 * both.
 */
#include "platform/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// How many lines of the usage start with this option's name.
int CountOptionLines(const std::string& usage, const std::string& line) {
  int count = 0;
  for (size_t at = usage.find(line); at != std::string::npos; at = usage.find(line, at + 1)) {
    const char after = at + line.size() < usage.size() ? usage[at + line.size()] : 0;
    // A match counts only at the start of a line and when the name ends there. A mention inside
    // another option's help text is skipped, and so is a longer name that merely begins with this
    // one. A match at the very end of the text has 0 after it and does not count.
    if ((at == 0 || usage[at - 1] == '\n') && (after == ' ' || after == ',')) ++count;
  }
  return count;
}

// The vector is taken by value, so putting the program name in front as argv[0] leaves the
// caller's list alone, and the table of cases can be passed as it is.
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
  // Some rows are bad values, such as 29 February in 2023, which is no leap year, or the empty
  // entry in 1,,2. Others are options that do not go together: --shot-ticks needs --shots, --input
  // is refused without --headless, and --record is refused with it. In the last row the empty
  // value after '=' must not be filled from the next word, 100.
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
      {"--scale="},
      {"--scale=0"},
      {"--headless=yes"},
      {"--trace=1"},
      {"--bogus=1"},
      {"--ticks=", "100"},
  };
  for (const auto& args : cases) {
    LaunchOptions o;
    std::string error;
    EXPECT_FALSE(Parse(args, &o, &error)) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
  }
}

// Every option with a value takes it either as the next word or after '='; both give the same.
TEST(LaunchOptions, TakesEveryValueAlsoAfterAnEqualsSign) {
  struct Case {
    const char* separate[2];
    const char* joined;
  };
  const Case cases[] = {
      {{"--ticks", "77"}, "--ticks=77"},
      {{"--seed", "9"}, "--seed=9"},
      {{"--date", "2026-12-18"}, "--date=2026-12-18"},
      {{"--data-dir", "d=1"}, "--data-dir=d=1"},
      {{"--resources", "res"}, "--resources=res"},
      {{"--input", "in.txt"}, "--input=in.txt"},
      {{"--shots", "out"}, "--shots=out"},
      {{"--wav", "a.wav"}, "--wav=a.wav"},
  };
  for (const Case& c : cases) {
    LaunchOptions a, b;
    std::string error;
    // Both forms get --headless because --input is refused without it.
    ASSERT_TRUE(Parse({"--headless", c.separate[0], c.separate[1]}, &a, &error)) << error;
    ASSERT_TRUE(Parse({"--headless", c.joined}, &b, &error)) << c.joined << ": " << error;
    // These fields are compared for every case, not just the one being set, so a joined form that
    // lands in the wrong field shows up.
    EXPECT_EQ(a.ticks, b.ticks) << c.joined;
    EXPECT_EQ(a.seed, b.seed) << c.joined;
    EXPECT_EQ(a.hasSeed, b.hasSeed) << c.joined;
    EXPECT_EQ(a.dateDay, b.dateDay) << c.joined;
    EXPECT_EQ(a.dataDir, b.dataDir) << c.joined;
    EXPECT_EQ(a.resourcesDir, b.resourcesDir) << c.joined;
    EXPECT_EQ(a.inputFile, b.inputFile) << c.joined;
    EXPECT_EQ(a.shotsDir, b.shotsDir) << c.joined;
    EXPECT_EQ(a.wavFile, b.wavFile) << c.joined;
  }
  LaunchOptions o;
  std::string error;
  ASSERT_TRUE(Parse({"--scale=3", "--record=r.txt", "--fullscreen"}, &o, &error)) << error;
  EXPECT_EQ(o.scale, 3);
  EXPECT_EQ(o.recordFile, "r.txt");
  // On failure the error text takes the place of the folder, so the failed comparison prints the
  // reason.
  EXPECT_EQ(Parse({"--data-dir=d=1"}, &o, &error) ? o.dataDir : error, "d=1") << "only the first '=' splits";
  // The same o still holds r.txt from the first parse, and a record file is refused with
  // --headless. This passes only if what an earlier call left in o does not count.
  ASSERT_TRUE(Parse({"--headless", "--shots=s", "--shot-ticks=3,4"}, &o, &error)) << error;
  EXPECT_EQ(o.shotTicks, (std::vector<int64_t>{3, 4}));
}

// The help lists every option of the table, so the manual page made from it cannot miss one.
TEST(LaunchOptions, TheHelpListsEveryOptionOnceAndEveryOneIsAccepted) {
  const std::string usage = LaunchUsage();
  for (const LaunchOptionInfo& info : LAUNCH_OPTIONS) {
    const std::string line = std::string("  ") + info.name;
    EXPECT_NE(usage.find(info.help), std::string::npos) << info.name;
    EXPECT_EQ(CountOptionLines(usage, line), 1) << info.name << " should start exactly one line";
    // A value-taking option takes a value that suits its own parser.
    std::vector<const char*> args = {info.name};
    // 3 will do as a number, a file or a folder name, but --date needs a whole date.
    const std::string value = std::string(info.name) == "--date" ? "2026-01-01" : "3";
    if (info.value) args.push_back(value.c_str());
    LaunchOptions o;
    std::string error;
    // The result is ignored because an option alone may be refused for another reason, as --input
    // is without --headless. Only an "unknown option" error means the parser lacks a name that the
    // table has.
    Parse(args, &o, &error);
    EXPECT_EQ(error.find("unknown option"), std::string::npos) << info.name << ": " << error;
  }
}

}  // namespace
