/*
 * Turns the outcome of taking the folder's lock into a yes or no with a message on standard error,
 * and builds the export commands on it. An export locates the folder, takes a shared lock, reads a
 * snapshot and lets the snapshot's origin decide whether there is anything to write.
 */
#include "desktop/data_folder_guard.h"

#include <cstdio>
#include <iostream>

#include "core/save_transfer.h"
#include "engine/store/data_folder.h"
#include "engine/store/file_store.h"

namespace gacha::desktop {

bool lockDataFolder(const std::filesystem::path& folder, FolderLock::Mode mode, double waitSeconds,
                    std::unique_ptr<FolderLock>& lock) {
  FolderLock::Outcome outcome{};
  std::string error;
  lock = FolderLock::take(folder, mode, waitSeconds, outcome, error);
  if (outcome == FolderLock::Outcome::Taken) {
    // Taken does not promise a lock is held. Only an exclusive caller is warned, since it is the
    // one that means to write.
    if (!lock->holds() && mode == FolderLock::Mode::Exclusive)
      std::fprintf(stderr, "gacha: the data folder %s cannot be written and has no lock file: playing without "
                           "a lock, and the progress will not be kept\n", folder.c_str());
    return true;
  }
  if (outcome == FolderLock::Outcome::Busy)
    std::fprintf(stderr, "gacha: the game is already running on the data folder %s; quit it first\n",
                 folder.c_str());
  else
    std::fprintf(stderr, "gacha: %s\n", error.c_str());
  return false;
}

int runExportCommand(const std::optional<std::string>& dataDir, const std::filesystem::path& file, bool asCode) {
  std::string error;
  const auto folder = locateDataFolder(dataDir, systemEnv, error);
  if (!folder) {
    std::fprintf(stderr, "gacha: %s\n", error.c_str());
    return 1;
  }
  std::unique_ptr<FolderLock> lock;
  // The lock is a local, so it stays held until the export has been written, not just while the
  // save is read.
  if (!lockDataFolder(folder->path, FolderLock::Mode::Shared, kSaveCommandWait, lock)) return 1;
  const FileStore::Snapshot save = FileStore::read(folder->path);
  switch (save.origin) {
    case FileStore::Origin::Fresh:
      std::fprintf(stderr, "gacha: there is no save in %s to export\n", folder->path.c_str());
      return 1;
    case FileStore::Origin::Damaged:
      std::fprintf(stderr, "gacha: nothing to export: %s\n", save.problem.c_str());
      return 1;
    case FileStore::Origin::Backup:
      // Said on standard error because standard output may be carrying the exported code.
      std::fprintf(stderr, "gacha: %s; exporting the previous save, from the backup\n", save.problem.c_str());
      break;
    case FileStore::Origin::File: break;
  }
  return asCode ? exportCodeCommand(save.values, std::cout) : exportSaveCommand(save.values, file, std::cout, std::cerr);
}

}  // namespace gacha::desktop
