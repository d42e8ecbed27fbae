#pragma once
// Whole-file writes that survive a kill or power loss at any moment: the new bytes go to a temp file
// beside the target, are synced, and replace the target by rename. The previous target is kept as a
// backup. At every instant the target is either the old file or the new one, whole. A write that fails
// removes its temp file.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gacha::durable {

/// "<target>.tmp" and "<target>.bak".
std::filesystem::path tempPath(const std::filesystem::path& target);
std::filesystem::path backupPath(const std::filesystem::path& target);

/// Step 1: writes `bytes` to the temp file (mode 0600) and syncs it. The target is untouched.
bool writeTemp(const std::filesystem::path& target, std::string_view bytes, std::string& error);
/// Step 2: keeps the current target as the backup, renames the temp file over the target and syncs the
/// folder. The target is never missing: the backup is a second link to the old file.
bool commit(const std::filesystem::path& target, std::string& error);
/// Both steps.
bool write(const std::filesystem::path& target, std::string_view bytes, std::string& error);
/// Step 1, then the temp file replaces the target without keeping a backup: a file handed to the
/// player (an export), private (0600) and whole.
bool replace(const std::filesystem::path& target, std::string_view bytes, std::string& error);

/// Reads a whole regular file of at most `maxBytes`. Nothing when it does not exist; sets `error` when it
/// exists but cannot be read, is larger, or is not a regular file (a FIFO or a device is never waited on).
/// `followLinks`: a symbolic link is read through (a file the player names); else it is refused (the
/// game's own files).
std::optional<std::string> read(const std::filesystem::path& path, std::size_t maxBytes, std::string& error,
                                bool followLinks = false);

}  // namespace gacha::durable
