#pragma once
// OddsPanelScript: the 「かくりつ」 window. Each time it opens it works the figures out afresh from the
// draw's rules and the player's collection (the game controller's `getDrawOdds`), so what it says is what
// the next play does.

#include <string>
#include <vector>

#include "core/draw_odds.h"
#include "platform/math.h"

#include "platform/scene.h"

namespace gacha {

class GameControllerScript;
class Label;

class OddsPanelScript : public Behaviour {
 public:
  OddsPanelScript();

  // Set in the scene.
  Ref<GameObject> gameController;
  Ref<GameObject> mainCamera;
  Ref<GameObject> panel;  ///< the window; active while open
  Ref<GameObject> rows;   ///< holds the lines, laid out from its origin downwards on every opening
  int rowDepth = 183;
  float rowWidth = 470;   ///< design pixels
  std::string buttonPushSE;

  bool isOpen() const { return panel && panel->activeSelf(); }

  void openOdds();
  void closeOdds();

 private:
  GameControllerScript* controller() const;
  void layOut(const std::vector<OddsLine>& lines);
  Label& addLabel(const std::string& text, Vec2 at, float width, float height, int fontSize);
};

}  // namespace gacha
