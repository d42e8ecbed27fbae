// Every screen a player meets, at the window sizes players hold: the design phone, a 390-point phone, a tall
// 720 x 1680 phone, the narrowest supported window and a wide desktop window. On each screen every control
// that can take a touch has a touch area of at least 44 points, every text is drawn at 11 points or more
// (after shrinking to its box), no two controls that take touches overlap, and nothing lies off screen;
// the ad rectangles stay on screen and leave the restock window's art in view.
//
// Points are window pixels: the game's 640 design pixels across are as many points as its column is wide.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "collection/get_item.h"
#include "collection/odds_panel.h"
#include "collection/settings_panel.h"
#include "sdl/game_screen.h"
#include "sdl/text_renderer.h"
#include "desktop_fixture.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "scene/scene_fixture.h"

namespace gacha::test {
namespace {

constexpr float kMinTouchPoints = 44, kMinTextPoints = 11;

struct Window {
  int width, height;
};

std::ostream& operator<<(std::ostream& out, const Window& w) { return out << w.width << "x" << w.height; }

struct Box {
  float left, bottom, right, top;
  float width() const { return right - left; }
  float height() const { return top - bottom; }
  bool contains(const Box& o) const { return left <= o.left && right >= o.right && bottom <= o.bottom && top >= o.top; }
  bool overlaps(const Box& o) const {
    // A pixel of slack: pictures that meet edge to edge do not overlap.
    return left < o.right - 1 && o.left < right - 1 && bottom < o.top - 1 && o.bottom < top - 1;
  }
};

class ScreenLayoutTest : public GameSceneTest, public ::testing::WithParamInterface<Window> {
 protected:
  void SetUp() override {
    sdl::GameScreen fitted;
    fitted.fit(GetParam().width, GetParam().height);
    screen.resize(fitted.width(), fitted.height());
    pointsPerPixel_ = static_cast<float>(fitted.viewport().w) / static_cast<float>(fitted.width());
    withAds = true;
    prefs.set("TUTORIALSTAGE", 11);
    prefs.set("NUMOFCOIN", 4);
    prefs.set("NUMOFSAME", 44);
    launch(false);
    until(8);
  }

  const Camera& ui() { return *scene().find("UI Camera")->getComponent<Camera>(); }

  Box onScreen(const Widget& w) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vec3& corner : w.worldCorners()) {
      const Vec2 p = ui().worldToScreenPoint(corner).xy();
      b = {std::min(b.left, p.x), std::min(b.bottom, p.y), std::max(b.right, p.x), std::max(b.top, p.y)};
    }
    return b;
  }

  static bool seen(const Widget& w) {
    return w.gameObject().activeInHierarchy() && w.visible() && w.effectiveColor().a > 0.05f;
  }

  /// The buttons that a touch at their centre reaches: those a veil or a window covers are left out.
  std::vector<const Widget*> reachableControls() {
    std::vector<const Widget*> out;
    UiInput& input = scene().system<UiInput>();
    const float h = static_cast<float>(screen.height());
    for (const Button* b : scene().findObjectsOfType<Button>()) {
      if (!b->isActiveAndEnabled() || !b->isEnabled) continue;
      const Widget* w = b->gameObject().getComponent<Widget>();
      if (!w || !seen(*w)) continue;
      const Box box = onScreen(*w);
      // A veil that closes its window on a touch beside it is no control of its own; a control waiting out of
      // the view (the book's buttons beside it) is not on this screen.
      if (box.width() >= 600 && box.height() >= h * 0.8f) continue;
      if (box.right <= 0 || box.left >= 640 || box.top <= 0 || box.bottom >= h) continue;
      const Vec2 centre{(box.left + box.right) / 2, (box.bottom + box.top) / 2};
      if (UiInput::buttonFor(input.hitTest(centre)) != b) continue;
      out.push_back(w);
    }
    return out;
  }

  void checkScreen(const std::string& name) {
    SCOPED_TRACE(name);
    const float h = static_cast<float>(screen.height());
    const float minTouch = scene().system<UiInput>().minTouchSize;
    const std::vector<const Widget*> controls = reachableControls();
    EXPECT_FALSE(controls.empty()) << name << " offers nothing to press";
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const Widget& w = *controls[i];
      const std::string id = w.gameObject().name;
      const Box b = onScreen(w);
      const float touch = std::min(std::max(b.width(), minTouch), std::max(b.height(), minTouch)) * pointsPerPixel_;
      EXPECT_GE(touch, kMinTouchPoints) << name << ": " << id << "'s touch area";
      EXPECT_TRUE(b.left >= -1 && b.right <= 641 && b.bottom >= -1 && b.top <= h + 1)
          << name << ": " << id << " lies off screen (" << b.left << ", " << b.bottom << ") - (" << b.right << ", "
          << b.top << ")";
      // A button standing wholly on a surface that takes touches itself (the share button on the card) is
      // placed there; one that runs over another's edge is not.
      for (std::size_t k = 0; k < i; ++k) {
        const Box o = onScreen(*controls[k]);
        EXPECT_FALSE(b.overlaps(o) && !b.contains(o) && !o.contains(b))
            << name << ": " << id << " overlaps " << controls[k]->gameObject().name;
      }
    }
    for (const Label* l : scene().findObjectsOfType<Label>()) {
      if (l->text.empty() || !seen(*l)) continue;
      const Box b = onScreen(*l);
      // Off screen text is no text read: it is out of the way (a panel waiting beside the view).
      if (b.right < 0 || b.left > 640 || b.top < 0 || b.bottom > h) continue;
      if (b.width() < 1 || b.height() < 1) continue;  // scaled to nothing: waiting to pop up
      const float drawnPerDesign = b.width() / std::max(l->width, 1.0f);
      const float points = static_cast<float>(text_.layout(*l).fontSize) * drawnPerDesign * pointsPerPixel_;
      EXPECT_GE(points, kMinTextPoints - 0.05f)
          << name << ": \"" << l->text << "\" (" << l->gameObject().name << ") is drawn at " << points << " points";
    }
  }

  float pointsPerPixel_ = 1;
  Offscreen offscreen_{64, 64};
  sdl::TextRenderer text_{offscreen_.renderer()};
};

TEST_P(ScreenLayoutTest, TheMachineTheTrayAndTheBook) {
  checkScreen("machine");
  camera().ScrollToCoinScene();
  until(now() + 3);
  checkScreen("tray");
  camera().ScrollToGachaScene();
  until(now() + 3);
  camera().switchCollectionWindow();
  until(now() + 3);
  checkScreen("book");
  // A key holder's plate takes touches through its widest collider.
  const Camera& stage = *Camera::main(scene());
  int plates = 0;
  for (const BoxCollider* c : scene().findObjectsOfType<BoxCollider>()) {
    if (c->gameObject().name != "KeyHolderBack" || !c->isActiveAndEnabled() || !c->isTrigger) continue;
    const Transform& t = c->transform();
    const Vec3 s = t.lossyScale(), at = t.position();
    const Vec2 lo = stage.worldToScreenPoint({at.x - c->size.x * s.x / 2, at.y, 0}).xy();
    const Vec2 hi = stage.worldToScreenPoint({at.x + c->size.x * s.x / 2, at.y, 0}).xy();
    EXPECT_GE((hi.x - lo.x) * pointsPerPixel_, kMinTouchPoints) << "a key holder";
    ++plates;
  }
  EXPECT_EQ(plates, 15);
}

TEST_P(ScreenLayoutTest, TheCardAfterACapsuleAndTheStoryComic) {
  controller().showNativeADforNewItem();
  scene().find("GetItem")->getComponent<GetItem>()->itemWindowOpen(true);
  until(now() + 2);
  checkScreen("card");
  const GameObject* rect = scene().find("HouseAds/rectAdBottom/adFrame");
  ASSERT_NE(rect, nullptr) << "the reveal's rectangle is up";
  const Box ad = onScreen(*rect->getComponent<Widget>());
  EXPECT_GE(ad.bottom, 0) << "the reveal's rectangle runs off the bottom edge";
  scene().find("Itemwindow")->getComponent<Button>()->click();
  until(now() + 3);
  camera().eventName = MainCameraScript::ALIEN;
  driver.frames(1);
  until(now() + 5);
  checkScreen("story comic");
  camera().endAlienDemo();
  until(now() + 4);
  camera().switchCollectionWindow();
  until(now() + 3);
  camera().presentBtnBook();
  until(now() + 5);
  checkScreen("comics of the book");
}

TEST_P(ScreenLayoutTest, TheWindows) {
  auto* settings = scene().find("SettingsPanel")->getComponent<SettingsPanelScript>();
  settings->openSettings();
  until(now() + 1);
  checkScreen("settings");
  settings->closeSettings();
  until(now() + 1);
  auto* odds = scene().find("OddsPanel")->getComponent<OddsPanelScript>();
  odds->openOdds();
  until(now() + 1);
  checkScreen("odds");
  odds->closeOdds();
  until(now() + 1);
  scene().find("menuButton")->getComponent<Button>()->click();
  until(now() + 0.5);
  checkScreen("link menu");
  scene().find("menuButton")->getComponent<Button>()->click();
  until(now() + 0.5);
  camera().feverButton->setActive(true);
  driver.frames(2);
  checkScreen("fever offer");
  camera().feverButton->setActive(false);
  controller().numOfCapsule = 0;
  camera().openGameFeatWindow();
  until(now() + 3);
  checkScreen("restock window");
  // The window stands clear of the icon ads, and its rectangle leaves the row of its sleepy machine, time
  // left and clock (the window's lowest 152 of 548 px) in view.
  GameObject* windowObject = scene().find("gameFeatWindow");
  ASSERT_NE(windowObject, nullptr);
  GameObject* panel = windowObject->find("panel");
  ASSERT_NE(panel, nullptr);
  const Box window = onScreen(*panel->getComponent<Widget>());
  for (const char* icon : {"iconAD", "iconAD2"}) {
    const GameObject* o = scene().find(icon);
    ASSERT_NE(o, nullptr) << icon;
    EXPECT_FALSE(window.overlaps(onScreen(*o->getComponent<Widget>()))) << icon;
  }
  const GameObject* rect = scene().find("HouseAds/rectAdCenter/adFrame");
  ASSERT_NE(rect, nullptr) << "the restock window's rectangle is up";
  const Box ad = onScreen(*rect->getComponent<Widget>());
  EXPECT_GE(ad.bottom - window.bottom, window.height() * 152 / 548 - 1) << "the rectangle covers the window's art";
  EXPECT_TRUE(window.contains(ad)) << "the rectangle runs over the window's edge";
  camera().closeGameFeatWindow();
  until(now() + 2);
  for (auto& owned : controller().isHaveItem) owned = 1;
  camera().showCompMess();
  until(now() + 3);
  checkScreen("completion");
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenLayoutTest,
                         ::testing::Values(Window{640, 1136}, Window{390, 844}, Window{720, 1680}, Window{1280, 720},
                                           Window{360, 640}));

}  // namespace
}  // namespace gacha::test
