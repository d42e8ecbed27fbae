// The scene's contracts that every behaviour relies on: lifecycle order, find, references, the scheduler.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

// Steps a scene frame by frame and checks when behaviours are called, what searches and references
// see, and on which frame scheduled calls and coroutines run. Probes write tagged entries to this
// one log, which the fixture empties before each test. Many tests call begin() first, which
// awakens and enables objects without running a frame, and then clear the log; start comes with
// the first frame. A frame lasts 1/30 s, so 0.1 s in a test means three frames. The last test
// checks that systems created while a frame is running join it without harm.
std::vector<std::string> events;

// Logs its lifecycle under a tag, so entries of several probes can be told apart in one list.
// Updates are counted instead of logged, which keeps the list independent of the number of frames.
class Probe : public Behaviour {
 public:
  explicit Probe(std::string tag) : tag_(std::move(tag)) {
    // Registers the method under its own name, which is what lets invoke, call and sendMessage
    // reach it by a string. An unregistered name throws, as a test below shows.
    GACHA_OP(ping);
    GACHA_OP_FLOAT(setValue);
  }
  void awake() override { events.push_back(tag_ + ".awake"); }
  void onEnable() override { events.push_back(tag_ + ".enable"); }
  void start() override { events.push_back(tag_ + ".start"); }
  void update() override { ++updates; }
  void onDisable() override { events.push_back(tag_ + ".disable"); }
  void onDestroy() override { events.push_back(tag_ + ".destroy"); }
  // The frame number in the entry lets a test check the moment of a call as well as its order.
  void ping() { events.push_back(tag_ + ".ping@" + std::to_string(scene().time().frameCount)); }
  void setValue(float v) { value = v; }

  int updates = 0;
  // Starts at a value no test sends, so a message that did not arrive shows.
  float value = -1;

 private:
  std::string tag_;
};

class SceneTest : public ::testing::Test {
 protected:
  // The log outlives the fixture, so entries of an earlier test, even from the teardown of its
  // scene, have to go before this one starts.
  void SetUp() override { events.clear(); }
  test::TestDriver driver;
  Scene& scene = *driver.scene;
};

TEST_F(SceneTest, LifecycleRunsAwakeEnableStartUpdateInOrder) {
  auto& a = scene.create("a").addComponent<Probe>("a");
  EXPECT_TRUE(events.empty()) << "nothing awakens before the scene begins";
  // There is no begin() here: the first call of frames begins the scene by itself.
  driver.frames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"a.awake", "a.enable", "a.start"}));
  EXPECT_EQ(a.updates, 2);
}

TEST_F(SceneTest, InactiveObjectAwakensOnFirstActivationAndSkipsUpdates) {
  auto& parent = scene.create("parent");
  auto& probe = scene.create("child", &parent).addComponent<Probe>("c");
  // Only the parent is switched off, and before the scene begins. The child's own flag stays on,
  // as the last check shows, yet it must neither awaken nor update.
  parent.setActive(false);
  driver.frames(3);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(probe.updates, 0);
  parent.setActive(true);
  // Checked before another frame runs: awake and enable happen inside setActive, while start still
  // waits for the next frame.
  EXPECT_EQ(events, (std::vector<std::string>{"c.awake", "c.enable"}));
  driver.frames(1);
  EXPECT_EQ(probe.updates, 1);
  parent.setActive(false);
  EXPECT_EQ(events.back(), "c.disable");
  EXPECT_FALSE(probe.gameObject().activeInHierarchy());
  EXPECT_TRUE(probe.gameObject().activeSelf());
}

TEST_F(SceneTest, InstantiatedTemplateIsWholeBeforeAwake) {
  // The scene has to be running already, or awake would be put off until it begins and the test
  // would prove nothing.
  driver.begin();
  bool sawChildInAwake = false;
  struct Checker : Behaviour {
    bool* saw = nullptr;
    void awake() override { *saw = gameObject().find("inner") != nullptr; }
  };
  Prefab prefab{"Capsule", [&](GameObject& root) {
                  // The checker is added before the child exists. If awake ran as soon as a
                  // component was added, it would find no child.
                  root.addComponent<Checker>().saw = &sawChildInAwake;
                  scene.create("inner", &root);
                }};
  GameObject& made = scene.instantiate(prefab, Vec3{1, 2, 0});
  EXPECT_EQ(made.name, "Capsule(Clone)");
  EXPECT_TRUE(sawChildInAwake);
  EXPECT_EQ(made.transform().position(), (Vec3{1, 2, 0}));
}

TEST_F(SceneTest, FindSeesActiveObjectsByNameAndPathsBelowAnObject) {
  auto& book = scene.create("chainBase");
  auto& holder = scene.create("KeyHolderBack", &book);
  auto& lock = scene.create("lock", &holder);
  lock.setActive(false);
  EXPECT_EQ(scene.find("KeyHolderBack"), &holder);
  EXPECT_EQ(scene.find("lock"), nullptr) << "scene search skips inactive objects";
  EXPECT_EQ(book.find("KeyHolderBack/lock"), &lock) << "child paths include inactive objects";
  EXPECT_EQ(scene.find("chainBase/KeyHolderBack"), &holder);
  EXPECT_EQ(book.find("KeyHolderBack/missing"), nullptr);
  // A second object of the same name at the top level. Switching off the book then hides the
  // nested one and leaves this one, so the count falls from 2 to 1.
  scene.create("KeyHolderBack");
  EXPECT_EQ(scene.findAll("KeyHolderBack").size(), 2u);
  book.setActive(false);
  EXPECT_EQ(scene.findAll("KeyHolderBack").size(), 1u);
}

TEST_F(SceneTest, DestroyIsDeferredToFrameEndAndEmptiesReferences) {
  auto& parent = scene.create("parent");
  auto& child = scene.create("child", &parent);
  auto& probe = child.addComponent<Probe>("c");
  driver.frames(1);
  Ref<GameObject> parentRef = parent;
  Ref<Probe> probeRef = probe;

  struct Destroyer : Behaviour {
    GameObject* target = nullptr;
    void update() override {
      // The target is emptied in the same step, so a later update does not destroy it again. The
      // search on the next line runs after the destroy but within the same frame. A second frame
      // would overwrite its result, which is why the test drives just one.
      if (target) scene().destroy(*std::exchange(target, nullptr));
      stillThere = scene().find("child") != nullptr;
    }
    bool stillThere = false;
  };
  auto& destroyer = scene.create("destroyer").addComponent<Destroyer>();
  destroyer.target = &parent;
  driver.frames(1);
  EXPECT_TRUE(destroyer.stillThere) << "the object stays until the frame ends";
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(probeRef) << "children go with their parent";
  EXPECT_EQ(events.back(), "c.destroy");
  EXPECT_EQ(scene.find("child"), nullptr);
}

TEST_F(SceneTest, WorldTransformFollowsParentChain) {
  auto& parent = scene.create("p");
  parent.transform().localPosition = {1, 0, 0};
  parent.transform().localEulerAngles = {0, 0, 90};
  parent.transform().localScale = {2, 2, 1};
  auto& child = scene.create("c", &parent);
  child.transform().localPosition = {1, 0, 0};
  // Scale, then turn, then move: (1, 0) becomes (2, 0), then (0, 2), then (1, 2).
  const Vec3 world = child.transform().position();
  EXPECT_NEAR(world.x, 1, 1e-5);
  EXPECT_NEAR(world.y, 2, 1e-5);
  // The way back: the origin is (-1, 0) from the parent, turned back by 90 degrees (0, 1), and
  // halved (0, 0.5).
  child.transform().setPosition({0, 0, 0});
  EXPECT_NEAR(child.transform().localPosition.x, 0, 1e-5);
  EXPECT_NEAR(child.transform().localPosition.y, 0.5, 1e-5);
  child.setParent(nullptr);
  EXPECT_NEAR(child.transform().position().x, 0, 1e-5);
  EXPECT_NEAR(child.transform().lossyScale().x, 2, 1e-5) << "world scale kept when unparented";
}

// World matrices are kept between calls: every change up the chain must still reach the leaf at once.
TEST_F(SceneTest, KeptWorldTransformsFollowEveryChangeUpTheChain) {
  auto& root = scene.create("root");
  auto& middle = scene.create("middle", &root);
  auto& leaf = scene.create("leaf", &middle);
  leaf.transform().localPosition = {1, 0, 0};
  // Reading between the changes matters. Each read leaves a kept matrix that the next change has
  // to make stale.
  auto at = [&] { return leaf.transform().position(); };
  EXPECT_NEAR(at().x, 1, 1e-5);
  root.transform().localPosition = {0, 5, 0};
  EXPECT_NEAR(at().y, 5, 1e-5) << "the grandparent moved";
  middle.transform().localEulerAngles = {0, 0, 90};
  EXPECT_NEAR(at().x, 0, 1e-5) << "the parent turned";
  EXPECT_NEAR(at().y, 6, 1e-5);
  // The leaf is 1 above the root after the turn, and the scale makes that 3. The root's own height
  // of 5 is not scaled.
  root.transform().localScale = {3, 3, 1};
  EXPECT_NEAR(at().y, 5 + 3, 1e-5) << "the grandparent grew";
  auto& other = scene.create("other");
  other.transform().localPosition = {-10, 0, 0};
  // With false the leaf keeps its local position instead of its world position, so it jumps to -10
  // + 1 = -9.
  leaf.setParent(&other, false);
  EXPECT_NEAR(at().x, -9, 1e-5) << "a new parent";
  other.transform().localPosition = {-20, 0, 0};
  EXPECT_NEAR(at().x, -19, 1e-5);
  leaf.transform().localPosition = {2, 0, 0};
  EXPECT_NEAR(at().x, -18, 1e-5) << "its own move";
}

TEST_F(SceneTest, ScheduledCallsRunInDueOrderOnTheRightFrame) {
  auto& a = scene.create("a").addComponent<Probe>("a");
  auto& b = scene.create("b").addComponent<Probe>("b");
  driver.begin();
  events.clear();
  // Queued first but due last, so the order of the log must come from the due times. The two equal
  // calls on a must both run; the second does not replace the first.
  b.invoke("ping", 0.2f);
  a.invoke("ping", 0.1f);
  a.invoke("ping", 0.1f);
  EXPECT_TRUE(a.isInvoking("ping"));
  driver.frames(6);
  // 0.1 s is three frames of 1/30 s, 0.2 s six: accumulated time must not push them a frame late.
  EXPECT_EQ(events, (std::vector<std::string>{"a.start", "b.start", "a.ping@3", "a.ping@3", "b.ping@6"}));
  // Without a name it asks about every pending call of the behaviour.
  EXPECT_FALSE(a.isInvoking());
}

TEST_F(SceneTest, CancelByNameAndDeathStopPendingCalls) {
  auto& a = scene.create("a").addComponent<Probe>("a");
  auto& b = scene.create("b").addComponent<Probe>("b");
  driver.begin();
  events.clear();
  int other = 0;
  a.invoke("ping", 0.1f);
  // A call with its own function needs no registered operation. The name serves to find it again,
  // and cancelling "ping" must leave it alone.
  a.invoke("other", 0.1f, [&] { ++other; });
  a.cancelInvoke("ping");
  b.invoke("ping", 0.1f);
  scene.destroy(b.gameObject());
  // The calls are due in the third frame, so five frames give a call that wrongly survived time to
  // show up.
  driver.frames(5);
  EXPECT_EQ(other, 1);
  for (auto& e : events) EXPECT_EQ(e.find("ping"), std::string::npos) << e;
}

TEST_F(SceneTest, CallCancelledByAnEarlierCallOfTheSameFrameDoesNotRun) {
  auto& a = scene.create("a").addComponent<Probe>("a");
  driver.begin();
  events.clear();
  // Both calls are due in the same frame and this one was queued first. The scheduler must
  // therefore look again before each call, and not run a batch it gathered at the start of the
  // frame.
  a.invoke("first", 0.1f, [&] { a.cancelInvoke("ping"); });
  a.invoke("ping", 0.1f);
  driver.frames(4);
  for (auto& e : events) EXPECT_EQ(e.find("ping"), std::string::npos) << e;
}

TEST_F(SceneTest, TimeScaleSevenRunsScaledCallsSevenTimesFaster) {
  auto& a = scene.create("a").addComponent<Probe>("a");
  driver.begin();
  int scaled = 0, real = 0;
  a.invoke("scaled", 7.0f, [&] { ++scaled; });
  a.invokeRealtime("real", 1.0f, [&] { ++real; });
  // Set after both calls were queued, and still it speeds up the scaled one. Each frame adds 7/30
  // s of game time: 29 frames give 6.77 s, and the thirtieth reaches 7.
  scene.time().timeScale = 7;
  driver.frames(29);
  EXPECT_EQ(scaled, 0);
  driver.frames(1);
  EXPECT_EQ(scaled, 1) << "7 s of game time in 1 s of real time";
  EXPECT_EQ(real, 1);
  EXPECT_NEAR(scene.time().time, 7.0, 1e-4);
  EXPECT_NEAR(scene.time().unscaledTime, 1.0, 1e-4);
}

TEST_F(SceneTest, InvokeRepeatingRunsUntilCancelled) {
  auto& a = scene.create("a").addComponent<Probe>("a");
  driver.begin();
  events.clear();
  // Calls fall in frames 3, 6 and 9. The nine frames after the cancel would have added three more.
  a.invokeRepeating("ping", 0.1f, 0.1f);
  driver.frames(9);
  EXPECT_EQ(std::count_if(events.begin(), events.end(), [](auto& e) { return e.starts_with("a.ping"); }), 3);
  a.cancelInvoke("ping");
  driver.frames(9);
  EXPECT_EQ(std::count_if(events.begin(), events.end(), [](auto& e) { return e.starts_with("a.ping"); }), 3);
}

TEST_F(SceneTest, MessagesReachNamedOperationsWithValues) {
  auto& obj = scene.create("o");
  auto& probe = obj.addComponent<Probe>("o");
  driver.begin();
  EXPECT_TRUE(obj.sendMessage("setValue", 0.25f));
  EXPECT_FLOAT_EQ(probe.value, 0.25f);
}

// Every way of reaching an operation by name treats a name nobody registered as a programming error: it
// throws, or (a player's release game) logs one line per operation and object and goes on.
TEST_F(SceneTest, AnOperationNobodyRegisteredFailsLoudlyOrIsLoggedOnce) {
  auto& obj = scene.create("o");
  auto& probe = obj.addComponent<Probe>("o");
  auto& button = obj.addComponent<Button>();
  driver.begin();
  // Each route has its own name because a missing operation is logged once per name and object.
  // With a shared name, one route could hide that another stays silent. The two invoke routes run
  // no frames, so they must fail when the call is queued, not when it falls due.
  const std::pair<std::string, std::function<void()>> routes[] = {
      {"call", [&] { probe.call("nope1"); }},
      {"message", [&] { obj.sendMessage("nope2"); }},
      {"invoke", [&] { probe.invoke("nope3", 0.1f); }},
      {"invokeRepeating", [&] { probe.invokeRepeating("nope4", 0.1f, 0.1f); }},
      {"button", [&] {
         button.onClick = {{&probe, "nope5"}};
         button.click();
       }},
      {"itween", [&] {
         itween::moveTo(obj, {.position = Vec3{1, 0, 0}, .time = 0.1f, .oncomplete = "nope6"});
         // The tween lasts three frames. Five are driven so that its end, where the named
         // operation is wanted, falls inside the route.
         driver.frames(5);
       }},
  };
  for (const auto& [route, reach] : routes) EXPECT_THROW(reach(), MissingOperationError) << route;
  EXPECT_TRUE(probe.call("ping")) << "a registered one still runs";

  std::vector<std::string> logged;
  // The sink writes to a local vector, and the policy below applies beyond this test too. Both are
  // put back before the ASSERT, which would leave the function early if it failed.
  const log::Sink previous = log::setSink([&](log::Level, std::string_view text) { logged.emplace_back(text); });
  setMissingOperationPolicy(MissingOperationPolicy::LogOnce);
  for (const auto& [route, reach] : routes) {
    const std::size_t before = logged.size();
    reach();
    reach();
    EXPECT_EQ(logged.size(), before) << route << ": logged once already, while it threw";
  }
  probe.call("nope7");
  probe.call("nope7");
  setMissingOperationPolicy(MissingOperationPolicy::Throw);
  log::setSink(previous);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0], "call: no operation 'nope7' on 'o'");
}

class Sequencer : public Behaviour {
 public:
  std::vector<std::string> log;
  // Stamps the frame after each kind of wait, so the log shows how long each one took.
  Coroutine run() {
    log.push_back("begin@" + std::to_string(scene().time().frameCount));
    co_await waitForSeconds(0.1f);
    log.push_back("waited@" + std::to_string(scene().time().frameCount));
    co_await nextFrame();
    log.push_back("next@" + std::to_string(scene().time().frameCount));
    co_await waitUntil([this] { return go; });
    log.push_back("go@" + std::to_string(scene().time().frameCount));
  }
  bool go = false;
};

TEST_F(SceneTest, CoroutinesWaitAndResumeAndStopWithTheirObject) {
  auto& seq = scene.create("s").addComponent<Sequencer>();
  driver.frames(1);
  seq.startCoroutine(seq.run());
  driver.frames(5);
  seq.go = true;
  driver.frames(1);
  // The coroutine runs up to its first wait inside startCoroutine, in frame 1. The 0.1 s end in
  // frame 4 and nextFrame in 5. The flag is set after frame 6, so the condition is first seen true
  // in 7.
  EXPECT_EQ(seq.log, (std::vector<std::string>{"begin@1", "waited@4", "next@5", "go@7"}));

  seq.log.clear();
  seq.go = false;
  seq.startCoroutine(seq.run());
  seq.gameObject().setActive(false);
  // Switching the object on again must not revive the stopped coroutine. Ten frames would be
  // enough for its 0.1 s wait to end.
  seq.gameObject().setActive(true);
  driver.frames(10);
  EXPECT_EQ(seq.log, (std::vector<std::string>{"begin@7"})) << "deactivation stops coroutines";
}

TEST_F(SceneTest, DelayedDestroy) {
  auto& o = scene.create("o");
  driver.begin();
  Ref<GameObject> ref = o;
  // Half a second is 15 frames: the object outlasts the fourteenth and is gone at the end of the
  // fifteenth.
  scene.destroy(o, 0.5f);
  driver.frames(14);
  EXPECT_TRUE(ref);
  driver.frames(1);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace gacha

namespace gacha {
namespace {

struct LateSystem : FrameSystem {
  explicit LateSystem(Scene&) {}
  int advanced = 0;
  void advance() override { ++advanced; }
};
// Each number makes a separate type, and so a separate system in the scene.
template <int N>
struct Filler : FrameSystem {
  explicit Filler(Scene&) {}
};

// A system first made inside a frame phase (say, the first effect spawned by a click) must not upset the
// phase that is running.
TEST(SceneSystems, SystemMadeDuringAPhaseJoinsFromTheNextPhase) {
  test::TestDriver driver;
  Scene& scene = *driver.scene;
  scene.system<Filler<0>>();
  struct Maker : Behaviour {
    void update() override {
      // In the second frame these calls find the systems made in the first. Several are made in a
      // single update, so that the set of systems grows while a frame is under way.
      scene().system<Filler<1>>();
      scene().system<Filler<2>>();
      scene().system<Filler<3>>();
      scene().system<LateSystem>();
    }
  };
  scene.create("maker").addComponent<Maker>();
  driver.frames(2);
  // Made during the update of frame 1, it already advances later in that frame, and again in frame
  // 2.
  EXPECT_EQ(scene.system<LateSystem>().advanced, 2);
}

}  // namespace
}  // namespace gacha
