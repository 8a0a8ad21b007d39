// Files of the data folder, addressed by bare name like the handheld's root folder.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Reads up to capacity bytes from the start of the file into buffer. Returns the number of bytes
// read (a short file gives fewer), or -1 when the file cannot be opened.
int32_t ReadDataFile(const char* name, uint8_t* buffer, int32_t capacity);

// Replaces the file whole with size bytes. The bytes go to a temporary file in the same folder,
// which is flushed to the disk and then renamed over the old one, so a failure, a crash or a full
// disk at any moment leaves either the old file or the new one. False when the new file is not
// in place (the old one is then unchanged).
bool WriteDataFile(const char* name, const uint8_t* data, int32_t size);

// The whole file as text, at most maxSize bytes; false when it cannot be opened or is larger.
bool ReadDataFileText(const char* name, std::string* contents, size_t maxSize);

// Renames a file of the data folder unless `to` already exists; false when it does or on failure.
bool RenameDataFileNoReplace(const char* from, const char* to);

// Every write goes through a temporary file of its own whose name starts with this.
std::string TemporaryDataFilePrefix(const char* name);

// When saving is not allowed (another copy of the game owns the data folder), writes and
// renames do nothing and report failure; reads go on.
void SetDataSavingAllowed(bool allowed);
bool DataSavingAllowed();

// Test hook: makes the next writes fail as told, until reset with DataWriteFault::NONE.
enum class DataWriteFault {
  NONE,
  FAIL,  // the write reports a full disk once faultAfterBytes bytes have gone out
  KILL,  // the process is killed once faultAfterBytes bytes have gone out
  HOOK,  // a hook runs once faultAfterBytes bytes have gone out, then the write goes on
};
void SetDataWriteFaultForTests(DataWriteFault fault, int32_t faultAfterBytes);
void SetDataWriteHookForTests(int32_t afterBytes, std::function<void()> hook);
