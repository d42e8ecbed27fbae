#pragma once
// The folder the game keeps its saves and logs in: `--data-dir DIR` when given, else
// $XDG_DATA_HOME/milnea-gacha, else ~/.local/share/milnea-gacha. Only the owner may enter it (0700).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace gacha {

inline constexpr const char* kDataFolderName = "milnea-gacha";

/// Reads an environment variable; nothing when it is unset. Tests pass their own.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> systemEnv(const char* name);

struct DataFolder {
  std::filesystem::path path;
  bool ownName = false;  ///< the game's own folder under the XDG base, not one the user named
};

/// Where the data folder is. Nothing, with `error` set, when neither the flag, an absolute
/// $XDG_DATA_HOME nor $HOME says.
std::optional<DataFolder> locateDataFolder(const std::optional<std::string>& dataDirFlag, const EnvLookup& env,
                                           std::string& error);

/// Creates the folder and any missing parents with mode 0700. The game's own folder is also tightened to
/// 0700 if it exists with a looser mode; a folder the user named keeps the mode it has.
bool prepareDataFolder(const DataFolder& folder, std::string& error);

}  // namespace gacha
