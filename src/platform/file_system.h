// What the data files and the resource files need of the operating system, by path. The POSIX
// version is file_system_posix.cpp; another system supplies the same functions.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class FileReadResult {
  READ,        // the bytes are in *bytes
  MISSING,     // nothing of that name
  UNREADABLE,  // it exists but cannot be read: no permission, not a regular file, a read error
  TOO_LARGE,   // a regular file of more than maxBytes bytes (with truncate, its first maxBytes)
};

struct FileReadOutcome {
  FileReadResult result;
  std::string reason;  // for UNREADABLE and TOO_LARGE: why, for a message
};

// Reads a regular file without ever blocking on a special one (a FIFO, a device). At most
// maxBytes bytes are read; a longer file is TOO_LARGE, or with truncate READ with its first bytes.
FileReadOutcome ReadRegularFile(const std::string& path, size_t maxBytes, bool truncate, std::vector<uint8_t>* bytes);

// True when something of that name exists (even one that cannot be read).
bool PathExists(const std::string& path);
bool FolderExists(const std::string& path);
// Makes the folder and its missing parents; true when it is there afterwards.
bool MakeFolderPath(const std::string& path);

enum class ReplaceFailure {
  NONE,
  FOLDER_UNWRITABLE,  // no temporary file could be made for lack of rights
  FOLDER_MISSING,     // the folder is not there (any more)
  OTHER,
};

// Replaces folder + name whole with these bytes: a temporary file of this write's own (its name
// starts with temporaryPrefix) is written, flushed to the disk and renamed over the old one, and
// the rename is flushed too. A failure, a crash or a full disk at any moment leaves either the
// old file or the new one. On failure *error holds the errno-style reason.
bool ReplaceFileDurably(const std::string& folder, const std::string& name, const std::string& temporaryPrefix,
                        const uint8_t* data, size_t size, ReplaceFailure* failure, int* error);

// Renames from to to unless to exists; never replaces a file.
bool RenameNoReplace(const std::string& folder, const std::string& from, const std::string& to);

// The text of an errno-style error code.
std::string ErrorText(int error);

// The test hook of data_files.h, asked before each piece of a write: false fails the write with
// a full disk; *chunk may be cut down. Every version of ReplaceFileDurably calls it.
bool ApplyWriteFaultForTests(size_t done, size_t* chunk);

// Ends this process at once, as a kill from outside would (the test hook's KILL).
[[noreturn]] void KillThisProcessForTests();
