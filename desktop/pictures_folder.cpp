/*
 * Finds the user's Pictures folder, copies a shared picture into it and shortens paths for
 * display. Failures come back as an empty optional rather than an exception from the file checks,
 * so sharing can go on without the copy.
 */
#include "desktop/pictures_folder.h"

#include <cstdlib>
#include <system_error>

#include "desktop/run_program.h"
#include "platform/log.h"

namespace gacha::desktop {
namespace {

std::filesystem::path homeFolder() {
  const char* home = std::getenv("HOME");
  return home && *home ? std::filesystem::path(home) : std::filesystem::path();
}

}  // namespace

std::optional<std::filesystem::path> picturesFolder() {
  const std::optional<std::string> answer = programOutput({"xdg-user-dir", "PICTURES"});
  if (!answer) return std::nullopt;
  // Only the first line counts. Without a newline, find gives npos and substr keeps the whole
  // answer.
  std::string line = answer->substr(0, answer->find('\n'));
  const std::filesystem::path folder(line);
  std::error_code error;
  if (line.empty() || !folder.is_absolute() || !std::filesystem::is_directory(folder, error)) return std::nullopt;
  const std::filesystem::path home = homeFolder();
  // equivalent compares the folders themselves, not their spelling, so a link to the home folder
  // is also turned down.
  if (!home.empty() && std::filesystem::equivalent(folder, home, error)) return std::nullopt;
  return folder;
}

std::optional<std::filesystem::path> keepInPictures(const std::filesystem::path& picture,
                                                    const std::filesystem::path& folder, const std::string& stamp) {
  const std::filesystem::path copy = folder / ("milnea-gacha-" + stamp + ".png");
  std::error_code error;
  // A second copy with the same stamp replaces the first.
  std::filesystem::copy_file(picture, copy, std::filesystem::copy_options::overwrite_existing, error);
  if (error) {
    log::warning("share: the picture could not be copied to " + folder.string() + ": " + error.message());
    return std::nullopt;
  }
  return copy;
}

std::string pathForPlayer(const std::filesystem::path& path) {
  const std::string text = path.string();
  const std::string home = homeFolder().string();
  if (home.empty() || home == "/" || text.rfind(home, 0) != 0) return text;
  if (text.size() == home.size()) return "~";
  // The prefix must end at a folder boundary: with home "/home/me", "/home/me/a.png" becomes
  // "~/a.png" but "/home/menu/a.png" stays whole.
  if (text[home.size()] != '/') return text;
  return "~" + text.substr(home.size());
}

}  // namespace gacha::desktop
