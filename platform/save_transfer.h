#pragma once
// Moving a save in and out of the game from its own panel (「ひきつぎ」): the backup kept before a save is
// replaced, the game started again on the new save, typed text (a moving code), and, where the player has
// them, files.
//
// The desktop keeps the backup in the data folder and reads the keyboard through SDL's text input; the
// browser keeps it in the page's storage and shows a text field of its own over the game.

#include <map>
#include <optional>
#include <string>

#include "platform/prefs.h"

namespace gacha {

class SaveTransfer {
 public:
  virtual ~SaveTransfer() = default;

  /// Keeps `exportText` (the save as it is now, in the form `--export-save` writes) where `--reset` keeps
  /// its backup. False, with `why`, when it could not be kept; the save must then stay as it is.
  virtual bool keepBackup(const std::string& exportText, std::string& why) = 0;
  /// At the end of this frame the game ends without saving, the store's keys are replaced by `save` and
  /// written, and the game starts again on it.
  virtual void restartWith(std::map<std::string, PrefValue, std::less<>> save) = 0;

  // Typed text. A rectangle is in design pixels from the screen's centre (x right, y up), where the field
  // the player types into lies.
  /// Starts taking text for a field at that rectangle, emptied.
  virtual void startTyping(float /*centreX*/, float /*centreY*/, float /*width*/, float /*height*/) {}
  virtual void stopTyping() {}
  /// Everything typed or pasted into the field so far.
  virtual std::string typedText() const { return {}; }
  /// Adds text to the field, as typing it would (the keyboard's text, a script's `type`).
  virtual void typeText(const std::string& /*text*/) {}
  /// Adds the clipboard's text to the field; false when there is none.
  virtual bool pasteText() { return false; }
  /// True where the platform draws the field and its text itself (the browser); elsewhere the game shows
  /// what was typed.
  virtual bool drawsField() const { return false; }

  // Files, where the player has a place for them (the browser's downloads and file picker).
  virtual bool hasFiles() const { return false; }
  /// Offers `text` as a file named `name` to download.
  virtual void saveFile(const std::string& /*name*/, const std::string& /*text*/) {}
  /// Opens the file picker; what the player picks arrives later through `takePickedFile`.
  virtual void pickFile() {}
  /// The text of the file picked since the last call, once.
  virtual std::optional<std::string> takePickedFile() { return std::nullopt; }
};

}  // namespace gacha
