#pragma once
// IconAdManager: one promotional icon (a picture and a label) driven by a list downloaded from a configured
// address; IconAdManager2 is the same icon with its list at `Android_textURL` and no retry after a failed
// picture. With no list address (the shipped settings have none) nothing is fetched: the icon keeps its
// scene picture and a press opens `default_Android_URL`.
//
// Hooks:
// - `start` (first frame): `iconDataLoad` when the list address is set.
//
// Downloads are untrusted: the list and the pictures have size limits, list lines are parsed defensively,
// a picture must be a PNG of at most kMaxPictureSide pixels a side, and only http(s) links are ever opened.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"
#include "services/icon_list.h"

namespace gacha {

class Label;
class Picture;

class IconAdManager : public Behaviour {
 public:
  IconAdManager();
  void start() override;

  std::string default_iOS_URL, default_Android_URL;
  std::int32_t reflashTime = 0;  ///< seconds between icon changes; 0: none
  std::string textURL;           ///< the list's address
  std::string defaultImage;      ///< the picture shown when a download fails
  Ref<Label> iconText;
  Ref<Picture> iconImage;
  std::vector<IconData> iconData;
  std::int32_t iconNo = -1;
  std::int32_t numOfLine = -1;

  static constexpr std::size_t kMaxListBytes = 64 * 1024;
  static constexpr std::size_t kMaxPictureBytes = 512 * 1024;
  static constexpr int kMaxPictureSide = 512;
  /// Seconds before another picture is tried after a failed one.
  static constexpr float kRetrySeconds = 10;

  void iconDataLoad();
  void iconImageLoad();
  void changeIconAD();
  void pushIconAD();

  /// The address with the cache breaker "p=" + local time as yyMMddHHmmssfff appended.
  std::string withCacheBreaker(const std::string& address) const;

 protected:
  /// The list's address; IconAdManager2 reads its own.
  virtual const std::string& listAddress() const { return textURL; }
  bool retriesFailedPicture = true;

 private:
  Coroutine loadList();
  Coroutine loadImage();
  void showPicture(const std::string& path);
  /// Pictures kept so far, by address: each address is fetched once a run.
  std::map<std::string, std::string, std::less<>> kept_;
  float boxWidth_ = 0, boxHeight_ = 0;  // the icon's own size, taken from its picture on first use
};

class IconAdManager2 : public IconAdManager {
 public:
  IconAdManager2() { retriesFailedPicture = false; }
  std::string Android_textURL, iOS_textURL;

 protected:
  const std::string& listAddress() const override { return Android_textURL; }
};

}  // namespace gacha
