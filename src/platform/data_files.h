// Files of the data folder, addressed by bare name like the handheld's root folder.
//
// The folder's files as this run knows them are kept in memory: what it read, and what it wrote
// last. A read gives that memory copy when the disk does not hold it yet (a save still on its
// way, or one that failed) or no longer holds it (the file or the whole folder was removed), so
// what the player did is never replaced by an older file; the next save puts it on the disk.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

constexpr int32_t DATA_FILE_MISSING = -1;
constexpr int32_t DATA_FILE_UNREADABLE = -2;

// Reads up to capacity bytes from the start of the file into buffer. Returns the number of bytes
// read (a short file gives fewer), DATA_FILE_MISSING when there is no such file, or
// DATA_FILE_UNREADABLE when something of that name exists but cannot be read (no permission, a
// folder, a FIFO, a device, a read error); that is said once on stderr with the reason.
int32_t ReadDataFile(const char* name, uint8_t* buffer, int32_t capacity);

enum class DataFileStatus { READ, MISSING, UNREADABLE, TOO_LARGE };

// The whole file as text, at most maxSize bytes; false when it is not READ (status says why).
bool ReadDataFileText(const char* name, std::string* contents, size_t maxSize, DataFileStatus* status = nullptr);

// True when anything of that name is in the folder, readable or not.
bool DataFileExists(const char* name);

// Replaces the file whole with size bytes. The bytes go to a temporary file in the same folder,
// which is flushed to the disk and then renamed over the old one, so a failure, a crash or a full
// disk at any moment leaves either the old file or the new one. A folder removed while the game
// runs is made again (said once), with every file this run knows written back into it.
//
// With the writer running (StartDataFileWriter) the bytes are taken at once and written on the
// writer's thread, in the order given; true then means taken, and a failure is said on stderr.
// Without it the write happens here, and false means the new file is not in place (the old one
// is then unchanged).
bool WriteDataFile(const char* name, const uint8_t* data, int32_t size);

// The writer thread that does every write, flush and rename away from the game's ticks.
void StartDataFileWriter();
// Waits until every write given so far is done (or has failed).
void FlushDataFileWrites();
// Finishes every write given so far, then ends the thread; writes are done in place afterwards.
void StopDataFileWriter();

// Renames a file of the data folder unless `to` already exists; false when it does or on failure.
bool RenameDataFileNoReplace(const char* from, const char* to);

// Every write goes through a temporary file of its own whose name starts with this.
std::string TemporaryDataFilePrefix(const char* name);

// When saving is not allowed (another copy of the game owns the data folder), writes and
// renames do nothing and report failure; reads go on.
void SetDataSavingAllowed(bool allowed);
bool DataSavingAllowed();

// Forgets what this run knows of the folder's files and which warnings were given (a new folder).
void ForgetDataFiles();

// Test hook: makes the next writes fail as told, until reset with DataWriteFault::NONE.
enum class DataWriteFault {
  NONE,
  FAIL,  // the write reports a full disk once faultAfterBytes bytes have gone out
  KILL,  // the process is killed once faultAfterBytes bytes have gone out
  HOOK,  // a hook runs once faultAfterBytes bytes have gone out, then the write goes on
};
void SetDataWriteFaultForTests(DataWriteFault fault, int32_t faultAfterBytes);
void SetDataWriteHookForTests(int32_t afterBytes, std::function<void()> hook);
