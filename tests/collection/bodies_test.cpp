// Capsules and coins as bodies of their own: looks by kind, the bonus look, knock sounds, coin values,
// and the small scripts around them (capsule area, get area, chain link).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "collection/capsule.h"
#include "collection/capsule_area_script.h"
#include "collection/chain_script.h"
#include "collection/coin.h"
#include "collection/get_area_script.h"
#include "core/game_controller.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "scene/scene_parts.h"
#include "services/sound_controller.h"
#include "support/fake_audio.h"
#include "support/fake_resources.h"
#include "support/test_driver.h"
#include "stage_bodies_fixture.h"

namespace gacha {
namespace {

// A scene with the game controller and the effect player, and the stage's templates to make bodies from.
class BodiesTest : public test::StageBodiesTest {
 protected:
  // Runs before each test body. The area must exist first because capsule() passes it as the
  // parent of what it makes.
  BodiesTest() {
    Scene& scene = *driver.scene;
    area = &scene.create("capsulesArea");
    area->addComponent<CapsuleAreaScript>();
    driver.frames(1);
  }

  // Makes a capsule under the area. The kind is written only after instantiate returns, so tests
  // that check the sprite run a frame first.
  Capsule& capsule(Vec3 at = {}, int kind = Capsule::NORMAL) {
    GameObject& o = driver.scene->instantiate(parts.capsuleTemplate, at, area);
    auto* c = o.getComponent<Capsule>();
    c->capsleKind = kind;
    return *c;
  }
  // Unlike a capsule, a coin gets no parent. The kind is stored as given, so a test can pass one
  // outside the known range, such as 9.
  Coin& coin(int kind) {
    GameObject& o = driver.scene->instantiate(parts.coinTemplate, Vec3{0, -7, 0});
    auto* c = o.getComponent<Coin>();
    c->coinKind = kind;
    return *c;
  }
  // Keeps the played clips whose name starts with "Sound/capsuleHit", in the order played. The
  // prefix also matches capsuleHit2 and capsuleHit3, and other sounds drop out.
  std::vector<std::string> knocks() const {
    std::vector<std::string> out;
    for (const auto& clip : audio.played())
      if (clip.rfind("Sound/capsuleHit", 0) == 0) out.push_back(clip);
    return out;
  }

  GameObject* area = nullptr;
};

// Calls the collision handler directly with a made-up velocity, so no physics step blurs the
// limits between the clips.
TEST_F(BodiesTest, KnockSoundFollowsTheHarderAxisOfTheImpact) {
  struct Case {
    Vec2 rv;
    const char* clip;  // null: silent
  };
  // The larger absolute axis decides: 0.51 to 0.9 gives capsuleHit2, 0.95 to 1.3 capsuleHit, 1.31
  // capsuleHit3, and 0.5 stays silent. The diagonal rows rule out the vector's length: {0.9, -0.9}
  // is about 1.27 long, which would fall among the capsuleHit values, yet capsuleHit2 is expected.
  const Case cases[] = {
      {{0.5f, 0.5f}, nullptr},   {{0.51f, 0}, "Sound/capsuleHit2"},  {{0, 0.95f}, "Sound/capsuleHit"},
      {{-1.31f, 0.2f}, "Sound/capsuleHit3"}, {{0.9f, -0.9f}, "Sound/capsuleHit2"}, {{0.8f, 0.8f}, "Sound/capsuleHit2"},
      {{0, -1.3f}, "Sound/capsuleHit"},  {{0, 0}, nullptr},
  };
  Capsule& c = capsule();
  for (const Case& k : cases) {
    // Without this, knocks() would still return the clips of the earlier rows, and the exact
    // comparison below would fail.
    audio.voices.clear();
    Collision2D hit;
    hit.relativeVelocity = k.rv;
    c.onCollisionEnter2D(hit);
    if (k.clip)
      EXPECT_EQ(knocks(), std::vector<std::string>{k.clip}) << k.rv.x << ", " << k.rv.y;
    else
      EXPECT_TRUE(knocks().empty()) << k.rv.x << ", " << k.rv.y;
  }
}

TEST_F(BodiesTest, ACapsuleDroppedOntoTheFloorKnocksByItsImpactSpeed) {
  GameObject& floor = driver.scene->create("floor");
  floor.addComponent<EdgeCollider2D>().points = {{-3, 0}, {3, 0}};
  capsule({-1, 0.35f + 2.0f, 0});   // falls 2 units: about 6 units/s, a hard knock
  capsule({1, 0.35f + 0.02f, 0});   // settles from 2 cm: too soft to hear
  // At about 6 units/s on impact, the 2 unit fall takes roughly 0.65 s, so one second covers the
  // hard knock and the first bounces after it.
  driver.seconds(1);
  const auto heard = knocks();
  // Must stop the test when nothing was heard, since front() on an empty vector is undefined.
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front(), "Sound/capsuleHit3");
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Sound/capsuleHit3"), 1) << "one hard knock, then gentle bounces";
}

TEST_F(BodiesTest, CapsuleShowsTheSpriteOfItsKindAndOrangeForAnyOther) {
  // Kinds 6 and -1 lie just outside the known 0 to 5 on either side and must both fall back to
  // orange.
  const std::pair<int, const char*> cases[] = {{0, "Capsule/orange"}, {1, "Capsule/red"},    {2, "Capsule/purple"},
                                               {3, "Capsule/green"},  {4, "Capsule/blue"},   {5, "Capsule/yellow"},
                                               {6, "Capsule/orange"}, {-1, "Capsule/orange"}};
  std::vector<Capsule*> made;
  // Pushed in table order, so made[i] belongs to cases[i] in the check below.
  for (const auto& [kind, sprite] : cases) made.push_back(&capsule({0, 0, 0}, kind));
  driver.frames(1);
  for (std::size_t i = 0; i < made.size(); ++i)
    EXPECT_EQ(made[i]->gameObject().getComponent<SpriteRenderer>()->sprite, cases[i].second) << cases[i].first;
}

TEST_F(BodiesTest, BonusFlagSetLaterStartsTheShiningLookOnTheNextFrame) {
  Capsule& c = capsule();
  driver.frames(2);
  auto* animator = c.gameObject().getComponent<Animator>();
  GameObject* glow = c.gameObject().find("glow");
  ASSERT_NE(glow, nullptr);
  EXPECT_TRUE(animator->isInState("Idle"));
  EXPECT_FALSE(glow->activeSelf());

  c.isBonusCapsule = true;
  // Held as a copy, so a sprite swapped by the next frame would show up as a difference.
  const std::string spriteBefore = c.gameObject().getComponent<SpriteRenderer>()->sprite;
  driver.frames(1);
  EXPECT_TRUE(animator->getBool("isBonusCapsle"));
  EXPECT_TRUE(animator->isInState("Bonus"));
  EXPECT_TRUE(glow->activeSelf());
  EXPECT_EQ(c.gameObject().getComponent<SpriteRenderer>()->sprite, spriteBefore) << "no other change";
  EXPECT_TRUE(audio.played().empty()) << "turning shiny is silent here; fever plays its own sound";

  // Samples eight frames in a row. A sum of 0 would be a gap between sparkle frames, and 2 an
  // overlap.
  for (int i = 0; i < 8; ++i) {
    driver.frames(1);
    int shown = 0;
    for (int k = 0; k < 4; ++k) shown += c.gameObject().find("sparkle" + std::to_string(k))->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1) << "one sparkle frame at a time";
  }
}

TEST_F(BodiesTest, LaterChangesOfKindAndFlagShowWithinAFrameAlsoAfterTheAnimatorWasSwitchedOff) {
  Capsule& c = capsule({0, 0, 0}, Capsule::RARE);
  driver.frames(2);
  auto* sprite = c.gameObject().getComponent<SpriteRenderer>();
  auto* animator = c.gameObject().getComponent<Animator>();
  EXPECT_EQ(sprite->sprite, "Capsule/red");

  c.capsleKind = Capsule::COIN_RARE;
  c.isBonusCapsule = true;
  driver.frames(1);
  EXPECT_EQ(sprite->sprite, "Capsule/yellow");
  EXPECT_TRUE(animator->getBool("isBonusCapsle"));

  // Switched off, the animator forgets its parameters; the capsule's flag, unchanged, must reach it again.
  animator->setEnabled(false);
  driver.frames(1);
  animator->setEnabled(true);
  // isBonusCapsule has stayed true all along, so a capsule that passed its flag on only when it
  // changed would leave the parameter false here.
  driver.frames(1);
  EXPECT_TRUE(animator->getBool("isBonusCapsle"));

  c.isBonusCapsule = false;
  c.capsleKind = Capsule::NORMAL;
  driver.frames(1);
  EXPECT_FALSE(animator->getBool("isBonusCapsle"));
  EXPECT_EQ(sprite->sprite, "Capsule/orange");
}

// Sends the messages by name, as strings, so renaming either handler means changing them here too.
TEST_F(BodiesTest, CapsuleAnimationEventsSpawnTheirEffectsAndSounds) {
  Capsule& c = capsule({0.4f, 1.2f, 0});
  c.gameObject().sendMessage("showSpawnEffect");
  c.gameObject().sendMessage("showBombeffect");
  EXPECT_EQ(audio.played(), (std::vector<std::string>{"Sound/capsuleSpawn", "Sound/capsuleOpen"}));
  EXPECT_NE(driver.scene->find("spawnParticle(Clone)"), nullptr);
  EXPECT_NE(driver.scene->find("smokeParticle(Clone)"), nullptr);
}

TEST_F(BodiesTest, CoinKindsGiveTheirSpriteAndValue) {
  struct Case {
    int kind;
    const char* sprite;
    int value;
  };
  const Case cases[] = {{0, "Coin/yellow", 1}, {1, "Coin/blue", 2},   {2, "Coin/orange", 3},
                        {3, "Coin/purple", 5}, {4, "Coin/black", 10}, {9, "Coin/yellow", 1}};
  for (const Case& k : cases) {
    Coin& c = coin(k.kind);
    driver.frames(1);
    EXPECT_EQ(c.gameObject().getComponent<SpriteRenderer>()->sprite, k.sprite) << k.kind;
    // The controller is shared by all rows. Resetting both counters makes numOfCoin equal this
    // coin's value alone and lets numOfDropingCoin go from 5 to 4 each time.
    controller->numOfCoin = 0;
    controller->numOfDropingCoin = 5;
    c.getCoin();
    EXPECT_EQ(controller->numOfCoin, k.value) << k.kind;
    EXPECT_EQ(controller->numOfDropingCoin, 4);
  }
}

TEST_F(BodiesTest, CoinPickedUpAtAFullPurseStillLeavesTheTray) {
  Coin& c = coin(4);
  driver.frames(1);
  // Kind 4 is worth 10, so adding it unchecked would push the purse past its maximum. The tray
  // count must still drop, from 2 to 1.
  controller->numOfCoin = controller->numOfCoinMax;
  controller->numOfDropingCoin = 2;
  c.showGetEffect();
  c.getCoin();
  EXPECT_EQ(controller->numOfCoin, controller->numOfCoinMax);
  EXPECT_EQ(controller->numOfDropingCoin, 1);
  EXPECT_EQ(audio.played(), std::vector<std::string>{"Sound/coinGet"});
  GameObject* sparkle = driver.scene->find("starParticle(Clone)");
  ASSERT_NE(sparkle, nullptr);
  for (GameObject* part : sparkle->children()) {
    EXPECT_TRUE(part->activeSelf());
    EXPECT_EQ(part->transform().position(), c.transform().position()) << "each part is brought to the coin";
  }
}

// Three RARE capsules are made but 2 are counted, because the renamed one no longer passes as
// being in the machine. Despite its name, isCapsuleExist returns a number.
TEST_F(BodiesTest, CapsuleAreaCountsMachineCapsulesOfAKind) {
  capsule({}, Capsule::RARE);
  capsule({}, Capsule::RARE);
  capsule({}, Capsule::ULTRA_RARE);
  capsule({}, Capsule::RARE).gameObject().name = "Capsule(ejected)";  // out of the machine already
  const auto* script = area->getComponent<CapsuleAreaScript>();
  EXPECT_EQ(script->isCapsuleExist(Capsule::RARE), 2);
  EXPECT_EQ(script->isCapsuleExist(Capsule::ULTRA_RARE), 1);
  EXPECT_EQ(script->isCapsuleExist(Capsule::NORMAL), 0);
}

TEST_F(BodiesTest, GetAreaKeepsTheFirstMachineCapsuleUntilCleared) {
  GameObject& zone = driver.scene->create("getArea");
  zone.transform().localPosition = {0, 0.6f, 0};
  auto& box = zone.addComponent<BoxCollider2D>();
  box.isTrigger = true;
  // Centred at 0.6 and 0.4 high, the zone spans y 0.4 to 0.8. A capsule of radius 0.35 resting on
  // the floor at 0.24 has its centre at 0.59, so it stays inside.
  box.size = {3, 0.4f};
  auto& getArea = zone.addComponent<GetAreaScript>();
  GameObject& floor = driver.scene->create("floor");
  floor.addComponent<EdgeCollider2D>().points = {{-3, 0.24f}, {3, 0.24f}};

  // Dropped from the lowest height, this one reaches the zone before the others, so only its name
  // can keep it from being taken.
  Capsule& ejected = capsule({-1, 1.2f, 0});
  ejected.gameObject().name = "Capsule(ejected)";
  Capsule& first = capsule({0, 1.5f, 0});
  capsule({1, 2.5f, 0});  // enters later
  driver.seconds(1.5f);
  EXPECT_TRUE(getArea.isGetCapsule);
  EXPECT_EQ(getArea.getCapsule.get(), &first.gameObject());

  // The earlier capsules still lie in the zone, yet clearing must not pick them up again. Only the
  // one dropped next may fill the place.
  getArea.ClearGetCapsule();
  EXPECT_FALSE(getArea.isGetCapsule);
  EXPECT_FALSE(getArea.getCapsule);
  Capsule& next = capsule({0.5f, 1.5f, 0});
  driver.seconds(1);
  EXPECT_EQ(getArea.getCapsule.get(), &next.gameObject());
}

TEST_F(BodiesTest, BrokenChainLinkRattlesFallsAndAsksForTheVibration) {
  int vibrationRequests = 0;
  // Registers a handler under the name the chain is expected to call, so each request adds one to
  // the counter.
  controller->op("SetChainBreakHaptic", [&] { ++vibrationRequests; });
  GameObject& link = driver.scene->create("chain");
  link.transform().localPosition = {0, 2, 0};
  auto& body = link.addComponent<Rigidbody>();
  // Gravity starts off, so finding it on after the break shows that breaking the joint switched
  // it.
  body.useGravity = false;
  link.addComponent<BoxCollider>().size = {0.2f, 0.3f, 0.2f};
  auto& hinge = link.addComponent<HingeJoint>();
  // The box is 0.3 high, so 0.15 above its centre puts the hinge at the link's top edge.
  hinge.anchor = {0, 0.15f, 0};
  hinge.breakForce = 0.5f;
  auto& chain = link.addComponent<ChainScript>();
  chain.breakSE = "Sound/break";
  // Frames without any pull come first, to show that the joint holds and nothing is requested
  // before the break.
  driver.frames(2);
  EXPECT_EQ(vibrationRequests, 0);

  body.addForce({40, 0, 0}, ForceMode::Impulse);  // yanked far beyond what the joint holds
  driver.frames(3);
  EXPECT_EQ(vibrationRequests, 1);
  EXPECT_TRUE(body.useGravity);
  EXPECT_EQ(audio.played(), std::vector<std::string>{"Sound/break"});
  const float y = link.transform().position().y;
  // Half a second of free fall from rest covers about 1.2 units, which leaves ample room over the
  // 0.5 asked for.
  driver.seconds(0.5f);
  EXPECT_LT(link.transform().position().y, y - 0.5f) << "the loose link falls";
}

}  // namespace
}  // namespace gacha
