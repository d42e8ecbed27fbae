// The 「ひきつぎ」 window: a menu, the code shown, the code typed, and the question before a save is replaced;
// one view at a time in the same titled panel.
//
// Draw depths as the settings' windows: veil 180, panel 181, controls 183 (captions 184).

#include "scene/build_transfer.h"

#include "collection/transfer_panel.h"
#include "scene/ui_kit.h"

namespace gacha {
namespace {

using namespace ui_kit;

constexpr int kVeilDepth = 180, kPanelDepth = 181, kControlDepth = 183;
constexpr const char* kButtonPushSE = "Sound/buttonPush";
// The code's box: where the code is shown and typed (and the browser lays its field).
constexpr Vec2 kBoxAt{0, 40};
// With its centre at y 40 the box spans y -184 to 264, which leaves room for the title above (294
// to 338) and the note below (-268 to -196). Moving or growing it means checking both.
constexpr Vec2 kBoxSize{496, 448};

void bind(Button& b, Behaviour& target, const char* operation) { b.onClick.push_back({&target, operation}); }

// The caption is a child of the button, so it moves and hides with it, and it is drawn one depth
// higher to stay in front of the button's picture.
Button& widePill(Scene& scene, const char* name, const char* caption, GameObject& parent, Vec2 at, TransferPanelScript& panel,
                 const char* operation) {
  Button& b = button(scene, name, "UI/label_wide", parent, at, kControlDepth);
  Label& text = label(scene, "caption", caption, b.gameObject(), {0, 0}, {264, 48}, 26, kControlDepth + 1);
  text.bold = true;
  text.color = kInk;
  bind(b, panel, operation);
  return b;
}

// The default scale suits two pills in a row, at x -120 and 120. The entry view puts three in the
// same width and passes 0.95 instead.
Button& smallPill(Scene& scene, const char* name, const char* caption, GameObject& parent, Vec2 at, TransferPanelScript& panel,
                  const char* operation, float scale = 1.15f) {
  Button& b = pill(scene, name, caption, parent, at, scale, kControlDepth, 24);
  bind(b, panel, operation);
  return b;
}

// Starts empty. Callers either hand the label to the script, which writes the messages, or set a
// fixed text on the returned label.
Label& note(Scene& scene, const char* name, GameObject& parent, Vec2 at, float height = 72) {
  Label& l = label(scene, name, "", parent, at, {470, height}, 22, kControlDepth);
  l.color = Color{0.42f, 0.32f, 0.47f, 1};
  return l;
}

Label& codeText(Scene& scene, const std::string& name, GameObject& parent) {
  // Leaves a margin inside the box of 20 at each side and 14 at top and bottom, so the text area
  // is 456 by 420.
  Label& l = label(scene, name, "", parent, kBoxAt, {kBoxSize.x - 40, kBoxSize.y - 28}, 26, kControlDepth + 1);
  l.color = kInk;
  l.bold = true;
  l.alignment = TextAlign::Left;
  l.verticalAlignment = TextVerticalAlign::Top;
  l.overflow = TextOverflow::ShrinkContent;  // a complete collection's code fills the box
  return l;
}

void buildMenu(Scene& scene, GameObject& window, TransferPanelScript& panel) {
  GameObject& view = object(scene, "transferMenu", window);
  panel.menuView = &view;
  panel.menuMessage = &note(scene, "transferMenuMessage", view, {0, 270});
  widePill(scene, "transferShowCodeButton", "コードを だす", view, {0, 150}, panel, "showCode");
  widePill(scene, "transferEnterCodeButton", "コードを いれる", view, {0, 50}, panel, "enterCode");
  // The file buttons and the command line note each have a parent of their own, because they take
  // up the same part of the menu. Both are built switched on, and the script holds both to choose
  // between them.
  GameObject& files = object(scene, "transferFiles", view);
  panel.fileButtons = &files;
  widePill(scene, "transferSaveFileButton", "ファイルに ほぞん", files, {0, -90}, panel, "saveFile");
  widePill(scene, "transferLoadFileButton", "ファイルから よみこむ", files, {0, -190}, panel, "loadFile");
  // Without files in the window (the desktop), the command line has them.
  GameObject& commands = object(scene, "transferCommands", view);
  panel.fileCommands = &commands;
  // Three lines of text need the height of 120 in place of the usual 72.
  note(scene, "transferCommandsNote",
       commands, {0, -120}, 120).text = "ファイルで うつすときは\ngacha --export-save ファイル\ngacha --import-save ファイル";
}

// A view of a title, the code's box with its text, and a note under it; `text` and `note` are set.
GameObject& boxView(Scene& scene, GameObject& window, const char* name, const char* caption, Ref<Label>& text,
                    Ref<Label>& noteLabel) {
  GameObject& view = object(scene, name, window);
  Label& title = label(scene, std::string(name) + "Title", caption, view, {0, 316}, {470, 44}, 28, kControlDepth);
  title.bold = true;
  title.color = kInk;
  // Only the position is passed on here. The picture brings its own size, so kBoxSize has to agree
  // with it by hand.
  picture(scene, "codeBox", "UI/code_box", view, kBoxAt, kControlDepth);
  // These parameters are the panel's own fields, passed by reference, so the assignments connect
  // the script to this view's labels.
  text = &codeText(scene, std::string(name) + "Label", view);
  noteLabel = &note(scene, (std::string(name) + "Note").c_str(), view, {0, -232});
  return view;
}

void buildCodeView(Scene& scene, GameObject& window, TransferPanelScript& panel) {
  GameObject& view = boxView(scene, window, "transferCode", "ひきつぎコード", panel.codeLabel, panel.copyNote);
  panel.codeView = &view;
  smallPill(scene, "transferCopyButton", "コピー", view, {-120, -316}, panel, "copyCode");
  // Every way back, from the code, the entry and the comparison, calls the same showMenu.
  smallPill(scene, "transferBackButton", "もどる", view, {120, -316}, panel, "showMenu");
}

void buildEntryView(Scene& scene, GameObject& window, TransferPanelScript& panel) {
  GameObject& view = boxView(scene, window, "transferEntry", "コードを いれる", panel.typedLabel, panel.entryMessage);
  panel.entryView = &view;
  // The script gets the field's centre and size in design pixels: 472 by 424, 12 inside the box on
  // each side. They come from the box's constants so that the typing field and the drawn box stay
  // together.
  panel.fieldX = kBoxAt.x;
  panel.fieldY = kBoxAt.y;
  panel.fieldWidth = kBoxSize.x - 24;
  panel.fieldHeight = kBoxSize.y - 24;
  Button& paste = smallPill(scene, "transferPasteButton", "はりつけ", view, {0, -316}, panel, "pasteCode", 0.95f);
  // The script holds the paste button by itself. It is the middle of the three, so the other two
  // keep their balance without it.
  panel.pasteButton = &paste.gameObject();
  smallPill(scene, "transferReadButton", "よみこむ", view, {172, -316}, panel, "readCode", 0.95f);
  smallPill(scene, "transferEntryBackButton", "もどる", view, {-172, -316}, panel, "showMenu", 0.95f);
}

void buildCompareView(Scene& scene, GameObject& window, TransferPanelScript& panel) {
  GameObject& view = object(scene, "transferCompare", window);
  panel.compareView = &view;
  Label& title = label(scene, "transferCompareTitle", "", view, {0, 316}, {470, 44}, 28, kControlDepth);
  title.bold = true;
  title.color = kInk;
  panel.compareTitle = &title;
  // Headings and values use the same x and width per column and align right, so their right edges
  // meet: 40 + 60 = 100 for the present save and 165 + 75 = 240 for the new one.
  auto cell = [&](const char* name, const char* text, Vec2 at, float width, TextAlign align, bool bold) -> Label& {
    Label& l = label(scene, name, text, view, at, {width, 48}, 26, kControlDepth);
    l.color = kInk;
    l.bold = bold;
    l.alignment = align;
    return l;
  };
  cell("transferNowHeading", "いま", {40, 200}, 120, TextAlign::Right, true);
  cell("transferNewHeading", "あたらしい", {165, 200}, 150, TextAlign::Right, true);
  struct Row {
    const char* caption;
    const char* name;  // after "transferNow" and "transferNew"
    Ref<Label>* now;
    Ref<Label>* next;
  };
  // Each row points at the two panel fields that its value labels go into, so a new line of
  // comparison needs one entry here and two fields in the panel.
  const Row rows[] = {{"あつめた キャラ", "Items", &panel.nowItems, &panel.newItems},
                      {"あけた カプセル", "Capsules", &panel.nowCapsules, &panel.newCapsules},
                      {"コイン", "Coins", &panel.nowCoins, &panel.newCoins}};
  // The rows land at y 120, 50 and -20. A fourth would be at -90 and run into the message below,
  // which spans -160 to -80.
  float y = 120;
  for (const Row& row : rows) {
    // All the captions share one name and can't be told apart by it. The value labels get names of
    // their own, such as transferNowItems.
    cell("transferRow", row.caption, {-130, y}, 220, TextAlign::Left, false);
    *row.now = &cell((std::string("transferNow") + row.name).c_str(), "", {40, y}, 120, TextAlign::Right, true);
    *row.next = &cell((std::string("transferNew") + row.name).c_str(), "", {165, y}, 150, TextAlign::Right, true);
    y -= 70;
  }
  panel.compareMessage = &note(scene, "transferCompareMessage", view, {0, -120}, 80);
  // No other button here is bound to replaceSave, so a save is replaced only after the comparison
  // has been shown.
  smallPill(scene, "transferReplaceButton", "おきかえる", view, {-120, -240}, panel, "replaceSave");
  smallPill(scene, "transferCancelButton", "やめる", view, {120, -240}, panel, "showMenu");
}

}  // namespace

// The window goes under the centre and its button into the settings window, at the place the
// caller chose.
void buildTransfer(Scene& scene, SceneParts& parts, GameObject& centre, GameObject& settingsWindow, Vec2 buttonAt) {
  GameObject& holder = scene.create("TransferPanel", &centre);
  holder.layer = kLayerUi;
  auto& panel = holder.addComponent<TransferPanelScript>();
  panel.gameController = parts.gameController;
  panel.mainCamera = parts.mainCamera;
  // Both windows are drawn at the same depths, so neither is sure to cover the other. The script
  // gets the settings window to be able to switch between them.
  panel.settingsWindow = &settingsWindow;
  panel.buttonPushSE = kButtonPushSE;
  GameObject& window = object(scene, "transferWindow", holder);
  veil(scene, "veil", window, kVeilDepth);
  Picture& back = picture(scene, "panel", "UI/transfer_panel", window, {0, 0}, kPanelDepth);
  back.raycastTarget = true;
  // The four views lie over one another in the window, and each builder hands its view to the
  // script. None is hidden here; showing one at a time is the script's work.
  buildMenu(scene, window, panel);
  buildCodeView(scene, window, panel);
  buildEntryView(scene, window, panel);
  buildCompareView(scene, window, panel);
  bind(button(scene, "transferCloseButton", "UI/btn_close", window, {236, 372}, kControlDepth), panel, "closeTransfer");
  // The holder with the script stays active, so the button in the settings can still reach
  // openTransfer.
  window.setActive(false);
  panel.panel = &window;

  bind(pill(scene, "settingsTransferButton", "ひきつぎ", settingsWindow, buttonAt, 1.25f, kControlDepth), panel,
       "openTransfer");
}

}  // namespace gacha
