/*
 * Opens web pages through xdg-open and saves shared pictures. Links and the review page both go
 * through `launch`, which checks the address before anything is started. A picture is only
 * requested here; the callback runs when the screenshot queue reports, records the saved place and
 * then tries for a second copy in the player's pictures folder.
 */
#include "desktop/desktop_share.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "desktop/pictures_folder.h"
#include "platform/log.h"
#include "sdl/screenshot.h"

extern char** environ;

namespace gacha::desktop {

bool DesktopShare::isSafeAddress(const std::string& address) {
  if (address.size() > 2048) return false;
  std::string scheme = address.substr(0, 8);
  for (char& c : scheme) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  const bool http = scheme.rfind("http://", 0) == 0, https = scheme.rfind("https://", 0) == 0;
  if (!http && !https) return false;
  if (address.size() <= (https ? 8u : 7u)) return false;  // a scheme and no host
  for (const char c : address) {
    const auto u = static_cast<unsigned char>(c);
    // Refuses control characters, the space, DEL and every byte above it, so non-ASCII text must
    // arrive percent-encoded.
    if (u <= 0x20 || u >= 0x7f || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '`') return false;
  }
  return true;
}

void DesktopShare::openURL(const std::string& address) { launch(address); }

bool DesktopShare::requestReview() {
  if (reviewPage_.empty()) {
    log::warning("review: no review page is set");
    return false;
  }
  return launch(reviewPage_);
}

bool DesktopShare::launch(const std::string& address) const {
  if (!isSafeAddress(address)) {
    log::warning("link: refused an address that is not plain http or https");
    return false;
  }
  if (!openBrowser_) {
    // Offscreen this counts as opened, so requestReview reports success there too.
    log::info("link (not opened offscreen): " + address);
    return true;
  }
  // The address is one argument of xdg-open, never parsed by a shell.
  std::string program = "xdg-open";
  // argv wants writable strings, hence a copy of the const address.
  std::string argument = address;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so `rc` and not errno is what strerror gets.
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    log::warning(std::string("link: could not start xdg-open: ") + std::strerror(rc));
    return false;
  }
  // xdg-open hands the page to the browser and returns at once; reap it so no zombie is left. Its status
  // says whether a browser took the page.
  int status = 0;
  // A signal can interrupt the wait; only then is it tried again.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return false;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  log::warning("link: xdg-open found no browser for the page");
  return false;
}

void DesktopShare::saveScreenshot(const std::string& fileName) {
  if (!screenshots_ || dataFolder_.empty()) {
    log::warning("share: no data folder to save the picture in");
    return;
  }
  const std::string file = dataPath(fileName);
  // Must come before the callback copies picturesFolder_. setPicturesFolder also clears the
  // finder, so the search runs once even if it finds nothing.
  if (findPicturesFolder_) setPicturesFolder(findPicturesFolder_());
  // Captures values and the shared pointer, never `this`.
  screenshots_->request(file, [file, pictures = picturesFolder_, place = savedPicture_](bool saved,
                                                                                        const std::string& error) {
    if (!saved) {
      log::warning("share: the picture could not be saved: " + error);
      return;
    }
    log::info("share: picture saved as " + file);
    *place = pathForPlayer(file);
    if (!pictures) return;
    // Named by the time, so the player's folder keeps every share while the data folder keeps the latest.
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // If the local time cannot be had, the stamp stays empty.
    if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // When no copy is made, the place recorded above still names the data folder's picture.
    if (auto copy = keepInPictures(file, *pictures, stamp)) {
      log::info("share: picture kept as " + copy->string());
      *place = pathForPlayer(*copy);
    }
  });
}

std::string DesktopShare::dataPath(const std::string& fileName) const {
  // Without a data folder the bare file name comes back unchanged.
  return dataFolder_.empty() ? fileName : (dataFolder_ / fileName).string();
}

void DesktopShare::shareImage(const std::string& pngPath, const std::string& text) {
  log::info("share: picture " + pngPath + "\n" + text);
}

bool DesktopShare::copyText(const std::string& text) {
  // Headless runs stop here, leaving the clipboard alone.
  if (!window_) return false;
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  log::warning(std::string("clipboard: refused the text: ") + SDL_GetError());
  return false;
}

}  // namespace gacha::desktop
