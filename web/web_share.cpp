/*
 * Passes links, sharing and copying to the browser helpers, and screenshots to a queue that
 * reports back through a callback. Refused links and failed pictures are logged.
 */
#include "web/web_share.h"

#include "platform/log.h"
#include "sdl/screenshot.h"
#include "web/browser.h"

namespace gacha::web {

void WebShare::openURL(const std::string& address) {
  if (!browser::openPage(address)) log::warning("link: the page was refused or blocked: " + address);
}

bool WebShare::requestReview() {
  // An unset address returns false before the browser is asked to open anything.
  if (reviewPage_.empty()) {
    log::warning("review: no review page is set");
    return false;
  }
  return browser::openPage(reviewPage_);
}

void WebShare::saveScreenshot(const std::string& fileName) {
  const std::string file = dataPath(fileName);
  // The outcome reaches only this callback, so the caller of saveScreenshot learns nothing of a
  // failure.
  screenshots_.request(file, [file](bool saved, const std::string& error) {
    if (!saved) log::warning("share: the picture could not be saved: " + error);
  });
}

std::string WebShare::dataPath(const std::string& fileName) const { return folder_ + "/" + fileName; }

void WebShare::shareImage(const std::string& pngPath, const std::string& text) { browser::share(pngPath, text); }

bool WebShare::copyText(const std::string& text) { return browser::copyText(text); }

}  // namespace gacha::web
