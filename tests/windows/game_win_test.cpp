// velmora.exe on Windows: one copy per data folder and per user, and messages that reach the
// console or the pipe that started it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include "platform/sdl/single_instance.h"
#include "platform/win/utf16.h"
#include "win_process.h"

namespace fs = std::filesystem;

namespace {

std::string Quoted(const std::string& text) { return QuotedArgument(text); }

// Both runs of the lock test use this one command, with the same date, ticks and scripted input,
// so that the lock is what differs between them.
std::string SideMenusRun(const std::string& data) {
  return Quoted(GameExecutable()) + " --headless --ticks 400 --date 2026-12-18 --input " +
         Quoted(std::string(VELMORA_SOURCE_DIR_WINDOWS) + "\\tests\\screens\\flows\\side_menus.txt") +
         " --data-dir " + Quoted(data);
}

// The lock a running copy of the game holds on its data folder.
class FolderLock {
 public:
  // Opens the file with full sharing, so another process can still open it and meets the lock
  // rather than a sharing error. The file is created if missing; a failed open is kept as an
  // invalid handle, which makes Take return false.
  explicit FolderLock(const std::string& folder)
      : h_(CreateFileW(WidenUtf8(folder + "velmora.lock").c_str(), GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS, 0, nullptr)) {}
  // Closing the handle also releases the lock.
  ~FolderLock() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  // Locks from offset 0 over the largest possible length, which covers the file whatever its size.
  // It returns false at once if someone else holds a lock, instead of waiting.
  bool Take() {
    OVERLAPPED whole = {};
    return h_ != INVALID_HANDLE_VALUE &&
           LockFileEx(h_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole);
  }

 private:
  HANDLE h_;
};

TEST(WindowsGame, ASecondCopyOnALockedFolderReadsButNeverSaves) {
  const std::string data = NewScratchFolder("lock");
  const ChildRun first = RunChild(SideMenusRun(data));
  ASSERT_EQ(first.exitCode, 0u) << first.output;
  const fs::path settings(WidenUtf8(data + "settings.reg"));
  ASSERT_TRUE(fs::exists(settings)) << "the owner saves";
  const auto written = fs::last_write_time(settings);
  const auto size = fs::file_size(settings);
  // With the file gone, any save by the second copy would make it appear again, which is surer
  // than comparing times or sizes.
  fs::remove(settings);

  FolderLock lock(data);
  ASSERT_TRUE(lock.Take());
  const ChildRun second = RunChild(SideMenusRun(data));
  EXPECT_EQ(second.exitCode, 0u) << second.output;
  EXPECT_NE(second.output.find("another copy of the game is using the data folder"), std::string::npos)
      << second.output;
  EXPECT_FALSE(fs::exists(settings)) << "the second copy saved nothing (first wrote " << size << " bytes)";
  (void)written;
  RemoveFolder(data);
}

// An unreadable settings file is set aside, never over an earlier one, before defaults are written.
TEST(WindowsGame, UnreadableSettingsAreKeptAsNumberedBackups) {
  const std::string data = NewScratchFolder("bad");
  const fs::path folder(WidenUtf8(data));
  const std::string run = Quoted(GameExecutable()) + " --headless --ticks 5 --data-dir " + Quoted(data);
  // The first round leaves settings.reg.bad behind, so the second has to move on to
  // settings.reg.bad.2. Each round writes its garbage over the defaults the previous run saved.
  for (const char* garbage : {"\x01\x02 first", "\x01\x02 second"}) {
    // The unnamed stream is closed at the end of this statement, so the bytes are on disk before
    // the game starts.
    std::ofstream(folder / "settings.reg", std::ios::binary) << garbage;
    const ChildRun game = RunChild(run);
    EXPECT_EQ(game.exitCode, 0u) << game.output;
  }
  auto text = [&](const char* name) {
    std::ifstream in(folder / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(text("settings.reg.bad"), "\x01\x02 first");
  EXPECT_EQ(text("settings.reg.bad.2"), "\x01\x02 second");
  EXPECT_EQ(text("settings.reg").rfind("Windows Registry Editor Version 5.00", 0), 0u) << "defaults written";
  RemoveFolder(data);
}

TEST(WindowsGame, HelpAndMistakesReachThePipeWithPlainLineEndings) {
  const ChildRun help = RunChild(Quoted(GameExecutable()) + " --help");
  EXPECT_EQ(help.exitCode, 0u);
  EXPECT_NE(help.output.find("--headless"), std::string::npos) << help.output;
  EXPECT_EQ(help.output.find('\r'), std::string::npos) << "lines end in \\n as on every system";
  // The option is given without its value: the run must end with code 2 and name the option in its
  // message.
  const ChildRun wrong = RunChild(Quoted(GameExecutable()) + " --scale");
  EXPECT_EQ(wrong.exitCode, 2u) << wrong.output;
  EXPECT_NE(wrong.output.find("--scale"), std::string::npos) << wrong.output;
}

// The Windows edition's league client has no TLS: an https:// league is refused with the reason,
// never taken up by the HTTP library (which throws for a scheme it was built without).
TEST(WindowsGame, HttpsLeaguesAreRefusedWithTheReason) {
  const std::string data = NewScratchFolder("https");
  const ChildRun league = RunChild(Quoted(GameExecutable()) + " --headless --ticks 5 --league https://127.0.0.1:9/ --data-dir " +
                                   Quoted(data));
  EXPECT_EQ(league.exitCode, 0u) << league.output;
  EXPECT_NE(league.output.find("speaks http:// only"), std::string::npos) << league.output;
  const ChildRun watch = RunChild(Quoted(GameExecutable()) + " --watch https://127.0.0.1:9/replays/abc123");
  EXPECT_EQ(watch.exitCode, 2u) << watch.output;
  EXPECT_NE(watch.output.find("speaks http:// only"), std::string::npos) << watch.output;
  RemoveFolder(data);
}

TEST(WindowsGame, ArgumentsArriveAsUtf8) {
  // The literal is split because a hex escape takes in every hex digit after it: the "d" would
  // otherwise join \x9A.
  const std::string folder = NewScratchFolder("args") + "\xC3\x9A" "daje \xE2\x82\xAC";
  const ChildRun run = RunChild(Quoted(GameExecutable()) + " --headless --ticks 3 --data-dir " + Quoted(folder));
  EXPECT_EQ(run.exitCode, 0u) << run.output;
  EXPECT_TRUE(fs::is_directory(fs::path(WidenUtf8(folder)))) << "the folder of the UTF-16 command line is made";
  // The game made a folder inside the scratch folder, so the parent is removed and takes both
  // away.
  RemoveFolder(fs::path(WidenUtf8(folder)).parent_path().string());
}

// Each test has a temporary folder of its own, and with it a session of its own: other test
// programs running at the same time (some start windowed copies of the game) never see these.
class WindowsSingleInstance : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = NewScratchFolder("instance");
    UseTemporaryFolder(scratch_);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) SetEnvironmentVariableW(name.c_str(), value.empty() ? nullptr : value.c_str());
    RemoveFolder(scratch_);
  }
  void UseTemporaryFolder(const std::string& folder) {
    for (const wchar_t* name : {L"TMP", L"TEMP"}) {
      if (saved_.count(name) == 0) {
        wchar_t old[MAX_PATH + 1] = {};
        const DWORD n = GetEnvironmentVariableW(name, old, MAX_PATH + 1);
        saved_[name] = n > 0 && n <= MAX_PATH ? std::wstring(old, n) : std::wstring();
      }
      SetEnvironmentVariableW(name, WidenUtf8(folder).c_str());
    }
  }
  std::string scratch_;
  std::map<std::wstring, std::wstring> saved_;
};

// A second start finds the first (a named mutex of the session), asks it to raise its window and
// hears which data folder it plays with.
TEST_F(WindowsSingleInstance, ASecondStartAsksTheFirstToComeForward) {
  SingleInstance first;
  ASSERT_FALSE(first.OtherRunning());
  EXPECT_FALSE(first.TakeRaiseRequest("C:\\first\\")) << "nobody asked yet";
  std::string folder = "stale";
  bool answered = false;
  {
    SingleInstance second;
    EXPECT_TRUE(second.OtherRunning());
    // The first copy answers from its own loop, here a thread of this test.
    std::thread loop([&] {
      for (int i = 0; i < 200 && !first.TakeRaiseRequest("C:\\Users\\\xC3\xA9\\Velmora\\"); ++i) Sleep(5);
    });
    answered = second.RaiseOther(&folder);
    loop.join();
  }
  EXPECT_TRUE(answered);
  EXPECT_EQ(folder, "C:\\Users\\\xC3\xA9\\Velmora\\") << "the first copy's data folder, in UTF-8";
  EXPECT_FALSE(first.TakeRaiseRequest("C:\\first\\")) << "one request, one raise";
}

TEST_F(WindowsSingleInstance, NoAnswerWhenTheFirstDoesNotListen) {
  SingleInstance first;
  SingleInstance second;
  std::string folder = "stale";
  EXPECT_FALSE(second.RaiseOther(&folder)) << "the first copy never takes the request";
  EXPECT_EQ(folder, "");
}

TEST_F(WindowsSingleInstance, TheNameIsFreeAgainOnceTheFirstHasEnded) {
  { SingleInstance first; }
  SingleInstance again;
  EXPECT_FALSE(again.OtherRunning());
}

// The same folder written another way is the same session; another folder is another session,
// whose raise requests never reach this one.
TEST_F(WindowsSingleInstance, TheSessionIsTheTemporaryFolder) {
  SingleInstance first;
  std::string spelled = scratch_;
  for (char& c : spelled) c = c == '\\' ? '/' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  UseTemporaryFolder(spelled);
  {
    SingleInstance same;
    EXPECT_TRUE(same.OtherRunning()) << "upper case and slashes name the same folder";
  }
  const std::string other = NewScratchFolder("instance_other");
  UseTemporaryFolder(other);
  {
    SingleInstance elsewhere;
    EXPECT_FALSE(elsewhere.OtherRunning());
    std::string folder = "stale";
    EXPECT_FALSE(elsewhere.RaiseOther(&folder)) << "its own session has nobody to answer";
  }
  EXPECT_FALSE(first.TakeRaiseRequest("C:\\first\\")) << "no request reached the first session";
  RemoveFolder(other);
}

}  // namespace
