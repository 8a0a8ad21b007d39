// The journal: a run's session replays it exactly, it survives kills whole, and it stays bounded.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/game_process.h"
#include "league_test_support.h"
#include "platform/base64.h"
#include "platform/data_folder.h"
#include "platform/data_files.h"
#include "platform/journal.h"

namespace {

namespace fs = std::filesystem;

// Each round encodes and decodes the bytes gathered so far, so lengths 0 to 19 cover the three
// ways a text can end: no padding, one '=' or two. The table then holds texts that must be
// refused.
TEST(Base64, RoundTripsEveryLengthAndRefusesWhatIsNotBase64) {
  std::string bytes;
  for (int n = 0; n < 20; ++n) {
    std::string back;
    ASSERT_TRUE(DecodeBase64(EncodeBase64(bytes), &back)) << n;
    EXPECT_EQ(back, bytes) << n;
    // The cast keeps the low eight bits, so the bytes run 200, 237, then 274 - 256 = 18, and
    // values above 127 are covered too.
    bytes += static_cast<char>(n * 37 + 200);
  }
  // V, E and L are 0x56 0x45 0x4C; cut into six-bit groups they give 21, 36, 21 and 12, which are
  // V, k, V and M.
  EXPECT_EQ(EncodeBase64("VEL"), "VkVM");
  EXPECT_EQ(EncodeBase64("VE"), "VkU=");
  // The explicit length is needed: built from the bare literal, the string would end at its first
  // byte, the zero.
  EXPECT_EQ(EncodeBase64(std::string("\0\xff\x10", 3)), "AP8Q");
  struct Broken {
    const char* text;
    const char* why;
  };
  const Broken broken[] = {
      {"VkV", "not a multiple of four"},
      {"A", "not a multiple of four"},
      {"Vk!M", "outside the alphabet"},
      {"AA-_", "the URL-safe alphabet"},
      {"AA\n=", "a line break"},
      {"V=VM", "padding in the middle"},
      {"AB=C", "a character after padding"},
      {"QQ=A", "a character after padding"},
      {"Vk=M", "a character after padding"},
      {"A===", "three padding characters"},
      {"====", "padding alone"},
      {"=AAA", "padding first"},
      {"VkU=VkVM", "padding before the last group"},
      {"AA==AA==", "padding before the last group"},
      {"QR==", "one byte whose padded bits are not zero"},
      {"QUJ=", "two bytes whose padded bits are not zero"},
  };
  for (const Broken& b : broken) {
    // Filled beforehand, so that a decoder which writes its output before it finds the fault shows
    // up.
    std::string out = "kept";
    EXPECT_FALSE(DecodeBase64(b.text, &out)) << b.text << ": " << b.why;
    EXPECT_EQ(out, "kept") << b.text << ": a refused text leaves the bytes alone";
  }
  std::string out;
  ASSERT_TRUE(DecodeBase64("QUI=", &out)) << "the same two bytes with zero padded bits";
  EXPECT_EQ(out, "AB");
}

// A records image with one best-5 category and one world-record row set as given.
std::string RecordsImage(int category, std::vector<int32_t> best5, const char* dates, int event,
                         std::vector<int32_t> world, const char* names) {
  // The image is 8 categories of 56 bytes (448), then 7 world-record rows of 24 bytes (168), which
  // makes 616. What is not set below stays zero.
  std::string image(616, '\0');
  auto put = [&](size_t at, int32_t v) {
    // Low byte first: 750 is 0x2EE and is stored as EE 02 00 00. The shift is done on the unsigned
    // value, so a negative number keeps its bit pattern.
    for (int k = 0; k < 4; ++k) image[at + k] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF);
  };
  for (size_t i = 0; i < best5.size(); ++i) {
    put(56 * category + 4 * i, best5[i]);
    // Dates start after the five 4-byte values and take 7 bytes each, six characters and a zero
    // left from the fill. The dates argument must therefore hold six characters for each value
    // given.
    image.replace(56 * category + 20 + 7 * i, 6, std::string(dates + 6 * i, 6));
  }
  // Events count from 1 here. Event 3 has its row at 448 + 48 = 496: three 3-byte names from 496
  // and the values from 508.
  const size_t row = 448 + 24 * static_cast<size_t>(event - 1);
  for (size_t i = 0; i < world.size(); ++i) {
    put(row + 12 + 4 * i, world[i]);
    image.replace(row + 3 * i, 3, std::string(names + 3 * i, 3));
  }
  return image;
}

// Each case compares a whole records image with the one before it. The shifted dates are what an
// insertion at the top leaves: a new first date, the old ones one place down and the last one
// dropped.
TEST(FindNewFirstPlaces, OnlyAnInsertionAtTheTopIsANewBest) {
  const char* dates = "010126020226030326040426050526";
  const char* shifted = "121826010126020226030326040426";
  const std::string base = RecordsImage(3, {750, 700, 650, 600, 550}, dates, 3, {846, 785, 736}, "AAABBBCCC");
  struct Case {
    const char* what;
    std::string after;
    size_t count;
    int32_t category, value;
    bool best5, world;
  };
  const Case cases[] = {
      {"a long jump of 800 tops the best five", RecordsImage(3, {800, 750, 700, 650, 600}, shifted, 3, {846, 785, 736}, "AAABBBCCC"), 1, 3, 800, true, false},
      {"a long jump of 850 tops both", RecordsImage(3, {850, 750, 700, 650, 600}, shifted, 3, {850, 846, 785}, "VELAAABBB"), 1, 3, 850, true, true},
      {"a second place is no best", RecordsImage(3, {750, 720, 700, 650, 600}, "010126121826020226030326040426", 3, {846, 785, 736}, "AAABBBCCC"), 0, 0, 0, false, false},
      {"a tie with the best is no new best", RecordsImage(3, {750, 750, 700, 650, 600}, shifted, 3, {846, 785, 736}, "AAABBBCCC"), 0, 0, 0, false, false},
      {"the same file again", base, 0, 0, 0, false, false},
      {"a reset to other values", RecordsImage(3, {750, 700, 650, 600, 550}, shifted, 3, {846, 785, 736}, "AAABBBCCC"), 0, 0, 0, false, false},
      {"a world record alone (best five unchanged)", RecordsImage(3, {750, 700, 650, 600, 550}, dates, 3, {900, 846, 785}, "VELAAABBB"), 1, 3, 900, false, true},
  };
  for (const Case& c : cases) {
    const std::vector<RecordNews> news = FindNewFirstPlaces(base, c.after);
    ASSERT_EQ(news.size(), c.count) << c.what;
    // With no news there is no first element to look at. The ASSERT above has already ended the
    // test if the count is wrong.
    if (c.count == 0) continue;
    EXPECT_EQ(news[0].category, c.category) << c.what;
    EXPECT_EQ(news[0].value, c.value) << c.what;
    EXPECT_EQ(news[0].best5First, c.best5) << c.what;
    EXPECT_EQ(news[0].worldRecord, c.world) << c.what;
  }
  // Times: lower is better (the sprint is category 1).
  const std::string sprint = RecordsImage(1, {1000, 1100, 1200, 1300, 1400}, dates, 1, {979, 1032, 1097}, "AAABBBCCC");
  // 990 goes in above 1000 and is the better time. By the rule for distances it would be a worse
  // result, so this fails if the direction is not chosen by category.
  const std::vector<RecordNews> faster =
      FindNewFirstPlaces(sprint, RecordsImage(1, {990, 1000, 1100, 1200, 1300}, shifted, 1, {979, 1032, 1097}, "AAABBBCCC"));
  ASSERT_EQ(faster.size(), 1u);
  EXPECT_EQ(faster[0].value, 990);
  EXPECT_TRUE(FindNewFirstPlaces(sprint, RecordsImage(1, {1010, 1000, 1100, 1200, 1300}, shifted, 1, {979, 1032, 1097}, "AAABBBCCC")).empty())
      << "a slower time shifted to the top is not a best";
  // A short file reads as zeros beyond its end, as the game reads it.
  EXPECT_TRUE(FindNewFirstPlaces("", "").empty());
}

// The session goes to text and back with values that are easily damaged on the way, then texts
// that lack a needed header line or hold a bad one are refused.
TEST(SessionText, HeaderRoundTripsAndBrokenHeadersAreNamed) {
  Session s;
  s.version = "0.1.0";
  // The largest 64-bit value: a parser that goes through a signed or floating-point number would
  // not give it back.
  s.seed = 18446744073709551615ull;
  s.date = "2026-12-18";
  s.hasSettings = true;
  // A line break, a zero byte and 0xFF would break a line of the header if written raw. The length
  // of 10 counts the zero and the byte after it.
  s.settings = std::string("Sound=1\n\0\xff", 10);
  s.hasRecords = false;
  s.input = "100 tap 1 2\n141 down b\n";
  Session back;
  std::string error;
  // The added last line stands for a note the journal writes among the input. It begins with '#',
  // so it must not turn up in the parsed input compared below.
  ASSERT_TRUE(ParseSessionText(FormatSessionHeader(s) + s.input + "# record category 1\n", &back, &error)) << error;
  EXPECT_EQ(back.seed, s.seed);
  EXPECT_EQ(back.date, s.date);
  EXPECT_EQ(back.version, s.version);
  EXPECT_TRUE(back.hasSettings);
  EXPECT_EQ(back.settings, s.settings);
  EXPECT_FALSE(back.hasRecords);
  EXPECT_EQ(back.input, s.input);
  // In order: nothing at all, input without a header, no seed, a seed that is not a number, a
  // negative seed, and records that are not Base64.
  const char* broken[] = {"", "100 tap 1 2\n", "# velmora session\n# date 2026-12-18\n",
                          "# velmora session\n# seed x1\n# date 2026-12-18\n",
                          "# velmora session\n# seed -1\n# date 2026-12-18\n",
                          "# velmora session\n# seed 5\n# date 2026-12-18\n# records V!==\n"};
  for (const char* text : broken) {
    EXPECT_FALSE(ParseSessionText(text, &back, &error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

// Runs the game headless with the journal on and returns its session's path.
fs::path JournaledRun(const fs::path& data, const std::string& args, std::string* trace) {
  const GameRun run = RunGameProcess("--headless --journal --trace --data-dir " + data.string() + " " + args);
  EXPECT_EQ(run.exitCode, 0) << run.stderrText;
  *trace = run.stderrText;
  std::vector<fs::path> sessions;
  for (const auto& e : fs::directory_iterator(data / "sessions")) {
    if (e.path().extension() == ".session") sessions.push_back(e.path());
  }
  // A directory is listed in no fixed order. Sorting puts the newest run last only because session
  // names sort in the order the runs started.
  std::sort(sessions.begin(), sessions.end());
  EXPECT_FALSE(sessions.empty());
  // EXPECT does not leave the function, and ASSERT cannot be used in one that returns a value, so
  // the empty list is handled here; the caller asserts on the empty path.
  return sessions.empty() ? fs::path() : sessions.back();
}

TEST(Journal, ASessionReplaysItsRunFromItsStartingFiles) {
  const fs::path folder = MakeScratchFolder("journal_replay");
  const std::string flows = std::string(VELMORA_SOURCE_DIR) + "/tests/events/flows/";
  struct Case {
    const char* what;
    std::string args;
    int runs;  // the last run's session is replayed (earlier runs leave records behind)
  };
  const Case cases[] = {
      {"the whole tournament on a new folder",
       "--seed 601 --date 2026-12-18 --ticks 14500 --input " + flows + "tournament_hard.txt", 1},
      {"a second long jump on the first one's records, without a seed given",
       "--date 2026-12-18 --ticks 1600 --input " + flows + "longjump_valid.txt", 2},
  };
  for (const Case& c : cases) {
    const fs::path data = folder / ("data_" + std::to_string(&c - cases));
    std::string trace;
    fs::path session;
    // Session and trace are overwritten in each round, so both belong to the last run, which
    // started with what the earlier ones left in the same folder.
    for (int r = 0; r < c.runs; ++r) session = JournaledRun(data, c.args, &trace);
    ASSERT_FALSE(session.empty()) << c.what;
    Session s;
    std::string error;
    ASSERT_TRUE(ParseSessionText(ReadFileText(session), &s, &error)) << error;
    EXPECT_EQ(s.date, "2026-12-18");
    EXPECT_EQ(s.hasRecords, c.runs > 1) << c.what << ": the starting records are the earlier run's";
    const fs::path replayData = folder / ("replay_" + std::to_string(&c - cases));
    WriteStartingFiles(s, replayData);
    // The session file itself serves as the input script, so the game has to read past its header.
    // The seed comes from the session, since the second case never gave one. The tick count must
    // match the recorded run, or the traces differ in length.
    const GameRun replay = RunGameProcess("--headless --trace --data-dir " + replayData.string() + " --seed " +
                                          std::to_string(s.seed) + " --date " + s.date + " --input " +
                                          session.string() + " --ticks " + (c.runs > 1 ? "1600" : "14500"));
    EXPECT_EQ(replay.exitCode, 0) << replay.stderrText;
    EXPECT_EQ(replay.stderrText, trace) << c.what;
    EXPECT_EQ(ReadFileText(replayData / "vLra.dat"), ReadFileText(data / "vLra.dat")) << c.what;
    // Two empty traces would also be equal, so the comparison above proves something only if the
    // run left a trace.
    EXPECT_GT(trace.size(), 100u) << c.what << ": the run went somewhere";
  }
}

TEST(Journal, KeepsTheNewestRunsAndEveryRecordRun) {
  const fs::path data = MakeScratchFolder("journal_prune") / "data";
  fs::create_directories(data / "sessions");
  for (int i = 0; i < 30; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "20260101-0000%02d-1.session", i);
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // journal starts and prunes.
    std::ofstream(data / "sessions" / name) << "# velmora session\n";
    if (i == 2 || i == 5 || i == 17) std::ofstream(data / "sessions" / (std::string(name) + ".keep"));
  }
  std::ofstream(data / "sessions" / "gone.session.keep");
  SetDataFolderForTests(data.string() + "/");
  SetDataSavingAllowed(true);
  // The limit of 5 counts the new session but not the marked ones: 26 to 29 and the new one stay,
  // and 2, 5 and 17 stay beside them.
  ASSERT_TRUE(StartJournal("0.1.0", 9, "2026-12-18", 5));
  const std::string mine = fs::path(JournalPath()).filename().string();
  StopJournal();
  SetDataFolderForTests("");
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(data / "sessions")) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  const std::vector<std::string> expected = {
      "20260101-000002-1.session", "20260101-000002-1.session.keep", "20260101-000005-1.session",
      "20260101-000005-1.session.keep", "20260101-000017-1.session", "20260101-000017-1.session.keep",
      "20260101-000026-1.session", "20260101-000027-1.session", "20260101-000028-1.session",
      "20260101-000029-1.session", mine};
  // The new session is named when the test runs, so its place in the list is not assumed; both
  // lists are sorted before they are compared.
  std::vector<std::string> sortedExpected = expected;
  std::sort(sortedExpected.begin(), sortedExpected.end());
  EXPECT_EQ(left, sortedExpected) << "four older plain runs, the new one and the three record runs; the stray mark goes";
}

TEST(Journal, AKilledRunLeavesWholeLinesAndWholeDataFiles) {
  const fs::path folder = MakeScratchFolder("journal_kill");
  const std::string script = std::string(VELMORA_SOURCE_DIR) + "/tests/events/flows/tournament_hard.txt";
  // Kills at spread moments of a whole tournament, bounded in count.
  for (int k = 0; k < 6; ++k) {
    const fs::path data = folder / ("data_" + std::to_string(k));
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The string must live until execl has copied its arguments, because c_str() points into it.
      const std::string dataArg = data.string();
      execl(VELMORA_EXE, VELMORA_EXE, "--headless", "--journal", "--seed", "601", "--date", "2026-12-18", "--ticks",
            "14500", "--input", script.c_str(), "--data-dir", dataArg.c_str(), static_cast<char*>(nullptr));
      // Reached only if execl fails. _exit skips the exit handlers and the buffered output the
      // child inherited from the test process.
      _exit(127);
    }
    // The kills come about 40, 230, 420, 610, 800 and 990 ms after the start.
    std::this_thread::sleep_for(std::chrono::milliseconds(40 + 190 * k));
    // SIGKILL cannot be caught, so the game gets no chance to flush or tidy up; the files show
    // what it had already written.
    kill(pid, SIGKILL);
    int status = 0;
    // Returns once the child is gone, so nothing writes while the files are read. If the run had
    // already finished, the kill did nothing and this still collects it.
    waitpid(pid, &status, 0);
    if (!fs::exists(data / "sessions")) continue;  // killed before the journal started
    for (const auto& e : fs::directory_iterator(data / "sessions")) {
      if (e.path().extension() != ".session") continue;
      const std::string text = ReadFileText(e.path());
      // Must end the test, since back() on an empty string is undefined.
      ASSERT_FALSE(text.empty());
      EXPECT_EQ(text.back(), '\n') << "kill " << k << ": the session ends at a line end";
      Session s;
      std::string error;
      EXPECT_TRUE(ParseSessionText(text, &s, &error)) << error;
      std::vector<ScriptEvent> events;
      EXPECT_TRUE(ParseInputScript(s.input, &events, &error)) << "kill " << k << ": " << error;
    }
    // The file is absent if the kill came before the first save. If it is there it must have its
    // full size, never part of it.
    if (fs::exists(data / "vLra.dat")) {
      EXPECT_EQ(fs::file_size(data / "vLra.dat"), 616u) << "kill " << k;
    }
  }
}

}  // namespace
