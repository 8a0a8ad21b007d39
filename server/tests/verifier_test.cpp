// Proof by replay with the real game: the whole-tournament session and what a cheat or a broken
// session does to it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "verifier.h"

using namespace league;

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The whole tournament on Hard by VEL, from a new data folder, with the best result of every
// event and the total as the replay gives them.
Submission Tournament() {
  Submission s;
  s.version = GameVersion(VELMORA_EXE);
  s.seed = 601;
  s.date = "2026-12-18";
  s.input = ReadText(VELMORA_SOURCE_DIR "/tests/events/flows/tournament_hard.txt");
  s.name = "VEL";
  s.claims = {{1, 3, 877}, {2, 3, 4375}, {3, 3, 840}, {4, 3, 7400}, {5, 3, 9983}, {6, 3, 992}, {7, 3, 9406}, {0, 3, 166518}};
  return s;
}

class VerifierTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velmora-verify-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    config_.game = VELMORA_EXE;
    config_.gameVersion = GameVersion(VELMORA_EXE);
    ASSERT_FALSE(config_.gameVersion.empty());
    config_.scratchRoot = dir_ + "/scratch";
    // Sanitizer builds of the game map terabytes of shadow memory.
    if (LEAGUE_GAME_SANITIZED) config_.memoryBytes = 0;
    if (LEAGUE_GAME_SANITIZED) config_.cpuSeconds = 300, config_.wallSeconds = 300;
  }
  void TearDown() override {
    // Every replay's folder is gone afterwards, whatever the verdict.
    std::error_code ec;
    EXPECT_TRUE(!std::filesystem::exists(config_.scratchRoot) || std::filesystem::is_empty(config_.scratchRoot));
    std::filesystem::remove_all(dir_, ec);
  }
  std::string dir_;
  VerifierConfig config_;
};

TEST_F(VerifierTest, TheWholeTournamentIsProvedAndEveryClaimCanBeTakenOnlyAsOftenAsItCameOut) {
  Submission s = Tournament();
  // Archery's second try and the three equal skeet rounds entered the records too.
  s.claims.push_back({2, 3, 3680});
  s.claims.push_back({4, 3, 7400});
  s.claims.push_back({4, 3, 7400});
  const Verdict v = Verify(s, config_);
  EXPECT_TRUE(v.proved) << v.reason;
  EXPECT_EQ(v.level, 3);
  EXPECT_EQ(v.name, "VEL");
  EXPECT_EQ(v.results.size(), s.claims.size());

  s.claims.push_back({4, 3, 7400});
  const Verdict fourth = Verify(s, config_);
  EXPECT_FALSE(fourth.proved);
  EXPECT_EQ(fourth.reason, "claimed 7400 in the Skeet Shooting, the replay gives 7400, 7400, 7400");
  EXPECT_TRUE(fourth.results.empty());
}

TEST_F(VerifierTest, ARaisedClaimIsRejectedWithWhatTheReplayGives) {
  struct Case {
    Claim claim;
    std::string reason;
  };
  const Case cases[] = {
      {{1, 3, 876}, "claimed 8\"76 in the 100m Sprint, the replay gives 8\"77"},
      {{3, 3, 846}, "claimed 8m46 in the Long Jump, the replay gives 8m40, 7m86, 7m76"},
      {{0, 3, 170000}, "claimed 170000 in the Tournament total, the replay gives 166518"},
      {{1, 2, 877}, "claimed level 2 for the 100m Sprint, the session plays on level 3 (Hard)"},
  };
  // One replay for all: every failing claim is named.
  Submission s = Tournament();
  std::string all;
  for (const Case& c : cases) {
    s.claims.push_back(c.claim);
    all += (all.empty() ? "" : "; ") + c.reason;
  }
  const Verdict v = Verify(s, config_);
  EXPECT_FALSE(v.proved);
  EXPECT_EQ(v.reason, all);
}

TEST_F(VerifierTest, AMovedPressIsRejectedOrGivesItsOwnResult) {
  Submission s = Tournament();
  // The sprint's second press one tick later.
  const std::string from = "19275 down b\n19285 up b\n";
  const size_t at = s.input.find(from);
  ASSERT_NE(at, std::string::npos);
  s.input.replace(at, from.size(), "19316 down b\n19326 up b\n");
  const Verdict v = Verify(s, config_);
  EXPECT_FALSE(v.proved);
  // The sprint's own result changes, and the rest of the session lands on other screens: its
  // closing taps open the options after the events, which alone makes the level unprovable.
  const bool otherResult = v.reason.find("claimed 8\"77 in the 100m Sprint, the replay gives ") != std::string::npos;
  const bool levelUnprovable = v.reason.rfind("the options (where the level is set) were opened at tick ", 0) == 0;
  EXPECT_TRUE(otherResult || levelUnprovable) << v.reason;

  // The same session up to the end of the sprint gives its own true result, and that is proved.
  s.input = s.input.substr(0, s.input.find("# Archery"));
  s.claims = {{1, 3, 877}};
  const Verdict sprint = Verify(s, config_);
  EXPECT_FALSE(sprint.proved);
  const std::string prefix = "claimed 8\"77 in the 100m Sprint, the replay gives ";
  ASSERT_EQ(sprint.reason.rfind(prefix, 0), 0u) << sprint.reason;
  const std::string gave = sprint.reason.substr(prefix.size());
  ASSERT_EQ(gave.size(), 4u) << gave;  // one time, S"HH
  ASSERT_EQ(gave[1], '"');
  const int32_t own = (gave[0] - '0') * 100 + (gave[2] - '0') * 10 + (gave[3] - '0');
  EXPECT_NE(own, 877);
  s.claims = {{1, 3, own}};
  const Verdict proved = Verify(s, config_);
  EXPECT_TRUE(proved.proved) << proved.reason;
}

TEST_F(VerifierTest, TheNameAndVersionMustBeTheSessions) {
  Submission s = Tournament();
  s.name = "ABC";
  Verdict v = Verify(s, config_);
  EXPECT_FALSE(v.proved);
  EXPECT_EQ(v.reason, "the session plays as 'VEL', not as 'ABC'");
  s = Tournament();
  s.version = "0.0.9";
  v = Verify(s, config_);
  EXPECT_FALSE(v.proved);
  EXPECT_EQ(v.reason, "the session was played with version 0.0.9; this server replays version " + config_.gameVersion);
}

TEST_F(VerifierTest, LimitsCutAReplayOff) {
  struct Case {
    const char* what;
    int cpuSeconds, wallSeconds;
    size_t outputCap;
    std::string reasonStart;
  };
  const Case cases[] = {
      {"output", 30, 60, 2000, "the replay wrote more than 2000 bytes of output and was stopped"},
      {"processor", 1, 60, 8u << 20, "the replay used more than 1 seconds of processor time"},
      {"time", 30, 1, 8u << 20, "the replay ran longer than 1 seconds and was stopped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VerifierConfig config = config_;
    config.cpuSeconds = c.cpuSeconds;
    config.wallSeconds = c.wallSeconds;
    config.outputCap = c.outputCap;
    config.tickCap = 100000000;
    Submission s = Tournament();
    // A session whose last event lies days ahead: it never ends by itself.
    s.input += "999999999 tap 1 1\n";
    if (c.wallSeconds == 1) config.cpuSeconds = 300;
    const Verdict v = Verify(s, config);
    EXPECT_FALSE(v.proved);
    EXPECT_EQ(v.reason, c.reasonStart);
  }
}

TEST_F(VerifierTest, TheTickCapEndsTheReplayBeforeLateResults) {
  config_.tickCap = 2000;  // the sprint starts at tick 180 and ends at 1073; the archery far later
  Submission s = Tournament();
  s.claims = {{1, 3, 877}};
  EXPECT_TRUE(Verify(s, config_).proved);
  s.claims = {{2, 3, 4375}};
  const Verdict v = Verify(s, config_);
  EXPECT_FALSE(v.proved);
  EXPECT_EQ(v.reason, "claimed 4375 in the Archery, the replay gives no new result there");
}

TEST_F(VerifierTest, ASessionTheGameRefusesIsRejectedWithItsMessage) {
  Submission s = Tournament();
  s.input = "100 jump 3\n";
  const Verdict v = Verify(s, config_);
  EXPECT_FALSE(v.proved);
  EXPECT_EQ(v.reason.rfind("the game refused the session: ", 0), 0u) << v.reason;
  EXPECT_GT(v.reason.size(), std::string("the game refused the session: ").size() + 5);
}

TEST(TicksFor, TheLastInputEventSetsTheRunsLengthWithinTheCap) {
  EXPECT_EQ(TicksFor("", 100000), 3000);
  EXPECT_EQ(TicksFor("# c\n4000 tap 1 1\n  8000 down a\n", 100000), 200 + 3000);
  EXPECT_EQ(TicksFor("999999999 tap 1 1\n", 100000), 100000);
}

}  // namespace
