// How long a tick that saves takes while another program fills the same disk: the sprint's
// result tick (SubmitEventResult writes the records) followed by a settings save, as a ratio
// against the same tick with saving switched off. Run once with every write done in the tick and
// once with the writer thread the game uses.
//
//   build/bench/velmora_bench_save_stall [FOLDER] [--load-mib N]
//
// FOLDER (default: save-stall under the current folder) should be on the disk the game saves to;
// the load is `dd if=/dev/zero of=FOLDER/load bs=1M count=N conv=fdatasync`, run again whenever it ends.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/data_files.h"
#include "platform/data_folder.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store/settings.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int TICKS = 30;
constexpr auto TICK_GAP = std::chrono::milliseconds(120);

// The tick's own work, with or without the saves it makes.
double SavingTickMs(int n) {
  g_screen = 10 + EVENT_SPRINT;
  const auto start = Clock::now();
  SubmitEventResult(900 + n % 200);
  SaveSettings();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Figures {
  double median;
  double worst;
};

Figures Measure() {
  std::vector<double> ms;
  for (int n = 0; n < TICKS; ++n) {
    ms.push_back(SavingTickMs(n));
    std::this_thread::sleep_for(TICK_GAP);
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.back()};
}

pid_t StartLoad(const fs::path& folder, int mib) {
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);  // dd and this loop form one group, ended together
    const std::string of = "of=" + (folder / "load").string();
    const std::string count = "count=" + std::to_string(mib);
    for (;;) {
      const pid_t dd = fork();
      if (dd == 0) {
        execlp("dd", "dd", "if=/dev/zero", of.c_str(), "bs=1M", count.c_str(), "conv=fdatasync", "status=none",
               static_cast<char*>(nullptr));
        _exit(127);
      }
      int status = 0;
      waitpid(dd, &status, 0);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) _exit(1);
    }
  }
  return pid;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path folder = fs::current_path() / "save-stall";
  int loadMib = 2048;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--load-mib") == 0 && i + 1 < argc) {
      loadMib = std::atoi(argv[++i]);
    } else {
      folder = argv[i];
    }
  }
  fs::create_directories(folder);
  SetDataFolderForTests(folder.string() + "/");
  LoadSettings();
  LoadRecords();

  SetDataSavingAllowed(false);
  const Figures quiet = Measure();
  SetDataSavingAllowed(true);

  const pid_t load = StartLoad(folder, loadMib);
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the disk's queue fills first
  const Figures inPlace = Measure();
  StartDataFileWriter();
  const Figures threaded = Measure();
  StopDataFileWriter();
  kill(-load, SIGKILL);
  waitpid(load, nullptr, 0);

  std::printf("saving tick (SubmitEventResult + SaveSettings), %d ticks each, disk load: dd of %d MiB with fdatasync\n",
              TICKS, loadMib);
  std::printf("  without saving:            median %8.3f ms  worst %8.3f ms\n", quiet.median, quiet.worst);
  std::printf("  saving in the tick:        median %8.3f ms  worst %8.3f ms  (worst %.0fx the quiet median)\n",
              inPlace.median, inPlace.worst, inPlace.worst / quiet.median);
  std::printf("  saving on the writer:      median %8.3f ms  worst %8.3f ms  (worst %.0fx the quiet median)\n",
              threaded.median, threaded.worst, threaded.worst / quiet.median);
  std::printf("  in the tick / on the writer, worst: %.1f\n", inPlace.worst / threaded.worst);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return 0;
}
