/*
 * Checks the folders and files named on the command line before the game starts, so that a wrong
 * path is reported with its option and reason. CheckLaunchPaths goes through the options in turn
 * and stops at the first problem. The helpers return a reason as text, empty when there is none,
 * and the caller puts the option in front.
 */
#include "platform/launch_paths.h"

#include <cerrno>
#include <cstring>

#include "platform/file_paths.h"

namespace {

bool IsFolder(const std::string& path) { return KindOfPath(path) == PathKind::FOLDER; }

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// The reason a folder cannot take new files, or empty when it can.
std::string FolderProblem(const std::string& folder) {
  const PathKind kind = KindOfPath(folder);
  if (kind == PathKind::MISSING) return "the folder " + Quoted(folder) + " does not exist";
  if (kind == PathKind::UNREACHABLE) {
    // errno must still be the one left by the check above, so no other system call belongs in
    // between.
    return "the folder " + Quoted(folder) + " cannot be reached (" + std::strerror(errno) + ")";
  }
  if (kind != PathKind::FOLDER) return Quoted(folder) + " is not a folder";
  if (!PathWritable(folder)) {
    return "the folder " + Quoted(folder) + " cannot be written (" + std::strerror(errno) + ")";
  }
  return "";
}

// "out.wav" gives ".", "/out.wav" gives "/" and "a/b.wav" gives "a", so there is always a folder
// to test.
std::string FolderOf(const std::string& file) {
  const size_t slash = file.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return file.substr(0, slash);
}

bool CheckOutputFile(const char* option, const std::string& file, std::string* error) {
  // An empty name means the option has nothing to check.
  if (file.empty()) return true;
  std::string problem;
  const PathKind kind = KindOfPath(file);
  // A file that is not there, or cannot be reached, is judged by the folder it would be made in.
  if (kind != PathKind::MISSING && kind != PathKind::UNREACHABLE) {
    if (kind != PathKind::FILE) {
      problem = Quoted(file) + " is not a file";
    } else if (!PathWritable(file)) {
      problem = Quoted(file) + " cannot be written (" + std::strerror(errno) + ")";
    }
  } else {
    problem = FolderProblem(FolderOf(file));
  }
  if (problem.empty()) return true;
  *error = std::string(option) + " " + file + ": " + problem;
  return false;
}

}  // namespace

bool CheckLaunchPaths(const LaunchOptions& o, std::string* error) {
  if (!o.resourcesDir.empty() && !IsFolder(o.resourcesDir)) {
    *error = "--resources " + o.resourcesDir + ": there is no such folder";
    return false;
  }
  // A data folder that does not exist yet is made; one that is something else is a mistake.
  const PathKind data = o.dataDir.empty() ? PathKind::MISSING : KindOfPath(o.dataDir);
  // Only these two kinds are refused; a missing or unreachable folder passes here.
  if (data == PathKind::FILE || data == PathKind::OTHER) {
    *error = "--data-dir " + o.dataDir + ": " + Quoted(o.dataDir) +
             (data == PathKind::FILE ? " is a file, not a folder" : " is not a folder");
    return false;
  }
  if (!CheckOutputFile("--wav", o.wavFile, error) || !CheckOutputFile("--record", o.recordFile, error)) return false;
  if (!o.shotsDir.empty()) {
    // This is the one check that makes something, and it comes last, so a mistake in another
    // option leaves no new folder behind. EEXIST only says that the name is taken; FolderProblem
    // then finds out whether it is a writable folder.
    if (!MakeFolder(o.shotsDir) && errno != EEXIST) {
      *error = "--shots " + o.shotsDir + ": cannot create the folder (" + std::strerror(errno) + ")";
      return false;
    }
    const std::string problem = FolderProblem(o.shotsDir);
    if (!problem.empty()) {
      *error = "--shots " + o.shotsDir + ": " + problem;
      return false;
    }
  }
  return true;
}
