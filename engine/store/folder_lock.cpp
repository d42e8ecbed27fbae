#include "engine/store/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace gacha {

std::unique_ptr<FolderLock> FolderLock::take(const std::filesystem::path& folder, Mode mode, double waitSeconds,
                                             Outcome& outcome, std::string& error) {
  const auto path = folder / kFileName;
  const bool exclusive = mode == Mode::Exclusive;
  int fd = exclusive ? ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)
                     : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0 && exclusive && (errno == EROFS || errno == EACCES || errno == EPERM)) {
    // A folder that cannot be written: a lock file already there still locks when opened for reading
    // (flock does not need write access); without one, nothing can be locked, and nothing can be saved
    // there either, so the game plays on and its failing writes tell the player.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0 && errno == ENOENT && ::access(folder.c_str(), W_OK) != 0) {
      outcome = Outcome::Taken;
      return std::unique_ptr<FolderLock>(new FolderLock(-1));
    }
  }
  if (fd < 0) {
    if (!exclusive && errno == ENOENT) {
      outcome = Outcome::Taken;
      return std::unique_ptr<FolderLock>(new FolderLock(-1));
    }
    outcome = Outcome::Failed;
    error = "cannot open the lock file " + path.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  std::unique_ptr<FolderLock> lock(new FolderLock(fd));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
  while (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      outcome = Outcome::Failed;
      error = "cannot lock " + path.string() + ": " + std::strerror(errno);
      return nullptr;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      outcome = Outcome::Busy;
      return nullptr;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  outcome = Outcome::Taken;
  return lock;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace gacha
