#pragma once
// The game's window on the desktop, beyond drawing into it: its icon, the place and size it opens at (kept
// from the last time), full screen on F11 with or without a window manager, and telling the window's own
// setting up apart from the player hiding it.

#include <SDL.h>

#include <filesystem>
#include <optional>

#include "desktop/window_placement.h"

namespace gacha::desktop {

/// The game's icon from the asset folder; a log line when it is missing.
void setWindowIcon(SDL_Window* window, const std::filesystem::path& assets);
/// Moves and sizes the window to a saved placement fitted to the display it is on.
void placeWindow(SDL_Window* window, const WindowPlacement& saved);

class GameWindow {
 public:
  explicit GameWindow(SDL_Window* window);

  /// Takes every window event. False for a hide or show that only belongs to the window being set up
  /// (SDL shows, hides and shows a new window while its renderer is made): the game is not paused for it.
  bool counts(const SDL_WindowEvent& event);
  /// Full screen and back. Without a window manager nobody would act on SDL's request, so the window itself
  /// is made borderless and as large as its display.
  void toggleFullscreen();
  bool isFullscreen() const { return fullscreen_ != Fullscreen::Off; }
  /// Where the window last stood as a window (not full screen): what the next start opens at.
  const WindowPlacement& windowed() const { return windowed_; }

 private:
  enum class Fullscreen { Off, System, ByHand };
  void remember();
  static bool hasWindowManager(SDL_Window* window);

  SDL_Window* window_;
  bool settled_ = false;
  Fullscreen fullscreen_ = Fullscreen::Off;
  WindowPlacement windowed_;
};

}  // namespace gacha::desktop
