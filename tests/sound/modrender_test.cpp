/*
 * Runs the module renderer as a separate program and checks its exit status, its printed level
 * report and the WAV file it writes. It is compiled only when the build defines the path of that
 * program.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "test_support.h"

#ifdef VELMORA_MODRENDER

namespace {

namespace fs = std::filesystem;

// The shell splits the arguments, so paths must not contain spaces. Error output is merged into
// the returned text; status is the value from pclose, or -1 if the program could not be started.
std::string RunModRender(const std::string& arguments, int* status) {
  std::string command = std::string(VELMORA_MODRENDER) + " " + arguments + " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char chunk[256];
  while (pipe != nullptr && std::fgets(chunk, sizeof chunk, pipe) != nullptr) output += chunk;
  *status = pipe != nullptr ? pclose(pipe) : -1;
  return output;
}

TEST(ModRender, RendersAModuleAndReportsItsLevels) {
  TestModule m;
  m.samples = {ConstantSample(30000, 100)};
  m.At(0, 0, 0) = {428, 1, 0, 0};
  // The process id keeps test runs at the same time out of each other's files.
  const fs::path dir = fs::path(VELMORA_BINARY_DIR) / ("modrender_test_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const auto bytes = m.Bytes();
  // The temporary stream closes at the end of this statement, so the module is complete on disk
  // before the renderer reads it.
  std::ofstream(dir / "in.mod", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  int status = 0;
  std::string out =
      RunModRender("--mod " + (dir / "in.mod").string() + " --seconds 1 --volume 64 -o " + (dir / "out.wav").string(), &status);
  EXPECT_EQ(status, 0) << out;
  // One channel of byte 100 at full volume gives 25 above silence until the sample ends.
  EXPECT_NE(out.find("peak 25 "), std::string::npos) << out;
  EXPECT_NE(out.find("clipped samples 0"), std::string::npos) << out;
  std::ifstream wav(dir / "out.wav", std::ios::binary);
  std::vector<uint8_t> file(std::istreambuf_iterator<char>(wav), {});
  // A 44-byte header, then one second at one byte per sample.
  ASSERT_EQ(file.size(), 44u + 22050);
  EXPECT_EQ(file[44 + 100], 128 + 25);
}

TEST(ModRender, RefusesBadArguments) {
  int status = 0;
  for (const char* arguments : {"", "--mod", "--mod a.mod", "--mod a.mod --wave-id 3 -o x.wav", "--bogus"}) {
    RunModRender(arguments, &status);
    EXPECT_NE(status, 0) << arguments;
  }
  // These arguments are complete, so the failure has to come from the file that does not exist.
  RunModRender("--mod /nonexistent.mod -o /tmp/x.wav", &status);
  EXPECT_NE(status, 0);
}

}  // namespace

#endif
