#pragma once
// The command line of `gacha`. Every flag is parsed here, so `--help` lists them all, including those whose
// work lives elsewhere (save export and import, automation scripts, the play-rate simulation).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gacha::desktop {

struct Options {
  bool help = false;
  bool version = false;
  /// Run offscreen on a 640 x 1136 software target: no window, no display needed. Without --data-dir such a
  /// run keeps its save in memory and writes no file: the player's data folder is never touched.
  bool headless = false;
  std::optional<std::string> dataDir;
  /// Save the frame drawn after `frames` frames as a PNG, then quit.
  std::optional<std::string> screenshot;
  /// Quit after this many frames.
  std::optional<int> frames;

  // Flags served by other parts of the game; see `main.cpp` for where each is handed on.
  std::optional<std::string> script;      ///< --script FILE: run an automation script (with --headless)
  std::optional<std::uint32_t> seed;      ///< --seed N: the random generator's seed
  std::optional<std::string> record;      ///< --record FILE: write a script of this play
  std::optional<std::string> clock;       ///< --clock ISO: where the virtual clock of --script and --record starts
  bool simulate = false;                  ///< --simulate: the play-rate simulation's log on stdout
  bool odds = false;                      ///< --odds: the odds of the next play for the save
  std::optional<std::string> exportSave;  ///< --export-save FILE
  std::optional<std::string> importSave;  ///< --import-save FILE
  bool exportCode = false;                ///< --export-code: print the moving code
  std::optional<std::string> importCode;  ///< --import-code CODE (or - for standard input)
  bool reset = false;                     ///< --reset: start over from a fresh install
  bool yes = false;                       ///< --yes: --reset without asking
  /// --show-notification N: show the Nth notification handed to the session's timers (what a timer runs).
  std::optional<std::size_t> showNotification;
  /// --opened-notification N: the game is started from the Nth handed-over notification, clicked.
  std::optional<std::size_t> openedNotification;
};

/// Parses the arguments after the program name. Nothing, with `error` set to one line, on a bad command line.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

/// The text `--help` prints.
std::string usageText();

}  // namespace gacha::desktop
