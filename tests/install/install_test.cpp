// `cmake --install` and the Debian package, checked with the desktop's own validators and by
// running what was installed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "common/game_process.h"
#include "platform/options.h"

namespace {

namespace fs = std::filesystem;

struct CommandResult {
  int exitCode;
  std::string output;  // stdout and stderr together
};

// Runs the text through the shell, so paths containing spaces would need quoting by the caller. An
// exit code of -1 means that the command could not be started or did not exit normally, for
// example because a signal ended it.
CommandResult RunCommand(const std::string& command) {
  CommandResult result{-1, ""};
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) result.output.append(chunk, n);
  // The output is read to its end before this call waits for the process. Waiting first could
  // hang, with the command blocked on a full pipe.
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// command -v is the shell's own lookup and exits with 0 only when it finds the name.
bool HaveTool(const std::string& tool) { return RunCommand("command -v " + tool).exitCode == 0; }

constexpr const char* APP_ID = "org.velmora.Velmora";
// This list drives the expected files and the size checks, so a new icon size is added here once.
constexpr int ICON_SIZES[] = {16, 24, 32, 48, 64, 128, 256};

// The Debian package keeps the game in usr/games, as Debian does with games; a plain install in usr/bin.
std::set<std::string> ExpectedFiles(const std::string& game = "usr/bin/velmora") {
  std::set<std::string> files = {
      game,
      std::string("usr/share/applications/") + APP_ID + ".desktop",
      std::string("usr/share/metainfo/") + APP_ID + ".metainfo.xml",
      "usr/share/man/man6/velmora.6.gz",
      "usr/share/doc/velmora/copyright",
      "usr/share/doc/velmora/changelog.gz",
  };
  // Size 16 gives the folder 16x16, and so on. The seven icons and the six files above make 13 in
  // all.
  for (int size : ICON_SIZES) {
    const std::string s = std::to_string(size);
    files.insert("usr/share/icons/hicolor/" + s + "x" + s + "/apps/velmora.png");
  }
  return files;
}

// Paths are made relative to root so that they compare directly with ExpectedFiles. Folders are
// left out, so a stray empty one goes unnoticed.
std::set<std::string> FilesUnder(const fs::path& root) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_directory()) files.insert(fs::relative(entry.path(), root).string());
  }
  return files;
}

// The width and height a PNG's header gives.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& file) {
  const std::string bytes = ReadFileText(file);
  // The signature and the start of the first chunk take 16 bytes, then come width and height with
  // 4 bytes each, hence at least 24. A file that fails gives 0 by 0, which matches no icon size.
  if (bytes.size() < 24 || bytes.substr(1, 3) != "PNG") return {0, 0};
  // PNG numbers are stored high byte first: 00 00 01 00 is 256. Each char goes through uint8_t
  // first, because a signed char of 0x80 or more would otherwise spread its sign into the higher
  // bits.
  auto be32 = [&](size_t p) {
    return uint32_t(uint8_t(bytes[p])) << 24 | uint32_t(uint8_t(bytes[p + 1])) << 16 |
           uint32_t(uint8_t(bytes[p + 2])) << 8 | uint32_t(uint8_t(bytes[p + 3]));
  };
  return {be32(16), be32(20)};
}

// Installed once for the whole program into a folder of its own, as a packager would.
class Installed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new fs::path(MakeScratchFolder("install"));
    // DESTDIR is put in front of the prefix, so files meant for /usr land under the scratch
    // folder's usr and no root rights are needed.
    install_ = new CommandResult(RunCommand("DESTDIR=" + root_->string() + " cmake --install " +
                                            std::string(VELMORA_BINARY_DIR) + " --prefix /usr"));
  }
  static void TearDownTestSuite() {
    fs::remove_all(*root_);
    delete root_;
    delete install_;
  }
  // If the install failed, each test stops here with the install's output instead of failing later
  // on missing files.
  void SetUp() override { ASSERT_EQ(install_->exitCode, 0) << install_->output; }

  // relative must not begin with a slash, because appending an absolute path would replace the
  // root and point at the real system.
  static fs::path Path(const std::string& relative) { return *root_ / relative; }

  static fs::path* root_;
  static CommandResult* install_;
};

fs::path* Installed::root_ = nullptr;
CommandResult* Installed::install_ = nullptr;

TEST_F(Installed, HoldsExactlyTheGameItsEntryItsIconsItsDescriptionAndItsManualPage) {
  // The sets must be equal, so an extra file fails the test just as a missing one does.
  EXPECT_EQ(FilesUnder(*root_), ExpectedFiles());
  for (int size : ICON_SIZES) {
    const std::string s = std::to_string(size);
    EXPECT_EQ(PngSize(Path("usr/share/icons/hicolor/" + s + "x" + s + "/apps/velmora.png")),
              std::make_pair(uint32_t(size), uint32_t(size)))
        << "the " << s << "x" << s << " folder holds another size";
  }
}

TEST_F(Installed, TheDesktopEntryAndTheAppStreamFileValidate) {
  ASSERT_TRUE(HaveTool("desktop-file-validate")) << "install desktop-file-utils (tools/setup/install-deps.sh)";
  ASSERT_TRUE(HaveTool("appstreamcli")) << "install appstream (tools/setup/install-deps.sh)";
  const CommandResult entry =
      RunCommand("desktop-file-validate " + Path(std::string("usr/share/applications/") + APP_ID + ".desktop").string());
  EXPECT_EQ(entry.exitCode, 0) << entry.output;
  // The validator can exit with 0 and still print warnings, so its output has to be empty as well.
  EXPECT_EQ(entry.output, "") << "no warnings either";
  const CommandResult meta =
      RunCommand("appstreamcli validate --no-net " + Path(std::string("usr/share/metainfo/") + APP_ID + ".metainfo.xml").string());
  // The exit code alone does not rule out warnings, so the output is searched for warning and
  // error marks too.
  EXPECT_EQ(meta.exitCode, 0) << meta.output;
  EXPECT_EQ(meta.output.find("W:"), std::string::npos) << meta.output;
  EXPECT_EQ(meta.output.find("E:"), std::string::npos) << meta.output;
}

// The value of a "Key=" line of a desktop entry, or empty.
std::string DesktopValue(const std::string& entry, const std::string& key) {
  // Starting the search at a line break keeps Exec from matching inside TryExec. It also means
  // that a key on the very first line is not found, though a desktop entry has its group header
  // there.
  const size_t at = entry.find("\n" + key + "=");
  if (at == std::string::npos) return "";
  // The 2 skips the line break and the equals sign. For "Icon=velmora" found at 0, the value
  // starts at 4 + 2 = 6.
  const size_t start = at + key.size() + 2;
  return entry.substr(start, entry.find('\n', start) - start);
}

// The menu entry starts the installed game and shows the installed icon; the AppStream file
// names the installed entry.
TEST_F(Installed, TheEntryAndTheDescriptionPointAtTheInstalledFiles) {
  const std::string entry = ReadFileText(Path(std::string("usr/share/applications/") + APP_ID + ".desktop"));
  const std::string exec = DesktopValue(entry, "Exec");
  const std::string icon = DesktopValue(entry, "Icon");
  ASSERT_FALSE(exec.empty()) << entry;
  // Only the first word of Exec is the program, the rest being arguments. Without a space find
  // returns npos and substr keeps the whole value.
  EXPECT_TRUE(fs::exists(Path("usr/bin/" + exec.substr(0, exec.find(' '))))) << exec;
  for (int size : ICON_SIZES) {
    const std::string s = std::to_string(size);
    // The icon is a bare name that the desktop looks up in each size folder, so the file must
    // exist under that name in all of them.
    EXPECT_TRUE(fs::exists(Path("usr/share/icons/hicolor/" + s + "x" + s + "/apps/" + icon + ".png"))) << icon << " " << s;
  }
  EXPECT_EQ(DesktopValue(entry, "StartupWMClass"), "velmora") << "the window's class, so the desktop ties it to the entry";
  const std::string meta = ReadFileText(Path(std::string("usr/share/metainfo/") + APP_ID + ".metainfo.xml"));
  EXPECT_NE(meta.find(std::string("<launchable type=\"desktop-id\">") + APP_ID + ".desktop</launchable>"), std::string::npos);
  // The closing quote is part of the search, so version 1.2 would not be satisfied by an entry for
  // 1.20.
  EXPECT_NE(meta.find(std::string("<release version=\"") + VELMORA_VERSION + "\""), std::string::npos)
      << "the release is the version the game reports";
}

// The manual page's options come from the table behind --help: every option is there.
TEST_F(Installed, TheManualPageRendersWithEveryOptionOfTheHelp) {
  ASSERT_TRUE(HaveTool("man")) << "install man-db (tools/setup/install-deps.sh)";
  const fs::path page = Path("usr/share/man/man6/velmora.6.gz");
  const CommandResult warnings = RunCommand("MANWIDTH=100 man --warnings -l " + page.string() + " >/dev/null");
  EXPECT_EQ(warnings.exitCode, 0) << warnings.output;
  EXPECT_EQ(warnings.output, "") << "roff warnings";
  // The fixed width makes the line breaks independent of the terminal, which the searches for
  // whole lines below rely on.
  const CommandResult shown = RunCommand("MANWIDTH=100 man -l " + page.string());
  ASSERT_EQ(shown.exitCode, 0) << shown.output;
  // With a line break on both sides a heading must stand alone and unindented, so the same word
  // within the text does not count.
  for (const char* heading : {"NAME", "SYNOPSIS", "OPTIONS", "KEYS", "FILES", "EXIT STATUS"})
    EXPECT_NE(shown.output.find(std::string("\n") + heading + "\n"), std::string::npos) << heading;
  // The keys, from the same table as --help: each item on a line of its own.
  for (const std::string& item : LaunchKeyItems()) {
    // The seven spaces are the indent man gives to body text, and the line breaks make sure that
    // nothing else shares the line.
    EXPECT_NE(shown.output.find("\n       " + item + "\n"), std::string::npos) << item << " missing in:\n" << shown.output;
  }
  EXPECT_NE(shown.output.find("Space or X = Button A"), std::string::npos) << shown.output;
  for (const LaunchOptionInfo& info : LAUNCH_OPTIONS) {
    // An option without a value has a null value field, and then the name alone is searched for.
    std::string tag = std::string(info.name) + (info.value ? std::string(" ") + info.value : "");
    EXPECT_NE(shown.output.find(tag), std::string::npos) << tag << " missing in:\n" << shown.output;
    std::string help = info.help;
    // The page starts each description with a capital, unlike the table. toupper needs the
    // unsigned char cast, as a negative char would be outside its range.
    help[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(help[0])));
    // Long lines wrap; the first words are enough to find the option's text.
    EXPECT_NE(shown.output.find(help.substr(0, 24)), std::string::npos) << info.name;
  }
}

TEST_F(Installed, TheInstalledGameRunsHeadless) {
  // Outside the install tree, which another test lists file by file.
  const fs::path data = MakeScratchFolder("install_run_data");
  // The tick limit makes the game end by itself, and the data folder of its own keeps the run away
  // from the user's settings.
  const CommandResult run = RunCommand(Path("usr/bin/velmora").string() + " --headless --ticks 10 --data-dir " + data.string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(fs::exists(data / "settings.reg")) << "the run got as far as its settings";
}

// The package a Debian user installs: built by cpack, unpacked as dpkg would, and started.
TEST(DebianPackage, BuildsAndItsGameStarts) {
  // Where the packaging tools are absent the test is skipped, not failed, and this happens before
  // anything is created.
  if (!HaveTool("dpkg-deb") || !HaveTool("cpack")) GTEST_SKIP() << "not a Debian system (no dpkg-deb or cpack)";
  const fs::path scratch = MakeScratchFolder("deb");
  const CommandResult pack = RunCommand("cd " + scratch.string() + " && cpack -G DEB -B " + scratch.string() +
                                        " --config " + std::string(VELMORA_BINARY_DIR) + "/CPackConfig.cmake");
  ASSERT_EQ(pack.exitCode, 0) << pack.output;
  fs::path deb;
  for (const auto& entry : fs::directory_iterator(scratch)) {
    // The package is found by its extension, so the test does not depend on how cpack names the
    // file.
    if (entry.path().extension() == ".deb") deb = entry.path();
  }
  ASSERT_FALSE(deb.empty()) << pack.output;
  // Asked for several fields, dpkg-deb prints each as a "Name: value" line, which is the form
  // searched for below.
  const CommandResult fields = RunCommand("dpkg-deb -f " + deb.string() + " Package Version Section Depends");
  EXPECT_EQ(fields.exitCode, 0) << fields.output;
  EXPECT_NE(fields.output.find("Package: velmora"), std::string::npos) << fields.output;
  EXPECT_NE(fields.output.find("Section: games"), std::string::npos) << fields.output;
  // Only the start of the package name is checked, so the full name of the library's package may
  // vary.
  EXPECT_NE(fields.output.find("libsdl2"), std::string::npos) << "the SDL library is a dependency:\n" << fields.output;

  const fs::path unpacked = scratch / "root";
  // This unpacks the files without installing them, so it needs no root rights, runs no package
  // scripts and does not check dependencies.
  const CommandResult extract = RunCommand("dpkg-deb -x " + deb.string() + " " + unpacked.string());
  ASSERT_EQ(extract.exitCode, 0) << extract.output;
  EXPECT_EQ(FilesUnder(unpacked), ExpectedFiles("usr/games/velmora"));
  // The copyright file in the machine-readable form, with the text of every licence it names.
  const std::string copyright = ReadFileText(unpacked / "usr/share/doc/velmora/copyright");
  // rfind with position 0 can match only at the very start, so the file has to begin with this
  // line.
  EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u);
  // The line break and space after the name require an indented line to follow, so merely naming a
  // licence without its text is not enough.
  for (const char* licence : {"Expat", "bitstream-vera"})
    EXPECT_NE(copyright.find(std::string("\nLicense: ") + licence + "\n "), std::string::npos) << licence;
  // The package's own binary is run straight from the unpacked tree, with its data beside that
  // tree in the same scratch folder.
  const CommandResult run = RunCommand((unpacked / "usr/games/velmora").string() + " --headless --ticks 10 --data-dir " +
                                       (scratch / "data").string());
  EXPECT_EQ(run.exitCode, 0) << run.output;

  // Debian's own checker finds nothing to complain about, not even a warning.
  ASSERT_TRUE(HaveTool("lintian")) << "install lintian (tools/setup/install-deps.sh)";
  // A limit of 0 makes lintian show every occurrence of a tag instead of cutting long lists short.
  const CommandResult lint = RunCommand("lintian --tag-display-limit 0 " + deb.string());
  EXPECT_EQ(lint.exitCode, 0) << lint.output;
  // Each mark is looked for after a line break and at the very start of the output, since the
  // first line has no break before it.
  for (const char* level : {"E: ", "W: "}) {
    EXPECT_EQ(lint.output.find(std::string("\n") + level), std::string::npos) << lint.output;
    EXPECT_NE(lint.output.rfind(level, 0), 0u) << lint.output;
  }
  // Reached only if no ASSERT stopped the test, so after such a failure the package and the
  // unpacked files remain.
  fs::remove_all(scratch);
}

}  // namespace
