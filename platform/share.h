#pragma once
// The outside world an app reaches from its buttons: web pages, the store's rating dialog, and the share
// sheet with a picture of the game.

#include <string>

namespace gacha {

class Share {
 public:
  virtual ~Share() = default;
  /// Opens a web page in the user's browser. Only http and https addresses are ever opened.
  virtual void openURL(const std::string& address) = 0;
  /// Asks the player to rate the game: the store's rating dialog, or the game's review page in the browser.
  /// False when neither could be shown, so the game can tell the player.
  virtual bool requestReview() = 0;

  // Sharing: a platform that cannot share leaves these as they are, and the game shares nothing.
  /// Saves the frame being drawn, once it is complete, as `fileName` in the app's data folder, overwriting
  /// an earlier one. Nothing is reported back.
  virtual void saveScreenshot(const std::string& /*fileName*/) {}
  /// Where a file of that name lives in the app's data folder.
  virtual std::string dataPath(const std::string& fileName) const { return fileName; }
  /// Hands the picture at `pngPath` and the text to the device's share sheet. Nothing is reported back.
  virtual void shareImage(const std::string& /*pngPath*/, const std::string& /*text*/) {}
  /// False where there is no share sheet: the picture only stays saved, and the game says so itself.
  virtual bool hasShareSheet() const { return true; }
  /// Where the player finds the latest shared picture, as they read a path; empty when none was kept.
  virtual std::string savedPicture() const { return {}; }
  /// Puts a text on the clipboard; false when there is none or it refused.
  virtual bool copyText(const std::string& /*text*/) { return false; }
};

}  // namespace gacha
