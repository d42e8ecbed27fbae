#pragma once
// MainCameraScript: the camera object. It owns the current scene of the one stage (machine, coin tray,
// book and the overlays), the pending story event and the flags that keep sequences from overlapping;
// it turns stage touches into actions and plays the timed events.
//
// One class, implemented by concern in several files (main_camera_<concern>.cpp). Keep each concern's
// fields and operations together below, under its heading, and register its named operations in the
// constructor.

#include <cstdint>

#include "platform/scene.h"
#include "platform/system.h"

namespace gacha {

class GameControllerScript;

class MainCameraScript : public Behaviour {
 public:
  /// The scenes of the stage; stored as 32-bit integers.
  enum SCENE_NAME : std::int32_t { CRANE = 0, BONUS = 1, COIN = 2, COLLECTION = 3, OPENNING = 4, GFWINDOW = 5, END = 6 };
  /// Story events waiting to start.
  enum EVENT_NAME : std::int32_t { NONE = 0, UNLOCK = 1, ALIEN = 2 };

  MainCameraScript();

  // ---- Scene state shared with the other subsystems ----
  SCENE_NAME scene = OPENNING;
  EVENT_NAME eventName = NONE;
  bool isInPlay = false;                 ///< a coin is in and the play has not ended
  bool isGFWindowOpend = false;          ///< the restock window was opened in this empty period
  bool isGFFilmButtonPushed = false;
  bool isInterstitialADShowing = false;  ///< a full-screen story sequence is on screen
  bool isRectADShowing = false;          ///< the rectangle advertisement is up: navigation buttons hidden
  DateTime collectShowTime;              ///< when the book was last opened (UTC)
  std::int32_t toSeries = 0;
  std::int32_t lockLevelForEvent = 0;

  // ---- References set in the scene ----
  Ref<GameObject> gameController;
  GameControllerScript* controller() const;  ///< the game controller's script, or null

 private:
  void registerOperations();
};

}  // namespace gacha
