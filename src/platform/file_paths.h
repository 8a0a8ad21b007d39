// The few file-system calls the platform layer makes outside the data folder. Paths are UTF-8 on
// every system; Windows gets them as UTF-16 at its own calls.
#pragma once
#include <cstdio>
#include <ctime>
#include <string>

// fopen with a UTF-8 path.
std::FILE* OpenFileUtf8(const std::string& path, const char* mode);

enum class PathKind { MISSING, FOLDER, FILE, OTHER, UNREACHABLE };
// What is at path; errno tells why for UNREACHABLE.
PathKind KindOfPath(const std::string& path);
// True when the file or folder may be written (new files created in a folder); errno on false.
bool PathWritable(const std::string& path);
// Creates one folder; true when it was made or already is one. errno on false.
bool MakeFolder(const std::string& path);
// The broken-down local time of `when`.
bool LocalTimeOf(std::time_t when, std::tm* out);
