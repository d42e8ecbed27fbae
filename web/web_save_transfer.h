#pragma once
// The browser's side of the 「ひきつぎ」 window: the backup in a slot of the page's storage, the restart on
// a new save, a text field of the page's own laid over the game's box (the phone's keyboard, pasting), and
// files: the export downloaded, a file picked.

#include <functional>
#include <string>

#include "engine/store/save_restart.h"
#include "platform/math.h"
#include "platform/save_transfer.h"

namespace gacha::web {

class WebSaveTransfer final : public SaveTransfer {
 public:
  /// The slot the backup is kept in, beside the save's own.
  static constexpr const char* kBackupSlot = "save-before-reset";

  /// `toPage` turns a point of the game's screen (design pixels, lower-left origin) into the page's CSS
  /// pixels within the game's box.
  explicit WebSaveTransfer(std::function<Vec2(Vec2)> toPage) : toPage_(std::move(toPage)) {}

  bool keepBackup(const std::string& exportText, std::string& why) override;
  void restartWith(std::map<std::string, PrefValue, std::less<>> save) override { restart.request(std::move(save)); }

  void startTyping(float centreX, float centreY, float width, float height) override;
  void stopTyping() override;
  std::string typedText() const override;
  void typeText(const std::string& text) override;
  bool drawsField() const override { return true; }

  bool hasFiles() const override { return true; }
  void saveFile(const std::string& name, const std::string& text) override;
  void pickFile() override;
  std::optional<std::string> takePickedFile() override;

  /// The screen's design height, for placing the field.
  float screenHeight = 1136;
  PendingSaveRestart restart;

 private:
  std::function<Vec2(Vec2)> toPage_;
};

}  // namespace gacha::web
