/*
 * Keeps one copy of the game per user by taking a file lock whose holder also listens on a Unix
 * socket next to the lock file. The constructor decides which role this process has: the lock
 * holder opens the socket, and a process that finds the lock taken only sets otherRunning_. A
 * second start then calls RaiseOther, which connects and reads until the other end closes. The
 * running copy must keep calling TakeRaiseRequest, because nothing is accepted or answered in
 * between.
 */
#include "platform/sdl/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

std::string RuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] != 0) return runtime;
  return "/tmp";
}

bool FillAddress(const std::string& path, sockaddr_un* address) {
  std::memset(address, 0, sizeof(*address));
  address->sun_family = AF_UNIX;
  // The terminating zero is copied too, so a path exactly as long as sun_path is already too long.
  if (path.size() >= sizeof(address->sun_path)) return false;
  std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace

SingleInstance::SingleInstance() {
  const std::string base = RuntimeFolder() + "/velmora-" + std::to_string(getuid());
  lockPath_ = base + ".lock";
  socketPath_ = base + ".sock";
  lockFd_ = open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd_ < 0) return;  // no lock possible: run anyway rather than refuse to start
  // The lock belongs to the open descriptor, so the kernel drops it when the process ends, even
  // after a crash. A leftover lock file therefore blocks nobody.
  if (flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    otherRunning_ = true;
    close(lockFd_);
    lockFd_ = -1;
    return;
  }
  sockaddr_un address;
  if (!FillAddress(socketPath_, &address)) return;
  // A copy that crashed leaves its socket file behind, and bind would fail on the existing name.
  // Removing it is allowed only here, with the lock held, since no running copy can own it then.
  unlink(socketPath_.c_str());
  listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) return;
  if (bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(listenFd_, 4) != 0) {
    close(listenFd_);
    listenFd_ = -1;
  }
}

SingleInstance::~SingleInstance() {
  // The socket file goes before the lock is released. In the other order a new copy could take the
  // lock and bind, and then lose its fresh socket to this unlink.
  if (listenFd_ >= 0) {
    close(listenFd_);
    unlink(socketPath_.c_str());
  }
  if (lockFd_ >= 0) close(lockFd_);
}

bool SingleInstance::RaiseOther(std::string* otherDataFolder) const {
  otherDataFolder->clear();
  sockaddr_un address;
  if (!FillAddress(socketPath_, &address)) return false;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const char request = 'R';
  bool answered = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                  write(fd, &request, 1) == 1;
  // The running copy answers within a tick or two; a hung one must not hold this start for long.
  for (int waits = 0; answered && waits < 20;) {
    pollfd ready = {fd, POLLIN, 0};
    const int polled = poll(&ready, 1, 100);
    if (polled < 0 && errno == EINTR) continue;
    // Only silent waits count, so the limit is 20 times 100 ms, about two seconds without data.
    // Interrupted polls and arriving data do not use it up.
    if (polled == 0) {
      ++waits;
      continue;
    }
    char buffer[256];
    const ssize_t n = polled > 0 ? read(fd, buffer, sizeof buffer) : -1;
    if (n <= 0) break;  // closed: the whole answer is in
    // The size is tested before appending, so the answer can end slightly above 4096 bytes; what
    // follows is read and dropped.
    if (otherDataFolder->size() < 4096) otherDataFolder->append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return answered;
}

bool SingleInstance::TakeRaiseRequest(const std::string& dataFolder) {
  if (listenFd_ < 0) return false;
  const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  // The listening socket does not block, so with no request waiting this returns at once. Each
  // call takes at most one connection.
  if (fd < 0) return false;
  // A short answer fits the socket's buffer; a second copy that went away is no concern of ours.
  (void)!send(fd, dataFolder.data(), dataFolder.size(), MSG_NOSIGNAL);
  close(fd);
  return true;
}
