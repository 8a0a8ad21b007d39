// The executable's command line and its single-instance rule, run as a player or a script would.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "common/game_process.h"

namespace {

namespace fs = std::filesystem;

fs::path TempDir(const std::string& name) { return MakeScratchFolder("cli_" + name); }

// Each case is checked by its exit code and by a piece of the message, since the code 2 alone
// would not show which mistake was found.
TEST(CommandLine, MistakesExitWith2AndNameTheProblem) {
  const fs::path dir = TempDir("bad");
  std::ofstream(dir / "bad.txt") << "0 down a\n5 wiggle\n";
  // The length is given because a string built from the bare literal would end at the zero byte: 9
  // characters in the first line, 2 for the 5 and the zero, 7 for the rest make 18.
  std::ofstream(dir / "zero.txt", std::ios::binary) << std::string("0 down a\n5\0" "9 up a\n", 18);
  // The name looks like a script's, so only a look at what is on disk can tell that it is a
  // folder.
  fs::create_directories(dir / "folder.txt");
  struct Case {
    std::string args;
    std::string mentions;
  };
  // Options are tried both as two words and joined by an equals sign, as the two forms must meet
  // the same checks. 2023-02-30 is well formed but not in the calendar, so a check of the digits
  // alone would let it through.
  const Case cases[] = {
      {"--frobnicate", "--frobnicate"},
      {"--headless --ticks many", "--ticks"},
      {"--headless --date 2023-02-30", "--date"},
      {"--headless --input " + (dir / "bad.txt").string(), "line 2"},
      {"--headless --input " + (dir / "missing.txt").string(), "missing.txt"},
      {"--shots " + dir.string(), "--headless"},
      {"--headless --input " + (dir / "folder.txt").string(), "is a folder"},
      {"--headless --data-dir ''", "--data-dir needs a name"},
      {"--headless --data-dir " + (dir / "bad.txt").string(), "bad.txt' is a file, not a folder"},
      {"--data-dir=" + (dir / "bad.txt").string(), "bad.txt' is a file, not a folder"},
      {"--headless --data-dir /dev/null", "'/dev/null' is not a folder"},
      {"--headless --wav=", "--wav needs a name"},
      // The zero byte is shown, and the message goes on past it.
      {"--headless --input " + (dir / "zero.txt").string(), "'5\\x009' is not a number"},
  };
  for (const Case& c : cases) {
    const GameRun r = RunGameProcess(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args;
    EXPECT_NE(r.stderrText.find(c.mentions), std::string::npos) << c.args << " said: " << r.stderrText;
  }
  fs::remove_all(dir);
}

TEST(CommandLine, AnEmptyXdgDataHomeCountsAsUnset) {
  const fs::path home = TempDir("xdg_home");
  // HOME points at the scratch folder, so the fallback path can be checked below and the run stays
  // out of the real user's files.
  const GameRun r = RunGameProcess("--headless --ticks 3", "env XDG_DATA_HOME= HOME=" + home.string());
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_TRUE(fs::exists(home / ".local/share/Karnex/Velmora/settings.reg")) << r.stderrText;
  fs::remove_all(home);
}

TEST(CommandLine, ARecordsFileThatCannotBeReplacedIsReportedOnce) {
  const fs::path data = TempDir("records_folder");
  // A folder under the file's name cannot be replaced by a file even by root, whom permission bits
  // would not stop, so the failure is certain under any user.
  fs::create_directories(data / "vLra.dat");
  // The sprint replay stores a record at its finish as well as at the first start.
  const GameRun r = RunGameProcess("--headless --seed 3 --date 2026-12-18 --input " +
                                   (fs::path(VELMORA_SOURCE_DIR) / "tests/events/flows/sprint_race.txt").string() +
                                   " --data-dir " + data.string());
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  // A folder in its place cannot be read either: the file is left alone, and that is said once.
  const std::string warning = "vLra.dat";
  // The search looks for the file's name, not a whole sentence, and starts again one character
  // after the first hit. The single report may therefore name the file only once.
  const size_t first = r.stderrText.find(warning);
  ASSERT_NE(first, std::string::npos) << r.stderrText;
  EXPECT_EQ(r.stderrText.find(warning, first + 1), std::string::npos) << "reported once:\n" << r.stderrText;
  // The failed saves must not have removed the folder to make room for the file.
  EXPECT_TRUE(fs::is_directory(data / "vLra.dat"));
  fs::remove_all(data);
}

// Output that cannot be written must stop the run before it starts, not vanish at its end.
TEST(CommandLine, FoldersThatCannotBeReadOrWrittenExitWith2AndNameTheProblem) {
  std::string asUser;
  // Root may write to a folder whatever its mode bits say, so the runs need a command prefix that
  // puts them under ordinary permission checks. Without one the locked cases would prove nothing.
  if (!PermissionBoundPrefix(&asUser)) GTEST_SKIP() << "running as root without setpriv: a read-only folder cannot be tried";
  const fs::path dir = TempDir("paths");
  fs::create_directories(dir / "locked");
  std::ofstream(dir / "plain") << "a file, not a folder";
  // Comes before the write bits are taken from "locked", so that opening the scratch folder cannot
  // give them back.
  OpenToEveryone(dir);
  // Everyone may list and enter the folder but nobody may create a file in it, so writing is the
  // one thing that fails.
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const std::string d = dir.string();
  struct Case {
    std::string args;
    std::vector<std::string> mentions;
  };
  // An output path can fail in several ways: the folder is locked, it does not exist, a plain file
  // stands where a folder should be, or a folder stands where the file should go. The message must
  // name the option, the path and, in nearly all cases, the reason.
  const Case cases[] = {
      {"--headless --ticks 1 --resources " + d + "/missing", {"--resources", "missing", "no such folder"}},
      {"--headless --ticks 1 --resources " + d + "/plain", {"--resources", "plain"}},
      {"--headless --ticks 1 --wav " + d + "/locked/out.wav", {"--wav", "locked", "cannot be written"}},
      {"--headless --ticks 1 --wav " + d + "/missing/out.wav", {"--wav", "missing", "does not exist"}},
      {"--headless --ticks 1 --wav " + d + "/plain/out.wav", {"--wav", "plain", "not a folder"}},
      {"--headless --ticks 1 --wav=" + d + "/locked", {"--wav", "locked", "not a file"}},
      {"--headless --ticks 1 --shots " + d + "/locked", {"--shots", "locked", "cannot be written"}},
      {"--headless --ticks 1 --shots " + d + "/locked/new", {"--shots", "locked/new", "cannot create"}},
      {"--headless --ticks 1 --shots=" + d + "/plain", {"--shots", "plain", "not a folder"}},
      {"--record " + d + "/locked/rec.txt", {"--record", "locked", "cannot be written"}},
      {"--record=" + d + "/missing/rec.txt", {"--record", "missing", "does not exist"}},
  };
  // Without a display a windowed run that got past the checks ends at once instead of playing on.
  const std::string noDisplay = asUser + " env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
  for (const Case& c : cases) {
    const GameRun r = RunGameProcess(c.args + " --data-dir " + d + "/data", noDisplay);
    EXPECT_EQ(r.exitCode, 2) << c.args << " said: " << r.stderrText;
    // The words may stand in any order, but none may be missing.
    for (const std::string& word : c.mentions)
      EXPECT_NE(r.stderrText.find(word), std::string::npos) << c.args << " said: " << r.stderrText;
  }
  // The refused --shots case must not leave the folder it asked for behind.
  EXPECT_FALSE(fs::exists(dir / "locked" / "new"));
  // The same folders, once writable, are taken: the checks refuse only what is really wrong.
  fs::permissions(dir / "locked", fs::perms::all);
  // The shots folder does not exist yet, so this run also shows that a missing folder is made when
  // its parent can be written.
  const GameRun ok = RunGameProcess("--headless --ticks 2 --wav " + d + "/locked/out.wav --shots=" + d +
                                        "/locked/shots --resources=" + std::string(VELMORA_SOURCE_DIR) + "/resources --data-dir=" + d + "/data",
                                    asUser);
  EXPECT_EQ(ok.exitCode, 0) << ok.stderrText;
  EXPECT_TRUE(fs::exists(dir / "locked" / "out.wav"));
  // Pictures are named by tick in six digits, so the second and last tick of this run gives
  // 000002.png.
  EXPECT_TRUE(fs::exists(dir / "locked" / "shots" / "000002.png"));
  fs::remove_all(dir);
}

TEST(CommandLine, HelpVersionAndAHeadlessRunSucceed) {
  EXPECT_EQ(RunGameProcess("--help").exitCode, 0);
  EXPECT_EQ(RunGameProcess("--version").exitCode, 0);
  const fs::path dir = TempDir("run");
  // Neither folder exists beforehand; the check below shows that the data folder is made by the
  // run.
  const GameRun r = RunGameProcess("--headless --ticks 100 --seed 1 --date 2026-01-02 --data-dir " + (dir / "data").string() +
                       " --shots " + (dir / "shots").string());
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_TRUE(fs::is_directory(dir / "data"));
  fs::remove_all(dir);
}

TEST(CommandLine, AnUnusableDataFolderIsOneWarningAndTheGameRunsOn) {
  const fs::path dir = TempDir("nodata");
  std::ofstream(dir / "file") << "not a folder";
  // The file stands above the data folder here, so the folder cannot be made, and that costs only
  // a warning. Where the data folder itself is a file, the command line is refused with 2, as
  // MistakesExitWith2AndNameTheProblem checks.
  const GameRun r = RunGameProcess("--headless --ticks 10 --data-dir " + (dir / "file" / "sub").string());
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.stderrText.find("warning"), std::string::npos) << r.stderrText;
  fs::remove_all(dir);
}

TEST(CommandLine, WithoutADesktopTheWindowedGameSaysSoInsteadOfRunningUnseen) {
  const fs::path dir = TempDir("nodisplay");
  // SDL_VIDEODRIVER is unset too, as a dummy driver from the caller's environment would count as a
  // display. The private runtime folder keeps the run from finding a desktop's socket or a running
  // copy of the game in the real one.
  const GameRun r = RunGameProcess("--data-dir " + (dir / "data").string(),
                              "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=" + dir.string());
  // The command line is right and the surroundings are not, so the code is 1 and not the 2 of a
  // mistake.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.stderrText.find("no desktop display"), std::string::npos) << r.stderrText;
  fs::remove_all(dir);
}

// Without a sound device (alsa asked for a card that is not there) the game says so once, keeps
// alsa's own lines off stderr, and plays on through screen changes, each of which opens sound anew.
TEST(CommandLine, WithoutASoundDeviceTheGameSaysSoOnceAndPlaysOn) {
  const fs::path dir = TempDir("nosound");
  fs::create_directories(dir / "run");
  // The prefix ends in timeout, which runs the game and sends it SIGTERM after 5 seconds. With
  // --preserve-status the exit code is the game's own and not timeout's 124, so 0 means that the
  // game closed in good order.
  const GameRun r = RunGameProcess("--trace --data-dir " + (dir / "data").string(),
                                   "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa AUDIODEV=hw:77 XDG_RUNTIME_DIR=" +
                                       (dir / "run").string() + " timeout --preserve-status -s TERM 5");
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  const std::string line = "velmora: no audio device: playing without sound\n";
  const size_t first = r.stderrText.find(line);
  EXPECT_NE(first, std::string::npos) << r.stderrText;
  EXPECT_EQ(r.stderrText.find(line, first + 1), std::string::npos) << "said once:\n" << r.stderrText;
  EXPECT_EQ(r.stderrText.find("ALSA"), std::string::npos) << r.stderrText;
  // At 41 ms a tick, tick 90 comes after about 3.7 seconds, which leaves over a second before the
  // timeout. A game held up by the missing device would miss it.
  EXPECT_NE(r.stderrText.find("tick 90 screen 0 -> 1"), std::string::npos) << "the splash ends on time:\n" << r.stderrText;
  fs::remove_all(dir);
}

// A second start under the same user finds the first, asks it to come forward, says so and exits
// with 0.
TEST(SingleInstance, SecondStartRaisesTheFirstAndExitsWithZero) {
  const fs::path dir = TempDir("single");
  // The runtime folder holds the socket by which copies find each other, so sharing it makes the
  // later starts meet this first copy and no copy outside the test.
  const std::string env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR=" + dir.string();
  const fs::path firstErr = dir / "first.err";
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    // exec replaces the shell by env, and env replaces itself by the game. The pid from fork is
    // thus the game's own, and the signal and waitpid below reach it directly.
    const std::string command = "exec env " + env + " " + VELMORA_EXE + " --trace --data-dir " +
                                (dir / "data").string() + " 2>" + firstErr.string();
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    // Reached only if the shell could not be started. _exit skips the exit handlers and buffered
    // output that the child inherited from the test program.
    _exit(127);
  }
  const fs::path socket = dir / ("velmora-" + std::to_string(getuid()) + ".sock");
  // Waits up to 800 * 25 ms = 20 seconds. Starting the next copy before the socket exists could
  // make that one the first.
  for (int i = 0; i < 800 && !fs::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  ASSERT_TRUE(fs::exists(socket)) << "the first copy did not start";

  // Each later start says what happened to it, whatever it was started with.
  struct Case {
    std::string args, env;
    bool otherFolder;  // the message names the running copy's folder as the one in use
  };
  const std::string data = (dir / "data").string();
  // The "/./" spelling names the same folder and must not be reported as another. The last case
  // has no display, yet must end with 0: the running copy has to be found before the lack of a
  // display ends the start.
  const Case cases[] = {
      {"--data-dir " + data, env, false},
      {"--data-dir " + data + "/./", env, false},
      {"--data-dir " + (dir / "elsewhere").string(), env, true},
      {"--data-dir " + data, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=" + dir.string(), false},
  };
  for (const Case& c : cases) {
    const GameRun second = RunGameProcess(c.args, c.env);
    EXPECT_EQ(second.exitCode, 0) << c.args << ": " << second.stderrText;
    EXPECT_NE(second.stderrText.find("already running; its window was brought to the front"), std::string::npos)
        << c.args << ": " << second.stderrText;
    const bool named = second.stderrText.find("is not used: the running copy keeps its own, '" + data + "/'") !=
                       std::string::npos;
    // Compared with the expected value, not just required, so the message must also be absent when
    // the folders are the same.
    EXPECT_EQ(named, c.otherFolder) << c.args << ": " << second.stderrText;
  }
  EXPECT_FALSE(fs::exists(dir / "elsewhere")) << "the second copy made a data folder of its own";

  bool raised = false;
  for (int i = 0; i < 800 && !raised; ++i) {
    // The first copy writes its log in its own time, so the file is read afresh at each try.
    raised = ReadFileText(firstErr).find("raise request") != std::string::npos;
    if (!raised) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  EXPECT_TRUE(raised);
  kill(first, SIGTERM);  // the window's close request
  int status = 0;
  // Also makes sure that the first copy is gone before its folder is removed.
  waitpid(first, &status, 0);
  // A process killed by the signal fails here: the game must have handled it and left with 0
  // itself.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  fs::remove_all(dir);
}

}  // namespace
