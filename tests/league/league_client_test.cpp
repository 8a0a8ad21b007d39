// The league's client against a league on loopback: sending, following, the token, going offline
// and coming back, refusals, restarts; and a real run's submissions replaying to their claims.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "common/game_process.h"
#include "league_test_support.h"
#include "platform/base64.h"
#include "platform/data_files.h"
#include "platform/data_folder.h"
#include "platform/net/league_client.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// What the client told the player, gathered from its thread.
class Lines {
 public:
  // Called on the client's thread while the test's thread reads, so each method here takes the
  // lock for its whole length.
  void Add(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back(line);
  }
  // Matches a whole line; HasStart is for waiting on a line whose end is not known yet.
  bool Has(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
  }
  bool HasStart(const std::string& start) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const std::string& l : lines_) {
      // rfind with position 0 can match only at the start, so this is a prefix test that does not
      // search the rest of the line.
      if (l.rfind(start, 0) == 0) return true;
    }
    return false;
  }
  // Returns a copy built under the lock, so the caller can compare or print it while the client
  // goes on adding lines.
  std::string All() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string all;
    for (const std::string& l : lines_) all += l + "\n";
    return all;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

// A league client on a scratch data folder, with short waits.
class LeagueClientTest : public ::testing::Test {
 protected:
  // The folder must exist and saving must be allowed before a test starts the client, which keeps
  // its outbox and token there.
  void SetUp() override {
    data_ = MakeScratchFolder("league_client") / "data";
    fs::create_directories(data_);
    SetDataFolderForTests(data_.string() + "/");
    SetDataSavingAllowed(true);
  }
  void TearDown() override {
    // The client must stop before the fixture goes, because its callback writes to lines_. One
    // test stops it itself, so a second stop has to do no harm.
    StopLeague();
    SetDataFolderForTests("");
  }
  // Retries wait 50 to 200 ms and polls 20 to 100 ms, so a test sees several of each within a
  // second. The answer time is left long on purpose: the test of a quick stop needs a client that
  // would otherwise wait 20 s.
  void Start(const std::string& url) {
    LeagueConfig config;
    config.url = url;
    config.folder = data_.string() + "/";
    config.firstRetryMs = 50;
    config.longestRetryMs = 200;
    config.firstPollMs = 20;
    config.longestPollMs = 100;
    config.connectTimeoutMs = 1000;
    config.answerTimeoutMs = 20000;
    config.say = [this](const std::string& line) { lines_.Add(line); };
    ASSERT_TRUE(StartLeague(config));
  }
  // Category 3 at level 3 is what the player reads as "Long Jump (Hard)" in the lines the tests
  // expect.
  static RecordMoment LongJump(int32_t value) {
    RecordMoment m;
    m.news.category = 3;
    m.news.value = value;
    m.news.best5First = true;
    m.level = 3;
    m.name = "VEL";
    return m;
  }
  // Only records are marked as present, so the body's settings must be empty. The records hold a
  // zero byte and 0xFF, which reach the league only if they are encoded.
  static Session ASession() {
    Session s;
    s.version = "0.1.0";
    s.seed = 601;
    s.date = "2026-12-18";
    s.hasRecords = true;
    s.records = std::string("\x01\x02\0\xff", 4);
    s.input = "100 tap 100 100\n1640 close\n";
    return s;
  }
  // Counts by the last suffix alone, so a file ending in ".json.tmp.AbCdEf" is not counted as
  // ".json". The outbox must exist already, because directory_iterator throws on a missing folder.
  size_t OutboxCount(const char* suffix) {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(data_ / "league-outbox")) n += e.path().extension() == suffix;
    return n;
  }

  fs::path data_;
  Lines lines_;
};

// Two submissions of one name go through the whole path: the first is posted, polled while queued
// and then proved, the second is posted with the stored token and rejected.
TEST_F(LeagueClientTest, ASubmissionIsSentFollowedUntilProvedAndTheTokenIsKept) {
  LoopbackLeague league;
  std::mutex mutex;
  std::vector<json> posted;
  std::atomic<int> polls{0};
  league.Server().Post("/api/v1/submissions", [&](const httplib::Request& req, httplib::Response& res) {
    // Handlers run on the server's threads, so the list is locked here and again where the test
    // reads it.
    std::lock_guard<std::mutex> lock(mutex);
    // With exceptions off, a body that is not JSON becomes a discarded value, and the checks on
    // its fields fail.
    posted.push_back(json::parse(req.body, nullptr, false));
    const bool first = posted.size() == 1;
    res.status = 202;
    // Only the first answer carries a token. The second post can therefore have one only if the
    // client kept it.
    res.set_content(first ? R"({"id":"s1","token":"secret-1"})" : R"({"id":"s2"})", "application/json");
  });
  league.Server().Get(R"(/api/v1/submissions/(\w+))", [&](const httplib::Request& req, httplib::Response& res) {
    const std::string id = req.matches[1];
    if (id == "s1") {
      // Queued at the first look: the client keeps asking.
      res.set_content(polls++ == 0 ? R"({"status":"queued"})"
                                   : R"({"status":"proved","ranks":[{"event":3,"level":3,"rank":2}]})",
                      "application/json");
    } else {
      res.set_content(R"({"status":"rejected","reason":"claimed 900, the replay gives 812"})", "application/json");
    }
  });
  league.Listen();
  Start(league.Url());

  // Returns without waiting for the league; the sending happens on the client's thread, hence the
  // wait on the next line.
  ASSERT_TRUE(QueueSubmission(LongJump(812), ASession()));
  ASSERT_TRUE(WaitFor([&] { return lines_.HasStart("proved"); })) << lines_.All();
  // The whole text is compared, so a line said about the "queued" answer, or one said twice, would
  // fail here.
  EXPECT_EQ(lines_.All(), "sent\nproved: 2nd in Long Jump (Hard)\n");
  EXPECT_GE(polls.load(), 2);
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Must end the test on a wrong count, as the next line takes the first element.
    ASSERT_EQ(posted.size(), 1u);
    const json& body = posted[0];
    EXPECT_EQ(body["seed"], 601);
    EXPECT_EQ(body["date"], "2026-12-18");
    EXPECT_EQ(body["version"], "0.1.0");
    EXPECT_EQ(body["name"], "VEL");
    EXPECT_EQ(body["settings"], "") << "no starting settings.reg";
    EXPECT_EQ(body["records"], EncodeBase64(std::string("\x01\x02\0\xff", 4)));
    EXPECT_EQ(body["input"], "100 tap 100 100\n1640 close\n");
    EXPECT_EQ(body["claims"], json::parse(R"([{"event":3,"level":3,"value":812}])"));
    EXPECT_FALSE(body.contains("token")) << "a name's first submission has no token";
  }
  struct stat info;
  ASSERT_EQ(stat((data_ / "league-token").c_str(), &info), 0);
  // The mask leaves the nine permission bits: read and write for the owner, nothing for group and
  // others.
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "only the player may read the token";
  EXPECT_NE(ReadFileText(data_ / "league-token").find("secret-1"), std::string::npos);

  ASSERT_TRUE(QueueSubmission(LongJump(900), ASession()));
  ASSERT_TRUE(WaitFor([&] { return lines_.HasStart("rejected"); })) << lines_.All();
  EXPECT_TRUE(lines_.Has("rejected: claimed 900, the replay gives 812"));
  {
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1]["token"], "secret-1") << "later submissions of the name carry its token";
  }
  // The result may be told a moment before the files are removed, so this waits for the empty
  // outbox instead of looking once.
  EXPECT_TRUE(WaitFor([&] { return OutboxCount(".json") == 0 && OutboxCount(".sent") == 0; }));
}

TEST_F(LeagueClientTest, OfflineASubmissionWaitsAndGoesOnceWhenTheLeagueIsBack) {
  int port = 0;
  {
    // Borrows a free port and gives it back at the end of the block, so that nothing listens there
    // when the client first tries.
    LoopbackLeague probe;
    probe.Listen();
    port = probe.Port();
  }
  Start("http://127.0.0.1:" + std::to_string(port));
  ASSERT_TRUE(QueueSubmission(LongJump(812), ASession()));
  ASSERT_TRUE(WaitFor([&] { return lines_.HasStart("cannot reach"); })) << lines_.All();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a few retries go nowhere
  // The failed tries must neither drop the file nor make copies of it.
  EXPECT_EQ(OutboxCount(".json"), 1u) << "kept while offline";

  // Takes the same port again, because the client still holds the address it was started with.
  LoopbackLeague league(port);
  std::atomic<int> posts{0};
  league.Server().Post("/api/v1/submissions", [&](const httplib::Request&, httplib::Response& res) {
    ++posts;
    res.status = 202;
    res.set_content(R"({"id":"back1","token":"t"})", "application/json");
  });
  league.Server().Get(R"(/api/v1/submissions/(\w+))", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"status":"proved","ranks":[{"event":3,"level":3,"rank":1}]})", "application/json");
  });
  league.Listen();
  // Without a port the client could never get through, and the wait below would only run out.
  ASSERT_GT(league.Port(), 0);
  ASSERT_TRUE(WaitFor([&] { return lines_.HasStart("proved"); })) << lines_.All();
  EXPECT_TRUE(lines_.Has("proved: 1st in Long Jump (Hard)"));
  // The retries made while offline must not have piled up: one queued file gives one post.
  EXPECT_EQ(posts.load(), 1) << "sent once";
  EXPECT_TRUE(WaitFor([&] { return OutboxCount(".json") == 0; }));
}

// A 403 is final, unlike a league out of reach: the client must give up on the file and pass on
// the text from the "error" field.
TEST_F(LeagueClientTest, ARefusedSubmissionIsSetAsideWithTheLeaguesReason) {
  LoopbackLeague league;
  league.Server().Post("/api/v1/submissions", [&](const httplib::Request&, httplib::Response& res) {
    res.status = 403;
    res.set_content(R"({"error":"the name VEL needs its token"})", "application/json");
  });
  league.Listen();
  Start(league.Url());
  ASSERT_TRUE(QueueSubmission(LongJump(812), ASession()));
  ASSERT_TRUE(WaitFor([&] { return lines_.HasStart("refused"); })) << lines_.All();
  EXPECT_TRUE(lines_.Has("refused: the name VEL needs its token"));
  // Looked at once, without waiting, so the client has to set the file aside before it says the
  // line.
  EXPECT_EQ(OutboxCount(".json"), 0u);
  EXPECT_EQ(OutboxCount(".refused"), 1u) << "kept for the player, never sent again";
}

TEST_F(LeagueClientTest, AfterARestartWhatWasSentIsFollowedNotSentAgain) {
  // The outbox is laid out by hand as an earlier run would have left it, and this has to happen
  // before the client starts and reads it.
  fs::create_directories(data_ / "league-outbox");
  std::ofstream(data_ / "league-outbox/00000000000001-1-0000.json") << SubmissionJson(LongJump(812), ASession());
  // The same stem as the .json file: the pair means that this submission was taken by the league
  // under the id s7 and only its result is still open.
  std::ofstream(data_ / "league-outbox/00000000000001-1-0000.sent") << R"({"id":"s7"})";
  // A write cut off before its rename, with a name that does not end in .json.
  std::ofstream(data_ / "league-outbox/00000000000001-1-0001.json.tmp.AbCdEf") << "{\"half";
  LoopbackLeague league;
  std::atomic<int> posts{0};
  league.Server().Post("/api/v1/submissions", [&](const httplib::Request&, httplib::Response& res) {
    ++posts;
    // Posting is answered like a normal success, so a submission sent again would go through and
    // be seen in the count, not as some other failure.
    res.status = 202;
    res.set_content(R"({"id":"other"})", "application/json");
  });
  league.Server().Get("/api/v1/submissions/s7", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"status":"proved","ranks":[{"event":3,"level":3,"rank":3}]})", "application/json");
  });
  league.Listen();
  Start(league.Url());
  ASSERT_TRUE(WaitFor([&] { return lines_.HasStart("proved"); })) << lines_.All();
  EXPECT_TRUE(lines_.Has("proved: 3rd in Long Jump (Hard)"));
  EXPECT_EQ(posts.load(), 0);
  EXPECT_FALSE(fs::exists(data_ / "league-outbox/00000000000001-1-0001.json.tmp.AbCdEf")) << "a half-written file is no submission";
}

// The league takes the request and then holds its answer, so the stop comes while the client is
// waiting in the middle of a post.
TEST_F(LeagueClientTest, StoppingDoesNotWaitForALeagueThatIsSlowToAnswer) {
  LoopbackLeague league;
  std::atomic<bool> release{false};
  league.Server().Post("/api/v1/submissions", [&](const httplib::Request&, httplib::Response& res) {
    // Held until the test lets go, with 8 s as an upper limit so that a failing test still ends.
    WaitFor([&] { return release.load(); }, std::chrono::milliseconds(8000));
    res.status = 503;
  });
  std::atomic<int> gets{0};
  league.Listen();
  Start(league.Url());
  ASSERT_TRUE(QueueSubmission(LongJump(812), ASession()));
  // Gives the client time to have its post under way; stopping an idle client would prove nothing.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const auto before = std::chrono::steady_clock::now();
  StopLeague();
  const auto took = std::chrono::steady_clock::now() - before;
  // Lets the held handler return before its server is torn down.
  release = true;
  // 4 s lies well under both the handler's 8 s and the client's 20 s, so a stop that waits for
  // either of them fails.
  EXPECT_LT(took, std::chrono::seconds(4)) << "the game's exit does not wait out the league's 20 s answer time";
  EXPECT_EQ(OutboxCount(".json"), 1u) << "what did not go stays queued for the next run";
  (void)gets;
}

TEST(LeagueNames, PlacesEventsAndLevelsReadAsThePlayerSeesThem) {
  // The last digit decides, as in 21st and 102nd, except that 11, 12 and 13 take "th", also after
  // a hundred, as in 111th.
  const std::pair<int32_t, const char*> ordinals[] = {{1, "1st"}, {2, "2nd"},   {3, "3rd"},   {4, "4th"},
                                                      {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"},
                                                      {102, "102nd"}, {111, "111th"}};
  for (const auto& [rank, text] : ordinals) EXPECT_EQ(Ordinal(rank), text);
  EXPECT_EQ(LeagueCategoryName(0), "Tournament");
  EXPECT_EQ(LeagueCategoryName(1), "100m Sprint");
  EXPECT_EQ(LeagueCategoryName(6), "110m Hurdles");
  // A number outside the known events still gets a readable name, so an answer naming one can be
  // shown.
  EXPECT_EQ(LeagueCategoryName(9), "event 9");
  EXPECT_EQ(LeagueLevelName(1), "Easy");
  EXPECT_EQ(LeagueLevelName(3), "Hard");
}

// The body is written without a JSON library (the browser edition has none): it must parse as
// the league reads it, keep a 64-bit seed exact, and stay JSON whatever bytes a name holds.
TEST(LeagueSubmission, TheBodyIsJsonAJsonLibraryReadsBackExactly) {
  struct Case {
    std::string name;
    std::string input;
    uint64_t seed;
    bool files;
  };
  // The first case is plain text. The second has a quote, a backslash and control characters,
  // which JSON must escape, and the largest seed. The third has a name that is not valid UTF-8 and
  // contains a zero byte.
  const Case cases[] = {
      {"AAA", "4000 tap 119 130\n9000 down b\n", 5, true},
      {"W\"\\", "1 down b\n\t\r\b\f\x01\n", UINT64_MAX, false},
      {std::string("\xe9\x00Z", 3), "", 0, true},
  };
  for (const Case& c : cases) {
    RecordMoment moment;
    moment.news.category = 3;
    moment.news.value = -812;
    moment.level = 2;
    moment.name = c.name;
    Session session;
    session.version = "0.1.0";
    session.seed = c.seed;
    session.date = "2026-12-18";
    session.hasSettings = session.hasRecords = c.files;
    // Set even when the flag is off: without the flag the body must carry empty text, whatever the
    // fields hold.
    session.settings = std::string("\x00\xffsettings", 10);
    session.records = "records";
    session.input = c.input;
    const std::string text = SubmissionJson(moment, session);
    const json body = json::parse(text, nullptr, false);
    ASSERT_TRUE(body.is_object()) << text;
    // Read as an unsigned 64-bit integer. Passed through a double, 18446744073709551615 would be
    // rounded.
    EXPECT_EQ(body["seed"].get<uint64_t>(), c.seed);
    EXPECT_EQ(body["input"], c.input);
    EXPECT_EQ(body["date"], "2026-12-18");
    EXPECT_EQ(body["version"], "0.1.0");
    std::string settings;
    ASSERT_TRUE(DecodeBase64(body["settings"].get<std::string>(), &settings));
    EXPECT_EQ(settings, c.files ? session.settings : "");
    EXPECT_EQ(body["records"], c.files ? EncodeBase64("records") : "");
    EXPECT_EQ(body["claims"], json::parse(R"([{"event":3,"level":2,"value":-812}])"));
    // A name of plain characters is kept as it is; other bytes become characters of their own.
    if (c.name == "AAA" || c.name == "W\"\\") {
      EXPECT_EQ(body["name"], c.name);
      // The library writes its keys in sorted order, without spaces and with its own choice of
      // short escapes, so the hand-written body has to follow the same order and form.
      EXPECT_EQ(body.dump(), text) << "the same bytes a JSON library writes";
    } else {
      // Each byte is taken as the character with that number: 0xE9 becomes U+00E9, two bytes in
      // UTF-8 (C3 A9), and the zero byte stays one character. Three bytes of name come back as
      // four.
      EXPECT_EQ(body["name"].get<std::string>(), std::string("\xc3\xa9\x00Z", 4)) << "\\xe9 and \\x00 as \\u00e9 and \\u0000";
    }
  }
}

// An empty argument asks for the kept choice, an address replaces it and "off" clears it. The
// calls build on one another through the file in the data folder, so their order matters.
TEST(LeagueFile, TheOptionIsKeptOffForgetsItAndAForeignFileIsIgnored) {
  const fs::path data = MakeScratchFolder("league_file") / "data";
  fs::create_directories(data);
  SetDataFolderForTests(data.string() + "/");
  SetDataSavingAllowed(true);
  EXPECT_EQ(ChooseLeague(""), "");
  EXPECT_EQ(ChooseLeague("http://127.0.0.1:8080/league"), "http://127.0.0.1:8080/league");
  EXPECT_EQ(ChooseLeague(""), "http://127.0.0.1:8080/league") << "said once, kept";
  EXPECT_EQ(ChooseLeague("off"), "");
  EXPECT_EQ(ChooseLeague(""), "");
  // Another scheme, no host, a space inside the address, and an empty file. Each is written over
  // the one before and must count as no league.
  const char* foreign[] = {"ftp://x\n", "http://\n", "http://a b\n", ""};
  for (const char* text : foreign) {
    std::ofstream(data / "league") << text;
    EXPECT_EQ(ChooseLeague(""), "") << text;
  }
  std::ofstream(data / "league") << std::string(5000, 'h');
  EXPECT_EQ(ChooseLeague(""), "") << "an overlong file";
  SetDataFolderForTests("");
}

// The game itself, offline: every new best of a whole tournament is queued, and each queued
// session replayed on its own starting files gives exactly the result it claims.
TEST(LeagueRun, EveryQueuedSubmissionReplaysToItsClaim) {
  const fs::path folder = MakeScratchFolder("league_run");
  const fs::path data = folder / "data";
  const std::string script = std::string(VELMORA_SOURCE_DIR) + "/tests/events/flows/tournament_hard.txt";
  // Nothing is expected to answer on port 1, so no submission leaves the outbox and all of them
  // can be examined afterwards.
  const GameRun run = RunGameProcess("--headless --seed 601 --date 2026-12-18 --ticks 14500 --league http://127.0.0.1:1 "
                                     "--input " + script + " --data-dir " + data.string());
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_NE(run.stderrText.find("velmora: league: cannot reach http://127.0.0.1:1"), std::string::npos) << run.stderrText;
  EXPECT_EQ(ReadFileText(data / "league"), "http://127.0.0.1:1\n");
  std::vector<fs::path> queued;
  for (const auto& e : fs::directory_iterator(data / "league-outbox")) {
    if (e.path().extension() == ".json") queued.push_back(e.path());
  }
  // File names sort in the order of queueing, which the list of categories at the end relies on.
  std::sort(queued.begin(), queued.end());
  // A best in each of the seven events (two in the javelin) and the tournament total.
  ASSERT_EQ(queued.size(), 9u);
  std::vector<int32_t> categories;
  for (const fs::path& q : queued) {
    const json body = json::parse(ReadFileText(q), nullptr, false);
    ASSERT_TRUE(body.is_object()) << q;
    ASSERT_EQ(body["claims"].size(), 1u);
    const json claim = body["claims"][0];
    EXPECT_EQ(body["seed"], 601);
    EXPECT_EQ(body["name"], "VEL");
    EXPECT_EQ(claim["level"], 3);
    EXPECT_EQ(body["settings"], "") << "the tournament starts on a new folder";
    // Each replay gets a folder of its own. In a shared one, the records of one replay would be
    // the starting records of the next.
    const fs::path replay = folder / ("replay_" + q.stem().string());
    fs::create_directories(replay);
    std::ofstream(folder / "input.txt") << body["input"].get<std::string>();
    // 20000 ticks are more than the 14500 of the run itself, so the replay has time for the whole
    // input.
    const GameRun again = RunGameProcess("--headless --seed 601 --date 2026-12-18 --ticks 20000 --input " +
                                         (folder / "input.txt").string() + " --data-dir " + replay.string());
    EXPECT_EQ(again.exitCode, 0);
    const std::string records = ReadFileText(replay / "vLra.dat");
    ASSERT_EQ(records.size(), 616u);
    const int32_t category = claim["event"].get<int32_t>();
    categories.push_back(category);
    // The first value of a category is its best. With two javelin bests, the first one's input has
    // to stop before the better throw, or its replay would end with the second claim's value.
    EXPECT_EQ(ReadLe32(records, 56 * static_cast<size_t>(category)), claim["value"].get<int32_t>())
        << "the replay of " << q.filename() << " ends with its claim as the best";
  }
  // The order in which the bests fell: the events one after another, the javelin (5) twice, and
  // the total (0) last, when the tournament is over.
  EXPECT_EQ(categories, (std::vector<int32_t>{1, 2, 3, 4, 5, 5, 6, 7, 0}));
}

}  // namespace

namespace {

// Kills of the game while it journals and sends, each followed by a later start that sends what
// was left: every best on disk reaches the league, and none twice, but for the one submission the
// league may have taken in the very moment of the kill, before the game could note its answer (the
// league's API has no way to tell a repeat from a new submission).
TEST(LeagueKill, AKilledRunLosesNoBestAndRepeatsAtMostTheOneUnderWay) {
  const fs::path folder = MakeScratchFolder("league_kill");
  const std::string script = std::string(VELMORA_SOURCE_DIR) + "/tests/events/flows/tournament_hard.txt";
  // One league serves all five rounds, so the list it fills is cleared at the start of each, while
  // the ids go on counting and stay different.
  LoopbackLeague league;
  std::mutex mutex;
  std::vector<std::pair<int32_t, int32_t>> received;
  size_t receivedBeforeKill = 0;
  std::atomic<int> ids{0};
  league.Server().Post("/api/v1/submissions", [&](const httplib::Request& req, httplib::Response& res) {
    const json body = json::parse(req.body, nullptr, false);
    std::lock_guard<std::mutex> lock(mutex);
    // Kept in order of arrival; the check on repeats below depends on it.
    for (const json& c : body["claims"]) received.emplace_back(c["event"].get<int32_t>(), c["value"].get<int32_t>());
    res.status = 202;
    res.set_content(json{{"id", "k" + std::to_string(ids++)}, {"token", "tk"}}.dump(), "application/json");
  });
  league.Server().Get(R"(/api/v1/submissions/(\w+))", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"status":"proved","ranks":[]})", "application/json");
  });
  league.Listen();
  // The first value of each category in records without a new best, indexed by category: 5000 for
  // the total, 750 for the long jump. A best that still has this value was not set by the run and
  // was never queued.
  constexpr int32_t DEFAULT_FIRST[8] = {5000, 1000, 2000, 750, 2000, 8000, 1300, 7500};
  int bestsChecked = 0;
  for (int k = 0; k < 5; ++k) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      received.clear();
    }
    const fs::path data = folder / ("data_" + std::to_string(k));
    // Made before the fork, so the child only has to pass the pointers on to execl.
    const std::string dataArg = data.string(), url = league.Url();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      execl(VELMORA_EXE, VELMORA_EXE, "--headless", "--league", url.c_str(), "--seed", "601", "--date", "2026-12-18",
            "--ticks", "14500", "--input", script.c_str(), "--data-dir", dataArg.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // Killed soon after its k+1-th best was queued, a little later each time, whatever the
    // build's speed: in the middle of sending, following, journaling.
    auto queuedSoFar = [&] {
      size_t n = 0;
      std::error_code ignored;
      // The error code keeps a missing folder from throwing: until the game has made its outbox,
      // the loop has nothing to go over and the count is 0.
      for (const auto& e : fs::directory_iterator(data / "league-outbox", ignored)) {
        n += e.path().extension() == ".json" || e.path().extension() == ".sent";
      }
      return n;
    };
    // A submission with its answer noted has two files, .json and .sent. For k = 2 the wait is for
    // 5 files, for example two such pairs and a third best just queued. If that is never reached,
    // the kill comes after 30 s.
    WaitFor([&] { return queuedSoFar() >= static_cast<size_t>(2 * k + 1); }, std::chrono::milliseconds(30000));
    std::this_thread::sleep_for(std::chrono::milliseconds(3 * k));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    {
      std::lock_guard<std::mutex> lock(mutex);
      // Counted when the game is gone and before the next client starts, so the entry just below
      // this index is the last one the killed run delivered.
      receivedBeforeKill = received.size();
    }
    if (!fs::exists(data / "league-outbox")) continue;  // killed before the league started
    // The next start of the game sends what is left.
    Lines lines;
    LeagueConfig config;
    config.url = url;
    config.folder = data.string() + "/";
    config.firstRetryMs = 20;
    config.firstPollMs = 20;
    config.longestPollMs = 50;
    config.say = [&](const std::string& line) { lines.Add(line); };
    // The test process itself takes the part of the next start, on the folder the killed game
    // left.
    ASSERT_TRUE(StartLeague(config));
    auto left = [&] {
      size_t n = 0;
      for (const auto& e : fs::directory_iterator(data / "league-outbox")) n += e.path().extension() == ".json";
      return n;
    };
    EXPECT_TRUE(WaitFor([&] { return left() == 0; })) << lines.All();
    // Stopped before the list is examined, so that this client adds nothing more to it.
    StopLeague();
    const std::string records = ReadFileText(data / "vLra.dat");
    if (records.empty()) continue;
    ASSERT_EQ(records.size(), 616u) << "kill " << k << ": a whole records file";
    std::lock_guard<std::mutex> lock(mutex);
    // Only the value now on disk is checked for each category. An earlier best that was beaten in
    // the same run is not looked for.
    for (int32_t c = 0; c < 8; ++c) {
      const int32_t best = ReadLe32(records, 56 * static_cast<size_t>(c));
      if (best == DEFAULT_FIRST[c]) continue;
      ++bestsChecked;
      EXPECT_GE(std::count(received.begin(), received.end(), std::make_pair(c, best)), 1)
          << "kill " << k << ": the best " << best << " of category " << c << " reached the league";
    }
    std::string sent;
    for (const auto& [c, v] : received) sent += " " + std::to_string(c) + ":" + std::to_string(v);
    std::vector<std::pair<int32_t, int32_t>> repeats;
    for (size_t i = 0; i < received.size(); ++i) {
      // An entry is a repeat if an equal one stands before it. In 1:990, 2:2100, 2:2100 only the
      // third is, so a submission sent twice counts once.
      if (std::count(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(i), received[i]) > 0) {
        repeats.push_back(received[i]);
      }
    }
    EXPECT_LE(repeats.size(), 1u) << "kill " << k << ":" << sent;
    if (repeats.size() == 1) {
      // Must end the test: with nothing received before the kill, the index on the next line would
      // wrap below zero.
      ASSERT_GT(receivedBeforeKill, 0u);
      // With two received before the kill, the repeat has to equal entry 1, the last of them.
      // Anything earlier had its answer and should have been noted.
      EXPECT_EQ(repeats[0], received[receivedBeforeKill - 1])
          << "kill " << k << ": only what was under way at the kill may come again;" << sent;
    }
  }
  // Without this the test could pass with each round skipped or with no new best on disk.
  EXPECT_GT(bestsChecked, 3) << "the kills came late enough to find bests on disk";
}

}  // namespace
