/*
 * Builds a whole scene in memory, steps it frame by frame and keeps what the game did for later
 * checks. The constructor fills the tables, wires the fakes into the scene's platform, then
 * creates the objects and ties their references together. No frame has run at that point, so a
 * test may still add components or saved values; toMachine then runs the first one. After that a
 * test alternates device input with driver steps and reads the scripts' fields, the fakes, or the
 * named calls kept by CallCounter and Recorder.
 */
#pragma once
// A small stage for the camera object's tests: the game controller on tiny tables, the camera with the
// references its rules touch (plain objects standing in for the windows), the machine's slot and lever
// with their touch areas, and a few capsules in the capsule area. Touches go through the real pointer:
// world points are turned into screen pixels through the main camera.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "collection/capsule.h"
#include "core/game_controller.h"
#include "engine/store/memory_store.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "services/analytics_manager.h"
#include "services/sound_controller.h"
#include "support/fake_haptics.h"
#include "stage/main_camera.h"
#include "support/fake_analytics.h"
#include "support/fake_audio.h"
#include "support/fake_resources.h"
#include "support/test_devices.h"
#include "support/test_driver.h"

namespace gacha::test {

/// Answers named operations and counts each call.
class CallCounter final : public Behaviour {
 public:
  // The handler copies the name because the list dies with the constructor while the handler is
  // called later. It also holds this, so calls land in the component that registered it.
  explicit CallCounter(std::vector<std::string> names) {
    for (auto& name : names) op(name, [this, name] { calls.push_back(name); });
  }
  int count(const std::string& name) const {
    int n = 0;
    for (auto& c : calls) n += c == name;
    return n;
  }
  std::vector<std::string> calls;
};

/// Answers named operations and keeps each call with its value (-1 for none).
class Recorder final : public Behaviour {
 public:
  explicit Recorder(std::vector<std::string> names) {
    for (auto& name : names) op(name, [this, name](float v) { calls.emplace_back(name, v); });
  }
  std::vector<std::pair<std::string, float>> calls;
  int count(const std::string& name) const {
    int n = 0;
    for (auto& c : calls) n += c.first == name;
    return n;
  }
  // Searches from the newest call backwards. A name never called gives nullopt, which is unequal
  // to any number, so a check such as last("setPage") against 1.0f fails for it.
  std::optional<float> last(const std::string& name) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->first == name) return it->second;
    return std::nullopt;
  }
};

// Kept apart from the gtest base class so that one test body can build several stages, as
// TutorialRelaunch does to play a restart.
class Stage : public TestDevices {
 public:
  static constexpr Vec3 kLever{1.28f, -1.56f, 0};
  static constexpr Vec3 kSlot{1.28f, -0.52f, 0};

  FakeResources resources;
  MemoryStore prefs;
  // Declared after the resources and the store, so it is destroyed before them and they outlast
  // the scene wired to them.
  TestDriver driver;

  GameControllerScript* controller = nullptr;
  MainCameraScript* camera = nullptr;
  GameObject* capsulesArea = nullptr;
  CallCounter* book = nullptr;     ///< on the book window: "createCollectScreen", "destroyKeyHolders"
  CallCounter* getItem = nullptr;  ///< "itemWindowClose"
  SpriteRenderer* leverCoin = nullptr;

  explicit Stage(int items = 3, int capsules = 3) {
    resources.smallTables(items);
    wire(driver.scene->platform(), resources, prefs);
    build(capsules);
  }

  Scene& scene() { return *driver.scene; }

  GameObject& make(const std::string& name, Vec3 at = {}, GameObject* parent = nullptr) {
    GameObject& o = scene().create(name, parent);
    o.transform().localPosition = at;
    return o;
  }

  Button& button(const std::string& name) {
    GameObject& o = make(name);
    o.layer = kLayerUi;
    o.addComponent<Widget>();
    return o.addComponent<Button>();
  }

  void build(int capsules) {
    GameObject& gc = make("GameController");
    controller = &gc.addComponent<GameControllerScript>();
    GameObject& effects = make("SoundController");
    effects.addComponent<AudioSource>();
    effects.addComponent<SoundController>();
    make("AnalyticsManager").addComponent<AnalyticsManager>();

    GameObject& cam = make("Main Camera", {0, MainCameraScript::kMachineY, -10});
    // screenOf looks up the main camera, so every touch depends on this flag.
    cam.addComponent<Camera>().isMain = true;
    camera = &cam.addComponent<MainCameraScript>();
    camera->gameController = &gc;
    controller->mainCamera = &cam;
    camera->waitSE = "Sound/wait";
    camera->compSE = "Sound/comp";
    camera->gachaCoinSE = "Sound/gachaCoin";
    camera->gachaSE1 = "Sound/gacha1";
    camera->gachaSE2 = "Sound/gacha2";
    camera->gachaSE3 = "Sound/gacha3";
    camera->coinInsertHaptic = "coinInsert";
    camera->leverRotationHaptic1 = "lever1";
    camera->leverRotationHaptic2 = "lever2";
    camera->leverRotationHaptic3 = "lever3";

    capsulesArea = &make("capsulesArea");
    // Capsules stand 0.3 apart: with three of them x is 0, 0.3 and 0.6.
    for (int i = 0; i < capsules; ++i)
      make("Capsule(Clone)", {0.3f * static_cast<float>(i), 1.5f}, capsulesArea).addComponent<Capsule>();
    controller->capsulesArea = capsulesArea;
    camera->capsulesArea = capsulesArea;
    controller->ejectArea = &make("ejectArea", GameControllerScript::kOutletPosition);

    GameObject& slot = make("CoinInsertArea", kSlot);
    // With no offset set, the box spans y -1.07 to 0.03 and the lever's sphere -2.16 to -0.96, so
    // the two overlap slightly. A press at kSlot or kLever still falls inside one area alone.
    slot.addComponent<BoxCollider>().size = {1.0f, 1.1f, 1};
    camera->coinInsertArea = &slot;
    GameObject& lever = make("LeverArea", kLever);
    lever.addComponent<SphereCollider>().radius = 0.6f;
    // Inactive at the start; the wait in insertCoin gives the game time to arm it.
    lever.setActive(false);
    camera->leverRoteteArea = &lever;
    camera->machineLeverBase = &make("machineLeverBase", kLever);
    camera->machineLever = &make("machineLever", kLever);
    camera->machineLeverShadow = &make("machineLeverShadow", kLever);
    GameObject& coinHolder = make("leverCoinSlot", {1.28f, -0.75f});
    leverCoin = &make("machineLeverCoin", {0, MainCameraScript::kLeverCoinRestY}, &coinHolder).addComponent<SpriteRenderer>();
    leverCoin->color = {0.5f, 0.5f, 0.5f, 0};
    camera->machineLeverCoin = leverCoin;

    camera->bookButton = &button("bookButton");
    camera->coinButton = &button("coinButton");
    camera->capsuleButton = &button("capsuleButton");
    camera->UFOButton = &button("UFOButton");
    camera->itemWindowBackBlocker = &make("itemWindowBackBlocker");
    GameObject& present = make("presentButton");
    present.transform().localScale = {0, 1.6f, 1};
    present.setActive(false);
    camera->presentButton = &present;
    GameObject& restock = make("gameFeatWindow");
    restock.transform().localScale = {0, 5, 1};
    camera->gameFeatWindow = &restock;
    camera->gameFeatCloseButton = &make("gameFeatCloseButton");
    camera->gameFeatCloseButton->setActive(false);
    // This height is the card's rest; UnlockTest sets y to -2.75 to stand for a card that is up.
    camera->itemWindow = &make("Itemwindow", {0, -5.8f});
    camera->bonusPanel = &make("bonusPanel");
    camera->bonusPanel->setActive(false);
    GameObject& item = make("GetItem");
    // The vector type is spelled out because a bare braced list has no type that a forwarding
    // template could deduce.
    getItem = &item.addComponent<CallCounter>(std::vector<std::string>{"itemWindowClose"});
    camera->getItem = &item;

    GameObject& window = make("CollectWindow", {MainCameraScript::kBookHiddenX, MainCameraScript::kMachineY});
    book = &window.addComponent<CallCounter>(std::vector<std::string>{"createCollectScreen", "destroyKeyHolders"});
    camera->collectWindow = &window;
    camera->CollectWindowBtns = &make("CollectWindowBtns", {MainCameraScript::kBookButtonsHiddenX, 0});
    camera->CollectWindowBtns->setActive(false);

    GameObject& rate = make("compRateLabel");
    rate.layer = kLayerUi;
    camera->compRateLabel = &rate.addComponent<Label>();
    camera->compRateIcon = &make("compRateIcon");
    camera->compRateIcon->setActive(false);
    camera->compPanelTemplate = {"compPanel", [](GameObject&) {}};
  }

  /// The opening is over and the machine is in view.
  void toMachine() {
    driver.frames(1);
    camera->endOpenning();
    driver.seconds(2.05f);
    // A failed ASSERT leaves this function, not the calling test, and it compiles only where the
    // function returns void.
    ASSERT_EQ(camera->scene, MainCameraScript::CRANE);
  }

  // Uses the camera's position at the moment of the call, so a press computed during a scroll no
  // longer matches its world point once the camera has moved on. Let scrolling finish first.
  Vec2 screenOf(Vec3 world) const {
    const Camera* view = Camera::main(*driver.scene);
    return view->worldToScreenPoint(world).xy();
  }
  void press(Vec3 world) { driver.input.press(screenOf(world)); }
  void moveTo(Vec3 world) { driver.input.moveTo(screenOf(world)); }
  void release() { driver.input.release(); }

  /// Taps the slot (one frame down, one up) and waits until the lever is armed.
  void insertCoin() {
    // The camera must rest at the machine. The frame with the finger up is the first of the 0.75 s
    // that follow.
    press(kSlot);
    driver.frames(1);
    release();
    driver.seconds(0.75f);
  }

  std::vector<std::string> playedClips() const { return audio.played(); }
  int timesPlayed(const std::string& clip) const {
    int n = 0;
    for (auto& c : audio.played()) n += c == clip;
    return n;
  }
};

class StageTest : public ::testing::Test, public Stage {};

}  // namespace gacha::test
