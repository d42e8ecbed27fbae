#pragma once
// The desktop's side of the 「ひきつぎ」 window: the backup in the data folder, the restart on a new save,
// and the keyboard's text (SDL text input, Ctrl+V or Shift+Insert to paste) for a typed moving code.

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/store/save_restart.h"
#include "platform/save_transfer.h"

namespace gacha::desktop {

class DesktopSaveTransfer final : public SaveTransfer {
 public:
  /// Without a data folder (a script's memory save) the backup is kept in memory.
  explicit DesktopSaveTransfer(std::optional<std::filesystem::path> dataFolder);

  bool keepBackup(const std::string& exportText, std::string& why) override;
  void restartWith(std::map<std::string, PrefValue, std::less<>> save) override { restart.request(std::move(save)); }

  void startTyping(float, float, float, float) override;
  void stopTyping() override;
  std::string typedText() const override { return typed_; }
  void typeText(const std::string& text) override;
  bool pasteText() override;

  /// Takes the keyboard's events while a field is open; true when the event was the field's.
  bool handle(const SDL_Event& event);
  /// A text field takes the keyboard's text.
  bool typing() const { return typing_; }

  /// What the last backup held, when there is no data folder to keep it in.
  const std::string& backupInMemory() const { return backupInMemory_; }

  PendingSaveRestart restart;

 private:
  std::optional<std::filesystem::path> dataFolder_;
  std::string backupInMemory_;
  std::string typed_;
  bool typing_ = false;
};

}  // namespace gacha::desktop
