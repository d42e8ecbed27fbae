/*
 * Builds a small scene by hand, ties the controller and the camera to its objects, and lets a test
 * read back what happened. The constructor makes the objects and seeds the store; launch must come
 * after it, since the first frame loads that save. From then on a test changes the controller's
 * state, moves the driver's time and asks the counting helpers about sounds, noted operations,
 * pending calls and capsules. The scene holds pointers to the fakes in the same struct, so the
 * struct has to stay where it was built.
 */
#pragma once
// A returning player at the machine, for the present ceremony and fever: the controller with the present
// panel's parts, the fever button with its cat, a machine to fill, the message window, and stand-ins that
// note the operations of concerns not under test (the rewarded video, the duplicate's dismissal, the item
// card's close).

#include <algorithm>
#include <string>
#include <vector>

#include "collection/capsule.h"
#include "collection/mes_window.h"
#include "core/game_controller.h"
#include "core/prefs_codec.h"
#include "engine/store/memory_store.h"
#include "platform/animation.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "services/sound_controller.h"
#include "stage/main_camera.h"
#include "support/fake_audio.h"
#include "support/fake_resources.h"
#include "support/test_driver.h"

namespace gacha::test {

struct RewardGame {
  RewardGame() {
    resources.smallTables(30);
    Scene& scene = *driver.scene;
    scene.platform().resources = &resources;
    scene.platform().prefs = &store;
    scene.platform().audio = &audio;
    scene.create("SoundController").addComponent<SoundController>();

    GameObject& cameraObject = scene.create("Main Camera");
    camera = &cameraObject.addComponent<MainCameraScript>();
    camera->setEnabled(false);  // only its state and the operations under test

    GameObject& object = scene.create("GameController");
    controller = &object.addComponent<GameControllerScript>();
    // The lambda copies the pointer to a string literal, so the name stays valid after the loop
    // has ended.
    for (const char* name : {"ShowMovieRiwerd", "hideItems"}) controller->op(name, [this, name] { calls.push_back(name); });
    camera->gameController = &object;
    controller->mainCamera = &cameraObject;
    controller->coinLabel = &scene.create("coinLabel").addComponent<Label>();
    // The resting scale that the purse label must return to once its pulse after a payment is
    // over.
    controller->coinLabel->transform().localScale = {2, 2, 1};
    controller->capsulesArea = &scene.create("capsulesArea");
    // The Capsule component added here is what capsules() looks for among the children of
    // capsulesArea.
    controller->capsuleTemplate = {"Capsule", [](GameObject& o) { o.addComponent<Capsule>(); }};
    // played() compares whole clip names, so a test must spell them just as they are set here.
    controller->coinGetSE = "Sound/coinGet";
    controller->boxOpenSE = "Sound/boxOpen";
    controller->ShareBonusSE = "Sound/shareBonus";
    controller->feverSE = "Sound/fever";
    controller->feverBtnSE = "Sound/feverBtn";
    controller->capsuleSpawnSE = "Sound/capsuleSpawn";

    // The present panel.
    GameObject& panel = scene.create("bonusPanel");
    // One state with a blank clip gives the animator something to hold, so that a test can watch
    // it being switched off and on.
    auto idle = std::make_shared<AnimatorController>();
    idle->state("idle", std::make_shared<AnimationClip>());
    panel.addComponent<Animator>().controller = idle;
    controller->bonusPanel = &panel;
    // Made outside the panel, so hiding the panel does not hide it and the ceremony has to switch
    // it off itself.
    controller->buttonBlocker = &scene.create("buttonBlocker");
    controller->presentBox = &scene.create("presentBox", &panel);
    controller->presentBox->addComponent<Picture>();
    controller->presentEffect = &scene.create("presentEffect", &panel);
    controller->getBtn = &scene.create("getBtn", &panel);
    controller->bonusLabel = &scene.create("bonusLabel", &panel);
    controller->bonusLabel->addComponent<Label>();
    controller->bonusLabel2 = &scene.create("bonusLabel2", &panel);
    // A text that is not empty, so that a present which clears this label can be told from one
    // that leaves it alone.
    controller->bonusLabel2->addComponent<Label>().text = "とくべつ";
    controller->bonusCoin = &scene.create("bonusCoin", &panel);
    controller->bonusCoin->addComponent<Picture>();
    controller->bonusEffect = &scene.create("bonusEffect", &panel);
    controller->bonusBack = &scene.create("bonusBack", &panel);
    controller->bonusBack->addComponent<Picture>();
    // The box, its effect and the get button stay active, since the reset leaves them so; what is
    // hidden here is what a present has to show.
    for (auto* o : {&panel, controller->buttonBlocker.get(), controller->bonusLabel.get(), controller->bonusLabel2.get(),
                    controller->bonusCoin.get(), controller->bonusEffect.get()})
      o->setActive(false);
    controller->fadeBack = &scene.create("fadeBack");
    // Starts with alpha 0, so the dimming seen in a test comes from the ceremony.
    controller->fadeBack->addComponent<SpriteRenderer>().color = {0.5f, 0.5f, 0.5f, 0};

    // The fever button and its cat.
    GameObject& fever = scene.create("feverButton");
    fever.addComponent<Button>();
    fever.addComponent<GroupAlpha>();
    fever.setActive(false);
    controller->feverButton = &fever;
    camera->feverButton = &fever;
    GameObject& cat = scene.create("feverNyanko");
    controller->feverNyanko = &cat;
    // The controller holds the cat's object while the camera holds its renderer, and both lead to
    // the same cat.
    camera->feverNyanko = &cat.addComponent<SpriteRenderer>();

    GameObject& mes = scene.create("MesWindow");
    // Closed before the component is added, so the window does not start out as if a message were
    // up.
    mes.transform().localScale = MesWindow::kClosedScale;
    mesWindow = &mes.addComponent<MesWindow>();
    controller->mesWindow = &mes;

    PrefsCodec::SetBool(store, "FLAGFIRSTLAUNCH", false);
    store.setInt("TUTORIALSTAGE", 100);  // the tutorial is long over
    store.setInt("NUMOFCOIN", 10);
  }

  /// The first frame (the save is loaded), then the opening is over and the player is at the machine.
  void launch() {
    // The two assignments come after the first frame, so they override whatever that frame did to
    // the same state.
    driver.begin();
    driver.frames(1);
    controller->isOpeninngDone = true;
    camera->scene = MainCameraScript::CRANE;
  }
  int played(const std::string& clip) const {
    auto all = audio.played();
    return static_cast<int>(std::count(all.begin(), all.end(), clip));
  }
  int called(const std::string& name) const { return static_cast<int>(std::count(calls.begin(), calls.end(), name)); }
  /// Seconds from now of the controller's pending calls of this name.
  std::vector<double> pending(const std::string& name) const {
    std::vector<double> out;
    for (const auto& call : driver.scene->pendingCalls())
      if (call.owner == controller && call.name == name) out.push_back(call.due - driver.scene->time().time);
    return out;
  }
  // Looks at direct children and skips those without a Capsule. The pointers are borrowed from the
  // scene, so ask again after moving time.
  std::vector<Capsule*> capsules() const {
    std::vector<Capsule*> out;
    for (GameObject* child : controller->capsulesArea->children())
      if (auto* c = child->getComponent<Capsule>()) out.push_back(c);
    return out;
  }
  int bonusCapsules() const {
    auto all = capsules();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [](Capsule* c) { return c->isBonusCapsule; }));
  }

  // Members are destroyed in reverse order, so the driver with its scene goes before the store,
  // resources and audio that the scene points to. Keep the driver below them.
  FakeAudio audio;
  FakeResources resources;
  MemoryStore store;
  TestDriver driver;
  MainCameraScript* camera = nullptr;
  GameControllerScript* controller = nullptr;
  MesWindow* mesWindow = nullptr;
  std::vector<std::string> calls;
};

}  // namespace gacha::test
