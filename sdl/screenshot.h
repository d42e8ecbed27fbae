#pragma once
// Screenshots: the game's part of the current frame as a PNG file. The driver serves requests right after
// drawing a frame and before showing it, when the picture is complete and still readable.

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "sdl/game_screen.h"

namespace gacha::sdl {

/// Saves the viewport of what the renderer drew as a PNG. False, with `error` set, when it could not.
bool saveScreenshot(SDL_Renderer* renderer, const Viewport& viewport, const std::string& file, std::string& error);

/// Screenshots asked for during a frame (by sharing, by automation), taken once the frame is drawn.
class ScreenshotQueue {
 public:
  using Done = std::function<void(bool saved, const std::string& error)>;
  void request(std::string file, Done done = {});
  /// Takes every pending screenshot of the frame just drawn.
  void serve(SDL_Renderer* renderer, const Viewport& viewport);
  bool pending() const { return !requests_.empty(); }

 private:
  struct Request {
    std::string file;
    Done done;
  };
  std::vector<Request> requests_;
};

}  // namespace gacha::sdl
