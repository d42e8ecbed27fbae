/*
 * Chooses the data folder, then makes it ready. locateDataFolder only settles the path;
 * prepareDataFolder creates and checks it on disk. The ownName flag passes from the first to the
 * second and decides whether an existing folder's mode may be changed.
 */
#include "engine/store/data_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace gacha {

// A variable set to nothing comes back as an empty string, so callers test for that as well.
std::optional<std::string> systemEnv(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

std::optional<DataFolder> locateDataFolder(const std::optional<std::string>& dataDirFlag, const EnvLookup& env,
                                           std::string& error) {
  if (dataDirFlag) {
    if (dataDirFlag->empty()) {
      error = "--data-dir needs a folder";
      return std::nullopt;
    }
    // Made absolute now, so a later change of working directory does not move it.
    return DataFolder{std::filesystem::absolute(*dataDirFlag).lexically_normal(), false};
  }
  // A relative XDG_DATA_HOME is invalid by the XDG rules and ignored.
  if (const auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty() && std::filesystem::path(*xdg).is_absolute())
    return DataFolder{std::filesystem::path(*xdg) / kDataFolderName, true};
  if (const auto home = env("HOME"); home && !home->empty() && std::filesystem::path(*home).is_absolute())
    return DataFolder{std::filesystem::path(*home) / ".local" / "share" / kDataFolderName, true};
  error = "no data folder: HOME is not set; give one with --data-dir DIR";
  return std::nullopt;
}

bool prepareDataFolder(const DataFolder& folder, std::string& error) {
  std::filesystem::path partial;
  // For /a/b this tries /, /a and /a/b; those already there report EEXIST.
  for (const auto& part : folder.path) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) == 0) {
      ::chmod(partial.c_str(), 0700);  // the umask may have taken bits we did not mean it to take
    } else if (errno != EEXIST) {
      error = "cannot create the data folder " + partial.string() + ": " + std::strerror(errno);
      return false;
    }
  }
  struct stat st {};
  // EEXIST is also reported for a plain file, so the type still needs checking.
  if (::stat(folder.path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    error = "the data folder " + folder.path.string() + " is not a folder";
    return false;
  }
  // 0755 & 077 leaves 055, so the mode is tightened; 0700 leaves 0.
  if (folder.ownName && (st.st_mode & 077) != 0 && ::chmod(folder.path.c_str(), 0700) != 0) {
    error = "cannot restrict the data folder " + folder.path.string() + " to its owner: " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace gacha
