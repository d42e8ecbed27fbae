#pragma once
// The data folder's lock as the command line meets it: the game and every save command hold it, so an
// import cannot be overwritten by a running game's next save and two games never share one save.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/store/folder_lock.h"

namespace gacha::desktop {

/// How long a save command waits for a game that is just quitting, seconds.
inline constexpr double kSaveCommandWait = 1.5;

/// Takes the folder's lock; false, with a line on standard error, when a game holds it or it cannot be
/// taken.
bool lockDataFolder(const std::filesystem::path& folder, FolderLock::Mode mode, double waitSeconds,
                    std::unique_ptr<FolderLock>& lock);

/// `--export-save` (`asCode` false) or `--export-code`: reads the save without creating, moving or writing
/// anything in the data folder, and fails (status 1) when there is no good save to export.
int runExportCommand(const std::optional<std::string>& dataDir, const std::filesystem::path& file, bool asCode = false);

}  // namespace gacha::desktop
