#pragma once
// One game at a time per data folder: a lock on the file "lock" in it (flock), held while the object
// lives. The system lets go of it when the process ends, however it ends, so a killed game never leaves
// the folder locked.
//
// The game and the commands that change the save (import, reset) take it exclusively; an export takes it
// shared and never creates the lock file, so that it changes nothing in the folder.

#include <filesystem>
#include <memory>
#include <string>

namespace gacha {

class FolderLock {
 public:
  static constexpr const char* kFileName = "lock";
  enum class Mode { Exclusive, Shared };

  enum class Outcome {
    Taken,  ///< the lock is held
    Busy,   ///< another process holds it (a game is running on the folder)
    Failed  ///< the lock file could not be opened or locked; `error` says why
  };

  /// Takes the lock on `folder`, waiting up to `waitSeconds` while another process holds it. A shared
  /// lock on a folder without a lock file is taken at once and holds nothing (no game made the file); so
  /// is an exclusive one on a folder that cannot be written and has no lock file (nothing can change the
  /// save there). In a folder that cannot be written, an existing lock file is locked all the same.
  static std::unique_ptr<FolderLock> take(const std::filesystem::path& folder, Mode mode, double waitSeconds,
                                          Outcome& outcome, std::string& error);

  ~FolderLock();
  /// Another process taking the lock would wait for this one (false for a lock that holds nothing).
  bool holds() const { return fd_ >= 0; }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace gacha
