#include "platform/data_files.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/file_system.h"
#include "platform/journal.h"
#include "platform/system.h"

namespace {

DataWriteFault g_fault = DataWriteFault::NONE;
int32_t g_faultAfterBytes = 0;
std::function<void()> g_writeHook;
bool g_savingAllowed = true;

enum class KnownState {
  ON_DISK,  // the disk held these bytes when last read or written
  PENDING,  // a write of these bytes is on its way
  FAILED,   // the last write failed, or the file went away: only memory holds these bytes
  BLOCKED,  // the file on the disk cannot be read, so nothing is written over it: memory holds these
};

struct KnownFile {
  std::vector<uint8_t> bytes;
  bool hasBytes = false;  // false for a file only ever found unreadable
  KnownState state = KnownState::ON_DISK;
  bool diskUnreadable = false;  // the last read of the disk failed: writes are held back
  uint64_t generation = 0;      // of the write that made these bytes, 0 when read
};

struct WriteJob {
  std::string folder;
  std::string name;
  std::vector<uint8_t> bytes;
  uint64_t generation;
};

// Guards everything below; never held while a file is read or written.
std::mutex g_mutex;
// Looked up by the callers' C strings without making a std::string each time.
std::map<std::string, KnownFile, std::less<>> g_known;
uint64_t g_lastGeneration = 0;
std::set<std::string> g_warnedUnreadable;
std::set<std::string> g_warnedSaveFailed;
bool g_warnedReadOnly = false;
bool g_warnedRemade = false;
bool g_warnedCannotRemake = false;

// The one thread that writes the data files, taking the writes in the order they were given.
class DataFileWriter {
 public:
  ~DataFileWriter() { Stop(); }

  void Start() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (running_) return;
    running_ = true;
    stopping_ = false;
    thread_ = std::thread([this] { Run(); });
  }

  void Stop() {
    {
      std::lock_guard<std::mutex> lock(g_mutex);
      if (!running_) return;
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    std::lock_guard<std::mutex> lock(g_mutex);
    running_ = false;
  }

  // With g_mutex held: false when there is no writer thread (the caller writes in place).
  bool Queue(WriteJob job) {
    if (!running_ || stopping_) return false;
    queue_.push_back(std::move(job));
    wake_.notify_all();
    return true;
  }

  void Flush() {
    if (OnWriterThread()) return;
    std::unique_lock<std::mutex> lock(g_mutex);
    idle_.wait(lock, [this] { return !running_ || (queue_.empty() && !busy_); });
  }

  bool OnWriterThread() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  void Run();

  std::thread thread_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<WriteJob> queue_;
  bool running_ = false;
  bool stopping_ = false;
  bool busy_ = false;
};

DataFileWriter g_writer;

// Empty when there is no usable folder: reads then find nothing and writes fail.
std::string FolderPath() {
  const char* folder = DataFolder();
  return folder ? std::string(folder) : std::string();
}

// Bare names only: a name that could reach outside the folder is refused.
bool IsBareName(const char* name) {
  if (!name || !*name) return false;
  const std::string_view n(name);
  // No folder part on any system: Windows also splits at '\\' and takes "C:" or "name:stream".
  return n.find_first_of("/\\:") == std::string_view::npos && n != "." && n != "..";
}

std::optional<std::string> PathOf(const char* name) {
  const char* folder = DataFolder();
  if (folder == nullptr || *folder == 0 || !IsBareName(name)) return std::nullopt;
  // Made in one piece: every read and write asks for a path.
  std::string path;
  path.reserve(std::strlen(folder) + std::strlen(name));
  path += folder;
  path += name;
  return path;
}

// Said once per file: the caller leaves the file as it is and does not save into it.
void WarnUnreadableOnce(const char* name, const std::string& reason) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_warnedUnreadable.insert(name).second) return;
  std::fprintf(stderr,
               "velmora: warning: cannot read %s in the data folder (%s); it is left as it is, and nothing is "
               "saved into it until it can be read\n",
               name, reason.c_str());
}

// The game carries on with what it read; the player hears once why nothing is being kept.
// Each later save tries again, so a folder made writable again gets everything held in memory.
void WarnReadOnlyFolderOnce(const std::string& folder, int error) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_warnedReadOnly) return;
  g_warnedReadOnly = true;
  std::fprintf(stderr, "velmora: warning: the data folder '%s' cannot be written (%s); settings and records are not saved\n",
               folder.c_str(), ErrorText(error).c_str());
}

// A file that cannot be replaced (a folder in its place, a full disk) is named once; the game goes
// on with what it holds in memory and tries again at the next save.
void WarnSaveFailedOnce(const std::string& name, int error) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_warnedSaveFailed.insert(name).second) return;
  std::fprintf(stderr, "velmora: warning: cannot save %s in the data folder (%s); it is kept in memory only\n",
               name.c_str(), ErrorText(error).c_str());
}

// The browser's store is kept only when told; the desktop backends need nothing (and the writer
// thread, which only the desktop runs, must not call into a backend).
void NoteDataFilesChanged() {
  if (!g_writer.OnWriterThread() && ActiveBackend() != nullptr) ActiveBackend()->DataFilesChanged();
}

void SetKnownState(const std::string& name, uint64_t generation, KnownState state) {
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = g_known.find(name);
  if (it != g_known.end() && it->second.generation == generation) it->second.state = state;
}

bool Superseded(const WriteJob& job) {
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = g_known.find(job.name);
  return it == g_known.end() || it->second.generation != job.generation;
}

bool ReplaceNow(const WriteJob& job);

// The folder went away while the game ran: it is made again, and every file this run knows
// goes back into it, not only the one being saved.
bool MakeFolderAgain(const WriteJob& job) {
  if (!MakeFolderPath(job.folder)) {
    const int error = errno;
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_warnedCannotRemake) {
      g_warnedCannotRemake = true;
      std::fprintf(stderr,
                   "velmora: warning: the data folder '%s' was removed and cannot be made again (%s); settings and "
                   "records are kept in memory only\n",
                   job.folder.c_str(), ErrorText(error).c_str());
    }
    return false;
  }
  std::vector<WriteJob> others;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_warnedRemade) {
      g_warnedRemade = true;
      std::fprintf(stderr, "velmora: the data folder '%s' was removed while the game ran; it is made again\n",
                   job.folder.c_str());
    }
    for (const auto& [name, known] : g_known) {
      if (name != job.name && known.hasBytes && known.state != KnownState::PENDING) {
        others.push_back(WriteJob{job.folder, name, known.bytes, known.generation});
      }
    }
  }
  for (const WriteJob& other : others) ReplaceNow(other);
  return true;
}

// Does one write; true when the new file is in place.
bool ReplaceNow(const WriteJob& job) {
  ReplaceFailure failure;
  int error;
  const std::string prefix = TemporaryDataFilePrefix(job.name.c_str());
  bool done = ReplaceFileDurably(job.folder, job.name, prefix, job.bytes.data(), job.bytes.size(), &failure, &error);
  if (!done && failure == ReplaceFailure::FOLDER_MISSING) {
    if (!MakeFolderAgain(job)) {
      SetKnownState(job.name, job.generation, KnownState::FAILED);
      return false;
    }
    done = ReplaceFileDurably(job.folder, job.name, prefix, job.bytes.data(), job.bytes.size(), &failure, &error);
  }
  SetKnownState(job.name, job.generation, done ? KnownState::ON_DISK : KnownState::FAILED);
  if (done) {
    NoteDataFilesChanged();
  } else if (failure == ReplaceFailure::FOLDER_UNWRITABLE) {
    WarnReadOnlyFolderOnce(job.folder, error);
  } else {
    WarnSaveFailedOnce(job.name, error);
  }
  return done;
}

void DataFileWriter::Run() {
  std::unique_lock<std::mutex> lock(g_mutex);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) break;  // stopping, with everything written
    WriteJob job = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    // A later write of the same file is queued behind this one: only its bytes need the disk.
    if (!Superseded(job)) ReplaceNow(job);
    lock.lock();
    busy_ = false;
    if (queue_.empty()) idle_.notify_all();
  }
  idle_.notify_all();
}

// What memory holds of the file when the disk should not be asked: a write on its way or failed.
const KnownFile* HeldInMemory(const std::string& name) {
  auto it = g_known.find(name);
  if (it == g_known.end()) return nullptr;
  const KnownState state = it->second.state;
  return state == KnownState::PENDING || state == KnownState::FAILED ? &it->second : nullptr;
}

DataFileStatus FromMemory(const KnownFile& known, size_t maxBytes, bool truncate, std::vector<uint8_t>* bytes) {
  if (!truncate && known.bytes.size() > maxBytes) return DataFileStatus::TOO_LARGE;
  const size_t n = std::min(maxBytes, known.bytes.size());
  bytes->assign(known.bytes.begin(), known.bytes.begin() + static_cast<std::ptrdiff_t>(n));
  return DataFileStatus::READ;
}

// Reads the disk, or memory where it knows better; bytes is what was found.
DataFileStatus ReadKnown(const char* name, size_t maxBytes, bool truncate, std::vector<uint8_t>* bytes) {
  std::optional<std::string> path = PathOf(name);
  if (!path) return DataFileStatus::MISSING;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (const KnownFile* held = HeldInMemory(name)) return FromMemory(*held, maxBytes, truncate, bytes);
  }
  std::vector<uint8_t> read;
  FileReadOutcome outcome = ReadRegularFile(*path, maxBytes, truncate, &read);
  if (outcome.result == FileReadResult::UNREADABLE) WarnUnreadableOnce(name, outcome.reason);
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = g_known.find(name);
  switch (outcome.result) {
    case FileReadResult::READ:
      // The file on the disk is the truth again (it may have been held back while unreadable).
      if (maxBytes > 0) {
        KnownFile& known = g_known[name];
        known.bytes = read;
        known.hasBytes = true;
        known.state = KnownState::ON_DISK;
        known.diskUnreadable = false;
        known.generation = 0;
      }
      *bytes = std::move(read);
      return DataFileStatus::READ;
    case FileReadResult::MISSING:
      // Removed behind the game's back: what this run knows of it still stands, and goes out
      // with the next write.
      if (it == g_known.end() || !it->second.hasBytes) {
        if (it != g_known.end()) g_known.erase(it);
        return DataFileStatus::MISSING;
      }
      it->second.state = KnownState::FAILED;
      it->second.diskUnreadable = false;
      return FromMemory(it->second, maxBytes, truncate, bytes);
    case FileReadResult::UNREADABLE:
      if (it == g_known.end()) it = g_known.emplace(name, KnownFile{}).first;
      it->second.diskUnreadable = true;
      if (!it->second.hasBytes) return DataFileStatus::UNREADABLE;
      return FromMemory(it->second, maxBytes, truncate, bytes);
    case FileReadResult::TOO_LARGE:
      return DataFileStatus::TOO_LARGE;
  }
  return DataFileStatus::UNREADABLE;
}

}  // namespace

bool ApplyWriteFaultForTests(size_t done, size_t* chunk) {
  while (g_fault != DataWriteFault::NONE) {
    size_t limit = static_cast<size_t>(std::max<int32_t>(g_faultAfterBytes, 0));
    if (done < limit) {
      *chunk = std::min(*chunk, limit - done);
      return true;
    }
    if (g_fault == DataWriteFault::KILL) KillThisProcessForTests();
    if (g_fault != DataWriteFault::HOOK) return false;
    // Runs once, between two halves of this write (another writer's turn).
    std::function<void()> hook = std::move(g_writeHook);
    g_fault = DataWriteFault::NONE;
    if (hook) hook();
  }
  return true;
}

int32_t ReadDataFile(const char* name, uint8_t* buffer, int32_t capacity) {
  const size_t wanted = buffer != nullptr && capacity > 0 ? static_cast<size_t>(capacity) : 0;
  std::vector<uint8_t> bytes;
  switch (ReadKnown(name, wanted, true, &bytes)) {
    case DataFileStatus::READ:
      if (wanted > 0) std::memcpy(buffer, bytes.data(), bytes.size());
      return static_cast<int32_t>(bytes.size());
    case DataFileStatus::MISSING:
      return DATA_FILE_MISSING;
    default:
      return DATA_FILE_UNREADABLE;
  }
}

bool ReadDataFileText(const char* name, std::string* contents, size_t maxSize, DataFileStatus* status) {
  DataFileStatus ignored;
  if (status == nullptr) status = &ignored;
  if (contents == nullptr) {
    *status = DataFileStatus::MISSING;
    return false;
  }
  std::vector<uint8_t> bytes;
  *status = ReadKnown(name, maxSize, false, &bytes);
  if (*status != DataFileStatus::READ) return false;
  // As one block: assigning through the byte vector's iterators copies a character at a time.
  contents->assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return true;
}

bool DataFileExists(const char* name) {
  std::optional<std::string> path = PathOf(name);
  return path && PathExists(*path);
}

std::string TemporaryDataFilePrefix(const char* name) { return std::string(name ? name : "") + ".tmp."; }

void SetDataSavingAllowed(bool allowed) { g_savingAllowed = allowed; }
bool DataSavingAllowed() { return g_savingAllowed; }

bool WriteDataFile(const char* name, const uint8_t* data, int32_t size) {
  std::optional<std::string> path = PathOf(name);
  if (!path || size < 0 || (size > 0 && !data) || !g_savingAllowed) return false;
  // Told first, so that a kill in the middle of the save cannot lose what the journal keeps.
  JournalDataFileWrite(name, data, size);
  WriteJob job{FolderPath(), name, std::vector<uint8_t>(data, data + size), 0};
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    job.generation = ++g_lastGeneration;
    KnownFile& known = g_known[name];
    known.bytes = job.bytes;
    known.hasBytes = true;
    known.generation = job.generation;
    if (known.diskUnreadable) {
      // Never over a file that could not be read: it may hold what the player wants back.
      known.state = KnownState::BLOCKED;
      return false;
    }
    known.state = KnownState::PENDING;
    if (g_writer.Queue(job)) return true;
  }
  return ReplaceNow(job);
}

void StartDataFileWriter() { g_writer.Start(); }
void FlushDataFileWrites() { g_writer.Flush(); }
void StopDataFileWriter() { g_writer.Stop(); }

bool RenameDataFileNoReplace(const char* from, const char* to) {
  std::optional<std::string> fromPath = PathOf(from);
  std::optional<std::string> toPath = PathOf(to);
  if (!fromPath || !toPath || !g_savingAllowed) return false;
  // In order with the writes given before it.
  g_writer.Flush();
  if (!RenameNoReplace(FolderPath(), from, to)) return false;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_known.erase(from);
    g_known.erase(to);
  }
  NoteDataFilesChanged();
  return true;
}

void ForgetDataFiles() {
  g_writer.Flush();
  std::lock_guard<std::mutex> lock(g_mutex);
  g_known.clear();
  g_warnedUnreadable.clear();
  g_warnedSaveFailed.clear();
  g_warnedReadOnly = false;
  g_warnedRemade = false;
  g_warnedCannotRemake = false;
}

void SetDataWriteFaultForTests(DataWriteFault fault, int32_t faultAfterBytes) {
  g_fault = fault;
  g_faultAfterBytes = faultAfterBytes;
}

void SetDataWriteHookForTests(int32_t afterBytes, std::function<void()> hook) {
  g_fault = DataWriteFault::HOOK;
  g_faultAfterBytes = afterBytes;
  g_writeHook = std::move(hook);
}
