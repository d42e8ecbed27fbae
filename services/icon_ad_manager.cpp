/*
 * Downloads a list of icons, starts at a random entry and moves through the rest on a timer.
 * `loadList` starts the first `loadImage`, which shows the entry and schedules `changeIconAD`,
 * which in turn steps `iconNo` and loads again. A press uses the same `iconNo`, so it follows the
 * current entry even while its picture is still loading.
 */
#include "services/icon_ad_manager.h"

#include <cstdio>
#include <memory>

#include "platform/log.h"
#include "platform/render.h"
#include "platform/settings.h"
#include "platform/share.h"
#include "platform/system.h"
#include "platform/ui.h"
#include "platform/web.h"

namespace gacha {
IconAdManager::IconAdManager() {
  GACHA_OP(iconDataLoad);
  GACHA_OP(iconImageLoad);
  GACHA_OP(changeIconAD);
  GACHA_OP(pushIconAD);
}

void IconAdManager::start() {
  if (!listAddress().empty()) iconDataLoad();
}

std::string IconAdManager::withCacheBreaker(const std::string& address) const {
  const Clock* clock = scene().platform().clock;
  const DateTime now = clock ? clock->now() : DateTime{};
  // 10,000 ticks make a millisecond, and the remainder keeps the part within the second:
  // 51,234,567 ticks give 5123, so 123.
  const int ms = static_cast<int>((now.ticks / 10'000) % 1000);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%02d%02d%02d%02d%02d%02d%03d", now.year() % 100, now.month(), now.day(),
                now.hour(), now.minute(), now.second(), ms);
  // An address that has a query already takes the breaker as one more parameter.
  return address + (address.find('?') == std::string::npos ? "?p=" : "&p=") + stamp;
}

void IconAdManager::iconDataLoad() { startCoroutine(loadList()); }

void IconAdManager::iconImageLoad() { startCoroutine(loadImage()); }

Coroutine IconAdManager::loadList() {
  Web* web = scene().platform().web;
  if (!web) {
    log::error("IconAdManager: no web service to load the icon list with");
    co_return;
  }
  const std::shared_ptr<WebRequest> request = web->get(withCacheBreaker(listAddress()), kMaxListBytes);
  // The wait holds a plain pointer: `request` keeps the request alive, and GCC 12 may destroy a temporary
  // of a co_await expression twice, which must not touch the request's count.
  co_await waitUntil([r = request.get()] { return r->done(); });
  if (request->failed()) {
    log::warning("icon list not loaded: " + request->error());
    co_return;
  }
  iconData = parseIconList(request->body());
  // Must stay equal to the size of `iconData`, since the index checks elsewhere test against it.
  // An empty list loads no picture.
  numOfLine = static_cast<std::int32_t>(iconData.size());
  if (numOfLine > 0) {
    Random* random = scene().platform().random;
    iconNo = random ? random->range(0, numOfLine) : 0;
    iconImageLoad();
  }
}

Coroutine IconAdManager::loadImage() {
  // Both numbers start at -1, so a call before the list has arrived ends here.
  if (iconNo < 0 || iconNo >= numOfLine) co_return;
  // A copy, because the coroutine may wait below, and a list loaded in the meantime would replace
  // the vector under a reference.
  const IconData entry = iconData[static_cast<std::size_t>(iconNo)];
  std::string path;
  // Looked up by the address without its breaker, which changes with the time and would never
  // match.
  if (auto it = kept_.find(entry.iconURL); it != kept_.end()) {
    path = it->second;
  } else if (Web* web = scene().platform().web) {
    const std::shared_ptr<WebRequest> request = web->get(withCacheBreaker(entry.iconURL), kMaxPictureBytes);
    // A plain pointer in the wait, as in loadList.
    co_await waitUntil([r = request.get()] { return r->done(); });
    Resources* resources = scene().platform().resources;
    if (!request->failed() && resources)
      if (auto kept = resources->keepDownloadedPicture(request->body(), kMaxPictureSide)) path = *kept;
    // Only successes are kept, so a failed address is fetched again when its turn comes round.
    if (!path.empty()) kept_[entry.iconURL] = path;
  }
  if (path.empty()) {
    // A failed download, a refused picture and a missing service all arrive here with an empty
    // path.
    showPicture(defaultImage);
    if (iconText) iconText->gameObject().setActive(true);
    if (retriesFailedPicture) invoke("changeIconAD", kRetrySeconds);
    co_return;
  }
  showPicture(path);
  if (iconText) {
    std::string text = entry.text;
    for (char& c : text)
      if (c == '#') c = '\n';
    iconText->text = text;
    iconText->gameObject().setActive(true);
  }
  // Armed only once this picture is up, so a slow download delays the next change instead of
  // overlapping it. The method is named by a string, which a rename must follow.
  if (reflashTime > 0) invoke("changeIconAD", static_cast<float>(reflashTime));
}

void IconAdManager::showPicture(const std::string& path) {
  if (!iconImage) return;
  // Measured once, before the first resize. Taking it again later would measure an already fitted
  // picture, and the place would shrink from one icon to the next.
  if (boxWidth_ <= 0) {
    boxWidth_ = iconImage->width;
    boxHeight_ = iconImage->height;
  }
  const float width = boxWidth_, height = boxHeight_;
  iconImage->sprite = path;
  // The whole downloaded image, fitted into the icon's place.
  if (iconImage->makePixelPerfect() && iconImage->width > 0 && iconImage->height > 0) {
    // The smaller ratio keeps the proportions and fits both sides: a 200 x 50 picture in a 100 x
    // 100 place gets min(0.5, 2) = 0.5 and becomes 100 x 25.
    const float k = std::min(width / iconImage->width, height / iconImage->height);
    iconImage->width *= k;
    iconImage->height *= k;
  }
  iconImage->gameObject().setActive(true);
}

void IconAdManager::changeIconAD() {
  // With a single entry there is nothing to change to; no load starts, so the timer is not armed
  // again.
  if (numOfLine <= 1) return;
  // Wraps round: with 3 entries, 2 is followed by 0.
  iconNo = (iconNo + 1) % numOfLine;
  iconImageLoad();
}

void IconAdManager::pushIconAD() {
  std::string address = default_Android_URL;
  // The default link serves until a list is in. After that an entry with an unusable link opens
  // nothing, and the default is not used in its place.
  if (numOfLine > 0 && iconNo >= 0 && iconNo < numOfLine) address = iconData[static_cast<std::size_t>(iconNo)].androidURL;
  if (!isWebAddress(address)) {
    log::warning("icon ad: its link is not an http or https address; nothing opens");
    return;
  }
  if (Share* share = scene().platform().share) share->openURL(address);
}

}  // namespace gacha
