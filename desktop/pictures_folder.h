#pragma once
// The user's own Pictures folder, where a shared picture is also kept so that the player finds it beside
// their other pictures (the data folder's copy is overwritten by the next share).

#include <filesystem>
#include <optional>
#include <string>

namespace gacha::desktop {

/// The folder `xdg-user-dir PICTURES` names; none when that program is missing, names no folder of its
/// own (it answers the home folder then) or names one that does not exist.
std::optional<std::filesystem::path> picturesFolder();

/// Copies the picture at `picture` into `folder` under a name of its own, made from the local time
/// `stamp` ("milnea-gacha-20270102-174503.png"); the copy's path, or none when it could not be written.
std::optional<std::filesystem::path> keepInPictures(const std::filesystem::path& picture,
                                                    const std::filesystem::path& folder, const std::string& stamp);

/// A path as the player reads it: the home folder shown as "~".
std::string pathForPlayer(const std::filesystem::path& path);

}  // namespace gacha::desktop
