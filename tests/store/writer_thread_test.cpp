// Saves on the writer thread: the game goes on from memory while the disk is busy, the writes
// reach the disk in the order given, and stopping the writer leaves every file in place.
#include <csignal>
#include <condition_variable>
#include <mutex>

#include "platform/data_files.h"
#include "state/screen_state.h"
#include "store/records.h"
#include "store_test_support.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
  return bytes;
}

class WriterThread : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    StartDataFileWriter();
  }
  void TearDown() override {
    StopDataFileWriter();
    DataFolderTest::TearDown();
  }
};

// A gate the writer thread waits at, half-way through a write, until the test opens it: a disk
// that takes as long as the test likes.
class SlowDisk {
 public:
  explicit SlowDisk(int32_t afterBytes) {
    SetDataWriteHookForTests(afterBytes, [this] {
      std::unique_lock<std::mutex> lock(mutex_);
      reached_ = true;
      changed_.notify_all();
      changed_.wait(lock, [this] { return open_; });
    });
  }
  void WaitUntilReached() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return reached_; });
  }
  void Open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool reached_ = false;
  bool open_ = false;
};

TEST_F(WriterThread, TheGameGoesOnFromMemoryWhileTheDiskIsBusy) {
  const std::vector<uint8_t> old = Pattern(616, 1);
  WriteBytes(File("vLra.dat"), old);
  const std::vector<uint8_t> first = Pattern(616, 2);
  const std::vector<uint8_t> second = Pattern(616, 3);
  SlowDisk disk(300);
  ASSERT_TRUE(WriteDataFile("vLra.dat", first.data(), 616)) << "taken at once";
  disk.WaitUntilReached();
  // The writer is stuck in the middle of the first write; the game carries on.
  ASSERT_TRUE(WriteDataFile("vLra.dat", second.data(), 616));
  uint8_t buffer[616];
  ASSERT_EQ(ReadDataFile("vLra.dat", buffer, 616), 616);
  EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 616), second) << "a load sees the newest save, not the disk";
  EXPECT_EQ(ReadBytes(File("vLra.dat")), old) << "the disk has nothing half-written";
  disk.Open();
  FlushDataFileWrites();
  EXPECT_EQ(ReadBytes(File("vLra.dat")), second);
}

TEST_F(WriterThread, WritesReachTheDiskInOrderAndStoppingFinishesThem) {
  std::vector<std::vector<uint8_t>> versions;
  for (uint8_t v = 0; v < 40; ++v) {
    versions.push_back(Pattern(616, v));
    ASSERT_TRUE(WriteDataFile("vLra.dat", versions.back().data(), 616));
    const std::vector<uint8_t> settings = Pattern(200 + v, static_cast<uint8_t>(100 + v));
    ASSERT_TRUE(WriteDataFile("settings.reg", settings.data(), static_cast<int32_t>(settings.size())));
  }
  StopDataFileWriter();
  EXPECT_EQ(ReadBytes(File("vLra.dat")), versions.back()) << "the last save is the file";
  EXPECT_EQ(ReadBytes(File("settings.reg")), Pattern(239, 139));
  for (const auto& entry : fs::directory_iterator(folder_)) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
  }
  // Stopped: writes happen in place again.
  EXPECT_TRUE(WriteDataFile("vLra.dat", versions[3].data(), 616));
  EXPECT_EQ(ReadBytes(File("vLra.dat")), versions[3]);
}

TEST_F(WriterThread, AFailureOnTheWriterIsSaidAndTheNextSaveRepairsIt) {
  LoadRecords();
  g_screen = 10 + EVENT_SPRINT;
  SetDataWriteFaultForTests(DataWriteFault::FAIL, 100);
  testing::internal::CaptureStderr();
  SubmitEventResult(900);
  FlushDataFileWrites();
  SetDataWriteFaultForTests(DataWriteFault::NONE, 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("vLra.dat"), std::string::npos);
  LoadRecords();
  EXPECT_EQ(g_best5[EVENT_SPRINT].value[0], 900);
  g_screen = 10 + EVENT_LONG_JUMP;
  SubmitEventResult(800);
  FlushDataFileWrites();
  const std::vector<uint8_t> saved = ReadBytes(File("vLra.dat"));
  ASSERT_EQ(saved.size(), 616u);
  EXPECT_EQ(saved[56 * EVENT_SPRINT] | (saved[56 * EVENT_SPRINT + 1] << 8), 900);
}

using WriterThreadDeathTest = WriterThread;

// Killed while the writer thread is half-way through: the old file is whole.
TEST_F(WriterThreadDeathTest, AKillOnTheWriterKeepsTheOldFile) {
  GTEST_FLAG_SET(death_test_style, "fast");
  const std::vector<uint8_t> old = Pattern(616, 5);
  WriteBytes(File("vLra.dat"), old);
  StopDataFileWriter();  // the child starts its own: a forked child has no other threads
  EXPECT_EXIT(
      {
        StartDataFileWriter();
        SetDataWriteFaultForTests(DataWriteFault::KILL, 308);
        const std::vector<uint8_t> next = Pattern(616, 77);
        WriteDataFile("vLra.dat", next.data(), 616);
        FlushDataFileWrites();
        std::exit(0);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(ReadBytes(File("vLra.dat")), old);
  StartDataFileWriter();
}

}  // namespace
