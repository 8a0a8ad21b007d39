// The few file-system calls the platform layer makes outside the data folder. Paths are UTF-8 on
// every system; Windows gets them as UTF-16 at its own calls.
#pragma once
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

// fopen with a UTF-8 path.
std::FILE* OpenFileUtf8(const std::string& path, const char* mode);

enum class PathKind { MISSING, FOLDER, FILE, OTHER, UNREACHABLE };
// What is at path; errno tells why for UNREACHABLE.
PathKind KindOfPath(const std::string& path);
// True when the file or folder may be written (new files created in a folder); errno on false.
bool PathWritable(const std::string& path);
// Creates one folder (posixMode where the system has modes); true when it was made or already
// is one. errno on false.
bool MakeFolder(const std::string& path, int posixMode = 0755);
// True for a character that ends a folder's name in a path: '/', and on Windows '\\' too.
bool IsFolderSeparator(char c);
// The one this system writes: '/', or '\\' on Windows.
char FolderSeparator();
// True when the folder's files may be looked up and read (the POSIX read and search rights;
// Windows checks its access lists when a file is opened, where the failure is reported).
bool FolderReadable(const std::string& path);
// The broken-down local time of `when`.
bool LocalTimeOf(std::time_t when, std::tm* out);

// The few plain file calls of the journal, the league's outbox and the watch folder (none of them
// is one of the game's data files, whose safe replacement is file_system.h).

// The names in a folder, without "." and ".."; false when it cannot be listed.
bool ListFolder(const std::string& path, std::vector<std::string>* names);
// Removes a file; false (errno) when it could not.
bool RemoveFile(const std::string& path);
// Removes an empty folder.
bool RemoveEmptyFolder(const std::string& path);
// Renames from to to, replacing what is there.
bool RenameReplacing(const std::string& from, const std::string& to);
// The whole file, at most maxSize bytes; false when it is missing, unreadable or longer.
bool ReadWholeFile(const std::string& path, std::string* out, size_t maxSize);
// A temporary file beside path, written whole, then renamed over path: a kill leaves the old file
// or the new one. sync flushes it to the disk first. posixMode is the new file's mode where the
// system has modes.
bool ReplaceFileWhole(const std::string& path, const std::string& bytes, int posixMode, bool sync);
// Flushes a file, or a folder's entries, to the disk where the system can (best effort).
void SyncFile(const std::string& path);
void SyncFolder(const std::string& folder);
// Creates a new file for appending (never an existing one); -1 with errno when it cannot.
int CreateAppendFile(const std::string& path);
// Opens or creates a file and closes it again: a mark. False when it cannot.
bool TouchFile(const std::string& path);
// Appends all of size bytes in one call where possible; false on a write error (a full disk).
bool AppendToFile(int file, const char* data, size_t size);
void CloseAppendFile(int file);
// Makes a new folder from a name ending in XXXXXX (the Xs replaced); false (errno) when it cannot.
bool MakeUniqueFolder(std::string* pattern);
// The folder for scratch files: TMPDIR or /tmp; the user's temporary folder on Windows. No '/'
// at its end.
std::string ScratchFolderBase();
// The broken-down UTC time of `when`.
bool UtcTimeOf(std::time_t when, std::tm* out);
// This process's id.
int ThisProcessId();
