// The story comic in the whole game scene: comic 4 comes up over the stage and its dog barks once the page
// has faded in, where the page draws it, on any screen; the music steps back while a comic is up; a drag
// scrolls a tall page; the skip stands below a story page and is not offered while reading the book.

#include <gtest/gtest.h>

#include <array>

#include "collection/comic_scroll_cue.h"
#include "collection/demo_panel_script.h"
#include "scene/scene_fixture.h"

namespace gacha::test {
namespace {

class ComicTest : public GameSceneTest {};

TEST_F(ComicTest, ComicFoursDogBarksOnceThePageHasFadedIn) {
  launch(false);
  until(5);
  ASSERT_EQ(camera().scene, MainCameraScript::CRANE);
  controller().numOfGetSame = 45;  // the comic of 45 duplicates is comic 4
  camera().eventName = MainCameraScript::ALIEN;
  driver.frames(1);
  ASSERT_TRUE(camera().isInterstitialADShowing);
  const double start = now();
  until(start + 1 + 2.4);
  EXPECT_EQ(timesPlayed("Sound/dog"), 0) << "not before the page is up";
  until(start + 1 + 3.0);
  ASSERT_EQ(timesPlayed("Sound/dog"), 1);
  EXPECT_EQ(analytics.events.back(), "open_comic_5");
  until(start + 10);
  EXPECT_EQ(timesPlayed("Sound/dog"), 1) << "one bark per showing";
}

TEST_F(ComicTest, EveryPageSaysTheStoryGoesOnButTheLastOneEndsIt) {
  launch(false);
  until(5);
  auto* panel = camera().demoPanel->getComponent<DemoPanelScript>();
  ASSERT_NE(panel, nullptr);
  const GameObject* word = camera().tudukiLabel.get();
  ASSERT_NE(word, nullptr);
  for (auto [page, text] : {std::pair{1, "つづく"}, {109, "つづく"}, {110, "おしまい"}, {4, "つづく"}}) {
    panel->SetDemoNo(page);
    EXPECT_EQ(word->getComponent<Label>()->text, text) << "page " << page;
  }
}

TEST_F(ComicTest, TheMusicStepsBackWhileTheComicIsUpAndADragScrollsItsTallPage) {
  launch(false);
  until(5);
  controller().numOfGetSame = 5;
  camera().eventName = MainCameraScript::ALIEN;
  driver.frames(1);
  const double start = now();
  until(start + 3);
  ASSERT_NE(music("Music/BGM_NORMAL"), nullptr);
  EXPECT_NEAR(music("Music/BGM_NORMAL")->volume, 0.3f, 0.01f) << "faded to 0.3 over 1 s";

  // Comic 1 is taller than its view: a drag up of 400 px brings its lower part in and it stays there.
  auto* view = scene().find("scrollView");
  ASSERT_NE(view, nullptr);
  const float top = view->transform().localPosition.y;
  const Vec2 centre{320, 568};
  driver.input.press(centre);
  driver.frames(1);
  for (int i = 1; i <= 10; ++i) {
    driver.input.moveTo({320, 568 + 40.0f * static_cast<float>(i)});
    driver.frames(1);
  }
  driver.input.release();
  until(now() + 2);
  EXPECT_GT(view->transform().localPosition.y, top + 300) << "the page moved up under the finger";

  tapButton("backButton");
  until(now() + 2.6);
  EXPECT_FALSE(camera().isInterstitialADShowing);
  until(now() + 2.1);
  EXPECT_NEAR(music("Music/BGM_NORMAL")->volume, 1, 0.01f) << "back to full over 2 s";
}

// A tap while a story comic is up offers the skip below the page, clear of what is read; reading the
// book's comics runs nothing by itself, so a tap there offers none.
TEST_F(ComicTest, TheSkipStandsClearOfTheStoryPageAndIsNotOfferedWhileReadingTheBook) {
  launch(false);
  until(5);
  const Camera* ui = scene().find("UI Camera")->getComponent<Camera>();
  const auto tapEmpty = [&] {
    driver.input.press({320, 700});
    driver.frames(1);
    driver.input.release();
    driver.frames(1);
  };
  controller().numOfGetSame = 5;
  camera().eventName = MainCameraScript::ALIEN;
  driver.frames(1);
  until(now() + 3);
  tapEmpty();
  GameObject* skip = scene().find("skipButton2");
  ASSERT_TRUE(skip && skip->activeInHierarchy()) << "a tap offers the skip during a story comic";
  driver.frames(1);
  const auto box = [ui](const Widget& w) {
    const auto c = w.worldCorners();
    const Vec2 lo = ui->worldToScreenPoint(c[0]).xy(), hi = ui->worldToScreenPoint(c[2]).xy();
    return std::array<float, 4>{lo.x, lo.y, hi.x, hi.y};
  };
  const auto s = box(*skip->getComponent<Widget>());
  const auto page = box(*scene().find("scrollViewPic")->getComponent<Widget>());
  EXPECT_TRUE(s[3] <= page[1] || s[1] >= page[3]) << "the skip stands on the page";
  EXPECT_GE(s[1], 0);
  tapButton("skipButton2");
  tapButton("backButton");
  until(now() + 3);
  ASSERT_FALSE(camera().isInterstitialADShowing);
  EXPECT_FLOAT_EQ(scene().time().timeScale, 1);

  camera().presentBtnBook();
  until(now() + 3);
  tapEmpty();
  EXPECT_FALSE(skip->activeInHierarchy()) << "no skip while reading the book's comics";
}

// A tall story page says it goes on: a soft edge at the view's bottom and a ▼ until it is scrolled. The
// wheel and the panel's scroll step (the keyboard's) move it, never past its ends; a drag that scrolls it
// is reading, not the tap that offers the skip.
TEST_F(ComicTest, ATallPageSaysItGoesOnAndScrollsByWheelStepAndDragWithoutOfferingTheSkip) {
  launch(false);
  until(5);
  controller().numOfGetSame = 5;
  camera().eventName = MainCameraScript::ALIEN;
  driver.frames(1);
  until(now() + 4.5);  // the page has faded in
  auto* panel = camera().demoPanel->getComponent<DemoPanelScript>();
  auto* cue = scene().find("scrollView")->getComponent<ComicScrollCue>();
  auto* view = scene().find("scrollView")->getComponent<ScrollPanel>();
  ASSERT_TRUE(panel && cue && view);
  EXPECT_TRUE(cue->moreBelow());
  EXPECT_TRUE(cue->arrowShown()) << "a fresh page shows the ▼";
  EXPECT_GT(scene().find("comicFade")->getComponent<Picture>()->color.a, 0.9f);

  const float rest = view->clipOffset.y;
  driver.input.moveTo({320, 600});
  driver.input.wheel(-2);  // towards the user: further down the page
  driver.frames(1);
  const float afterWheel = view->clipOffset.y;
  EXPECT_LT(afterWheel, rest - 100) << "the wheel scrolled down the page";
  EXPECT_FALSE(cue->arrowShown()) << "the ▼ goes once the page has been scrolled";
  driver.input.wheel(5);  // far past the top
  driver.frames(1);
  EXPECT_NEAR(view->clipOffset.y, rest, 0.5f) << "the wheel stops at the page's top";
  EXPECT_FALSE(cue->arrowShown()) << "and the ▼ stays away";

  for (int i = 0; i < 40; ++i) panel->scrollPage(1);
  driver.frames(1);
  EXPECT_FALSE(cue->moreBelow()) << "stepped to the end of the page";
  EXPECT_LT(scene().find("comicFade")->getComponent<Picture>()->color.a, 0.01f) << "nothing more below";
  const float bottom = view->clipOffset.y;
  panel->scrollPage(1);
  EXPECT_NEAR(view->clipOffset.y, bottom, 0.5f) << "never past the page's end";
  panel->scrollPage(-40);

  // A drag up the page scrolls it and offers no skip; a tap right after does.
  GameObject* skip = camera().skipButton2.get();
  ASSERT_NE(skip, nullptr);
  driver.input.press({320, 500});
  driver.frames(1);
  for (int i = 1; i <= 6; ++i) {
    driver.input.moveTo({320, 500 + 30.0f * static_cast<float>(i)});
    driver.frames(1);
  }
  driver.input.release();
  driver.frames(2);
  EXPECT_FALSE(skip->activeInHierarchy()) << "a drag is no tap";
  driver.input.press({320, 500});
  driver.frames(1);
  driver.input.release();
  driver.frames(1);
  EXPECT_TRUE(skip->activeInHierarchy()) << "a tap offers the skip";
}

struct ScreenSize {
  int width, height;
};

class ComicDogTest : public GameSceneTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  struct Box {
    float left, top, right, bottom;
  };
  /// Where a widget is drawn, in the pixels of comic page `page` from its top-left.
  Box onPage(const Widget& widget, const Widget& page) {
    const Camera* ui = scene().find("UI Camera")->getComponent<Camera>();
    const auto at = [ui](const Vec3& world) { return ui->worldToScreenPoint(world).xy(); };
    const auto pageCorners = page.worldCorners();
    const Vec2 origin = at(pageCorners[1]);
    const float scale = (at(pageCorners[2]).x - origin.x) / page.width;
    const auto corners = widget.worldCorners();
    const Vec2 upperLeft = at(corners[1]), lowerRight = at(corners[3]);
    return {(upperLeft.x - origin.x) / scale, (origin.y - upperLeft.y) / scale, (lowerRight.x - origin.x) / scale,
            (origin.y - lowerRight.y) / scale};
  }
};

// The comic generator draws comic 4's dog as a 192 x 192 picture at (224, 80) of the page, in the first
// panel, the box (16, 16)-(624, 280); the bark stands on it and its word stays in that panel.
TEST_P(ComicDogTest, TheBarkStandsWhereThePageDrawsTheDog) {
  screen.resize(GetParam().width, GetParam().height);
  launch(false);
  until(5);
  controller().numOfGetSame = 45;
  camera().eventName = MainCameraScript::ALIEN;
  driver.frames(1);
  const double start = now();
  until(start + 1 + 2.95);  // the word has popped up
  const Widget& page = *scene().find("demoPic")->getComponent<Picture>();
  ASSERT_EQ(page.width, 640);
  const GameObject* dog = scene().find("dogDemo4");
  ASSERT_TRUE(dog && dog->activeInHierarchy());
  const Box d = onPage(*dog->getComponent<Widget>(), page);
  EXPECT_NEAR(d.left, 224, 1);
  EXPECT_NEAR(d.top, 80, 1);
  EXPECT_NEAR(d.right, 416, 1);
  EXPECT_NEAR(d.bottom, 272, 1);
  for (double t : {2.95, 3.75}) {  // popped up, and at its highest
    until(start + 1 + t);
    const Box w = onPage(*scene().find("barkLabel")->getComponent<Widget>(), page);
    EXPECT_TRUE(w.left >= 16 && w.top >= 16 && w.right <= 624 && w.bottom <= 280)
        << "the word leaves the dog's panel at " << t << " s: " << w.left << "," << w.top << " " << w.right << ","
        << w.bottom;
    EXPECT_LE(w.right, d.left + 8) << "the word covers the dog";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ComicDogTest,
                         ::testing::Values(ScreenSize{640, 1136}, ScreenSize{1280, 720}, ScreenSize{720, 1680}));

}  // namespace
}  // namespace gacha::test
