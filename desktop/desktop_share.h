#pragma once
// Web pages open in the desktop's browser through `xdg-open`, started directly (no shell), and only for
// plain http and https addresses; a rating request opens the game's review page the same way. Headless runs never start a browser; they only log what they would open.
// Sharing has no share sheet here: the picture is saved in the data folder through the driver's screenshot
// queue, and the game puts the text on the clipboard (when there is a window) and tells the player.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/share.h"

struct SDL_Window;

namespace gacha::sdl {
class ScreenshotQueue;
}

namespace gacha::desktop {

class DesktopShare final : public Share {
 public:
  explicit DesktopShare(bool openBrowser) : openBrowser_(openBrowser) {}
  /// Sharing saves pictures through `screenshots` into `dataFolder` (none without a usable folder) and puts
  /// texts on the clipboard of `window` (none when headless).
  DesktopShare(bool openBrowser, sdl::ScreenshotQueue* screenshots, std::filesystem::path dataFolder,
               SDL_Window* window)
      : openBrowser_(openBrowser), screenshots_(screenshots), dataFolder_(std::move(dataFolder)), window_(window) {}
  /// A shared picture is also copied here (the user's Pictures folder); none keeps only the data folder's.
  void setPicturesFolder(std::optional<std::filesystem::path> folder) {
    picturesFolder_ = std::move(folder);
    findPicturesFolder_ = nullptr;
  }
  /// ... into the folder `find` names, asked when the first picture is shared: finding it runs a program,
  /// which the start of the game need not wait for.
  void findPicturesFolderWhenSharing(std::function<std::optional<std::filesystem::path>()> find) {
    findPicturesFolder_ = std::move(find);
  }
  /// The page `requestReview` opens (the settings' review page); none leaves the game unrated.
  void setReviewPage(std::string address) { reviewPage_ = std::move(address); }
  void openURL(const std::string& address) override;
  /// Opens the review page in the browser; false when there is none or the browser could not be started.
  bool requestReview() override;
  void saveScreenshot(const std::string& fileName) override;
  std::string dataPath(const std::string& fileName) const override;
  /// Logs what would be shared; the picture is already saved and the game copies the text.
  void shareImage(const std::string& pngPath, const std::string& text) override;
  bool hasShareSheet() const override { return false; }
  /// The Pictures folder's copy of the latest picture, else the data folder's; empty before one was saved.
  std::string savedPicture() const override { return *savedPicture_; }
  /// The window's clipboard; none when headless.
  bool copyText(const std::string& text) override;

  /// http:// or https:// followed by printable ASCII without spaces, quotes, backslashes or angle brackets.
  static bool isSafeAddress(const std::string& address);

 private:
  /// Hands a checked address to xdg-open; true when it reported the page opened (or, offscreen, logged).
  bool launch(const std::string& address) const;

  bool openBrowser_;
  std::string reviewPage_;
  sdl::ScreenshotQueue* screenshots_ = nullptr;
  std::filesystem::path dataFolder_;
  std::optional<std::filesystem::path> picturesFolder_;
  std::function<std::optional<std::filesystem::path>()> findPicturesFolder_;
  // Written by the screenshot queue's report, which may come after this object is gone in a test.
  std::shared_ptr<std::string> savedPicture_ = std::make_shared<std::string>();
  SDL_Window* window_ = nullptr;
};

}  // namespace gacha::desktop
