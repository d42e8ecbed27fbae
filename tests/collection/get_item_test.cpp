// The item-get presentation: the card comes up at once for a new item and slides up for the book's, ignores
// taps for its first second, closes only while open, and every close runs its checks in order: the play
// ends, the advertising goes, the tutorial, completion and the unlock of the next level.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "collection/get_item.h"
#include "collection/item_window_script.h"
#include "core/game_controller.h"
#include "platform/animation.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "services/analytics_manager.h"
#include "services/sound_controller.h"
#include "stage/main_camera.h"
#include "services/ad_mob.h"
#include "support/fake_ads.h"
#include "support/fake_audio.h"
#include "support/fake_resources.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

// Wires the card to a camera, controller, ads and UI window in a bare scene. The fakes are
// declared before the driver because the platform keeps raw pointers to them: members are
// destroyed in reverse order, so the scene goes first and the fakes outlive it.
class GetItemTest : public ::testing::Test {
 protected:
  test::FakeResources resources;
  test::FakeAudio audio;
  test::FakeAds ads;
  FixedScreen screen;
  test::TestDriver driver;

  GameControllerScript* controller = nullptr;
  MainCameraScript* camera = nullptr;
  GetItem* presentation = nullptr;
  GameObject* window = nullptr;
  Button* closeButton = nullptr;
  Camera* uiCamera = nullptr;
  SpriteRenderer* backdrop = nullptr;
  GameObject* itemPic = nullptr;
  GameObject* bookButtons = nullptr;

  // Objects are created and their references assigned before the first frame runs, because that
  // frame is when the scripts start and look up what they need.
  GetItemTest() {
    resources.smallTables(15);
    Platform& p = driver.scene->platform();
    p.resources = &resources;
    p.audio = &audio;
    p.ads = &ads;
    p.screen = &screen;
    Scene& scene = *driver.scene;
    GameObject& effects = scene.create("SoundController");
    effects.addComponent<AudioSource>();
    effects.addComponent<SoundController>();

    GameObject& cameraObject = scene.create("Main Camera");
    cameraObject.transform().localPosition = {0, 0.3f, -10};
    cameraObject.addComponent<Camera>().isMain = true;
    camera = &cameraObject.addComponent<MainCameraScript>();
    // The camera script never starts or updates by itself here. Tests call its methods directly,
    // so the references its start would have found are filled in by hand below.
    camera->setEnabled(false);
    camera->compSE = "Sound/comp";
    camera->soundController = effects.getComponent<SoundController>();  // its own start would find it
    scene.create("AnalyticsManager").addComponent<AnalyticsManager>();
    GameObject& gc = scene.create("GameController");
    controller = &gc.addComponent<GameControllerScript>();
    controller->mainCamera = &cameraObject;
    GameObject& adapter = scene.create("AdMob");
    auto& admob = adapter.addComponent<AdMob>();
    admob.mainCamera = &cameraObject;
    admob.gameController = &gc;
    camera->admob = &adapter;
    controller->admob = &adapter;
    camera->gameController = &gc;
    controller->bonusCapsule2SE = "Sound/bonusCapsule2";
    backdrop = &scene.create("fadeBack").addComponent<SpriteRenderer>();
    // The backdrop begins fully transparent, so any alpha above 0 in a test comes from the card's
    // own fade or from the test itself.
    backdrop->color = {0.5f, 0.5f, 0.5f, 0};
    controller->fadeBack = &backdrop->gameObject();

    GameObject& uiCameraObject = scene.create("UI Camera");
    uiCameraObject.transform().localPosition = {0, 0, -10};
    uiCamera = &uiCameraObject.addComponent<Camera>();
    // This camera draws the UI layer alone, so the root and the window must both be put on that
    // layer.
    uiCamera->cullingMask = 1u << kLayerUi;
    uiCamera->depth = 1;
    GameObject& root = scene.create("UI Root");
    root.layer = kLayerUi;
    // One UI unit is a hundredth of a world unit: the 600 by 520 frame of the window below covers
    // 6 by 5.2 world units, which is the area a tap can hit.
    root.transform().localScale = {0.01f, 0.01f, 1};

    GameObject& item = scene.create("GetItem");
    presentation = &item.addComponent<GetItem>();
    // The smallest animator that has the isEnable flag, false at first, with one state that plays
    // no clip. The start test reads the flag back after showGetItem.
    item.addComponent<Animator>().controller = [] {
      auto c = std::make_shared<AnimatorController>();
      c->parameter("isEnable", false).state("Idle", nullptr);
      return c;
    }();
    presentation->mainCamera = camera;
    presentation->gameController = controller;
    presentation->ShareBonusSE = "Sound/shareBonus";
    scene.create("GetCapsule").transform().localPosition = {0.2f, 1.3f, 0};
    controller->getItem = &item;

    window = &scene.create("Itemwindow", &root);
    window->layer = kLayerUi;
    // This sets the world position. Written as a local position under the root, the same numbers
    // would be shrunk a hundredfold.
    window->transform().setPosition(GetItem::kClosedPosition);
    auto& frame = window->addComponent<Picture>();
    frame.width = 600;
    frame.height = 520;
    closeButton = &window->addComponent<Button>();
    // The click reaches the card by method name, so a tap in a test takes the whole path from
    // screen point through the button to itemWindowClose.
    closeButton->onClick.push_back({presentation, "itemWindowClose"});
    window->addComponent<ItemWindowScript>().gameController = controller;
    camera->itemWindow = window;
    controller->itemWindow = window;
    itemPic = &scene.create("itemPic", window);
    presentation->itemPic = itemPic;
    bookButtons = &scene.create("CollectWindowBtns");
    presentation->collectWindowBtns = bookButtons;

    // One frame lets every enabled script start. The controller is switched off only afterwards,
    // since it must have started for its tables and item list to be usable.
    driver.frames(1);
    controller->setEnabled(false);  // no tutorial display or timers: only what the card's own calls do
    camera->scene = MainCameraScript::CRANE;
  }

  // World height of the card: -5.8 when closed and -2.75 when open.
  float windowY() const { return window->transform().position().y; }
  int played(const std::string& clip) const {
    auto all = audio.played();
    return static_cast<int>(std::count(all.begin(), all.end(), clip));
  }
  /// A finger's tap on the middle of the open card, through the UI.
  void tapCard() {
    // Input is in screen pixels, so the open position goes through the UI camera first. The point
    // is fixed: it is tapped whether or not the card is there. Press and release each get a frame
    // of their own, so a tap takes two frames.
    const Vec2 at = uiCamera->worldToScreenPoint(GetItem::kOpenPosition).xy();
    driver.input.press(at);
    driver.frames(1);
    driver.input.release();
    driver.frames(1);
  }
  void ownEverything() {
    // The count starts at 1 because the array is indexed by item number and those begin at 1; slot
    // 0 belongs to no item.
    for (std::size_t i = 1; i < controller->isHaveItem.size(); ++i) controller->isHaveItem[i] = 1;
  }
};

// The fixture leaves the card's itemWindow, getCapsule and soundController unset, so finding them
// filled here proves that the card's own start looked them up.
TEST_F(GetItemTest, StartFindsItsObjectsByName) {
  EXPECT_EQ(presentation->itemWindow.get(), window);
  ASSERT_TRUE(presentation->getCapsule);
  EXPECT_EQ(presentation->getCapsule->name, "GetCapsule");
  EXPECT_TRUE(presentation->soundController);
  presentation->showGetItem();
  EXPECT_TRUE(presentation->gameObject().getComponent<Animator>()->getBool("isEnable"));
  // The won item appears exactly where the capsule object stands, at the position the fixture gave
  // it.
  EXPECT_EQ(presentation->transform().position(), (Vec3{0.2f, 1.3f, 0}));
  presentation->moveGetItem();
  // The move must be over within 0.95 seconds, ending at the middle of the stage and half a unit
  // nearer the camera.
  driver.seconds(0.95f);
  const Vec3 at = presentation->transform().position();
  EXPECT_NEAR(at.x, 0, 1e-4);
  EXPECT_NEAR(at.y, 1, 1e-4);
  EXPECT_NEAR(at.z, -0.5f, 1e-4);
}

// Opens the card both ways in one test, so the second opening also shows that the first close put
// the window back at -5.8 and that the item picture is turned on again.
TEST_F(GetItemTest, ANewItemsCardIsUpAtOnceAndTheBooksSlidesUpOverHalfASecond) {
  presentation->itemWindowOpen(true);
  EXPECT_FLOAT_EQ(windowY(), -2.75f);
  EXPECT_FALSE(itemPic->activeSelf()) << "the won item stands on the stage instead";
  EXPECT_FALSE(bookButtons->activeSelf());
  EXPECT_FALSE(closeButton->isEnabled);
  EXPECT_EQ(backdrop->color.a, 0) << "the opening dims the backdrop itself";
  driver.seconds(1.1f);
  presentation->itemWindowClose();
  driver.seconds(0.6f);

  camera->scene = MainCameraScript::COLLECTION;
  presentation->itemWindowOpen(false);
  EXPECT_TRUE(itemPic->activeSelf());
  EXPECT_FLOAT_EQ(windowY(), -5.8f);
  // Halfway through the slide, card and backdrop must both lie strictly between their ends. The
  // exact values are not tested, which leaves the easing free to change.
  driver.seconds(0.25f);
  EXPECT_GT(windowY(), -5.8f);
  EXPECT_LT(windowY(), -2.75f);
  EXPECT_GT(backdrop->color.a, 0);
  EXPECT_LT(backdrop->color.a, 0.8f);
  // 0.25 and 0.3 make 0.55 seconds, just past the half second the slide takes.
  driver.seconds(0.3f);
  EXPECT_NEAR(windowY(), -2.75f, 1e-4);
  EXPECT_NEAR(backdrop->color.a, 0.8f, 1e-4);
}

TEST_F(GetItemTest, ATapDuringTheFirstSecondDoesNothingAndOneAfterItClosesTheCard) {
  presentation->itemWindowOpen(true);
  driver.seconds(0.5f);
  tapCard();
  // A close started by the tap would have moved the card visibly by now. The total is 0.8 seconds
  // and two frames, still inside the locked first second.
  driver.seconds(0.3f);
  EXPECT_FLOAT_EQ(windowY(), -2.75f) << "the tap that opened it cannot close it";
  // This passes the one-second mark, so the button is live again and the same tap now works.
  driver.seconds(0.3f);
  EXPECT_TRUE(closeButton->isEnabled);
  tapCard();
  driver.seconds(0.5f);
  EXPECT_NEAR(windowY(), -5.8f, 1e-4);
}

TEST_F(GetItemTest, AnOpenWhileTheRestockWindowIsUpIsIgnored) {
  camera->scene = MainCameraScript::GFWINDOW;
  // Both kinds of opening must be turned away before they touch anything: the card stays down, the
  // book's buttons stay up and the close button is not locked. The 0.6 second wait would let a
  // wrongly started slide finish and show.
  for (bool isNew : {true, false}) {
    presentation->itemWindowOpen(isNew);
    driver.seconds(0.6f);
    EXPECT_FLOAT_EQ(windowY(), -5.8f) << isNew;
    EXPECT_TRUE(bookButtons->activeSelf()) << isNew;
    EXPECT_TRUE(closeButton->isEnabled) << isNew;
  }
}

TEST_F(GetItemTest, ACloseWhileClosedChangesNothing) {
  // Everything a real close would act on is made ready: a tutorial at the item with no coins left,
  // every item owned and a play in progress. Only the check that the card is open can then keep
  // the state unchanged.
  controller->tutorialStage = GameControllerScript::ITEM_DISC_SHOWING;
  controller->numOfCoin = 0;
  ownEverything();
  camera->isInPlay = true;
  camera->compRateLabel = &driver.scene->create("compRateLabel").addComponent<Label>();
  // A marker text: a completion check would write over it.
  camera->compRateLabel->text = "before";
  presentation->itemWindowClose();
  EXPECT_EQ(itween::count(controller->gameObject()), 0) << "no backdrop tween";
  EXPECT_EQ(controller->tutorialStage, GameControllerScript::ITEM_DISC_SHOWING);
  EXPECT_EQ(camera->eventName, MainCameraScript::NONE) << "no unlock check";
  EXPECT_EQ(camera->compRateLabel->text, "before") << "no completion check";
  EXPECT_EQ(camera->scene, MainCameraScript::CRANE);
  EXPECT_TRUE(camera->isInPlay) << "the play is not ended";
  EXPECT_EQ(played("Sound/bonusCapsule2"), 0);
}

TEST_F(GetItemTest, ACloseEndsThePlayBringsTheBannerBackAndChecksCompletionAndUnlock) {
  // The rectangle advertisement is put up and the banner taken down, the reverse of what the close
  // must leave. The fake numbers the banner 0 and the rectangle 1.
  camera->isInPlay = true;
  camera->isRectshow = true;
  camera->showRectAD();
  camera->hideBannerAD();
  ownEverything();
  presentation->itemWindowOpen(true);
  // Opening a new item's card does not dim the backdrop, so the alpha is set by hand to give the
  // close something to fade out.
  backdrop->color.a = 0.8f;
  driver.seconds(1.1f);
  presentation->itemWindowClose();
  EXPECT_FALSE(camera->isInPlay);
  EXPECT_EQ(played("Sound/bonusCapsule2"), 1);
  EXPECT_TRUE(itemPic->activeSelf());
  EXPECT_TRUE(bookButtons->activeSelf());
  EXPECT_TRUE(ads.visible(0));
  EXPECT_FALSE(ads.visible(1));
  EXPECT_EQ(played("Sound/comp"), 1) << "every item owned: the completion panel";
  EXPECT_EQ(camera->scene, MainCameraScript::END);
  EXPECT_EQ(camera->eventName, MainCameraScript::UNLOCK) << "nothing missing in the range";
  driver.seconds(0.25f);
  EXPECT_GT(windowY(), -5.8f) << "the card slides away over half a second";
  driver.seconds(0.3f);
  EXPECT_NEAR(windowY(), -5.8f, 1e-4);
  EXPECT_NEAR(backdrop->color.a, 0, 1e-4);
}

TEST_F(GetItemTest, TheTutorialMovesOnFromTheItemOnlyWhenTheCloseLeavesAtMostOneCoin) {
  struct Case {
    std::int32_t stage, coins, after;
  };
  // The limit lies between one and two coins: stage 6 with 2 coins stays at 6, with 1 coin it goes
  // to 7. The last three rows have no coins at all and still stay, because only stage 6 reacts.
  const Case cases[] = {{6, 2, 6}, {6, 5, 6}, {6, 1, 7}, {6, 0, 7}, {5, 0, 5}, {7, 0, 7}, {11, 0, 11}};
  for (const Case& c : cases) {
    controller->tutorialStage = c.stage;
    controller->numOfCoin = c.coins;
    presentation->itemWindowOpen(true);
    // A direct call closes the card at once. The first-second lock sits on the button, not in this
    // method.
    presentation->itemWindowClose();
    EXPECT_EQ(controller->tutorialStage, c.after) << c.stage << " with " << c.coins << " coins";
    // The slide out ends before the next case opens the card again.
    driver.seconds(0.6f);
  }
}

TEST_F(GetItemTest, AtTheLastLockLevelACloseNeverChecksForAnUnlock) {
  ownEverything();
  // Every item is owned at both levels, so the level alone decides: the last one gives no unlock
  // event, the one before it does.
  for (std::int32_t level : {kMaxLockLevel, kMaxLockLevel - 1}) {
    // Cleared each round, so the event seen below belongs to this close.
    camera->eventName = MainCameraScript::NONE;
    controller->lockLevel = level;
    controller->isComp = true;
    presentation->itemWindowOpen(true);
    presentation->itemWindowClose();
    EXPECT_EQ(camera->eventName == MainCameraScript::UNLOCK, level < kMaxLockLevel) << level;
    driver.seconds(0.6f);
  }
}

TEST_F(GetItemTest, ThePresentPanelsButtonPaysThePresentAFewFramesLater) {
  GameObject& panel = driver.scene->create("bonusPanel2");
  camera->bonusPanel2 = &panel;
  presentation->pushBonusPanel2();
  EXPECT_FALSE(panel.activeSelf());
  // The two waits bracket the delay: nothing is paid at 0.55 seconds and the present has come by
  // 0.65.
  driver.seconds(0.55f);
  EXPECT_EQ(controller->rewardKind, 0);
  driver.seconds(0.1f);
  EXPECT_EQ(controller->rewardKind, 3);
}

TEST_F(GetItemTest, TheShareLabelPopsWithItsSoundAndTheAlienButtonAsksForTheComic) {
  GameObject& share = driver.scene->create("ShareLabel");
  share.transform().localScale = {0.45f, 0.45f, 1};
  presentation->ShareLabel = &share;
  presentation->labelPopup();
  EXPECT_EQ(played("Sound/shareBonus"), 1);
  // Near its peak the label is twice its size, 0.45 to 0.9, and it must be back at 0.45 before
  // 1.65 seconds have passed.
  driver.seconds(0.45f);
  EXPECT_NEAR(share.transform().localScale.x, 0.9f, 1e-3);
  driver.seconds(1.2f);
  EXPECT_NEAR(share.transform().localScale.x, 0.45f, 1e-3);

  int asked = 0;
  // A counter registered under this name stands in for the comic. The name must match, letter for
  // letter, the one startAlienDEmo asks for.
  camera->op("showAlienkDemo", [&asked] { ++asked; });
  presentation->startAlienDEmo();
  EXPECT_EQ(asked, 1);

  // The fade acts at once, with no frame run in between, and changes only the alpha of the
  // window's picture.
  presentation->itemWindowFade(0.3f);
  EXPECT_EQ(window->getComponent<Picture>()->color, (Color{1, 1, 1, 0.3f}));
}

}  // namespace
}  // namespace gacha
