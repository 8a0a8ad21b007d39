// The HTTP API and pages on loopback, with a real verification worker and the real game.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "league_server.h"
#include "pages.h"

using namespace league;
using Json = nlohmann::json;

namespace {

// Drives a LeagueServer over real HTTP on loopback, from the submission through the replay to the
// boards and pages. The fixture gives the server a new data folder and runs it on a second thread,
// while the test thread acts as the client and also reads the server's storage directly. The first
// test needs the default workers to replay a session, so it polls for the verdict. The two tests
// with workers set to 0 look only at what is let in, since whatever they submit stays queued. The
// rate limiter and the token functions are tested at the end without a server.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The index into best is the event number, with the tournament total at 0, so 877 at index 1 is
// 8"77 in the sprint. The values hold only for this script, seed and date played together;
// changing one of them means taking new values from a replay.
Json TournamentSubmission() {
  Json claims = Json::array();
  const int32_t best[8] = {166518, 877, 4375, 840, 7400, 9983, 992, 9406};
  for (int e = 0; e <= 7; ++e) claims.push_back({{"event", e}, {"level", 3}, {"value", best[e]}});
  return Json{{"version", GameVersion(VELMORA_EXE)}, {"seed", 601}, {"date", "2026-12-18"}, {"settings", ""},
              {"records", ""}, {"input", ReadText(VELMORA_SOURCE_DIR "/tests/events/flows/tournament_hard.txt")},
              {"name", "VEL"}, {"claims", claims}};
}

class ApiTest : public testing::Test {
 protected:
  // Takes the config by value: a test sets the limits it is about, and the address, folder and
  // game are filled in here. It returns void because gtest's ASSERT macros need that.
  void StartServer(ServerConfig config) {
    char pattern[] = "/tmp/velmora-api-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    config.host = "127.0.0.1";
    // Port 0 lets the system pick a free port, so test runs do not collide. The number is known
    // only after Start, which is why the client is made last, from port().
    config.port = 0;
    config.dataDir = dir_;
    config.verifier.game = VELMORA_EXE;
    // The comma keeps both assignments under the one if.
    if (LEAGUE_GAME_SANITIZED) config.verifier.memoryBytes = 0, config.verifier.cpuSeconds = 300;
    server_ = std::make_unique<LeagueServer>(config);
    std::string error;
    ASSERT_TRUE(server_->Start(&error)) << error;
    // Serve holds its thread until Stop is called, so it cannot run on the test's own thread. The
    // lambda uses server_ through this, so the thread must be joined before server_ is reset.
    serving_ = std::thread([this] { server_->Serve(); });
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
    client_->set_read_timeout(30, 0);
  }

  // The order matters: Stop lets Serve return, the join waits for that, and only then may the
  // server be destroyed and its folder removed. The two checks cover a StartServer that gave up
  // before making the server or the thread.
  void TearDown() override {
    if (server_) server_->Stop();
    if (serving_.joinable()) serving_.join();
    server_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // When no answer arrives the Result is false and must not be dereferenced, hence the
  // ASSERT_TRUE(r) in the tests before the status is read.
  httplib::Result Post(const Json& body) { return client_->Post("/api/v1/submissions", body.dump(), "application/json"); }

  // Polls the submission until it is no longer queued: at most 120 s.
  Json WaitFor(const std::string& id) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < until) {
      httplib::Result r = client_->Get("/api/v1/submissions/" + id);
      // Trouble is returned as a status of its own, so the caller's comparison with "proved" or
      // "rejected" fails and prints what happened. The time-out below does the same.
      if (!r || r->status != 200) return Json{{"status", "http error"}};
      Json j = Json::parse(r->body);
      if (j["status"] != "queued") return j;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return Json{{"status", "timed out"}};
  }

  std::string dir_;
  std::unique_ptr<LeagueServer> server_;
  std::thread serving_;
  std::unique_ptr<httplib::Client> client_;
};

TEST_F(ApiTest, TheTournamentIsProvedShownOnTheBoardsAndTheNameIsGuardedByItsToken) {
  StartServer(ServerConfig{});
  httplib::Result r = Post(TournamentSubmission());
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 202) << r->body;
  const Json ack = Json::parse(r->body);
  const std::string id = ack["id"], token = ack["token"];
  EXPECT_EQ(token.size(), 64u);

  const Json done = WaitFor(id);
  ASSERT_EQ(done["status"], "proved") << done.dump();
  // One rank for each of the eight claims, and each is 1 because the boards were empty before.
  ASSERT_EQ(done["ranks"].size(), 8u);
  for (const Json& rank : done["ranks"]) EXPECT_EQ(rank["rank"], 1) << rank.dump();

  // Without the token, or with a wrong one: 403 and nothing stored.
  const int64_t before = server_->storage().Counts().proved + server_->storage().Counts().queued;
  Json again = TournamentSubmission();
  r = Post(again);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 403);
  EXPECT_EQ(Json::parse(r->body)["error"], "the name VEL is registered: send its token");
  again["token"] = std::string(64, '0');
  r = Post(again);
  EXPECT_EQ(r->status, 403);
  EXPECT_EQ(Json::parse(r->body)["error"], "wrong token for VEL");
  // Proved and queued are added up because a worker may move a submission from one to the other
  // between the two readings; a stored one would raise the sum either way.
  EXPECT_EQ(server_->storage().Counts().proved + server_->storage().Counts().queued, before);

  // With the token, one raised claim: rejected with what the replay gives.
  again["token"] = token;
  // Lower is better in the sprint, so 870 claims 0.07 seconds more than the replay's 877. The
  // request still gets 202, since a claim is judged only when a worker replays the session.
  again["claims"] = Json::array({Json{{"event", 1}, {"level", 3}, {"value", 870}}});
  r = Post(again);
  ASSERT_EQ(r->status, 202) << r->body;
  EXPECT_FALSE(Json::parse(r->body).contains("token"));
  const Json rejected = WaitFor(Json::parse(r->body)["id"]);
  EXPECT_EQ(rejected["status"], "rejected");
  EXPECT_EQ(rejected["reason"], "claimed 8\"70 in the 100m Sprint, the replay gives 8\"77");
  EXPECT_TRUE(rejected["ranks"].empty());

  r = client_->Get("/api/v1/boards/1?level=3");
  ASSERT_EQ(r->status, 200);
  const Json board = Json::parse(r->body);
  ASSERT_EQ(board["entries"].size(), 1u);
  EXPECT_EQ(board["entries"][0]["name"], "VEL");
  EXPECT_EQ(board["entries"][0]["value"], 877);
  EXPECT_EQ(board["entries"][0]["display"], "8\"77");
  EXPECT_EQ(board["entries"][0]["replay"], id);
  EXPECT_EQ(board["better"], "lower");
  EXPECT_TRUE(Json::parse(client_->Get("/api/v1/boards/1?level=2")->body)["entries"].empty());

  r = client_->Get("/api/v1/replays/" + id);
  ASSERT_EQ(r->status, 200);
  const Json replay = Json::parse(r->body);
  EXPECT_EQ(replay["seed"], 601);
  EXPECT_EQ(replay["input"], TournamentSubmission()["input"]);
  EXPECT_FALSE(replay.contains("token"));
  // This posts the false claim once more. Whether it is still queued or already rejected when the
  // GET arrives, its replay must not be served.
  EXPECT_EQ(client_->Get("/api/v1/replays/" + std::string(Json::parse(Post(again)->body)["id"]))->status, 404)
      << "not proved (yet)";

  // The pages: every board on the index, VEL first with a link to the replay.
  r = client_->Get("/?level=3");
  ASSERT_EQ(r->status, 200);
  EXPECT_NE(r->body.find("name=\"viewport\""), std::string::npos);
  // The quote mark in 8"77 has to arrive escaped as &quot; in the page, while the JSON board above
  // gives it plain.
  EXPECT_NE(r->body.find("<td>1</td><td>VEL</td><td class=\"v\">8&quot;77</td><td class=\"d\">18 Dec 2026</td>"), std::string::npos);
  EXPECT_NE(r->body.find("Hammer Throw"), std::string::npos);
  EXPECT_NE(r->body.find("94m06"), std::string::npos);
  EXPECT_NE(r->body.find("/replays/" + id), std::string::npos);
  r = client_->Get("/boards/0?level=3");
  EXPECT_NE(r->body.find("166518"), std::string::npos);
  r = client_->Get("/replays/" + id);
  EXPECT_EQ(r->status, 200);
  EXPECT_NE(r->body.find("Javelin Throw"), std::string::npos);
  // No browser edition served here: no link to watch it there; with one, the link names the id.
  EXPECT_EQ(r->body.find("/play/"), std::string::npos);
  // Calls the page function directly with the replay's JSON, because this server is not set up to
  // offer the browser edition.
  const std::string withPlay = ReplayPage(id, client_->Get("/api/v1/replays/" + id)->body, true);
  EXPECT_NE(withPlay.find("href=\"/play/?watch=" + id + "\""), std::string::npos);
  EXPECT_NE(withPlay.find("Javelin Throw"), std::string::npos);
}

TEST_F(ApiTest, HostileRequestsAreRefused) {
  ServerConfig config;
  // With no worker nothing leaves the queue, so the queued count of 0 at the end shows that no
  // refused request was stored.
  config.workers = 0;
  config.bodyCap = 8192;
  StartServer(config);
  struct Case {
    const char* what;
    std::string body;
    int status;
    std::string error;
  };
  Json bad = TournamentSubmission();
  // The one-line input keeps this body under the 8192-byte cap whatever the script's length, so
  // the answer is about the seed and not the size.
  bad["input"] = "1 tap 1 1\n";
  bad["seed"] = "601";
  const std::vector<Case> cases = {
      {"too large", std::string(9000, ' '), 413, ""},
      {"not JSON", "{\"version\":", 400, "the body is not valid JSON"},
      {"wrong type", bad.dump(), 400, "'seed' must be a whole number of 0 or more"},
  };
  for (const Case& c : cases) {
    httplib::Result r = client_->Post("/api/v1/submissions", c.body, "application/json");
    ASSERT_TRUE(r) << c.what;
    EXPECT_EQ(r->status, c.status) << c.what;
    // An empty error means that only the status is compared, as for the oversized body.
    if (!c.error.empty()) {
      EXPECT_EQ(Json::parse(r->body)["error"], c.error) << c.what;
    }
  }
  // Events run from 0 to 7, so boards 8 and 9 do not exist and give 404. The next loop names a
  // real board or page with a bad query value, which gives 400 instead.
  for (const char* path : {"/api/v1/boards/8", "/api/v1/submissions/00ff", "/api/v1/replays/zz", "/boards/9"}) {
    EXPECT_EQ(client_->Get(path)->status, 404) << path;
  }
  for (const char* path : {"/api/v1/boards/1?level=4", "/api/v1/boards/1?level=x", "/api/v1/boards/1?limit=0", "/?level=0"}) {
    EXPECT_EQ(client_->Get(path)->status, 400) << path;
  }
  EXPECT_EQ(server_->storage().Counts().queued, 0);
}

// The five posts are answered 202, 202, 429 (name), 202, 429 (address). The third counts against
// the address although the name's limit refused it; otherwise XYZ would be the fourth and pass.
// Three are therefore queued. Reads have their own allowance: of eight, five pass and three are
// limited.
TEST_F(ApiTest, RateLimitsAnswer429PerAddressAndPerName) {
  ServerConfig config;
  config.workers = 0;
  config.submitsPerAddress = 4;
  config.submitsPerName = 2;
  config.readsPerAddress = 5;
  StartServer(config);
  Json s = TournamentSubmission();
  s["input"] = "100 tap 1 1\n";
  httplib::Result r = Post(s);
  ASSERT_EQ(r->status, 202);
  s["token"] = Json::parse(r->body)["token"];
  EXPECT_EQ(Post(s)->status, 202);
  r = Post(s);
  EXPECT_EQ(r->status, 429) << "the name's two a minute are used";
  EXPECT_TRUE(r->has_header("Retry-After"));
  Json other = s;
  // ABC is a new name, so it registers without a token.
  other.erase("token");
  other["name"] = "ABC";
  EXPECT_EQ(Post(other)->status, 202);
  other["name"] = "XYZ";
  r = Post(other);
  EXPECT_EQ(r->status, 429) << "the address's four a minute are used";
  EXPECT_NE(std::string(Json::parse(r->body)["error"]).find("from this address"), std::string::npos);
  EXPECT_EQ(server_->storage().Counts().queued, 3);
  int limited = 0;
  for (int i = 0; i < 8; ++i) limited += client_->Get("/api/v1/boards/1")->status == 429;
  EXPECT_EQ(limited, 3);
}

// Time is passed in as milliseconds, so no waiting is needed. Two a minute means one back every
// 30000 ms: at 1000 "a" has nothing whole to spend, and at 31000 it has just one, so the second
// call there is refused. The refusal at 1000 used nothing up.
TEST(RateLimiter, RefillsOverTheMinute) {
  RateLimiter limiter(2);
  int retry = 0;
  EXPECT_TRUE(limiter.Allow("a", 0, &retry));
  EXPECT_TRUE(limiter.Allow("a", 0, &retry));
  EXPECT_FALSE(limiter.Allow("a", 1000, &retry));
  EXPECT_EQ(retry, 30);
  EXPECT_TRUE(limiter.Allow("b", 1000, &retry)) << "keys are counted apart";
  EXPECT_TRUE(limiter.Allow("a", 31000, &retry));
  EXPECT_FALSE(limiter.Allow("a", 31000, &retry));
  EXPECT_TRUE(RateLimiter(0).Allow("a", 0, &retry)) << "0 = no limit";
}

}  // namespace

namespace {

TEST(Tokens, OnlyTheHashIsKeptAndOnlyTheRightTokenMatches) {
  ASSERT_TRUE(InitCrypto());
  const std::string token = NewToken();
  EXPECT_EQ(token.size(), 64u);
  EXPECT_NE(token, NewToken());
  const std::string hash = HashToken(token);
  EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
  EXPECT_EQ(hash.find(token), std::string::npos);
  // Equal tokens give different hashes, so a stored hash can be checked only through TokenMatches,
  // not by hashing again and comparing.
  EXPECT_NE(hash, HashToken(token)) << "salted";
  EXPECT_TRUE(TokenMatches(hash, token));
  EXPECT_FALSE(TokenMatches(hash, token.substr(1)));
  EXPECT_FALSE(TokenMatches(hash, ""));

  TokenCache cache;
  // A false from Knows means only that this pair is not remembered, not that the token is wrong;
  // the slow check decides that.
  EXPECT_FALSE(cache.Knows("VEL", token));
  cache.Remember("VEL", token);
  EXPECT_TRUE(cache.Knows("VEL", token));
  EXPECT_FALSE(cache.Knows("VEL", NewToken()));
  EXPECT_FALSE(cache.Knows("ABC", token)) << "remembered per name";
}

}  // namespace
