#pragma once
// The input of both builds: the mouse's left button or the first finger is the pointer (the wheel scrolls
// what lies under it); an SDL accelerometer
// when the machine has one, else the arrow keys tilt a phone held upright in portrait.
//
// The driver hands every SDL event to `handle`; `sample` turns them into one frame's state. A press and a
// release that arrive within one frame are reported on consecutive frames, so a quick click is still seen
// as held for a frame, and the UI can tell where it went down from where it came up.

#include <SDL.h>

#include <deque>
#include <optional>

#include "platform/input.h"
#include "sdl/game_screen.h"

namespace gacha::sdl {

class SdlInput final : public InputSource {
 public:
  SdlInput();
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  /// Takes one event. `pointsToPixels` converts window points to output pixels (HiDPI windows).
  void handle(const SDL_Event& event, const GameScreen& screen, Vec2 pointsToPixels);
  /// Lets go of the pointer (the window lost focus while the button was down).
  void cancelPointer();
  InputState sample() override;

  /// Opens the first accelerometer SDL offers; false when there is none.
  bool openSensor();
  /// A reading from a sensor SDL does not know (the browser's motion events), in g as the game reads it;
  /// it wins over SDL's sensor and the arrow keys.
  void setAcceleration(Vec3 reading) { outsideReading_ = reading; }

 private:
  struct Edge {
    bool down;
    Vec2 position;
  };
  void pointerDown(Vec2 position);
  void pointerUp(Vec2 position);
  Vec3 keyTilt() const;

  std::deque<Edge> edges_;
  Vec2 position_;
  float wheel_ = 0;            // notches since the last frame
  bool held_ = false;          // as last reported to the game
  bool physicallyDown_ = false;  // as the events left it
  SDL_FingerID finger_ = 0;
  bool fingerDown_ = false;
  bool left_ = false, right_ = false, up_ = false, down_ = false;
  SDL_Sensor* sensor_ = nullptr;
  std::optional<Vec3> outsideReading_;
};

}  // namespace gacha::sdl
