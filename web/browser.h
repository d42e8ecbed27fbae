#pragma once
// The few browser calls the web build makes, written in the page's JavaScript (browser.cpp). Nothing here
// is seen by the game: the web driver wraps them in the platform's interfaces.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace gacha::web::browser {

/// The page's local storage, under names of this game's own; nothing when the slot is empty or the
/// storage is switched off.
std::optional<std::string> readSlot(const std::string& name);
bool writeSlot(const std::string& name, std::string_view text);
/// Asks the browser to keep the storage when space runs short (granted or not, nothing changes here).
void askPersistentStorage();

/// The latest reading of the device's motion sensor in g, as the game reads it (upright portrait is
/// (0, -1, 0)); nothing when the device has none or the player has not allowed it.
std::optional<Vec3> acceleration();

/// Vibrates for that many milliseconds (0 stops); false when the browser cannot vibrate.
bool vibrate(int milliseconds);
bool canVibrate();

/// Opens an http(s) page in a new tab; other addresses are refused. False when refused or blocked.
bool openPage(const std::string& address);
/// Hands the picture at `pngPath` (in the module's file system) and the text to the share sheet; where
/// there is none, the picture is downloaded and the text copied.
void share(const std::string& pngPath, const std::string& text);

/// Puts text on the clipboard; false where the browser has no clipboard for the page.
bool copyText(const std::string& text);

/// Tells the page how far the game's set-up is (`done` of `total` parts), for its loading bar.
void startingUp(int done, int total);
/// Tells the page the game's first frame is on screen (the loading bar goes, the files that come after
/// the start begin to come).
void gameShown();

/// Makes the canvas's WebGL context, which SDL's renderer then takes; false where the browser has none.
bool makeCanvasContext();
/// Makes the page's audio context, which SDL's mixer then opens on; false where the browser has none.
bool makeAudioContext();

/// The files the page brings after the start, as paths in the asset folder ("Comic/comic012.png"); each
/// calls `gacha_web_file_arrived` once it is in.
std::vector<std::string> comingFiles();
/// The game asked for one of those: the page brings it first.
void wantFile(const std::string& path);

}  // namespace gacha::web::browser
