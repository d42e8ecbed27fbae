// The 「ひきつぎ」 window on the whole game scene, with a platform that has files: what it saves, what it
// reads, the question before a replacement, and nothing replaced when the backup cannot be kept.

#include <gtest/gtest.h>

#include "core/moving_code.h"
#include "core/save_transfer.h"
#include "platform/save_transfer.h"
#include "scene/scene_fixture.h"
#include "support/sample_saves.h"

namespace gacha::test {
namespace {

// Presses the transfer window's buttons while a fake platform records what the window hands over
// and supplies what it reads. Picked files and typed text are plain fields that a test sets
// between presses. A save reaches `restartWith` only after the confirm button in the compare
// window and an accepted `keepBackup`. The fake is attached before the launch, and the scene keeps
// running after a replacement, so a test can go on looking at it.
class FakeTransfer final : public SaveTransfer {
 public:
  // A refusal leaves `backup` as it was and only fills `why`, so a stored backup can be told from
  // a refused one.
  bool keepBackup(const std::string& exportText, std::string& why) override {
    if (refuseBackup) {
      why = "the disk is full";
      return false;
    }
    backup = exportText;
    return true;
  }
  void restartWith(std::map<std::string, PrefValue, std::less<>> save) override { restart = std::move(save); }
  // Clears the earlier entry, so text a test assigns before the window starts typing is lost.
  void startTyping(float, float, float, float) override { typed.clear(); }
  std::string typedText() const override { return typed; }
  void typeText(const std::string& text) override { typed += text; }
  bool drawsField() const override { return true; }
  bool hasFiles() const override { return true; }
  void saveFile(const std::string& name, const std::string& text) override {
    savedName = name;
    saved = text;
  }
  void pickFile() override { ++picks; }
  // Hands a picked file over once. `std::exchange` leaves nullopt behind, while a plain move would
  // leave the optional engaged with a moved-from string, and the next poll would take that for
  // another file.
  std::optional<std::string> takePickedFile() override { return std::exchange(picked, std::nullopt); }

  bool refuseBackup = false;
  std::string backup, typed, savedName, saved;
  std::optional<std::string> picked;
  // Stays empty until a replacement is carried out, so its truth value alone answers whether one
  // was.
  std::optional<std::map<std::string, PrefValue, std::less<>>> restart;
  int picks = 0;
};

class TransferPanelTest : public GameSceneTest {
 protected:
  FakeTransfer transfer;

  void open() {
    driver.scene->platform().saveTransfer = &transfer;
    launch(false);
    PrefsCodec::SetBool(prefs, "NOTIFICATIONPERMISSION", false);
    until(8);
    tapButton("settingsButton");
    tapButton("settingsTransferButton");
    // A failed ASSERT returns from this helper only; the calling test still runs on.
    ASSERT_TRUE(scene().find("transferMenu"));
  }
  // A label that is not there gives a readable placeholder instead of a null dereference, so the
  // failed comparison names it.
  std::string text(const char* label) {
    GameObject* o = scene().find(label);
    return o ? o->getComponent<Label>()->text : "(no " + std::string(label) + ")";
  }
};

TEST_F(TransferPanelTest, AFileSavedIsTheSaveAndAFilePickedReplacesItAfterTheQuestion) {
  open();
  tapButton("transferSaveFileButton");
  EXPECT_EQ(transfer.savedName, "milnea-gacha-save.txt");
  MemoryStore fromFile;
  // A false result means the text was read without a problem.
  ASSERT_FALSE(readSaveText(transfer.saved, fromFile));
  EXPECT_EQ(fromFile.values(), prefs.values());
  // Taken before anything is picked. The backup compared with it at the end matches only if
  // neither the refused file nor the refused backup changed the prefs.
  const std::string before = exportSaveText(prefs);

  // A file cut short is refused and asks nothing.
  const std::string complete = exportSaveText(completeSave());
  tapButton("transferLoadFileButton");
  EXPECT_EQ(transfer.picks, 1);
  // The file arrives after the press that asked for it, and the window finds it while the next
  // frames run.
  transfer.picked = complete.substr(0, complete.size() / 2);
  driver.frames(2);
  EXPECT_NE(text("transferMenuMessage").find("きれています"), std::string::npos) << text("transferMenuMessage");
  EXPECT_FALSE(scene().find("transferCompare"));

  tapButton("transferLoadFileButton");
  transfer.picked = complete;
  driver.frames(2);
  ASSERT_TRUE(scene().find("transferCompare"));
  EXPECT_EQ(text("transferCompareTitle"), "ファイルの データ");
  EXPECT_EQ(text("transferNewItems"), "255");
  EXPECT_EQ(text("transferNewCapsules"), "9999");
  // The running game has collected nothing, so 0 against 255 also shows that the two columns are
  // not swapped.
  EXPECT_EQ(text("transferNowItems"), "0");
  EXPECT_FALSE(transfer.restart) << "nothing before the yes";

  // The backup refused: nothing is replaced, and the player is told.
  transfer.refuseBackup = true;
  tapButton("transferReplaceButton");
  EXPECT_FALSE(transfer.restart);
  EXPECT_NE(text("transferCompareMessage").find("おきかえませんでした"), std::string::npos);
  transfer.refuseBackup = false;
  // The compare window survives the refusal: the same button works again without the file being
  // picked anew.
  tapButton("transferReplaceButton");
  ASSERT_TRUE(transfer.restart);
  EXPECT_EQ(*transfer.restart, completeSave().values());
  EXPECT_EQ(transfer.backup, before);
}

TEST_F(TransferPanelTest, TheCodeShownIsTheSavesAndATypedOneIsCheckedBeforeTheQuestion) {
  open();
  tapButton("transferShowCodeButton");
  EXPECT_EQ(text("transferCodeLabel"), movingCode(prefs));
  tapButton("transferCopyButton");  // the test platform has no clipboard
  EXPECT_NE(text("transferCodeNote").find("かきうつして"), std::string::npos);
  tapButton("transferBackButton");

  tapButton("transferEnterCodeButton");
  EXPECT_FALSE(scene().find("transferPasteButton")) << "the platform's field takes pastes itself";
  const std::string code = movingCode(monthSave());
  MemoryStore noCollection = monthSave();
  noCollection.deleteKey("HAVEITEM");
  struct Case {
    std::string typed;
    const char* says;
  };
  // Each entry fails for its own reason: nothing typed, five characters cut off the end (one group
  // short), a letter codes do not use, one wrong character, and an intact code whose save has no
  // HAVEITEM. The wrong character is B where the code has A and A anywhere else, so the
  // replacement is sure to change it.
  const Case cases[] = {
      {"", "コードを いれてください"},
      {code.substr(0, code.size() - 5), "グループが 1こ たりません"},
      {"1ABU", "「U」は コードに つかわない もじです"},
      {std::string(code).replace(30, 1, code[30] == 'A' ? "B" : "A"), "まちがった もじが あります"},
      {movingCode(noCollection), "コレクションの はいっていない"},
  };
  for (const Case& c : cases) {
    // Assigned directly so that it replaces the previous case's text; `typeText` would append to
    // it.
    transfer.typed = c.typed;
    tapButton("transferReadButton");
    EXPECT_NE(text("transferEntryNote").find(c.says), std::string::npos) << c.typed << ": " << text("transferEntryNote");
    EXPECT_FALSE(scene().find("transferCompare"));
  }
  transfer.typed = code;
  tapButton("transferReadButton");
  EXPECT_EQ(text("transferCompareTitle"), "コードの データ");
  // Declining leads back to the menu, not out of the window, so closing is a separate press.
  tapButton("transferCancelButton");
  EXPECT_FALSE(transfer.restart);
  EXPECT_TRUE(scene().find("transferMenu"));
  tapButton("transferCloseButton");
  EXPECT_FALSE(scene().find("transferWindow"));
  EXPECT_FALSE(camera().isUiPanelOpen);
}

}  // namespace
}  // namespace gacha::test
