/*
 * Each frame combines the controller's isGEnable flag with the device reading into one gravity
 * vector and gives it to both the 2D and the 3D world, so a toggle takes effect at the next
 * update(). A toggle is a timed chain: switchG() disables the button, flips the flag, shows the
 * label and starts two tweens. These call back through the names registered in the constructor,
 * and the end of the fade-out enables the button again.
 */
#include "stage/mobile_input.h"

#include <cmath>

#include "core/game_controller.h"
#include "platform/haptics.h"
#include "platform/physics.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace gacha {

const std::string MobileInput::kOffText = "\u3000傾きセンサー・振動【オフ】\n\n\n\n\n\n\n";
const std::string MobileInput::kOnText = "\u3000傾きセンサー・振動【オン】\n\n\n\n\n\n\n";

MobileInput::MobileInput() {
  GACHA_OP(switchG);
  GACHA_OP(enableG);
  GACHA_OP(disenableG);
  GACHA_OP_FLOAT(helplabelFadein);
  GACHA_OP_FLOAT(helplabelFadeOut);
}

GameControllerScript* MobileInput::controller() const {
  return gameController ? gameController->getComponent<GameControllerScript>() : nullptr;
}

// Dividing by the length keeps only the direction: a reading of (0.3, -0.4) has length 0.5 and
// gives (5.88, -7.84).
Vec2 MobileInput::gravityFor(bool tiltEnabled, Vec3 acceleration) {
  const Vec2 reading = tiltEnabled ? acceleration.xy() : Vec2{0, -1};
  const float length = std::sqrt(reading.x * reading.x + reading.y * reading.y);
  if (length <= 0.00001f) return {0, 0};
  return reading / length * kGravity;
}

void MobileInput::update() {
  const GameControllerScript* c = controller();
  const bool tilt = c ? c->isGEnable : false;
  const Vec2 g = gravityFor(tilt, scene().input().acceleration);
  scene().system<Physics2D>().gravity = g;
  scene().system<Physics>().gravity = {g.x, g.y, 0};
}

void MobileInput::switchG() {
  GameControllerScript* c = controller();
  if (!c) return;
  if (GButton) GButton->isEnabled = false;
  // Taken before the flag flips, because the label text below is chosen from the old state.
  const bool wasOn = c->isGEnable;
  if (wasOn)
    disenableG();
  else
    enableG();
  if (HelpLabel) {
    HelpLabel->text = wasOn ? kOffText : kOnText;
    HelpLabel->gameObject().setActive(true);
  }
  // Started even without a label, since the fade-out is what frees the button, about 3.5 seconds
  // after the press (3 delay + 0.5 fade).
  itween::valueTo(gameObject(), {.from = 0, .to = 1, .time = 0.5f, .easetype = Ease::Linear, .onupdate = "helplabelFadein"});
  itween::valueTo(gameObject(),
                  {.from = 1, .to = 0, .time = 0.5f, .delay = 3, .easetype = Ease::Linear, .onupdate = "helplabelFadeOut"});
  c->saveGameData();
}

void MobileInput::setButtonPicture(const char* path) {
  if (!GButton) return;
  if (auto* picture = dynamic_cast<Picture*>(GButton->tintTarget())) picture->sprite = path;
}

void MobileInput::enableG() {
  if (GameControllerScript* c = controller()) c->isGEnable = true;
  setButtonPicture("UI/btn_g");
  // Vibration is switched on only where the device supports it; switching off needs no such check.
  if (Haptics* h = scene().platform().haptics; h && h->isSupported()) h->setEnabled(true);
}

void MobileInput::disenableG() {
  if (GameControllerScript* c = controller()) c->isGEnable = false;
  setButtonPicture("UI/btn_g2");
  if (Haptics* h = scene().platform().haptics) h->setEnabled(false);
}

void MobileInput::helplabelFadein(float val) {
  if (HelpLabel) HelpLabel->color = Color{1, 1, 1, val};
}

void MobileInput::helplabelFadeOut(float val) {
  helplabelFadein(val);
  // Only the value 0 ends the chain; earlier steps just set the opacity.
  if (val != 0) return;
  if (HelpLabel) HelpLabel->gameObject().setActive(false);
  if (GButton) GButton->isEnabled = true;
}

}  // namespace gacha
