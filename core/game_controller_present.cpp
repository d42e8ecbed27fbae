// GameControllerScript: the present ceremony (the bonus panel and its box), the present button, the
// direct coin gift of sharing and the surprise panel's hand-over of the item screen.
//
// The ceremony starts in `addCoinFromTapjoy` (the pending reward): the panel comes up, the screen dims,
// and one second later `openPresentBox` runs. From there it takes 1.5 + 2.5 = 4 s. The coins are paid
// and saved at the moment the box opens, before anything fades.

#include "core/counts.h"
#include "core/game_controller.h"
#include "platform/animation.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace gacha {
namespace {

constexpr Color kBonusYellow{1, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};

void setActive(const Ref<GameObject>& object, bool value) {
  if (object) object->setActive(value);
}

// The panel's idle animation (the box bobbing) is its animator: switched off it stops, switched on again
// it starts over.
void setIdleAnimation(const Ref<GameObject>& panel, bool playing) {
  if (!panel) return;
  if (auto* animator = panel->getComponent<Animator>()) animator->setEnabled(playing);
}

}  // namespace

void GameControllerScript::registerPresentOperations() {
  GACHA_OP(pushPresentBtn);
  GACHA_OP(openPresentBox);
  GACHA_OP(openPresentBox2);
  GACHA_OP(resetBonusPanel);
  GACHA_OP(hideItemsForBonusPanel);
  GACHA_OP_FLOAT(bonusLabelFade);
  GACHA_OP_FLOAT(bonusPanelFade);
  GACHA_OP_FLOAT(bonusBacklFade);
  op("getBonusCoin", [this](float v) { getBonusCoin(static_cast<std::int32_t>(v)); });
  op("addBonusCoin", [this](float v) { addBonusCoin(static_cast<std::int32_t>(v)); });
}

void GameControllerScript::setObjectColor(const Ref<GameObject>& object, Color color) const {
  if (!object) return;
  if (auto* widget = object->getComponent<Widget>()) widget->color = color;
  if (auto* sprite = object->getComponent<SpriteRenderer>()) sprite->color = color;
}

void GameControllerScript::pushPresentBtn() {
  isCoupsuleReward = false;
  // The rewarded video belongs to advertising; its completion sets `rewardKind` 1.
  call("ShowMovieRiwerd");
}

void GameControllerScript::openPresentBox() {
  playSoundEffect(boxOpenSE);
  setActive(getBtn, false);
  setIdleAnimation(bonusPanel, false);
  if (bonusPanel)
    itween::shakePosition(*bonusPanel, {.amount = shakeAmount(0.1f), .time = kPresentShakeSeconds});
  invoke("openPresentBox2", kPresentOpenDelay);
}

void GameControllerScript::openPresentBox2() {
  setActive(bonusLabel, true);
  setActive(bonusLabel2, true);
  setActive(bonusCoin, true);
  setActive(bonusEffect, true);
  setActive(presentEffect, false);
  if (presentBox && !presentBoxOpenSprite.empty())
    if (auto* box = presentBox->getComponent<Picture>()) box->sprite = presentBoxOpenSprite;
  playSoundEffect(coinGetSE);
  if (bonusLabel2)
    if (auto* label = bonusLabel2->getComponent<Label>()) {
      label->text = "";
      label->color = kRed;
    }
  if (bonusLabel)
    if (auto* label = bonusLabel->getComponent<Label>()) label->text = "+" + std::to_string(numOfRewardCoin);
  getBonusCoin(numOfRewardCoin);

  GameObject& self = gameObject();
  itween::valueTo(self, {.from = 1, .to = 0, .time = 0.5f, .delay = 2, .easetype = Ease::Linear,
                         .onupdate = "bonusLabelFade", .oncomplete = "resetBonusPanel"});
  itween::valueTo(self, {.from = 1, .to = 0, .time = 0.5f, .delay = 1.5f, .easetype = Ease::Linear,
                         .onupdate = "bonusPanelFade"});
  itween::valueTo(self, {.from = 0.7f, .to = 0, .time = 1, .delay = 2, .easetype = Ease::Linear,
                         .onupdate = "bonusBacklFade"});
}

void GameControllerScript::getBonusCoin(std::int32_t val) {
  numOfCoin = addAtMost(numOfCoin, val, numOfCoinMax);
  saveGameData();
  if (coinLabel) {
    coinLabel->color = kBonusYellow;
    GameObject& label = coinLabel->gameObject();
    itween::scaleTo(label, {.scale = Vec3{3, 3, 0}, .time = 0.5f, .easetype = Ease::OutExpo});
    itween::scaleTo(label, {.scale = Vec3{2, 2, 0}, .time = 0.5f, .delay = 1, .easetype = Ease::OutExpo});
  }
  invoke("resetCoinLabelColor", 2);
}

void GameControllerScript::bonusLabelFade(float val) {
  const Color c{1, 1, 1, val};
  setObjectColor(bonusLabel, c);
  setObjectColor(bonusLabel2, c);
  setObjectColor(bonusCoin, c);
}

void GameControllerScript::bonusPanelFade(float val) { setObjectColor(presentBox, Color{1, 1, 1, val}); }

void GameControllerScript::bonusBacklFade(float val) { setObjectColor(fadeBack, Color{0.5f, 0.5f, 0.5f, val}); }

void GameControllerScript::resetBonusPanel() {
  setActive(bonusPanel, false);
  setActive(bonusLabel, false);
  setActive(bonusLabel2, false);
  setActive(bonusCoin, false);
  setActive(bonusEffect, false);
  setActive(getBtn, true);
  setActive(presentEffect, true);
  setIdleAnimation(bonusPanel, true);
  setObjectColor(bonusLabel, Color::white());
  setObjectColor(bonusLabel2, Color::white());
  setObjectColor(bonusCoin, Color::white());
  setObjectColor(presentBox, Color::white());
  if (presentBox && !presentBoxClosedSprite.empty())
    if (auto* box = presentBox->getComponent<Picture>()) box->sprite = presentBoxClosedSprite;
  setObjectColor(bonusBack, Color::clear());
  setActive(buttonBlocker, false);
}

void GameControllerScript::addBonusCoin(std::int32_t val) {
  numOfCoin = addAtMost(numOfCoin, val, numOfCoinMax);
  saveGameData();
  playSoundEffect(coinGetSE);
  if (coinLabel) coinLabel->color = kBonusYellow;
  invoke("resetCoinLabelColor", 2);
}

void GameControllerScript::hideItemsForBonusPanel() {
  if (hazureButton && hazureButton->activeSelf())
    call("hideItems");
  else if (getItem)
    getItem->sendMessage("itemWindowClose");
}

}  // namespace gacha
