#pragma once
// The collection book as the scene builds it, over a game controller whose series and collection the test
// sets by hand: 255 items in 17 pages, item number = position + 1, slots on a 5 x 3 grid.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection/collect_window.h"
#include "core/game_controller.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "scene/build_book.h"
#include "services/sound_controller.h"
#include "support/fake_audio.h"
#include "support/fake_resources.h"
#include "support/test_driver.h"

namespace gacha::test {

class BookFixture : public ::testing::Test {
 protected:
  static constexpr int kItems = 255;

  BookFixture() {
    resources.smallTables(kItems);
    Scene& scene = *driver.scene;
    scene.platform().resources = &resources;
    scene.platform().audio = &audio;
    scene.system<Physics>();
    parts.soundController = &scene.create("SoundController");
    parts.soundController->addComponent<SoundController>();
    parts.gameController = &scene.create("GameController");
    controller = &parts.gameController->addComponent<GameControllerScript>();
    controller->setEnabled(false);  // its own frames (timers, saves) are not what is tested here
    parts.uiRoot = &scene.create("UI Root");
    buildBook(scene, parts);
    book = scene.find("CollectWindow")->getComponent<CollectWindow>();
    book->transform().setPosition({0, 0.3f, 0});
    driver.begin();
    controller->itemDataInSeries.clear();
    for (int n = 0; n < kItems; ++n) {
      ItemData item;
      item.itemNo = n + 1;
      item.seriesNo = 1;
      item.posX = -2.3f + 1.15f * static_cast<float>(n % 5);
      item.posY = 2.4f - 2.3f * static_cast<float>((n / 5) % 3);
      controller->itemDataInSeries.push_back(item);
    }
    controller->MAX_ITEM = kItems;
    controller->isHaveItem.assign(kItems + 1, 0);
  }

  /// Marks positions of the series as owned.
  void own(std::initializer_list<int> positions) {
    for (int n : positions) controller->isHaveItem[static_cast<std::size_t>(n + 1)] = 1;
  }
  void ownPage(int page) {
    for (int i = 0; i < 15; ++i) controller->isHaveItem[static_cast<std::size_t>(15 * page + i + 1)] = 1;
  }

  /// The key holders on the page now, in slot order.
  std::vector<GameObject*> holders() const {
    std::vector<GameObject*> out;
    for (GameObject* c : book->gameObject().children())
      if (c->name == "KeyHolder(Clone)" && !c->destroyPending()) out.push_back(c);
    return out;
  }
  GameObject& part(int slot, const std::string& path) const {
    GameObject* o = holders().at(static_cast<std::size_t>(slot))->find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  GameObject& plate(int slot) const { return part(slot, "chainBase/KeyHolderBack"); }
  GameObject& padlock(int slot) const { return part(slot, "chainBase/KeyHolderBack/lock"); }
  SpriteRenderer& picture(int slot) const {
    return *part(slot, "chainBase/KeyHolderBack/KeyHolderPic").getComponent<SpriteRenderer>();
  }
  SpriteRenderer& base(int slot) const {
    return *part(slot, "chainBase/KeyHolderBack/KeyHolderPic/KeyHolderBase").getComponent<SpriteRenderer>();
  }
  bool isDark(int slot) const { return picture(slot).color == Color{0, 0, 0, 0.5f} && base(slot).color == Color{0, 0, 0, 0.5f}; }
  bool isInColour(int slot) const { return picture(slot).color == Color::white() && base(slot).color == Color::white(); }

  int timesPlayed(const std::string& clip) const {
    int n = 0;
    for (const auto& v : audio.voices) n += v.clip == clip;
    return n;
  }

  FakeAudio audio;  // services outlive the scene that uses them
  FakeResources resources;
  TestDriver driver;
  SceneParts parts;
  GameControllerScript* controller = nullptr;
  CollectWindow* book = nullptr;
};

}  // namespace gacha::test
