#pragma once
// Web pages open in the desktop's browser through `xdg-open`, started directly (no shell), and only for
// plain http and https addresses. Headless runs never start a browser; they only log what they would open.

#include <string>

#include "platform/share.h"

namespace gacha::desktop {

class DesktopShare final : public Share {
 public:
  explicit DesktopShare(bool openBrowser) : openBrowser_(openBrowser) {}
  void openURL(const std::string& address) override;
  void requestReview() override;

  /// http:// or https:// followed by printable ASCII without spaces, quotes, backslashes or angle brackets.
  static bool isSafeAddress(const std::string& address);

 private:
  bool openBrowser_;
};

}  // namespace gacha::desktop
