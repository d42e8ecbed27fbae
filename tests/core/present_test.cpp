// The present ceremony from the pending reward to the reset panel, the ceiling of the purse, the dimming,
// the direct gift of sharing, and the hand-over of the item screen to the surprise panel.

#include <gtest/gtest.h>

#include "core/reward_fixture.h"

namespace gacha {
namespace {

// RewardGame's constructor builds the scene and SetUp then launches it, so a test body starts
// after one frame with the player at the machine and the 10 coins of the save. label and colorOf
// dereference the component they look up without a check, so they may be given just the objects
// that carry a Label or a Picture.
class PresentTest : public ::testing::Test, protected test::RewardGame {
 protected:
  void SetUp() override { launch(); }
  Label& label(const Ref<GameObject>& o) { return *o->getComponent<Label>(); }
  Color colorOf(const Ref<GameObject>& o) { return o->getComponent<Widget>()->color; }
  float dim() { return controller->fadeBack->getComponent<SpriteRenderer>()->color.a; }
  // The ceremony turns this animator off by the time the box opens, and the reset turns it on
  // again.
  bool animating() { return controller->bonusPanel->getComponent<Animator>()->enabled(); }
};

// Time moves on by 1.0, 1.5, 0.6, 2.0 and 0.5 s after the dispatch frame, so the checks fall at
// about 1.0, 2.5, 3.1, 5.1 and 5.6 s. Lengthening one step shifts the checks after it.
TEST_F(PresentTest, VideoPresentRunsTheWholeCeremonyAndPaysWhenTheBoxOpens) {
  controller->rewardKind = 1;
  driver.frames(1);  // the reward is dispatched
  EXPECT_EQ(controller->rewardKind, 0);
  EXPECT_TRUE(controller->bonusPanel->activeSelf());
  EXPECT_TRUE(controller->buttonBlocker->activeSelf());
  EXPECT_EQ(played("Sound/shareBonus"), 1);

  driver.seconds(1.0f);  // the box shakes
  EXPECT_EQ(played("Sound/boxOpen"), 1);
  EXPECT_FALSE(controller->getBtn->activeSelf());
  EXPECT_FALSE(animating());
  EXPECT_NEAR(dim(), 0.7f, 1e-4f);
  EXPECT_EQ(controller->numOfCoin, 10) << "nothing paid while the box is shut";

  driver.seconds(1.5f);  // the box opens
  EXPECT_EQ(played("Sound/coinGet"), 1);
  EXPECT_TRUE(controller->bonusLabel->activeSelf());
  EXPECT_TRUE(controller->bonusCoin->activeSelf());
  EXPECT_TRUE(controller->bonusEffect->activeSelf());
  EXPECT_FALSE(controller->presentEffect->activeSelf());
  EXPECT_EQ(label(controller->bonusLabel).text, "+8");
  // The fixture gave this second label a text, so an empty one here means that the present cleared
  // it.
  EXPECT_EQ(label(controller->bonusLabel2).text, "");
  EXPECT_EQ(label(controller->bonusLabel2).color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(controller->numOfCoin, 18);
  EXPECT_EQ(store.getInt("NUMOFCOIN"), 18) << "saved as the box opens, before the fades";
  EXPECT_EQ(controller->coinLabel->color, (Color{1, 1, 0, 1}));
  driver.seconds(0.6f);
  // The label grows from the fixture's scale of 2 to 3, and the later check finds it back at 2.
  EXPECT_NEAR(controller->coinLabel->transform().localScale.x, 3, 0.05f);

  driver.seconds(2.0f);  // 4 s after the box began to shake: all faded, the panel reset
  EXPECT_FALSE(controller->bonusPanel->activeSelf());
  EXPECT_FALSE(controller->buttonBlocker->activeSelf());
  EXPECT_FALSE(controller->bonusLabel->activeSelf());
  EXPECT_FALSE(controller->bonusLabel2->activeSelf());
  EXPECT_FALSE(controller->bonusCoin->activeSelf());
  EXPECT_FALSE(controller->bonusEffect->activeSelf());
  EXPECT_TRUE(controller->getBtn->activeSelf());
  EXPECT_TRUE(controller->presentEffect->activeSelf());
  EXPECT_TRUE(animating());
  // Parts that faded out must have their full colour back by now, or the next present would show
  // them invisible.
  for (auto* part : {&controller->bonusLabel, &controller->bonusLabel2, &controller->bonusCoin, &controller->presentBox})
    EXPECT_EQ(colorOf(*part), Color::white()) << (*part)->name;
  EXPECT_EQ(colorOf(controller->bonusBack), Color::clear());
  EXPECT_GT(dim(), 0) << "the dimming lifts half a second after the panel has gone";
  EXPECT_NEAR(controller->coinLabel->transform().localScale.x, 2, 0.01f);
  EXPECT_EQ(controller->coinLabel->color, (Color{0.5f, 0.6f, 1, 1})) << "back to normal 2 s after the pay";
  driver.seconds(0.5f);
  EXPECT_FLOAT_EQ(dim(), 0);
}

TEST_F(PresentTest, PresentPastTheCeilingFillsThePurseAndStillShowsTheWholeAmount) {
  // There is room for 3 of the 8 coins: the purse stops at the ceiling, 5 coins are lost, and the
  // label still says 8.
  controller->numOfCoin = controller->numOfCoinMax - 3;
  controller->rewardKind = 1;
  driver.frames(1);
  driver.seconds(2.6f);
  EXPECT_EQ(label(controller->bonusLabel).text, "+8");
  EXPECT_EQ(controller->numOfCoin, controller->numOfCoinMax);
}

TEST_F(PresentTest, DimmingEndsClearWhateverItShowedBefore) {
  // A leftover alpha of 0.9 must not carry over: a quarter of a second in, the dimming is still
  // below 0.1.
  controller->fadeBack->getComponent<SpriteRenderer>()->color.a = 0.9f;
  controller->rewardKind = 3;
  driver.frames(1);
  driver.seconds(0.25f);
  EXPECT_LT(dim(), 0.1f) << "the dimming starts from nothing";
  driver.seconds(6);
  EXPECT_FLOAT_EQ(dim(), 0);
}

TEST_F(PresentTest, SecondPresentLooksLikeTheFirst) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    controller->rewardKind = 1;
    driver.frames(1);
    driver.seconds(2.6f);
    EXPECT_EQ(colorOf(controller->presentBox), Color::white()) << "the box is shown again before it fades";
    EXPECT_TRUE(controller->bonusLabel->activeSelf());
    // The round ends 2.6 + 2.5 = 5.1 s after its dispatch, when the first test still finds some
    // dimming left. The second present therefore starts before the first one's dimming has lifted.
    driver.seconds(2.5f);
    EXPECT_FALSE(controller->bonusPanel->activeSelf());
  }
  // 10 from the save and 8 for each of the two rounds.
  EXPECT_EQ(controller->numOfCoin, 26);
}

TEST_F(PresentTest, DirectGiftPaysAtOnceWithoutThePanel) {
  // With room for 1 coin, a gift of 5 fills the purse and the other 4 are lost.
  controller->numOfCoin = controller->numOfCoinMax - 1;
  controller->addBonusCoin(5);
  EXPECT_EQ(controller->numOfCoin, controller->numOfCoinMax);
  EXPECT_EQ(store.getInt("NUMOFCOIN"), controller->numOfCoinMax);
  EXPECT_EQ(played("Sound/coinGet"), 1);
  EXPECT_EQ(controller->coinLabel->color, (Color{1, 1, 0, 1}));
  EXPECT_FALSE(controller->bonusPanel->activeSelf());
  driver.seconds(2.1f);
  EXPECT_EQ(controller->coinLabel->color, (Color{0.5f, 0.6f, 1, 1}));
}

TEST_F(PresentTest, PresentButtonAsksForACoinVideo) {
  // Set beforehand, so that the check below shows the button clearing it.
  controller->isCoupsuleReward = true;
  controller->pushPresentBtn();
  EXPECT_FALSE(controller->isCoupsuleReward);
  EXPECT_EQ(called("ShowMovieRiwerd"), 1);
}

// Answers the item card's close on the item-get overlay.
class ItemScreen final : public Behaviour {
 public:
  int closes = 0;
  // Registered under the operation's name, so the controller's real call lands here and is
  // counted.
  ItemScreen() { op("itemWindowClose", [this] { closes += 1; }); }
};

// The choice hangs on whether hazureButton is active. The counts are checked on both objects after
// both calls, so a call that dismissed the two views together would fail.
TEST_F(PresentTest, SurprisePanelClosesTheDuplicatesViewOrElseTheItemCard) {
  GameObject& getItem = driver.scene->create("GetItem");
  auto& screen = getItem.addComponent<ItemScreen>();
  controller->getItem = &getItem;
  GameObject& hazure = driver.scene->create("hazureButton");
  controller->hazureButton = &hazure;

  controller->hideItemsForBonusPanel();  // a duplicate is on show
  EXPECT_EQ(called("hideItems"), 1);
  EXPECT_EQ(screen.closes, 0);

  hazure.setActive(false);  // a new item's card is up
  controller->hideItemsForBonusPanel();
  EXPECT_EQ(called("hideItems"), 1);
  EXPECT_EQ(screen.closes, 1);
}

TEST_F(PresentTest, MessageWindowHoldsThePresentBack) {
  mesWindow->showBonusCapsuleMessage();
  controller->rewardKind = 1;
  // A second would be ample without the message, since the first test sees the panel after a
  // single frame.
  driver.seconds(1);
  EXPECT_FALSE(controller->bonusPanel->activeSelf());
  driver.seconds(6);  // the message has gone
  EXPECT_EQ(controller->rewardKind, 0);
  EXPECT_TRUE(controller->bonusPanel->activeSelf());
}

}  // namespace
}  // namespace gacha

namespace gacha {
namespace {

TEST_F(PresentTest, OfferTextBlinksForEverOnceStarted) {
  GameObject& text = driver.scene->create("bonusCoinText");
  text.addComponent<Picture>();
  auto& group = text.addComponent<GroupAlpha>();
  camera->bonusCoinText = &text;
  camera->bonusCoinTextFadeOut();
  // Out: 1 -> 0 over 1 s after 3 s, easing in cubically; in: 0 -> 1 likewise after 3 s more; again.
  const struct {
    float at, alpha;
  } steps[] = {{2.9f, 1}, {3.5f, 0.875f}, {4.05f, 0}, {6.9f, 0}, {8.05f, 1}, {12.05f, 0}, {16.05f, 1}};
  float now = 0;
  for (const auto& step : steps) {
    // The driver takes a length of time while the table holds times since the start, so the
    // difference is passed on: 3.5 after 2.9 means 0.6 s.
    driver.seconds(step.at - now);
    now = step.at;
    EXPECT_NEAR(group.alpha, step.alpha, 0.03f) << "at " << step.at << " s";
  }
}

}  // namespace
}  // namespace gacha
