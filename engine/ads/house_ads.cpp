#include "engine/ads/house_ads.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace gacha {
namespace {

// Design pixels (the UI's 640-wide space) per density-independent pixel.
constexpr float kDesignWidth = 640;
constexpr float kDesignPerDp = kDesignWidth / HouseAdNetwork::kScreenWidthDp;

// Draw depths: above every panel of the game, below its opening (200 up) for the views; the full-screen
// ads above everything.
constexpr int kViewDepth = 180;
// The panel's parts use this depth and the three above it.
constexpr int kFullScreenDepth = 1000;

constexpr Color kInk = Color::bytes(0x4a, 0x36, 0x56);
constexpr Color kInkSoft = Color::bytes(0x7a, 0x5f, 0x86);
constexpr Color kRose = Color::bytes(0xe9, 0x74, 0x9f);

// The layer is set on each object because uiCamera() picks its camera by that layer. `at` is
// relative to the parent, in design pixels.
GameObject& uiObject(Scene& scene, const std::string& name, GameObject& parent, Vec2 at = {}) {
  GameObject& o = scene.create(name, &parent);
  o.layer = kLayerUi;
  o.transform().localPosition = {at.x, at.y, 0};
  return o;
}

Picture& picture(Scene& scene, const std::string& name, const std::string& path, GameObject& parent, Vec2 at,
                 Vec2 size, int depth) {
  auto& p = uiObject(scene, name, parent, at).addComponent<Picture>();
  p.sprite = path;
  p.width = size.x;
  p.height = size.y;
  p.setDepth(depth);
  return p;
}

// A picture as large as fits in `box`, keeping its proportions.
Picture& fittedPicture(Scene& scene, const std::string& name, const std::string& path, GameObject& parent, Vec2 at,
                       float box, int depth) {
  Picture& p = picture(scene, name, path, parent, at, {box, box}, depth);
  // Without a natural size the picture stays a square of `box`. Otherwise it is scaled either way
  // to touch the box: 200x100 in a box of 76 becomes 76x38, and a smaller picture is enlarged.
  if (p.makePixelPerfect() && p.width > 0 && p.height > 0) {
    const float k = std::min(box / p.width, box / p.height);
    p.width *= k;
    p.height *= k;
  }
  return p;
}

Label& label(Scene& scene, const std::string& name, const std::string& text, GameObject& parent, Vec2 at, Vec2 size,
             int fontSize, Color color, int depth) {
  auto& l = uiObject(scene, name, parent, at).addComponent<Label>();
  l.text = text;
  l.width = size.x;
  l.height = size.y;
  l.fontSize = fontSize;
  l.bold = true;
  l.color = color;
  l.setDepth(depth);
  return l;
}

// The screen's height in design pixels, and the safe area's bottom edge above the screen's, likewise.
float designHeight(const Scene& scene) {
  const Screen* screen = scene.platform().screen;
  // The fallback height also avoids a division by zero while the screen has no size. Otherwise a
  // 750x1500 screen gives 1280.
  if (!screen || screen->width() <= 0 || screen->height() <= 0) return 1136;
  return kDesignWidth * static_cast<float>(screen->height()) / static_cast<float>(screen->width());
}

float designSafeBottom(const Scene& scene) {
  const Screen* screen = scene.platform().screen;
  if (!screen || screen->width() <= 0) return 0;
  // Scaled by the width, as the height is, because design pixels are square: an inset of 54 on a
  // screen 1080 wide becomes 32.
  return std::max(0.0f, screen->safeArea().y) * kDesignWidth / static_cast<float>(screen->width());
}

// The UI camera: an enabled camera that sees the UI layer and is not the stage's main one.
const Camera* uiCamera(const Scene& scene) {
  // Takes the first match; callers must handle null when no such camera is enabled.
  for (const Camera* camera : scene.findObjectsOfType<Camera>())
    if (camera->enabled && !camera->isMain && (camera->cullingMask & (1u << kLayerUi))) return camera;
  return nullptr;
}

// Keeps a view where its position says, whatever the screen: across the bottom of the safe area, or centred.
class HousePlacement : public Behaviour {
 public:
  AdPosition position = AdPosition::Bottom;
  float height = 0;  // design pixels

  void awake() override { place(); }
  // Placed again on every update, so a change of screen size or safe area is followed without any
  // event.
  void update() override { place(); }

 private:
  void place() {
    const float h = designHeight(scene());
    // The origin is the screen's centre. With a height of 1280, a safe inset of 32 and a view 100
    // high, y is -640 + 32 + 50 = -558.
    const float y = position == AdPosition::Bottom ? -h / 2 + designSafeBottom(scene()) + height / 2 : 0;
    transform().localPosition = {0, y, 0};
  }
};

// The root every house object hangs from, per scene; its behaviour runs the loads' delays in real time.
class HouseAdRoot : public Behaviour {};

// Finds the scene's root by name and behaviour, or creates it on first use. A root already waiting
// to be destroyed is passed over, so new views and loads do not hang from an object about to go.
HouseAdRoot& rootOf(Scene& scene) {
  for (GameObject* o : scene.roots())
    if (o->name == HouseAdNetwork::kRootName && !o->destroyPending())
      if (auto* root = o->getComponent<HouseAdRoot>()) return *root;
  GameObject& o = scene.create(HouseAdNetwork::kRootName);
  o.layer = kLayerUi;
  // Lets everything below be laid out in design pixels: 640 of them span 6.4 world units.
  o.transform().localScale = {0.01f, 0.01f, 1};
  return o.addComponent<HouseAdRoot>();
}

// Fills a view's frame with a creative, laid out for its format.
void fillCreative(Scene& scene, GameObject& face, const HouseCreative& ad, Vec2 size, bool banner,
                  const std::function<void(const std::string&)>& open) {
  for (GameObject* child : face.children()) scene.destroy(*child);
  if (banner) {
    fittedPicture(scene, "adPicture", ad.picture, face, {-size.x / 2 + 136, -2}, 76, kViewDepth + 1);
    label(scene, "adHeadline", ad.headline, face, {60, 16}, {420, 40}, 26, kInk, kViewDepth + 1);
    label(scene, "adLine", ad.line, face, {60, -22}, {420, 30}, 20, kInkSoft, kViewDepth + 1);
  } else {
    // The line takes two rows rather than shrinking below what a phone's reader can read.
    fittedPicture(scene, "adPicture", ad.picture, face, {0, 44}, 104, kViewDepth + 1);
    label(scene, "adHeadline", ad.headline, face, {0, -30}, {280, 30}, 20, kInk, kViewDepth + 1);
    label(scene, "adLine", ad.line, face, {0, -80}, {280, 54}, 20, kInkSoft, kViewDepth + 1);
  }
  auto* button = face.getComponent<Button>();
  if (!button) button = &face.addComponent<Button>();
  button->onClickHandler = nullptr;
  if (!ad.address.empty() && open) button->onClickHandler = [open, address = ad.address] { open(address); };
}

// ---- Banner-type views ----

class HouseBannerView final : public BannerView {
 public:
  HouseBannerView(HouseAdNetwork& network, Scene& scene, AdSize size, AdPosition position)
      : network_(network), scene_(scene), state_(std::make_shared<State>()) {
    const Vec2 design{static_cast<float>(size.width) * kDesignPerDp, static_cast<float>(size.height) * kDesignPerDp};
    // Every size other than the medium rectangle is laid out as a banner and takes the banner's
    // name, whatever its position.
    const bool banner = !(size == kMediumRectangle);
    const char* name = banner                               ? HouseAdNetwork::kBannerName
                       : position == AdPosition::Bottom ? HouseAdNetwork::kBottomRectName
                                                          : HouseAdNetwork::kCenterRectName;
    GameObject& holder = uiObject(scene, name, rootOf(scene).gameObject());
    auto& place = holder.addComponent<HousePlacement>();
    place.position = position;
    place.height = design.y;
    Picture& frame = picture(scene, "adFrame", banner ? "Ads/banner_frame" : "Ads/rect_frame", holder, {}, design,
                             kViewDepth);
    frame.raycastTarget = true;  // a banner takes the touches that land on it, as a real one does
    // Starts inactive, so no empty frame appears before the first load succeeds.
    holder.setActive(false);
    state_->holder = &holder;
    state_->face = &frame.gameObject();
    state_->size = design;
    state_->banner = banner;
  }

  void loadAd() override {
    // Each call takes a new number, and a delayed call whose number is no longer the latest gives
    // up. After two quick calls only the second fills the view, and the rotation of creatives
    // advances once.
    const int request = ++state_->requests;
    std::weak_ptr<State> weak = state_;
    HouseAdNetwork* network = &network_;
    Scene* scene = &scene_;
    rootOf(scene_).invokeRealtime("loadBanner", network_.settings.loadSeconds, [weak, request, network, scene] {
      // The lock is tested before `network` is used: a living state means that this request's view
      // data still exists. Failure is read from the settings when the delay ends, not when the
      // load was asked for.
      auto s = weak.lock();
      // A newer request answers for itself; a failed load leaves the view as it was.
      if (!s || s->requests != request || network->settings.failBanners || !s->face) return;
      fillCreative(*scene, *s->face, network->nextCreative(), s->size, s->banner, network->openAddress);
      // Stays true from the first success on, so later failed loads keep the old creative visible.
      // A view hidden during the load stays hidden until show().
      s->loaded = true;
      s->refresh();
    });
  }
  void show() override {
    state_->hidden = false;
    state_->refresh();
  }
  void hide() override {
    state_->hidden = true;
    state_->refresh();
  }
  bool isVisible() const override { return state_->loaded && !state_->hidden; }

 private:
  struct State {
    Ref<GameObject> holder, face;
    Vec2 size;
    bool banner = true;
    bool hidden = false;
    bool loaded = false;
    int requests = 0;
    // The single place that switches the holder, active exactly when a creative is loaded and the
    // view is not hidden. show() before the first load therefore displays nothing yet.
    void refresh() {
      if (holder) holder->setActive(loaded && !hidden);
    }
  };
  HouseAdNetwork& network_;
  Scene& scene_;
  std::shared_ptr<State> state_;
};

// ---- Full-screen ads ----

// What a full-screen house ad shares with the panel that shows it.
struct FullScreenState {
  bool rewarded = false;
  bool shown = false;
  bool destroyed = false;
  bool earned = false;
  bool appPaused = false;  // the app was told it paused for this ad
  float seconds = 0;  // length of the countdown
  float elapsed = 0;
  PointerState pointer;  // this frame's pointer, taken from the game
  FullScreenAdEvents events;
  std::function<void(const AdReward&)> onEarned;
  Ref<GameObject> panel;
  Ref<Widget> close;
  Ref<Label> countdown;
  Ref<Label> closeWarning;  // says, while the countdown runs, that closing gives nothing
  Ref<Widget> character;
  std::string response;
};

// The countdown's text: whole seconds left, then the reward.
std::string countdownText(float left) {
  // Rounding up means 4.2 seconds left reads as 5, and the count does not show 0 before the reward
  // text replaces it.
  if (left <= 0) return "ごほうび ゲット!";
  return "あと " + std::to_string(static_cast<int>(std::ceil(left))) + " びょう";
}

// Runs a shown full-screen ad: the countdown, the character's hop, and the close button's press.
class HouseFullScreen : public Behaviour {
 public:
  std::shared_ptr<FullScreenState> state;

  void update() override {
    FullScreenState& s = *state;
    const float dt = scene().time().unscaledDeltaTime;
    s.elapsed += dt;
    if (s.character) {
      // A happy hop every 0.6 s.
      const float phase = std::fmod(s.elapsed, 0.6f) / 0.6f;
      s.character->transform().localPosition.y = baseY + 36 * std::sin(phase * 3.14159265f);
    }
    if (s.rewarded) {
      const float left = s.seconds - s.elapsed;
      if (s.countdown) s.countdown->text = countdownText(left);
      if (left <= 0 && !s.earned) {
        s.earned = true;
        if (s.countdown) s.countdown->color = kRose;
        if (s.closeWarning) s.closeWarning->gameObject().setActive(false);
        if (s.onEarned) s.onEarned(AdReward{"coin", 1});
      }
    }
    if (s.pointer.pressed && s.close && pressedOn(*s.close, s.pointer.screenPosition)) closePanel();
  }

  float baseY = 0;

 private:
  // Widgets are tested in world space, so the screen point goes through the UI camera first.
  // Without such a camera no press counts.
  bool pressedOn(const Widget& widget, Vec2 screen) const {
    const Camera* camera = uiCamera(scene());
    if (!camera) return false;
    const Vec3 world = camera->screenToWorldPoint({screen.x, screen.y, 0});
    return widget.containsWorldPoint(world.xy());
  }
  // Input returns and the panel is dropped before the closed event, so the handler finds the game
  // usable again. If that handler destroys the ad, destroy() sees no panel and leaves the resume
  // signal to the last line here. The exchange sends that signal only if the pause was sent.
  void closePanel() {
    std::shared_ptr<FullScreenState> s = state;  // the panel goes with this behaviour
    Scene& sc = scene();
    sc.setInputFilter(nullptr);
    if (s->panel) sc.destroy(*s->panel);
    s->panel.reset();
    if (s->events.closed) s->events.closed();
    if (std::exchange(s->appPaused, false)) sc.applicationPause(false);
  }
};

void buildPanel(HouseAdNetwork& network, Scene& scene, const std::shared_ptr<FullScreenState>& s) {
  GameObject& root = rootOf(scene).gameObject();
  GameObject& panel = uiObject(scene, s->rewarded ? HouseAdNetwork::kRewardedName : HouseAdNetwork::kAppOpenName, root);
  const float h = designHeight(scene);
  Picture& dim = picture(scene, "adBackdrop", "Ads/white", panel, {}, {kDesignWidth, h + 4}, kFullScreenDepth);
  dim.color = Color{0.16f, 0.11f, 0.2f, 0.86f};
  dim.raycastTarget = true;
  const float cardH = 840, scale = std::min(1.0f, (h - 40) / cardH);
  GameObject& card = uiObject(scene, "adCard", panel);
  card.transform().localScale = {scale, scale, 1};
  picture(scene, "adFrame", "Ads/video_frame", card, {}, {600, cardH}, kFullScreenDepth + 1);
  Picture& logo = picture(scene, "adLogo", "Logo/title", card, {0, 300}, {420, 150}, kFullScreenDepth + 2);
  if (logo.makePixelPerfect() && logo.width > 420) {
    logo.height *= 420 / logo.width;
    logo.width = 420;
  }
  auto& runner = panel.addComponent<HouseFullScreen>();
  runner.state = s;
  runner.baseY = 40;
  Picture& hero = fittedPicture(scene, "adCharacter", network.featuredPicture(scene), card, {0, runner.baseY}, 300,
                                kFullScreenDepth + 2);
  s->character = &hero;
  const HouseCreative& ad = network.nextCreative();
  label(scene, "adHeadline", s->rewarded ? ad.headline : "おかえりなさい!", card, {0, -172}, {520, 50}, 32, kInk,
        kFullScreenDepth + 2);
  label(scene, "adLine", s->rewarded ? ad.line : "きょうも カプセルを まわそう", card, {0, -226}, {520, 40}, 22,
        kInkSoft, kFullScreenDepth + 2);
  if (s->rewarded) {
    Label& count = label(scene, HouseAdNetwork::kCountdownName, countdownText(s->seconds), card, {0, -318},
                         {400, 56}, 34, kInk, kFullScreenDepth + 2);
    s->countdown = &count;
    // Closed early, a video pays nothing: the player is told before reaching for the close button.
    Label& warning = label(scene, HouseAdNetwork::kCloseWarningName, HouseAdNetwork::kCloseWarningText, card,
                           {0, -372}, {520, 36}, 22, kRose, kFullScreenDepth + 2);
    warning.gameObject().setActive(s->seconds > 0);
    s->closeWarning = &warning;
  }
  Picture& close = picture(scene, HouseAdNetwork::kCloseButtonName, "UI/btn_close", card, {246, 366}, {80, 80},
                           kFullScreenDepth + 3);
  close.makePixelPerfect();
  close.gameObject().addComponent<Button>();  // found and pressed by name; the panel itself takes the press
  s->close = &close;
  s->panel = &panel;
}

class HouseFullScreenAd final : public FullScreenAd {
 public:
  HouseFullScreenAd(HouseAdNetwork& network, Scene& scene, bool rewarded, std::string response)
      : network_(network), scene_(scene), state_(std::make_shared<FullScreenState>()) {
    state_->rewarded = rewarded;
    state_->response = std::move(response);
  }

  bool canShowAd() const override { return !state_->shown && !state_->destroyed; }

  void show(FullScreenAdEvents events, std::function<void(const AdReward&)> earned) override {
    // A refused show reports through the new events and leaves the stored ones alone, so a second
    // call cannot disturb an ad already on screen.
    if (!canShowAd()) {
      if (events.failedToOpen) events.failedToOpen(state_->destroyed ? "The ad was destroyed." : "The ad was shown already.");
      return;
    }
    FullScreenState& s = *state_;
    s.shown = true;
    s.events = std::move(events);
    s.onEarned = std::move(earned);
    // A negative setting counts as 0, which pays the reward on the first update. The seconds must
    // be set before buildPanel(), which writes them into the label.
    s.seconds = std::max(0.0f, network_.settings.videoSeconds);
    buildPanel(network_, scene_, state_);
    // The ad covers the app: the game sees no pointer, and is told the app went away until the ad closes.
    std::weak_ptr<FullScreenState> weak = state_;
    // The pointer is copied for the panel and then blanked for the game. If the state is gone, the
    // game's pointer is still blanked until the filter is removed.
    scene_.setInputFilter([weak](InputState& input) {
      if (auto locked = weak.lock()) locked->pointer = input.pointer;
      input.pointer = PointerState{};
    });
    // Told on the next step of the frame loop, never from inside another signal or a button's click.
    Scene* scene = &scene_;
    rootOf(scene_).invokeRealtime("adCoversApp", 0, [weak, scene] {
      auto locked = weak.lock();
      // An ad closed or destroyed before this step has no panel, so no pause is sent that nothing
      // would end.
      if (!locked || !locked->panel || locked->appPaused) return;
      locked->appPaused = true;
      scene->applicationPause(true);
    });
    // Both events fire inside show(), opened first, before the game is told of the pause.
    if (s.events.opened) s.events.opened();
    if (s.events.impression) s.events.impression();
  }

  // Takes down a visible panel without raising the closed event. The filter is removed only when
  // this ad has a panel up, so destroying a finished ad leaves alone a filter that another ad has
  // set. Repeated calls do nothing.
  void destroy() override {
    if (state_->destroyed) return;
    state_->destroyed = true;
    if (state_->panel) {
      scene_.destroy(*state_->panel);
      state_->panel.reset();
      scene_.setInputFilter(nullptr);
      if (std::exchange(state_->appPaused, false)) scene_.applicationPause(false);
    }
  }

  std::string responseInfo() const override { return state_->response; }

 private:
  HouseAdNetwork& network_;
  Scene& scene_;
  std::shared_ptr<FullScreenState> state_;
};

}  // namespace

// The list reads the page address from `settings`, because `s` has been moved from by then. Only
// the last creative has an address; the others are empty and get no click handler.
HouseAdNetwork::HouseAdNetwork(HouseAdSettings s) : settings(std::move(s)) {
  creatives_ = {
      {"UI/btn_book", "ずかんを ぜんぶ うめよう!", "255しゅるいの なかまが まってるよ", ""},
      {"UI/btn_coin", "コインは トレイに たまるよ", "ゆびで なぞって ぜんぶ あつめよう", ""},
      {"Book/btn_comic", "ダブりで まんがが ひらく!", "15こ ダブるごとに おはなしの つづき", ""},
      {"Logo/quarnelo", "クワルネロの アプリ", "ほかの ゲームも あそんでみてね", settings.developerPage},
  };
}

// One position serves banners and full-screen ads alike, so they share a single rotation: with
// four creatives the fifth call returns the first again. The index is kept wrapped and cannot
// overflow.
const HouseCreative& HouseAdNetwork::nextCreative() {
  const HouseCreative& c = creatives_[next_ % creatives_.size()];
  next_ = (next_ + 1) % creatives_.size();
  return c;
}

std::string HouseAdNetwork::featuredPicture(const Scene& scene) const {
  // `featuredCharacter` is optional; when it is unset or returns an empty path, the fixed picture
  // below is used.
  std::string picture = featuredCharacter ? featuredCharacter(scene) : std::string();
  return picture.empty() ? "Dots/001" : picture;
}

std::unique_ptr<BannerView> HouseAdNetwork::createBannerView(Scene& scene, const std::string& /*unitId*/, AdSize size,
                                                             AdPosition position) {
  return std::make_unique<HouseBannerView>(*this, scene, size, position);
}

AdSize HouseAdNetwork::anchoredAdaptiveBannerSize(int widthDp) const {
  // About a sixth of the width, as adaptive banners are: the whole design width makes the banner strip.
  const int height = std::clamp(static_cast<int>(std::lround(widthDp * kBannerStripHeight / kDesignWidth)), 50,
                                static_cast<int>(kBannerStripHeight));
  return {widthDp, height};
}

float HouseAdNetwork::deviceScale() const {
  // Without a usable screen this falls back to design pixels per dp. Otherwise it gives screen
  // pixels per dp, measured over the safe area's width when that is known.
  if (!screen || screen->width() <= 0) return kDesignWidth / kScreenWidthDp;
  return static_cast<float>(screen->safeArea().width > 0 ? screen->safeArea().width : screen->width()) /
         kScreenWidthDp;
}

void HouseAdNetwork::loadRewardedAd(Scene& scene, const std::string& unitId, FullScreenAdLoaded done) {
  loadFullScreen(scene, true, unitId, std::move(done));
}

void HouseAdNetwork::loadAppOpenAd(Scene& scene, const std::string& unitId, FullScreenAdLoaded done) {
  loadFullScreen(scene, false, unitId, std::move(done));
}

// Shared by both kinds of full-screen load. `done` is called once, with an ad or with null and a
// message, after the delay. The delayed call holds plain pointers to the network and the scene, so
// both must outlive a pending load.
void HouseAdNetwork::loadFullScreen(Scene& scene, bool rewarded, const std::string& unitId, FullScreenAdLoaded done) {
  Scene* sc = &scene;
  // Numbered on request, so a failed load uses up a number and the response texts can skip some.
  const int serial = ++served_;
  rootOf(scene).invokeRealtime(rewarded ? "loadRewarded" : "loadAppOpen", settings.loadSeconds,
                               [this, sc, rewarded, unitId, serial, done = std::move(done)] {
                                 // Read when the delay ends, so changing the setting during the
                                 // wait affects loads already under way.
                                 if (rewarded ? settings.failRewarded : settings.failAppOpen) {
                                   done(nullptr, "No fill: the house network was told to fail.");
                                   return;
                                 }
                                 const std::string response = std::string("house ad #") + std::to_string(serial) +
                                                              (rewarded ? " (rewarded, " : " (app open, ") + unitId + ")";
                                 done(std::make_unique<HouseFullScreenAd>(*this, *sc, rewarded, response), "");
                               });
}

}  // namespace gacha
