// MainCameraScript: the present side of the stage: the blinking offer text beside the UFO button, and the
// registration of the present and fever operations.

#include "platform/tween.h"
#include "platform/ui.h"
#include "stage/main_camera.h"

namespace gacha {

MainCameraScript::PresentOperations::PresentOperations(MainCameraScript& camera) {
  camera.op("bonusCoinTextFadeOut", [&camera] { camera.bonusCoinTextFadeOut(); });
  camera.op("bonusCoinTextFadeIn", [&camera] { camera.bonusCoinTextFadeIn(); });
  camera.op("bonusCoinTextFade", [&camera](float v) { camera.bonusCoinTextFade(v); });
  camera.op("updateFeverOffer", [&camera] { camera.updateFeverOffer(); });
}

void MainCameraScript::bonusCoinTextFadeOut() {
  itween::valueTo(gameObject(), {.from = 1, .to = 0, .time = 1, .delay = 3, .easetype = Ease::InCubic,
                                 .onupdate = "bonusCoinTextFade", .oncomplete = "bonusCoinTextFadeIn"});
}

void MainCameraScript::bonusCoinTextFadeIn() {
  itween::valueTo(gameObject(), {.from = 0, .to = 1, .time = 1, .delay = 3, .easetype = Ease::InOutCubic,
                                 .onupdate = "bonusCoinTextFade", .oncomplete = "bonusCoinTextFadeOut"});
}

void MainCameraScript::bonusCoinTextFade(float val) {
  if (!bonusCoinText) return;
  // The text is a pill with its caption: a group alpha fades both alike, a lone widget takes the colour.
  if (auto* group = bonusCoinText->getComponent<GroupAlpha>())
    group->alpha = val;
  else if (auto* widget = bonusCoinText->getComponent<Widget>())
    widget->color = Color{1, 1, 1, val};
}

}  // namespace gacha
