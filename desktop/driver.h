#pragma once
// The desktop driver: fills the platform, hands the scene to the game to build, and runs the frame loop,
// in a window or offscreen.
//
// Hand-over: the driver makes one `Platform` (clock, random, input, store, screen, resources, and the
// services other parts add), constructs the `Scene` with it, calls `buildScene` (the game's
// `buildGameScene`), then `scene.begin()`.
// Every frame: events are read, `scene.frame(dt)` runs the game, the store writes what is due, the frame
// is drawn and shown, and the loop sleeps to the frame rate the scene asks for (30 by default; vsync off).
// Minimising the window pauses the app (the scene stops and the store is flushed); losing focus reports
// focus. Esc, closing the window or Ctrl-C quit: `applicationQuit`, then the store is flushed.
// Notifications: in a window they show through the desktop's notification service while the game is
// away, a click brings the window back, and those still due at quit go to the session's timers; offscreen
// runs show none and hand nothing over.

#include <string>

#include "desktop/options.h"

namespace gacha {
class Scene;
}

namespace gacha::desktop {

/// Runs the game as the options say; returns the process's exit status.
int runGame(const Options& options);

/// Builds the scene the driver runs: the game's own.
void buildScene(Scene& scene);

/// Plays the play-rate simulation on the shipped tables and prints its two lines on standard output.
int runSimulation();

/// `--show-notification N`: what a session timer runs for a notification due after the game had quit.
int runShowNotification(const Options& options);

/// Prints the odds of the next play and the plays left to fill the open pages, for the save in the data
/// folder (a fresh game when there is none). Reads the save and changes nothing.
int runOdds(const Options& options);

/// Runs one of the save commands (--export-save, --import-save, --reset) on the store in the data folder.
int runSaveCommand(const Options& options);

}  // namespace gacha::desktop
