#include "collection/social_controller_script.h"

#include "collection/get_item.h"
#include "collection/item_window_script.h"
#include "core/game_controller.h"
#include "platform/share.h"
#include "platform/system.h"
#include "platform/ui.h"
#include "services/sound_controller.h"
#include "stage/main_camera.h"

namespace gacha {
namespace {

void show(GameObject* o, bool value) {
  if (o) o->setActive(value);
}

void show(Label* l, bool value) {
  if (l) l->gameObject().setActive(value);
}

}  // namespace

SocialControllerScript::SocialControllerScript()
    : additionalMes{"かわいい！",         "癒される〜",          "ちょ〜カワイイ！！", "グッズほしい！",
                    "全部集めるまでがんばろう！", "けっこうおちゃめｗ", "かわいすぎなんですがｗ", "このキャラ好き！",
                    "ヤバイｗ かわいい！", "これはｗ",             "ガチャが止まらないｗ"} {
  GACHA_OP(postTwitter);
  GACHA_OP(doPostTwitter);
  GACHA_OP(SaveScreenshot);
  GACHA_OP(postAnim);
  GACHA_OP(postting);
  GACHA_OP(getShareBonus);
}

void SocialControllerScript::start() {
  if (SoundController* found = SoundController::find(scene())) soundController = found;
  if (downloadPage.empty() && mainCamera) downloadPage = mainCamera->developerPageAddress;
}

std::string SocialControllerScript::withoutDiamonds(std::string name) {
  static const std::string kDiamond = "◆";
  for (auto at = name.find(kDiamond); at != std::string::npos; at = name.find(kDiamond, at)) name.erase(at, kDiamond.size());
  return name;
}

std::string SocialControllerScript::composeText(const std::string& itemName, const std::string& comment,
                                                const std::string& page) {
  // The name as the card's label holds it, dots and all; the closing full stop belongs to the text.
  return "「ミルネアガチャ」で\n【" + withoutDiamonds(itemName) + "】をGET！\n\n" + comment + "\n\n" + "◆" +
         "ダウンロード：" + page + "\n\n#ミルネア\n\n.";
}

void SocialControllerScript::postTwitter() {
  if (mainCamera) mainCamera->hideBannerAD();
  capturering = true;
  show(PRButton1.get(), false);
  show(PRButton2.get(), false);
  show(twBtn.get(), false);
  show(bonusMesLabel.get(), false);
  show(logo.get(), true);
  invoke("doPostTwitter", kCaptureDelay);
}

void SocialControllerScript::doPostTwitter() {
  SaveScreenshot();
  invoke("postAnim", kAnimDelay);
  invoke("postting", kShareDelay);
}

void SocialControllerScript::SaveScreenshot() {
  // The platform takes the picture once this frame is drawn: the card with the logo, without the buttons.
  if (Share* share = scene().platform().share) share->saveScreenshot(kScreenshotFile);
}

void SocialControllerScript::postAnim() {
  if (soundController) soundController->playSE(postSE);
  show(twBtn.get(), true);
  show(bonusMesLabel.get(), true);
  show(logo.get(), false);
  capturering = false;
  if (getItem) getItem->itemWindowClose();
  if (mainCamera) mainCamera->showBannerAD();
}

void SocialControllerScript::postting() {
  Share* share = scene().platform().share;
  Random* random = scene().platform().random;
  const std::string name = itemNameLabel ? itemNameLabel->text : std::string();
  std::string comment;
  if (!additionalMes.empty()) {
    const int n = static_cast<int>(additionalMes.size());
    comment = additionalMes[static_cast<std::size_t>(random ? random->range(0, n) : 0)];
  }
  const std::string text = composeText(name, comment, downloadPage);
  if (share) share->shareImage(share->dataPath(kScreenshotFile), text);
  // Without a share sheet nothing would tell the player what became of the share.
  if (share && !share->hasShareSheet() && mainCamera) {
    const bool copied = share->copyText(text);
    const std::string place = share->savedPicture();
    const std::string where = place.empty() ? "画像を" : "画像を " + place + " に ";
    mainCamera->showNotice(copied ? where + "ほぞんして、シェアする文をコピーしました。" : where + "ほぞんしました。");
  }
  // The bonus does not wait for what the player does in the share sheet. A card filled for a capsule has no
  // share button and clears the flag when its fill ends, so this is a bonus for shares made some other way.
  const float spread = random ? random->range(0.0f, kBonusSpread) : 0.0f;
  if (itemWindow && itemWindow->isBonusON) invoke("getShareBonus", kBonusDelay + spread);
}

void SocialControllerScript::getShareBonus() {
  if (gameController) gameController->addBonusCoin(kShareBonusCoins);
}

}  // namespace gacha
