// The two icon ads beside the dome: a picture with a line under it, each driven by its own list address
// from the advertising settings. The shipped settings set none, so both keep their picture (a capsule
// tile) and open the developer page.

#include "scene/build_icon_ads.h"

#include "platform/ui.h"
#include "scene/hud_layout.h"
#include "scene/ui_kit.h"
#include "services/ad_settings.h"
#include "services/icon_ad_manager.h"

namespace gacha {
namespace {

using namespace ui_kit;

constexpr float kIconSize = 80;
constexpr float kIconFromTop = 330;  // the icon's centre below the top edge, beside the dome's widest part
constexpr int kIconDepth = 14;

template <class Manager>
Manager& iconAd(Scene& scene, GameObject& root, const char* name, Vec2 point, float x) {
  GameObject& place = anchored(scene, std::string(name) + "Anchor", root, point);
  Button& icon = button(scene, name, "Ads/icon_default", place, {x, -kIconFromTop}, kIconDepth);
  auto& picture = *icon.gameObject().getComponent<Picture>();
  const float k = picture.width > 0 ? std::min(kIconSize / picture.width, kIconSize / picture.height) : 1;
  picture.width = picture.width > 0 ? picture.width * k : kIconSize;
  picture.height = picture.height > 0 ? picture.height * k : kIconSize;
  Label& text = label(scene, std::string(name) + "Text", "おすすめ", place, {x, -kIconFromTop - 58}, {104, 34}, 22,
                      kIconDepth);
  text.bold = true;
  text.color = kInk;
  text.effect = TextEffect::Outline;
  text.effectColor = Color::white();
  text.effectDistance = {2, 2};
  auto& manager = icon.gameObject().addComponent<Manager>();
  manager.iconImage = &picture;
  manager.iconText = &text;
  manager.defaultImage = "Ads/icon_default";
  icon.onClick.push_back({&manager, "pushIconAD"});
  return manager;
}

}  // namespace

void buildIconAds(Scene& scene, GameObject& uiRoot) {
  const AdSettings settings = AdSettings::load(scene.platform().resources);
  const float reflash = settings.seconds("reflashTime", 10, 3600);
  auto& first = iconAd<IconAdManager>(scene, uiRoot, "iconAD", {0, 1}, 54);
  first.textURL = settings.address("textURL");
  auto& second = iconAd<IconAdManager2>(scene, uiRoot, "iconAD2", {1, 1}, -54);
  second.Android_textURL = settings.address("Android_textURL");
  second.iOS_textURL = settings.address("iOS_textURL");
  for (IconAdManager* m : {static_cast<IconAdManager*>(&first), static_cast<IconAdManager*>(&second)}) {
    m->default_Android_URL = settings.address("default_Android_URL");
    m->default_iOS_URL = settings.address("default_iOS_URL");
    m->reflashTime = static_cast<std::int32_t>(reflash);
  }
}

}  // namespace gacha
