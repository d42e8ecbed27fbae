#pragma once
// The outside world an app reaches from its buttons: web pages and the store's rating dialog.

#include <string>

namespace gacha {

class Share {
 public:
  virtual ~Share() = default;
  /// Opens a web page in the user's browser. Only http and https addresses are ever opened.
  virtual void openURL(const std::string& address) = 0;
  /// Asks for the store's rating dialog; a platform without a store does nothing.
  virtual void requestReview() = 0;
};

}  // namespace gacha
