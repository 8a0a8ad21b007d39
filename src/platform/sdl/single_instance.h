// One copy of the game per user: a lock file plus a local socket in the user's runtime folder
// (on Windows a named mutex and a named event). The running copy holds the lock and listens; a
// second start asks it to come to the front.
#pragma once
#include <string>

class SingleInstance {
 public:
  SingleInstance();
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when another copy holds the lock.
  bool OtherRunning() const { return otherRunning_; }
  // Asks the other copy to raise its window; false when it did not answer. Its answer is the
  // data folder it plays with (empty when it has none, or when it is an older copy).
  bool RaiseOther(std::string* otherDataFolder) const;
  // In the running copy: true once for every raise request that arrived, which is answered with
  // this copy's data folder.
  bool TakeRaiseRequest(const std::string& dataFolder);

 private:
  std::string lockPath_;
  std::string socketPath_;
  int lockFd_ = -1;
  int listenFd_ = -1;
  void* mutex_ = nullptr;          // Windows: this copy runs
  void* raiseEvent_ = nullptr;     // Windows: a second start asks for the front
  void* answeredEvent_ = nullptr;  // Windows: the answer is in answer_
  void* answer_ = nullptr;         // Windows: shared memory holding the data folder
  bool otherRunning_ = false;
};
