#pragma once
// Links and sharing in the browser: pages open in a new tab (http and https only); a shared picture is
// taken from the drawn frame into the module's file system and handed with its text to the browser's
// share sheet, or, where there is none, downloaded with the text copied to the clipboard.

#include <string>

#include "platform/share.h"

namespace gacha::sdl {
class ScreenshotQueue;
}

namespace gacha::web {

class WebShare final : public Share {
 public:
  /// Pictures are saved through `screenshots` into `folder` (a folder of the module's file system).
  WebShare(sdl::ScreenshotQueue& screenshots, std::string folder)
      : screenshots_(screenshots), folder_(std::move(folder)) {}
  void setReviewPage(std::string address) { reviewPage_ = std::move(address); }

  void openURL(const std::string& address) override;
  bool requestReview() override;
  void saveScreenshot(const std::string& fileName) override;
  std::string dataPath(const std::string& fileName) const override;
  void shareImage(const std::string& pngPath, const std::string& text) override;
  bool copyText(const std::string& text) override;

 private:
  sdl::ScreenshotQueue& screenshots_;
  std::string folder_;
  std::string reviewPage_;
};

}  // namespace gacha::web
