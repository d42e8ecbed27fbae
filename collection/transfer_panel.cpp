/*
 * Moves the player's progress between devices, as a typed code or as a file, through the
 * platform's `SaveTransfer`. One window switches between four views: menu, code, entry and
 * comparison. A code or file is read into a separate store, `ask` shows it beside the present
 * save, and the present save stays untouched until `replaceSave` has kept a backup. `update` does
 * the polling, for the picked file and for the typed text.
 */
#include "collection/transfer_panel.h"

#include "core/game_controller.h"
#include "core/moving_code.h"
#include "core/save_summary.h"
#include "core/save_transfer.h"
#include "platform/log.h"
#include "platform/save_transfer.h"
#include "platform/share.h"
#include "platform/ui.h"
#include "services/sound_controller.h"
#include "stage/main_camera.h"

namespace gacha {
namespace {

// The typed field keeps at most this much: a code of the largest save is far shorter.
constexpr std::size_t kMostTyped = 4096;

void setText(Ref<Label>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

std::string codeProblemText(const CodeProblem& p) {
  using Kind = CodeProblem::Kind;
  const auto n = [](std::size_t v) { return std::to_string(v); };
  switch (p.kind) {
    case Kind::Empty: return "コードを いれてください";
    case Kind::TooLong: return "コードに しては ながすぎます";
    case Kind::BadCharacter:
      return n(p.group) + "ばんめの グループの 「" + p.character + "」は コードに つかわない もじです";
    case Kind::BadGroup:
      return n(p.group) + "ばんめの グループが " + n(p.count) + "もじ です。グループは 4もじずつ です";
    case Kind::Cut: return "もじが たりません。さいごまで いれてください";
    case Kind::WrongLength:
      // The smaller count is taken from the larger: with 10 expected, 8 reads as 2 missing and 12
      // as 2 too many.
      return p.count < p.expected ? "グループが " + n(p.expected - p.count) + "こ たりません"
                                  : "グループが " + n(p.count - p.expected) + "こ おおすぎます";
    case Kind::Checksum: return "まちがった もじが あります。グループごとに たしかめてください";
    case Kind::Newer: return "あたらしい ゲームの コードです。ゲームを あたらしくしてから いれてください";
    case Kind::Damaged: return "この ゲームの コードでは ありません";
  }
  // Reached only by a kind the switch does not list.
  return "この ゲームの コードでは ありません";
}

TransferPanelScript::TransferPanelScript() {
  GACHA_OP(openTransfer);
  GACHA_OP(closeTransfer);
  GACHA_OP(showMenu);
  GACHA_OP(showCode);
  GACHA_OP(copyCode);
  GACHA_OP(enterCode);
  GACHA_OP(pasteCode);
  GACHA_OP(readCode);
  GACHA_OP(saveFile);
  GACHA_OP(loadFile);
  GACHA_OP(replaceSave);
}

GameControllerScript* TransferPanelScript::controller() const {
  return gameController ? gameController->getComponent<GameControllerScript>() : nullptr;
}

SaveTransfer* TransferPanelScript::transfer() const { return scene().platform().saveTransfer; }

void TransferPanelScript::click() const {
  if (SoundController* sound = SoundController::find(scene())) sound->playSE(buttonPushSE);
}

void TransferPanelScript::setPanelOpen(bool open) {
  if (panel) panel->setActive(open);
  if (auto* camera = mainCamera ? mainCamera->getComponent<MainCameraScript>() : nullptr) camera->isUiPanelOpen = open;
}

// Shows one view and hides the others; null hides all four. Leaving the entry view also ends
// typing, so callers need not do it.
void TransferPanelScript::showView(GameObject* view) {
  for (Ref<GameObject>* v : {&menuView, &codeView, &entryView, &compareView})
    if (*v) (*v)->setActive(v->get() == view);
  SaveTransfer* t = transfer();
  if (t && view != entryView.get()) t->stopTyping();
}

void TransferPanelScript::openTransfer() {
  click();
  // Switched off directly; `setPanelOpen` then sets the camera's flag for this window.
  if (settingsWindow) settingsWindow->setActive(false);
  setPanelOpen(true);
  showMenu();
}

void TransferPanelScript::closeTransfer() {
  click();
  showView(nullptr);
  // A file picked but not yet taken is now ignored, and `loadFile` throws it away before the next
  // pick.
  waitingForFile_ = false;
  setPanelOpen(false);
}

void TransferPanelScript::showMenu() {
  SaveTransfer* t = transfer();
  // The buttons and the commands stand in for each other: one shows where the platform has files,
  // the other where it has none or there is no transfer at all.
  if (fileButtons) fileButtons->setActive(t && t->hasFiles());
  if (fileCommands) fileCommands->setActive(!t || !t->hasFiles());
  setText(menuMessage, "べつの きかいに コレクションを もっていけます");
  showView(menuView.get());
}

// Saves the running game first, because the export reads the stored values and not the live ones.
// `showCode` calls it for that save alone and drops the text. Without a store the result is empty.
std::string TransferPanelScript::currentExport() const {
  if (GameControllerScript* c = controller()) c->saveGameData();
  const KeyValueStore* prefs = scene().platform().prefs;
  return prefs ? exportSaveText(*prefs) : std::string();
}

void TransferPanelScript::showCode() {
  click();
  currentExport();  // the code holds this moment's progress
  const KeyValueStore* prefs = scene().platform().prefs;
  setText(codeLabel, prefs ? movingCode(*prefs) : std::string());
  setText(copyNote, "べつの きかいの 「コードを いれる」に いれてください");
  showView(codeView.get());
}

void TransferPanelScript::copyCode() {
  click();
  Share* share = scene().platform().share;
  const bool copied = share && codeLabel && share->copyText(codeLabel->text);
  setText(copyNote, copied ? "コピーしました" : "コピーできませんでした。かきうつしてください");
}

void TransferPanelScript::enterCode() {
  click();
  showView(entryView.get());
  SaveTransfer* t = transfer();
  // Where the platform draws its own field, the paste button is hidden and `update` leaves
  // `typedLabel` alone.
  if (pasteButton) pasteButton->setActive(t && !t->drawsField());
  if (t) t->startTyping(fieldX, fieldY, fieldWidth, fieldHeight);
  // Has to agree with the emptied label, since `update` compares against it to notice a change.
  shownTyped_.clear();
  setText(typedLabel, "");
  setText(entryMessage, "コードを いれて 「よみこむ」を おしてください");
}

void TransferPanelScript::pasteCode() {
  click();
  SaveTransfer* t = transfer();
  if (!t || !t->pasteText()) setText(entryMessage, "コピーされた コードが ありません");
}

void TransferPanelScript::readCode() {
  click();
  SaveTransfer* t = transfer();
  const std::string typed = t ? t->typedText() : std::string();
  MemoryStore save;
  // The result holds a value only when reading failed; success leaves it empty and the save
  // filled.
  if (const auto problem = readMovingCode(typed, save)) {
    setText(entryMessage, codeProblemText(*problem));
    return;
  }
  // A code can read correctly and still lack a key the game needs, so it is refused before the
  // comparison.
  if (missingNeededKey(save)) {
    setText(entryMessage, "コレクションの はいっていない コードです");
    return;
  }
  ask("コードの データ", std::move(save));
}

void TransferPanelScript::saveFile() {
  click();
  SaveTransfer* t = transfer();
  if (!t) return;
  t->saveFile(kFileName, currentExport());
  setText(menuMessage, std::string("「") + kFileName + "」を ほぞんしました");
}

void TransferPanelScript::loadFile() {
  click();
  SaveTransfer* t = transfer();
  if (!t) return;
  t->takePickedFile();  // an older pick is not this one
  waitingForFile_ = true;
  t->pickFile();
}

void TransferPanelScript::ask(const char* title, MemoryStore incoming) {
  const KeyValueStore* prefs = scene().platform().prefs;
  const SaveSummary now = prefs ? summarizeSave(*prefs) : SaveSummary{};
  const SaveSummary next = summarizeSave(incoming);
  setText(compareTitle, title);
  setText(nowItems, std::to_string(now.itemsOwned));
  setText(nowCapsules, std::to_string(now.capsulesOpened));
  setText(nowCoins, std::to_string(now.coins));
  setText(newItems, std::to_string(next.itemsOwned));
  setText(newCapsules, std::to_string(next.capsulesOpened));
  setText(newCoins, std::to_string(next.coins));
  setText(compareMessage, "いまの データを おきかえますか？\nいまの データは バックアップに のこります");
  // The move comes after `summarizeSave`, which still needs the contents. The store then waits
  // here for `replaceSave`.
  incoming_ = std::move(incoming);
  showView(compareView.get());
}

void TransferPanelScript::replaceSave() {
  click();
  SaveTransfer* t = transfer();
  if (!t || incoming_.values().empty()) return;
  std::string why;
  // On failure nothing is replaced and `incoming_` is kept, so the player can press again.
  if (!t->keepBackup(currentExport(), why)) {
    log::error("save: the backup before replacing the save could not be kept: " + why);
    setText(compareMessage, "バックアップが のこせないので おきかえませんでした");
    return;
  }
  t->restartWith(incoming_.values());
  // Cleared after the hand-over, so another press stops at the empty check above.
  incoming_.deleteAll();
}

void TransferPanelScript::update() {
  SaveTransfer* t = transfer();
  if (!t || !isOpen()) return;
  if (waitingForFile_) {
    // Until a file arrives the flag stays set and the next frame asks again.
    if (auto text = t->takePickedFile()) {
      waitingForFile_ = false;
      MemoryStore save;
      if (const auto problem = readSaveText(*text, save)) {
        log::info("save: the picked file was refused: line " + std::to_string(problem->line) + ": " + problem->why);
        setText(menuMessage, "ミルネアガチャの セーブファイルでは ないか、とちゅうで きれています");
      } else {
        ask("ファイルの データ", std::move(save));
      }
    }
  }
  if (entryView && entryView->activeSelf() && !t->drawsField()) {
    std::string typed = t->typedText();
    if (typed.size() > kMostTyped) typed.resize(kMostTyped);
    // A cursor blinks after the text, twice a second.
    cursorFrame_ = (cursorFrame_ + 1) % 30;
    // The label is rewritten when the text changes or the cursor flips: frames 0 to 14 of each 30
    // show the underscore, 15 to 29 do not.
    if (typed != shownTyped_ || cursorFrame_ % 15 == 0) {
      // Emptying the field leaves the message standing; only new text clears it.
      if (typed != shownTyped_ && entryMessage && !typed.empty()) setText(entryMessage, "");  // the last reason is old
      shownTyped_ = typed;
      setText(typedLabel, typed + (cursorFrame_ < 15 ? "_" : ""));
    }
  }
}

}  // namespace gacha
