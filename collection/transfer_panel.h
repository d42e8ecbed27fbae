#pragma once
// TransferPanelScript: the 「ひきつぎ」 window of the settings, which takes the collection to another device
// and back. 「コードを だす」 shows the moving code (core/moving_code.h) with a copy button; 「コードを いれる」
// takes one typed or pasted; where the platform has files, 「ファイルに ほぞん」 offers the export file and
// 「ファイルから よみこむ」 reads one. A code or file that holds a save is first shown beside the player's own
// (items, capsules opened, coins) with a question; only a yes replaces the save, after the old one is kept
// as the backup `--reset` writes, and the game then starts again on the new save.
//
// While it is open the stage takes no touches (the camera's `isUiPanelOpen`).

#include <string>

#include "core/moving_code.h"
#include "engine/store/memory_store.h"
#include "platform/scene.h"

namespace gacha {

class GameControllerScript;
class Label;
class SaveTransfer;

class TransferPanelScript : public Behaviour {
 public:
  TransferPanelScript();

  // Set in the scene.
  Ref<GameObject> gameController;
  Ref<GameObject> mainCamera;
  Ref<GameObject> panel;        ///< the window; active while open
  Ref<GameObject> settingsWindow;  ///< the settings' window, closed when this one opens
  Ref<GameObject> menuView, codeView, entryView, compareView;  ///< one shown at a time
  Ref<GameObject> fileButtons;  ///< shown only where the platform has files
  Ref<GameObject> fileCommands;  ///< shown instead where it has none: the command line's way
  Ref<GameObject> pasteButton;  ///< shown only where the game draws the typed field itself
  Ref<Label> codeLabel, copyNote, typedLabel, entryMessage, menuMessage;
  Ref<Label> compareTitle, nowItems, nowCapsules, nowCoins, newItems, newCapsules, newCoins, compareMessage;
  std::string buttonPushSE;
  /// The typed field's place, design pixels from the screen's centre.
  float fieldX = 0, fieldY = 0, fieldWidth = 0, fieldHeight = 0;

  bool isOpen() const { return panel && panel->activeSelf(); }

  void openTransfer();
  void closeTransfer();
  void showMenu();
  void showCode();
  void copyCode();
  void enterCode();
  void pasteCode();
  void readCode();
  void saveFile();
  void loadFile();
  /// The question's yes: keeps the backup, then replaces the save and starts the game again.
  void replaceSave();

  void update() override;

  /// The file name 「ファイルに ほぞん」 offers.
  static constexpr const char* kFileName = "milnea-gacha-save.txt";

 private:
  GameControllerScript* controller() const;
  SaveTransfer* transfer() const;
  void click() const;
  void setPanelOpen(bool open);
  void showView(GameObject* view);
  /// The player's save as it is this moment (the controller saves first).
  std::string currentExport() const;
  void ask(const char* title, MemoryStore incoming);

  MemoryStore incoming_;     ///< the save the question is about
  bool waitingForFile_ = false;
  std::string shownTyped_;
  int cursorFrame_ = 0;
};

/// Why a typed code is refused, as the panel says it.
std::string codeProblemText(const CodeProblem& problem);

}  // namespace gacha
