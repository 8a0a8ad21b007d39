// Watching a session in the window (SDL's offscreen display, no sound device): the run seen is the
// run recorded, tick for tick, and the player's own data folder is never touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/game_process.h"
#include "league_test_support.h"
#include "platform/base64.h"
#include "platform/journal.h"

namespace {

namespace fs = std::filesystem;

// The first part of the sprint replay as a session: title, start, event selection, the sprint's
// instructions and its start; it ends with a close just before tick 300.
Session SprintSessionUpTo(uint32_t endMs, const std::string& settings) {
  // hasRecords and records are left as Session sets them; only the settings vary between the
  // tests.
  Session s;
  s.version = "0.1.0";
  s.seed = 5;
  s.date = "2026-12-18";
  // An empty text stands for a session without a settings file, not for one with an empty file.
  s.hasSettings = !settings.empty();
  s.settings = settings;
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/tests/events/flows/sprint_race.txt");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    // stoul reads the time at the head of the line and stops at the space. Input from the last 300
    // ms before the close is dropped: with endMs 12299, events up to 11998 stay. The subtraction
    // is unsigned, so endMs must be at least 300.
    if (std::stoul(line) < endMs - 300) s.input += line + "\n";
  }
  s.input += std::to_string(endMs) + " close\n";
  return s;
}

std::string SprintSession(const std::string& settings) {
  // A tick takes 41 ms and 300 * 41 = 12300, so 12299 puts the close one millisecond short of tick
  // 300.
  const Session s = SprintSessionUpTo(12299, settings);
  return FormatSessionHeader(s) + s.input;
}

std::string WindowEnvironment(const fs::path& scratch) {
  fs::create_directories(scratch / "home");
  fs::create_directories(scratch / "run");
  fs::create_directories(scratch / "tmp");
  fs::permissions(scratch / "run", fs::perms::owner_all, fs::perm_options::replace);
  // SDL's display drivers keep some allocations until the process ends: under the leak checker
  // the window's runs would fail on what is not the game's.
  return "env ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy HOME=" + (scratch / "home").string() +
         " XDG_DATA_HOME=" + (scratch / "home/data").string() + " XDG_RUNTIME_DIR=" + (scratch / "run").string() +
         " TMPDIR=" + (scratch / "tmp").string() +
         // Windows: the temporary folder (the watch's scratch data folder), and with it a session
         // of its own for the one-copy rule.
         " TMP=" + (scratch / "tmp").string() + " TEMP=" + (scratch / "tmp").string();
}

TEST(Watch, TheWindowPlaysTheSessionTickForTickAndKeepsNothing) {
  const fs::path scratch = MakeScratchFolder("watch");
  const fs::path session = scratch / "sprint.session";
  std::ofstream(session) << SprintSession("");
  const GameRun replay = RunGameProcess("--headless --trace --seed 5 --date 2026-12-18 --ticks 2000 --input " +
                                        session.string() + " --data-dir " + (scratch / "replay").string());
  ASSERT_EQ(replay.exitCode, 0) << replay.stderrText;
  ASSERT_NE(replay.stderrText.find("screen 3 -> 11"), std::string::npos) << "the session reaches the sprint";

  const GameRun watched = RunGameProcess("--trace --watch " + session.string(), WindowEnvironment(scratch));
  EXPECT_EQ(watched.exitCode, 0) << watched.stderrText;
  EXPECT_EQ(watched.stderrText, replay.stderrText) << "the same screens and phases at the same ticks";
  EXPECT_FALSE(fs::exists(scratch / "home/data")) << "the player's data folder is not made or touched";
  std::string left;
  for (const auto& e : fs::recursive_directory_iterator(scratch / "tmp")) left += " " + e.path().string();
  EXPECT_EQ(left, "") << "the scratch data folder goes when the watch ends";
}

TEST(Watch, AReplayFromALeagueIsWatchedFromItsOwnStartingFiles) {
  const fs::path scratch = MakeScratchFolder("watch_url");
  // The session carries starting settings of its own (a first run's file).
  fs::create_directories(scratch / "first");
  // One tick is enough to leave a settings.reg behind; the assertion on its text below catches a
  // run that wrote none.
  RunGameProcess("--headless --ticks 1 --data-dir " + (scratch / "first").string());
  std::string settings = ReadFileText(scratch / "first/settings.reg");
  ASSERT_FALSE(settings.empty());
  const Session s = SprintSessionUpTo(8610, settings);
  // Declared after s, which the handler captures by reference: locals are destroyed in reverse
  // order, so the server's thread is joined before s goes.
  LoopbackLeague league;
  // Only the API path is answered. The watch below is given the page path /replays/abc123, so it
  // can succeed only if the game asks for the API path itself.
  league.Server().Get("/api/v1/replays/abc123", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content("{\"version\":\"0.1.0\",\"seed\":5,\"date\":\"2026-12-18\",\"settings\":\"" +
                        EncodeBase64(s.settings) + "\",\"records\":\"\",\"input\":" + "\"" +
                        [&] {
                          std::string escaped;
                          // The newline is the one character escaped here, so the script lines
                          // must hold no quotes or backslashes, or the JSON would break.
                          for (char c : s.input) escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
                          return escaped;
                        }() + "\",\"name\":\"AAA\",\"claims\":[]}",
                    "application/json");
  });
  // Comes after the handler is set and before Url() is used, since the port is 0 until Listen has
  // bound one.
  league.Listen();
  std::ofstream(scratch / "session.txt") << s.input;
  fs::create_directories(scratch / "replay");
  // The watched run takes its settings from the session; the replay must find the same ones in its
  // data folder, or the two would start from different states.
  std::ofstream(scratch / "replay/settings.reg", std::ios::binary) << settings;
  const GameRun replay = RunGameProcess("--headless --trace --seed 5 --date 2026-12-18 --ticks 2000 --input " +
                                        (scratch / "session.txt").string() + " --data-dir " + (scratch / "replay").string());
  ASSERT_EQ(replay.exitCode, 0);
  ASSERT_NE(replay.stderrText.find("screen 1 -> 2"), std::string::npos) << replay.stderrText;
  // The league's page address of the replay names the same session.
  const GameRun watched = RunGameProcess("--trace --watch " + league.Url() + "/replays/abc123", WindowEnvironment(scratch));
  EXPECT_EQ(watched.exitCode, 0) << watched.stderrText;
  EXPECT_EQ(watched.stderrText, replay.stderrText);
}

TEST(Watch, ABrokenSessionOrAForbiddenMixIsACommandLineMistake) {
  const fs::path scratch = MakeScratchFolder("watch_errors");
  // A good script line without the session header, so the header alone is what is missing.
  std::ofstream(scratch / "plain.txt") << "100 tap 1 2\n";
  // The header is in order and the fault lies in the input, which must be reported as such.
  std::ofstream(scratch / "bad_input.session") << "# velmora session\n# seed 1\n# date 2026-12-18\n100 jump\n";
  std::ofstream(scratch / "bad_date.session") << "# velmora session\n# seed 1\n# date 2026-13-45\n";
  // A good session, so that in the cases using it only the options beside --watch can be at fault.
  std::ofstream(scratch / "ok.session") << SprintSession("");
  struct Case {
    std::string args;
    const char* says;
  };
  // The two addresses on port 1 differ in the id alone: with an id the game tries a league that is
  // not expected to answer there, without one it must complain about the address instead.
  const Case cases[] = {
      {"--watch " + (scratch / "missing.session").string(), "cannot read the session"},
      {"--watch " + (scratch / "plain.txt").string(), "not a velmora session"},
      {"--watch " + (scratch / "bad_input.session").string(), "the session's input: line"},
      {"--watch " + (scratch / "bad_date.session").string(), "is not a date"},
      {"--headless --watch " + (scratch / "ok.session").string(), "--watch needs the window"},
      {"--seed 3 --watch " + (scratch / "ok.session").string(), "takes no"},
      {"--journal --watch " + (scratch / "ok.session").string(), "takes no"},
      {"--watch http://127.0.0.1:1/replays/abc", "the league gave no replay"},
      {"--watch http://127.0.0.1:1/replays/", "no submission id"},
  };
  for (const Case& c : cases) {
    const GameRun run = RunGameProcess(c.args, WindowEnvironment(scratch));
    EXPECT_EQ(run.exitCode, 2) << c.args << "\n" << run.stderrText;
    EXPECT_NE(run.stderrText.find(c.says), std::string::npos) << c.args << "\n" << run.stderrText;
  }
}

}  // namespace
