/*
 * Wraps the SDL window: start-up helpers set its icon and fit a saved placement to a display, and
 * GameWindow then follows its events. Move and resize events refresh the remembered windowed
 * rectangle, which leaving hand-made full screen puts back. The full-screen state records which of
 * two ways was used, so that the same way is undone.
 */
#include "desktop/game_window.h"

#include <SDL_image.h>
#include <SDL_syswm.h>

#include <string>

#include "platform/log.h"

namespace gacha::desktop {

void setWindowIcon(SDL_Window* window, const std::filesystem::path& assets) {
  const std::filesystem::path file = assets / "UI/app_icon.png";
  SDL_Surface* icon = IMG_Load(file.c_str());
  if (!icon) {
    log::warning("window: no icon at " + file.string() + ": " + IMG_GetError());
    return;
  }
  SDL_SetWindowIcon(window, icon);
  // SDL keeps its own copy of the icon, so the surface is freed here.
  SDL_FreeSurface(icon);
}

void placeWindow(SDL_Window* window, const WindowPlacement& saved) {
  // The monitor it stood on last, when it is still there; not the one SDL opened the window on.
  std::vector<WindowPlacement> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect usable{};
    // Falls back to the whole display when the usable area can't be had; each index gets an entry,
    // so list positions match SDL's display numbers.
    if (SDL_GetDisplayUsableBounds(i, &usable) != 0) SDL_GetDisplayBounds(i, &usable);
    displays.push_back({usable.x, usable.y, usable.w, usable.h});
  }
  // With no displays the index below would have nothing to point at.
  if (displays.empty()) return;
  const WindowPlacement p = fitPlacement(saved, displays[displayFor(saved, displays)]);
  SDL_SetWindowSize(window, p.width, p.height);
  SDL_SetWindowPosition(window, p.x, p.y);
}

GameWindow::GameWindow(SDL_Window* window) : window_(window) { remember(); }

bool GameWindow::counts(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
      settled_ = true;  // drawn on screen for the first time: from now on hiding it is the player's doing
      return true;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // A window enlarged by hand carries no SDL full-screen flag, so remember() alone would store
      // the display's size as the windowed one.
      if (!isFullscreen()) remember();
      return true;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_RESTORED: return settled_;
    default: return true;
  }
}

void GameWindow::remember() {
  // A maximized window is skipped too, which keeps the last ordinary rectangle.
  if (!window_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))) return;
  WindowPlacement p;
  SDL_GetWindowPosition(window_, &p.x, &p.y);
  SDL_GetWindowSize(window_, &p.width, &p.height);
  if (p.width > 0 && p.height > 0) windowed_ = p;
}

bool GameWindow::hasWindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads this version first and fails the query if it is not filled in.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;  // others manage
  // X11 alone: a window manager frames its windows; a bare server leaves them without borders.
  int top = 0, left = 0, bottom = 0, right = 0;
  // Borders of top 24, left 0 mean a manager; all zeros, or a failed query, mean none.
  return SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && (top > 0 || left > 0);
}

void GameWindow::toggleFullscreen() {
  if (!window_) return;
  switch (fullscreen_) {
    case Fullscreen::Off: {
      // Taken before anything changes the window, as the way back depends on it.
      remember();
      if (hasWindowManager(window_)) {
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
          fullscreen_ = Fullscreen::System;
          return;
        }
        // A refusal falls through to the by-hand way.
        log::warning(std::string("window: no full screen from the system: ") + SDL_GetError());
      }
      SDL_Rect bounds{};
      const int display = SDL_GetWindowDisplayIndex(window_);
      // Nothing has been touched yet, so the state stays Off.
      if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) return;
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
      SDL_SetWindowSize(window_, bounds.w, bounds.h);
      SDL_RaiseWindow(window_);
      fullscreen_ = Fullscreen::ByHand;
      return;
    }
    case Fullscreen::System: SDL_SetWindowFullscreen(window_, 0); break;
    case Fullscreen::ByHand:
      SDL_SetWindowBordered(window_, SDL_TRUE);
      SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
      SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
      break;
  }
  fullscreen_ = Fullscreen::Off;
}

}  // namespace gacha::desktop
